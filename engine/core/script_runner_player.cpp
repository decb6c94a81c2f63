// The script's player commands: keys, look-pad drags steered by what the view does, screen
// touches, and walks along navigation paths.
#include "engine/core/script_runner_player.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/input/input_system.h"
#include "engine/input/key.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace engine::script_actions {

namespace {

// The script's finger, apart from every real one.
constexpr int64_t kFinger = 0x5C1A1E;
// Drags stay this far inside the screen's edges; a finger that reaches them lifts and lands again.
constexpr float kEdgeMargin = 24;
// Largest finger movement in one frame, pixels.
constexpr float kMaxDragPerFrame = 240;
// First drag, pixels, that shows how far a pixel turns the view.
constexpr float kProbeDrag = 12;
// The crosshair rests on a point when the view is within this angle of it, degrees.
constexpr float kAimTolerance = 0.4f;
constexpr double kLookTimeout = 10;
// Forward is held while the heading is within this angle of the path, degrees.
constexpr float kWalkHeadingTolerance = 25;

ScriptPlayer::Provider& Provider() {
  static ScriptPlayer::Provider p;
  return p;
}

double Now(Engine& engine) { return engine.time().realtimeSinceStartup(); }

float Wrap180(float degrees) {
  degrees = std::fmod(degrees + 180.0f, 360.0f);
  if (degrees < 0) degrees += 360.0f;
  return degrees - 180.0f;
}

float YawOf(Vec3 direction) { return glm::degrees(std::atan2(direction.x, direction.z)); }
float PitchOf(Vec3 direction) {
  const float length = glm::length(direction);
  return length > 0 ? glm::degrees(std::asin(std::clamp(direction.y / length, -1.0f, 1.0f))) : 0;
}

bool BelongsTo(const Transform* hit, const GameObject& target) { return hit && hit->IsChildOf(&target.transform()); }

// The middle of what draws the object itself, else of what its children draw, else its position.
Vec3 AimPoint(const GameObject& target) {
  Vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  bool any = false;
  std::vector<MeshRenderer*> renderers = target.GetComponents<MeshRenderer>();
  if (renderers.empty()) renderers = target.GetComponentsInChildren<MeshRenderer>();
  for (MeshRenderer* r : renderers) {
    const Mat4 m = r->ModelMatrix();
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 local((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f);
      const Vec3 world = Vec3(m * glm::vec4(local, 1));
      lo = glm::min(lo, world);
      hi = glm::max(hi, world);
    }
    any = true;
  }
  return any ? (lo + hi) * 0.5f : target.transform().position();
}

// The first hit along the ray that is solid or part of the target: volumes that only detect who
// walks through them hide nothing.
bool FirstVisibleHit(Vec3 origin, Vec3 direction, float maxDistance, const GameObject& target, RaycastHit& hit) {
  direction = glm::normalize(direction);
  float travelled = 0;
  for (int i = 0; i < 16 && travelled < maxDistance; ++i) {
    if (!Physics::Raycast(origin, direction, hit, maxDistance - travelled)) return false;
    if (!hit.collider->isTrigger || BelongsTo(hit.transform(), target)) {
      hit.distance += travelled;
      return true;
    }
    const float step = hit.distance + 0.01f;
    origin += direction * step;
    travelled += step;
  }
  return false;
}

bool HasColliders(const GameObject& target) { return !target.GetComponentsInChildren<Collider>().empty(); }

std::optional<ScriptPlayer> CurrentPlayer() {
  if (!Provider()) return std::nullopt;
  std::optional<ScriptPlayer> player = Provider()();
  if (player && (!player->view || !player->body)) return std::nullopt;
  return player;
}

// A finger on the look pad that turns the view toward a wanted heading and pitch. How far a
// pixel turns the view is learnt from the view itself, so sensitivity and screen density matter
// no more than they do to a person. The view may follow a frame late, so the finger steers by
// where its own drags will have put the view, and takes the view's real pose again once it has
// stood still for a moment.
class LookPadFinger {
 public:
  // Moves the finger for the next frame; false when the view does not follow it.
  bool Steer(InputSystem& input, const ScriptPlayer& player, float wantYaw, std::optional<float> wantPitch) {
    const Vec3 forward = player.view->forward();
    const float yaw = YawOf(forward), pitch = PitchOf(forward);
    if (!down_) {
      Land(input, player.lookPadPoint);
      return true;
    }
    // A panel over the pad, or controls switched off, takes the finger from the view.
    if (std::abs(Wrap180(yaw - seenYaw_)) > 1e-3f || std::abs(pitch - seenPitch_) > 1e-3f) {
      dragUnanswered_ = 0;
      unansweredTicks_ = 0;
    } else if (dragUnanswered_ > 2 && ++unansweredTicks_ > kProbePatience) {
      return false;
    }
    seenYaw_ = yaw;
    seenPitch_ = pitch;
    if (stillTicks_ >= kSettleTicks && (probed_ || !probeSent_)) Rebase(yaw, pitch);
    Vec2 move{0, 0};
    if (!probed_) {
      if (!probeSent_) {
        move = {kProbeDrag, wantPitch ? kProbeDrag : 0};
        probeSent_ = true;
      } else if (std::abs(Wrap180(yaw - baseYaw_)) > 1e-3f) {
        gainX_ = Wrap180(yaw - baseYaw_) / sent_.x;
        const float pitchGain = sent_.y != 0 ? (pitch - basePitch_) / sent_.y : 0;
        gainY_ = std::abs(pitchGain) > 0.2f * std::abs(gainX_) ? pitchGain : gainX_;
        probed_ = true;
      } else if (++probeWait_ > kProbePatience) {
        return false;
      }
    }
    if (probed_) {
      const float predictedYaw = baseYaw_ + gainX_ * sent_.x;
      const float predictedPitch = basePitch_ + gainY_ * sent_.y;
      move.x = Wrap180(wantYaw - predictedYaw) / gainX_;
      move.y = wantPitch ? (*wantPitch - predictedPitch) / gainY_ : 0;
      if (glm::length(move) < 0.5f) move = {0, 0};
      const float length = glm::length(move);
      if (length > kMaxDragPerFrame) move *= kMaxDragPerFrame / length;
    }
    if (move == Vec2{0, 0}) {
      ++stillTicks_;
      return true;
    }
    const Vec2 next = position_ + move;
    const float screenW = static_cast<float>(Screen::width()), screenH = static_cast<float>(Screen::height());
    if (next.x < kEdgeMargin || next.y < kEdgeMargin || next.x > screenW - kEdgeMargin || next.y > screenH - kEdgeMargin) {
      Lift(input);  // the next frame lands it again at the pad's point
      return true;
    }
    input.InjectTouch(kFinger, TouchPhase::Moved, next);
    position_ = next;
    sent_ += move;
    dragUnanswered_ += glm::length(move);
    stillTicks_ = 0;
    return true;
  }

  void Lift(InputSystem& input) {
    if (!down_) return;
    input.InjectTouch(kFinger, TouchPhase::Ended, position_);
    down_ = false;
  }

 private:
  static constexpr int kSettleTicks = 2;
  static constexpr int kProbePatience = 30;

  void Land(InputSystem& input, Vec2 point) {
    input.InjectTouch(kFinger, TouchPhase::Began, point);
    position_ = point;
    down_ = true;
    stillTicks_ = kSettleTicks;  // take the view's pose before the first drag
  }
  void Rebase(float yaw, float pitch) {
    baseYaw_ = yaw;
    basePitch_ = pitch;
    sent_ = {0, 0};
    stillTicks_ = 0;
  }

  bool down_ = false;
  bool probed_ = false, probeSent_ = false;
  int probeWait_ = 0;
  int unansweredTicks_ = 0;
  float dragUnanswered_ = 0;  // pixels dragged since the view last moved
  float seenYaw_ = 0, seenPitch_ = 0;
  int stillTicks_ = 0;
  Vec2 position_{0, 0};
  Vec2 sent_{0, 0};  // drag since the base pose was taken
  float baseYaw_ = 0, basePitch_ = 0;
  float gainX_ = 0, gainY_ = 0;  // degrees of turn per pixel of drag
};

class HoldKeyAction final : public ScriptAction {
 public:
  HoldKeyAction(Key key, double seconds) : key_(key), seconds_(seconds) {}
  ~HoldKeyAction() override {
    Engine* engine = Engine::Current();
    if (engine && pressed_ && !released_) InputSystem::Of(*engine).InjectKey(key_, false);
  }
  Result Step(Engine& engine) override {
    InputSystem& input = InputSystem::Of(engine);
    if (!pressed_) {
      input.InjectKey(key_, true);
      pressed_ = true;
      until_ = Now(engine) + std::max(seconds_, 0.0);
      return Result::Running;
    }
    if (seconds_ >= 0 && Now(engine) + 1e-9 < until_) return Result::Running;
    input.InjectKey(key_, false);
    released_ = true;
    return Result::Done;
  }

 private:
  Key key_;
  double seconds_;
  bool pressed_ = false, released_ = false;
  double until_ = 0;
};

// Shared by the actions that name a target and move the player.
class PlayerAction : public ScriptAction {
 public:
  explicit PlayerAction(std::string name) : name_(std::move(name)) {}
  ~PlayerAction() override { ReleaseInputs(); }

 protected:
  // The target and the player for this step, or a failure.
  std::optional<Result> Resolve(Engine& engine, GameObject*& target, ScriptPlayer& player) {
    target = FindTarget(engine, name_);
    if (!target) return Fail("no active object named '" + name_ + "'");
    std::optional<ScriptPlayer> current = CurrentPlayer();
    if (!current) return Fail("there is no player in this scene");
    player = *current;
    return std::nullopt;
  }
  bool TimedOut(Engine& engine, double timeout) {
    if (deadline_ < 0) deadline_ = Now(engine) + timeout;
    return Now(engine) > deadline_;
  }
  void ReleaseInputs() {
    if (Engine* engine = Engine::Current()) {
      InputSystem& input = InputSystem::Of(*engine);
      finger_.Lift(input);
      if (forward_) input.InjectKey(Key::W, false);
    }
    forward_ = false;
  }
  void HoldForward(InputSystem& input, bool held) {
    if (held != forward_) input.InjectKey(Key::W, held);
    forward_ = held;
  }

  std::string name_;
  LookPadFinger finger_;
  bool forward_ = false;
  double deadline_ = -1;
};

class LookAtAction final : public PlayerAction {
 public:
  using PlayerAction::PlayerAction;
  Result Step(Engine& engine) override {
    GameObject* target = nullptr;
    ScriptPlayer player;
    if (auto failed = Resolve(engine, target, player)) return *failed;
    const Vec3 eye = player.view->position();
    const Vec3 toTarget = AimPoint(*target) - eye;
    const Vec3 forward = player.view->forward();
    RaycastHit hit;
    const bool hitSomething = FirstVisibleHit(eye, forward, 500, *target, hit);
    const bool onTarget = hitSomething && BelongsTo(hit.transform(), *target);
    const float off = glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(forward), glm::normalize(toTarget)), -1.0f, 1.0f)));
    if (onTarget || (!HasColliders(*target) && off < kAimTolerance)) {
      ReleaseInputs();
      return Result::Done;
    }
    if (TimedOut(engine, kLookTimeout)) {
      if (off < 2 && hitSomething) return Fail("'" + name_ + "' is hidden behind '" + hit.gameObject()->name + "'");
      return Fail("the crosshair did not reach '" + name_ + "'");
    }
    if (!finger_.Steer(InputSystem::Of(engine), player, YawOf(toTarget), PitchOf(toTarget)))
      return Fail("the view does not turn with the look pad (off, or covered by another panel)");
    return Result::Running;
  }
};

// A finger that sweeps the look pad left and right at a steady pace, turning the view about where
// it started.
class SwipeAction final : public ScriptAction {
 public:
  explicit SwipeAction(double seconds) : seconds_(seconds) {}
  ~SwipeAction() override {
    Engine* engine = Engine::Current();
    if (engine && down_) InputSystem::Of(*engine).InjectTouch(kFinger, TouchPhase::Ended, position_);
  }
  Result Step(Engine& engine) override {
    InputSystem& input = InputSystem::Of(engine);
    if (lifted_) return Result::Done;  // a frame for the lift before the next command's finger lands
    if (!down_) {
      std::optional<ScriptPlayer> player = CurrentPlayer();
      if (!player) return Fail("there is no player in this scene");
      position_ = player->lookPadPoint;
      input.InjectTouch(kFinger, TouchPhase::Began, position_);
      down_ = true;
      until_ = Now(engine) + seconds_;
      return Result::Running;
    }
    if (Now(engine) + 1e-9 >= until_) {
      input.InjectTouch(kFinger, TouchPhase::Ended, position_);
      down_ = false;
      lifted_ = true;
      return Result::Running;
    }
    // Thirty frames one way and thirty back, so the view ends about where it began.
    if (++tick_ % kSweepFrames == 0) direction_ = -direction_;
    position_.x += direction_ * kSwipeStep;
    input.InjectTouch(kFinger, TouchPhase::Moved, position_);
    return Result::Running;
  }

 private:
  static constexpr float kSwipeStep = 4;  // pixels a frame
  static constexpr int kSweepFrames = 30;

  double seconds_;
  double until_ = 0;
  bool down_ = false, lifted_ = false;
  Vec2 position_{0, 0};
  float direction_ = 1;
  int tick_ = 0;
};

class TouchAction final : public FingerTapAction {
 public:
  TouchAction(std::string name, UiCoverCheck covered)
      : FingerTapAction(kFinger), name_(std::move(name)), covered_(std::move(covered)) {}

 protected:
  std::optional<Vec2> Aim(Engine& engine) override {
    GameObject* target = FindTarget(engine, name_);
    if (!target) return Miss("no active object named '" + name_ + "'");
    Camera* camera = Camera::Topmost();
    if (!camera) return Miss("no camera draws the scene");
    const Vec3 aim = AimPoint(*target);
    const Vec3 screen = camera->WorldToScreenPoint(aim);
    if (screen.z < camera->nearClipPlane || screen.x < 0 || screen.y < 0 ||
        screen.x >= static_cast<float>(Screen::width()) || screen.y >= static_cast<float>(Screen::height()))
      return Miss("'" + name_ + "' is not on the screen of camera '" + camera->gameObject()->name + "'");
    const Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
    RaycastHit hit;
    // The player's own body (the rig's, left standing while a seat's camera looks over it) hides
    // nothing the finger touches.
    const std::optional<ScriptPlayer> player = CurrentPlayer();
    const Transform* body = player ? player->body : nullptr;
    if (HasColliders(*target) && FirstVisibleHit(ray.origin, ray.direction, glm::distance(ray.origin, aim) + 50, *target, hit) &&
        !BelongsTo(hit.transform(), *target) && !(body && hit.transform() && hit.transform()->IsChildOf(body)) &&
        hit.distance < glm::distance(ray.origin, aim) - 0.05f)
      return Miss("'" + name_ + "' is hidden behind '" + hit.gameObject()->name + "'");
    if (covered_) {
      const std::string cover = covered_(engine, {screen.x, screen.y}, player ? player->lookPad : nullptr);
      if (!cover.empty()) return Miss("'" + name_ + "' is covered by " + cover);
    }
    return Vec2{screen.x, screen.y};
  }

 private:
  std::optional<Vec2> Miss(std::string why) {
    Fail(std::move(why));
    return std::nullopt;
  }
  std::string name_;
  UiCoverCheck covered_;
};

class WalkToAction final : public PlayerAction {
 public:
  static constexpr float kStuckDistance = 0.1f;
  static constexpr double kStuckSeconds = 3;

  WalkToAction(std::string name, double timeout) : PlayerAction(std::move(name)), timeout_(timeout) {}
  Result Step(Engine& engine) override {
    GameObject* target = nullptr;
    ScriptPlayer player;
    if (auto failed = Resolve(engine, target, player)) return *failed;
    const Vec3 aim = AimPoint(*target);
    const Vec3 feet = player.body->position();
    NavMeshHit goal;
    if (!NavMesh::SamplePosition(aim, goal, 3, NavMesh::AllAreas))
      return Fail("'" + name_ + "' is not near the navigation mesh");
    NavMeshPath path;
    if (!NavMesh::CalculatePath(feet, goal.position, NavMesh::AllAreas, path) || path.corners.size() < 2)
      return Fail("no path from the player to '" + name_ + "'");
    const Vec3 end = path.corners.back();
    const float left = path.Length() + glm::length(Vec3(aim.x - end.x, 0, aim.z - end.z));
    const float reach = player.reach - 0.3f;
    if (left <= reach && glm::distance(player.view->position(), aim) <= player.reach) {
      ReleaseInputs();
      return Result::Done;
    }
    if (TimedOut(engine, timeout_)) {
      char what[160];
      std::snprintf(what, sizeof what, "' not reached in %g s (%.1f m left, at %.1f, %.1f)", timeout_, left, feet.x, feet.z);
      return Fail("'" + name_ + what);
    }
    // Held forward yet standing still: something the path does not know of is in the way.
    if (!forward_ || glm::distance(feet, lastMoved_) > kStuckDistance) {
      lastMoved_ = feet;
      lastMovedAt_ = Now(engine);
    } else if (Now(engine) - lastMovedAt_ > kStuckSeconds) {
      char what[160];
      std::snprintf(what, sizeof what, "' not reached: the player is stuck at %.1f, %.1f (%.1f m left)", feet.x, feet.z, left);
      return Fail("'" + name_ + what);
    }
    // The first corner that is not where the player already stands.
    Vec3 next = end;
    for (size_t i = 1; i < path.corners.size(); ++i) {
      const Vec3 c = path.corners[i];
      if (glm::length(Vec3(c.x - feet.x, 0, c.z - feet.z)) > 0.25f) {
        next = c;
        break;
      }
    }
    const Vec3 heading(next.x - feet.x, 0, next.z - feet.z);
    const float wantYaw = glm::length(heading) > 1e-3f ? YawOf(heading) : YawOf(player.view->forward());
    InputSystem& input = InputSystem::Of(engine);
    const float off = std::abs(Wrap180(wantYaw - YawOf(player.view->forward())));
    HoldForward(input, off < kWalkHeadingTolerance);
    if (!finger_.Steer(input, player, wantYaw, 0.0f)) return Fail("the view does not turn with the look pad (off, or covered by another panel)");
    return Result::Running;
  }

 private:
  double timeout_;
  Vec3 lastMoved_{0, 0, 0};
  double lastMovedAt_ = 0;
};

}  // namespace
}  // namespace engine::script_actions

namespace engine {

FingerTapAction::~FingerTapAction() {
  Engine* engine = Engine::Current();
  if (engine && down_) InputSystem::Of(*engine).InjectTouch(finger_, TouchPhase::Ended, point_);
}

ScriptAction::Result FingerTapAction::Step(Engine& engine) {
  InputSystem& input = InputSystem::Of(engine);
  if (lifted_) return Result::Done;
  if (down_) {
    input.InjectTouch(finger_, TouchPhase::Ended, point_);
    down_ = false;
    lifted_ = true;
    return Result::Running;
  }
  const std::optional<Vec2> point = Aim(engine);
  if (!point) return Result::Failed;
  point_ = *point;
  input.InjectTouch(finger_, TouchPhase::Began, point_);
  down_ = true;
  return Result::Running;
}

}  // namespace engine

namespace engine::script_actions {

void SetPlayer(ScriptPlayer::Provider provider) { Provider() = std::move(provider); }

GameObject* FindTarget(Engine& engine, const std::string& name) {
  if (GameObject* exact = engine.Find(name)) return exact;
  const size_t slash = name.find('/');
  if (slash == std::string::npos) return nullptr;
  GameObject* root = engine.Find(name.substr(0, slash));
  Transform* child = root ? root->transform().Find(name.substr(slash + 1)) : nullptr;
  return child && child->gameObject()->activeInHierarchy() ? child->gameObject() : nullptr;
}

std::string OutOfReach(const GameObject& target) {
  const std::optional<ScriptPlayer> player = CurrentPlayer();
  if (!player) return "there is no player in this scene";
  // How far the interaction ray travels to the object: to its surface where it has colliders,
  // along the crosshair when it rests on the object, else toward the object's middle.
  const Vec3 eye = player->view->position();
  const Vec3 aim = AimPoint(target);
  float distance = glm::distance(eye, aim);
  RaycastHit hit;
  if (HasColliders(target))
    for (const Vec3 direction : {player->view->forward(), aim - eye})
      if (glm::length(direction) > 0 && FirstVisibleHit(eye, direction, distance + 0.05f, target, hit) &&
          BelongsTo(hit.transform(), target))
        distance = std::min(distance, hit.distance);
  if (distance <= player->reach) return "";
  char what[120];
  std::snprintf(what, sizeof what, "' is out of reach (%.1f m away, the player reaches %.1f m)", distance, player->reach);
  return "'" + target.name + what;
}

std::unique_ptr<ScriptAction> HoldKey(Key key, double seconds) { return std::make_unique<HoldKeyAction>(key, seconds); }
std::unique_ptr<ScriptAction> LookAt(std::string name) { return std::make_unique<LookAtAction>(std::move(name)); }
std::unique_ptr<ScriptAction> Swipe(double seconds) { return std::make_unique<SwipeAction>(seconds); }
std::unique_ptr<ScriptAction> Touch(std::string name, UiCoverCheck covered) {
  return std::make_unique<TouchAction>(std::move(name), std::move(covered));
}
std::unique_ptr<ScriptAction> WalkTo(std::string name, double timeout) {
  return std::make_unique<WalkToAction>(std::move(name), timeout);
}

}  // namespace engine::script_actions
