// ScriptPlayer: what the script's player commands need of the scene's player, and the actions
// that drive it through the inputs a person uses (keys, a finger on the look pad, screen touches).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.h"

namespace engine {

class Engine;
class GameObject;
class Transform;
enum class Key;

struct ScriptPlayer {
  Transform* view = nullptr;   // the crosshair looks along its forward
  Transform* body = nullptr;   // stands on the floor
  Vec2 lookPadPoint{0, 0};     // where a finger lands on the look pad (screen pixels)
  const GameObject* lookPad = nullptr;  // a touch on it is a touch on the world it shows
  float reach = 3;             // how far from the view the player interacts
  // The player of the running scene, or nothing when it has none.
  using Provider = std::function<std::optional<ScriptPlayer>()>;
};

// A command that takes frames: stepped before each frame until it is no longer Running.
class ScriptAction {
 public:
  enum class Result { Running, Done, Failed };
  virtual ~ScriptAction() = default;
  virtual Result Step(Engine& engine) = 0;
  // Why it failed.
  const std::string& error() const { return error_; }

 protected:
  Result Fail(std::string why) {
    error_ = std::move(why);
    return Result::Failed;
  }

 private:
  std::string error_;
};

// A finger that lands where Aim() says, lifts a frame later, and is done once the frame after the
// lift has run, so the next command finds what the touch did.
class FingerTapAction : public ScriptAction {
 public:
  explicit FingerTapAction(int64_t finger) : finger_(finger) {}
  ~FingerTapAction() override;
  Result Step(Engine& engine) final;

 protected:
  // Where the finger lands; nothing (after Fail) when a person could not touch there.
  virtual std::optional<Vec2> Aim(Engine& engine) = 0;

 private:
  int64_t finger_;
  Vec2 point_{0, 0};
  bool down_ = false, lifted_ = false;
};

namespace script_actions {

void SetPlayer(ScriptPlayer::Provider provider);
// The object a script names: an active object's name, or a path "Parent/Child" below one.
GameObject* FindTarget(Engine& engine, const std::string& name);

// Why the player could not interact with the object from where it stands (no player, or the
// object beyond its reach), or empty when it can.
std::string OutOfReach(const GameObject& target);

// Holds a key for `seconds` of real time, or for one frame when `seconds` is negative.
std::unique_ptr<ScriptAction> HoldKey(Key key, double seconds);
// Drags a finger on the look pad until the crosshair rests on the object.
std::unique_ptr<ScriptAction> LookAt(std::string name);
// Sweeps a finger to and fro across the look pad for `seconds` of real time, then lifts it, as a
// person looking around does.
std::unique_ptr<ScriptAction> Swipe(double seconds);
// What of the HUD a finger at a screen point lands on instead of the world (empty when none);
// `passThrough` is an element whose touches reach the world anyway.
using UiCoverCheck = std::function<std::string(Engine&, Vec2 point, const GameObject* passThrough)>;
// Touches the screen where the active camera draws the object, then lifts; fails when the object
// is off the screen, hidden behind something, or (with `covered`) under a shown UI element.
std::unique_ptr<ScriptAction> Touch(std::string name, UiCoverCheck covered = {});
// Walks along a navigation path, steering with the look pad and the forward key, until the object
// is within the player's reach; fails after `timeout` seconds of real time.
std::unique_ptr<ScriptAction> WalkTo(std::string name, double timeout);

}  // namespace script_actions
}  // namespace engine
