// Honest presses: where a person's finger lands on an element, and what stops it reaching it.
#include "engine/ui/ui_press.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/pressable.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_walker.h"

namespace engine::script_actions {

namespace {

// The script's pressing finger, apart from real ones and from the look-pad finger.
constexpr int64_t kPressFinger = 0x5C1A1F;
// Less of an element than this (pixels, either way) is too little to aim a finger at.
constexpr float kMinVisible = 1;
// Below this opacity nothing of an element can be seen.
constexpr float kMinAlpha = 0.01f;

// "Canvas/Panel/Child": enough to tell which panel an element belongs to.
std::string PathOf(const GameObject& object) {
  // Climbs from the object to the root, putting each parent's name in front, so the topmost
  // ancestor ends up first.
  std::string path = object.name;
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
  return path;
}

// Takes the first component that implements Pressable, enabled or not; whether it can be used now
// is asked later through IsInteractable().
Pressable* PressableOf(GameObject& object) {
  for (auto& c : object.components())
    if (auto* p = dynamic_cast<Pressable*>(c.get())) return p;
  return nullptr;
}

// Both sides must reach the minimum: a 40 by 0.5 pixel sliver is refused although it is wide.
bool Big(const Rect& r) { return r.width >= kMinVisible && r.height >= kMinVisible; }

}  // namespace

// Runs its tests in a fixed order and reports the first that fails, so a covered button that is
// also not interactable is reported as covered. An empty `why` means success. `point` is filled in
// before the last tests, so callers must look at `why` first.
PressPoint FindPressPoint(Engine& engine, GameObject& target) {
  PressPoint out;
  const std::string name = "'" + target.name + "'";
  Pressable* button = PressableOf(target);
  if (!button) {
    out.why = name + " is not a button";
    return out;
  }
  std::optional<UiNode> found;
  for (Canvas* canvas : RootCanvases(true)) {
    // The walk has no early exit, so the matching node is copied out and the canvas loop stops
    // after the walk that found it.
    WalkCanvas(*canvas, [&](const UiNode& node) {
      if (node.object == &target && node.rect) found = node;
    });
    if (found) break;
  }
  if (!found) {
    out.why = name + " is not on the screen (no shown screen canvas holds it)";
    return out;
  }
  const Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  const Rect onScreen = found->screenRect.Intersect(screen);
  if (!Big(onScreen)) {
    out.why = name + " is off the screen";
    return out;
  }
  // `clip` is read only when the node is marked clipped. What remains is the part a person sees,
  // and the finger goes to its middle: an element spanning x 750 to 850 on an 800 pixel wide
  // screen is seen from 750 to 800 and touched at 775.
  const Rect seen = found->clipped ? onScreen.Intersect(found->clip) : onScreen;
  if (!Big(seen)) {
    out.why = name + " is scrolled out of its list's view";
    return out;
  }
  if (found->alpha < kMinAlpha) {
    out.why = name + " is hidden (fully transparent)";
    return out;
  }
  // UiSystem hands every new touch to an open list and swallows it, so a finger put down now could
  // not press the target wherever it landed.
  if (Dropdown* open = UiSystem::Of(engine).ExpandedDropdown()) {
    out.why = name + " cannot be reached while the list of '" + open->gameObject()->name + "' is open";
    return out;
  }
  out.point = seen.center();
  GameObject* hit = UiSystem::Of(engine).Raycast(out.point);
  // The hit object is often a child, such as a label, so the comparison is with the object that
  // would receive its click, not with the hit itself.
  if (UiSystem::ClickTargetOf(hit) != &target) {
    if (!hit) out.why = name + " does not catch touches";
    else if (hit->transform().IsChildOf(&target.transform()) || !found->blocksRaycasts)
      out.why = name + " does not catch touches (it lets them through to '" + PathOf(*hit) + "')";
    else out.why = name + " is covered by '" + PathOf(*hit) + "'";
    return out;
  }
  if (!button->IsInteractable()) out.why = name + " is not interactable";
  return out;
}

// Uses the same hit test as a real touch. `passThrough` may be null, and then whatever is hit
// counts as covering.
std::string UiCovering(Engine& engine, Vec2 point, const GameObject* passThrough) {
  GameObject* hit = UiSystem::Of(engine).Raycast(point);
  if (!hit) return "";
  if (passThrough && (hit == passThrough || hit->transform().IsChildOf(&passThrough->transform()))) return "";
  return "'" + PathOf(*hit) + "'";
}

namespace {

class PressAction final : public FingerTapAction {
 public:
  explicit PressAction(std::string name) : FingerTapAction(kPressFinger), name_(std::move(name)) {}
  explicit PressAction(GameObject& target) : FingerTapAction(kPressFinger), name_(target.name), target_(&target) {}

 protected:
  // A name is looked up here, not at construction, so the object may appear after the action was
  // made. A missing object is turned into a PressPoint with `why` set, so both kinds of failure
  // leave through the same Fail call.
  std::optional<Vec2> Aim(Engine& engine) override {
    GameObject* target = target_ ? target_ : FindTarget(engine, name_);
    PressPoint where = target ? FindPressPoint(engine, *target) : PressPoint{{}, "no active object named '" + name_ + "'"};
    if (where.why.empty()) return where.point;
    Fail(where.why);
    return std::nullopt;
  }

 private:
  std::string name_;
  GameObject* target_ = nullptr;  // aimed at once, on the first step
};

// Repeats the full press test on each step without touching anything, looking the name up afresh
// so that an object created or replaced during the wait is found.
class WaitForAction final : public ScriptAction {
 public:
  WaitForAction(std::string name, double timeout) : name_(std::move(name)), timeout_(timeout) {}
  Result Step(Engine& engine) override {
    const double now = engine.time().realtimeSinceStartup();
    // The clock starts at the first step, not at construction; a negative deadline means not
    // started. With a timeout of 5 and a first step at 12.0, the deadline is 17.0.
    if (deadline_ < 0) deadline_ = now + timeout_;
    GameObject* target = FindTarget(engine, name_);
    const std::string why = target ? FindPressPoint(engine, *target).why : "no active object named '" + name_ + "'";
    // Tested before the deadline, so an element that becomes pressable on the very step that
    // passes the deadline still counts.
    if (why.empty()) return Result::Done;
    if (now > deadline_) return Fail("still not pressable after " + std::to_string(static_cast<int>(timeout_)) + " s: " + why);
    return Result::Running;
  }

 private:
  std::string name_;
  double timeout_;
  double deadline_ = -1;
};

// A finger on a point found before the tap starts.
class PointTapAction final : public FingerTapAction {
 public:
  explicit PointTapAction(Vec2 point) : FingerTapAction(kPressFinger), point_(point) {}

 protected:
  std::optional<Vec2> Aim(Engine&) override { return point_; }

 private:
  Vec2 point_;
};

// Works in two stages: while `open_` is set it presses the list open, afterwards `tap_` touches
// the option. The option needs a plain point tap because FindPressPoint refuses targets while a
// list is expanded.
class ChooseAction final : public ScriptAction {
 public:
  // `name_` is declared before `open_` and so is copied before the argument is moved from;
  // reordering the members would break this.
  ChooseAction(std::string name, int option)
      : name_(name), option_(option), open_(std::make_unique<PressAction>(std::move(name))) {}
  Result Step(Engine& engine) override {
    if (open_) {
      const Result opened = open_->Step(engine);
      if (opened == Result::Failed) return Fail(open_->error());
      if (opened == Result::Running) return opened;
      open_.reset();
      GameObject* target = FindTarget(engine, name_);
      Dropdown* list = target ? target->GetComponent<Dropdown>() : nullptr;
      // The press may have succeeded on something that is no Dropdown, or on a list that did not
      // expand.
      if (!list || !list->expanded()) return Fail(name_ + " is not a list that opened");
      // Options count from 0 but the message counts from 1: option 3 of a three-entry list gives
      // "has 3 options, not 4".
      if (option_ >= static_cast<int>(list->options.size()))
        return Fail(name_ + " has " + std::to_string(list->options.size()) + " options, not " + std::to_string(option_ + 1));
      const Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
      const Rect where = list->OptionScreenRect(option_).Intersect(screen);
      if (!Big(where)) return Fail("option " + std::to_string(option_) + " of " + name_ + " is off the screen");
      tap_ = std::make_unique<PointTapAction>(where.center());
    }
    // Also reached in the same step in which the list opened, so the tap begins without waiting
    // for another step.
    const Result tapped = tap_->Step(engine);
    return tapped == Result::Failed ? Fail(tap_->error()) : tapped;
  }

 private:
  std::string name_;
  int option_;
  std::unique_ptr<PressAction> open_;
  std::unique_ptr<PointTapAction> tap_;
};

}  // namespace

std::unique_ptr<ScriptAction> Choose(std::string name, int option) {
  return std::make_unique<ChooseAction>(std::move(name), option);
}

std::unique_ptr<ScriptAction> Press(std::string name) { return std::make_unique<PressAction>(std::move(name)); }
std::unique_ptr<ScriptAction> Press(GameObject& target) { return std::make_unique<PressAction>(target); }
std::unique_ptr<ScriptAction> WaitFor(std::string name, double timeout) {
  return std::make_unique<WaitForAction>(std::move(name), timeout);
}

}  // namespace engine::script_actions
