/*
 * Builds a one-line text snapshot of the player and the screen, and writes it to the debug log at
 * a limited rate. Update decides when a line is due and Line assembles it: the pose first, then
 * the tutorial step, the bank's account count and the identity details at a counter. Each part
 * reads the live singletons afresh, and a missing one yields a placeholder or leaves its part out.
 * The only state kept between frames is the time at which the next line is due.
 */
#include "ui/player_pose_log.h"

#include <cmath>

#include <fmt/format.h>

#include "core/game_controller.h"
#include "engine/core/camera.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log_debug.h"
#include "engine/core/screen.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_path.h"
#include "engine/ui/rect_transform.h"
#include "premises/controlsmanager.h"
#include "premises/player_interaction.h"
#include "bank/bank_manager.h"
#include "bank/bank_reception_computer.h"
#include "bank/bank_reception_screens.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/text_mesh.h"
#include "ui/bank_reception_ui.h"
#include "ui/game_tutorial_manager.h"

namespace game {
REGISTER_COMPONENT(PlayerPoseLog);

namespace {
float Degrees(float radians) { return radians * 180.0f / 3.14159265f; }

// A screen rectangle in window pixels from the top-left corner, as screenshots count them.
std::string WindowRect(const engine::GameObject* object) {
  // Missing, hidden and non-rectangle objects all read "-", so the field keeps its place in the
  // line.
  if (!object || !object->activeInHierarchy()) return "-";
  auto* rect = object->GetComponent<engine::RectTransform>();
  if (!rect) return "-";
  const engine::Rect r = rect->screenRect();
  // Screen rectangles are measured from the bottom, so the top edge has to be flipped: in a window
  // 1080 high, a rectangle with y 100 and height 50 has its top at 930.
  const float top = static_cast<float>(engine::Screen::height()) - (r.y + r.height);
  return fmt::format("{:.0f},{:.0f},{:.0f},{:.0f}", r.x, top, r.width, r.height);
}

std::string WindowPoint(engine::Vec3 world) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return "-";
  const engine::Vec3 p = camera->WorldToScreenPoint(world);
  // A point behind the camera still projects to x and y values, but they would mislead, so the
  // depth is tested before they are used.
  if (p.z <= 0) return "behind";
  return fmt::format("{:.0f},{:.0f}", p.x, static_cast<float>(engine::Screen::height()) - p.y);
}

// The navigation path's corners from the feet to the target, "x,z;x,z;...".
std::string PathTo(engine::Vec3 feet, engine::Vec3 target) {
  engine::NavMeshHit goal;
  // A target may stand off the walkable surface, so the path leads to the nearest mesh point
  // within 3 units of it. With none in reach there is no path to report.
  if (!engine::NavMesh::SamplePosition(target, goal, 3, engine::NavMesh::AllAreas)) return "-";
  engine::NavMeshPath path;
  if (!engine::NavMesh::CalculatePath(feet, goal.position, engine::NavMesh::AllAreas, path)) return "-";
  std::string out;
  for (const engine::Vec3& c : path.corners) out += fmt::format("{}{:.2f},{:.2f}", out.empty() ? "" : ";", c.x, c.z);
  return out.empty() ? "-" : out;
}

std::string Drawn(const engine::Ref<engine::Text>& label) {
  // A hidden label counts as empty even if it still holds old text, which is how IdentityPart
  // tells that no card is on show.
  return label && label->gameObject()->activeInHierarchy() ? std::string(label->text) : "";
}
std::string Drawn(const engine::Ref<engine::TextMesh>& mesh) { return mesh ? mesh->text : ""; }

// At a counter, the identity card on the HUD and the record on the computer's monitor, as drawn,
// fields split by '|' (spaces as '_'): a person compares the two.
std::string IdentityPart() {
  const BankReceptionUI* hud = BankReceptionUI::instance;
  // Without a drawn name the whole part is left out, rather than logged as empty fields.
  if (!hud || Drawn(hud->nameTxt.label).empty()) return "";
  // The monitor is found through the HUD's active counter id, so the card and the record belong to
  // the same counter. If no computer or screens are found, the record stays "-".
  const BankReceptionComputer* computer = BankReceptionComputer::WithCounterId(hud->ActiveCounterId);
  std::string card = fmt::format("{}|{}|{}|{}|{}", Drawn(hud->nameTxt.label), Drawn(hud->IDnoTxt.label),
                                 Drawn(hud->joinedDateTxt.label), Drawn(hud->expireDateTxt.label),
                                 hud->CustomerImage ? std::string(hud->CustomerImage->sprite) : "");
  std::string record = "-";
  if (computer && computer->screens) {
    const BankReceptionScreens& monitor = *computer->screens;
    record = fmt::format("{}|{}|{}|{}|{}", Drawn(monitor.NameTxt), Drawn(monitor.IDnumberTxt), Drawn(monitor.JoinTxt),
                         Drawn(monitor.ExpTxt), monitor.customerPic ? monitor.customerPic->material.texture : "");
  }
  // Spaces separate the parts of the log line, so a name such as "ANN LEE" becomes "ANN_LEE" and
  // stays within one field.
  for (std::string* field : {&card, &record})
    for (char& c : *field)
      if (c == ' ') c = '_';
  return " card=" + card + " record=" + record;
}

// The accounts the bank counts as opened (what the HUD's "New Account Open (n/10)" line shows).
std::string AccountsPart() {
  const BankManager* bank = BankManager::instance;
  if (!bank || !bank->bankSaveableData) return "";
  return fmt::format(" accounts={}", bank->bankSaveableData->OpenAccCustomerServed);
}

std::string TutorialPart(engine::Vec3 feet) {
  GameTutorialManager* tutorial = GameTutorialManager::instance;
  TutorialSubTask* step = tutorial ? tutorial->CurrentSubTask() : nullptr;
  // With no current step the target, button and cutout fields are left out too. A step that exists
  // but has no id also prints "step=-", followed by its other fields.
  if (!step) return "step=-";
  std::string out = fmt::format("step={}", step->subTaskId.empty() ? "-" : step->subTaskId);
  if (engine::GameObject* target = step->taskTarget.get()) {
    const engine::Vec3 at = target->transform().position();
    out += fmt::format(" target={}@{:.2f},{:.2f},{:.2f} tscreen={} path={}", target->name, at.x, at.y, at.z,
                       WindowPoint(at), PathTo(feet, at));
  }
  // What a person sees lit through the dimming, or the button the hand points at.
  const engine::GameObject* cut = tutorial->cutOutObject ? tutorial->cutOutObject->gameObject() : nullptr;
  out += fmt::format(" button={} cutout={}", WindowRect(step->btnToBeCutOut.get()), WindowRect(cut));
  return out;
}
}  // namespace

std::string PlayerPoseLog::Line() {
  PlayerInteraction* interaction = PlayerInteraction::instance;
  Controlsmanager* controls = Controlsmanager::instance;
  // Without the player rig there is no pose to report; the empty string tells Update to write
  // nothing.
  if (!interaction || !controls || !controls->charactercontroller) return "";
  const engine::Transform* view = interaction->transform();
  const engine::Vec3 feet = controls->charactercontroller->transform()->position();
  const engine::Vec3 eye = view->position();
  const engine::Vec3 forward = view->forward();
  // Yaw is 0 when looking along +z and 90 along +x, within -180 to 180.
  const float yaw = Degrees(std::atan2(forward.x, forward.z));
  // Rounding can push forward.y slightly past 1, where asin gives NaN, hence the clamp. Looking up
  // is positive: a forward.y of 0.5 is a pitch of 30.
  const float pitch = Degrees(std::asin(std::fmax(-1.0f, std::fmin(1.0f, forward.y))));
  const bool crosshair = controls->crosshair && controls->crosshair->activeInHierarchy();
  const auto* hovered = dynamic_cast<const engine::Behaviour*>(interaction->currentInteractingObj());
  const GameController* game = GameController::instance;
  const engine::GameObject* held = game ? game->currentPicketItem.get() : nullptr;
  return fmt::format("pose pos={:.2f},{:.2f},{:.2f} eye={:.2f} yaw={:.1f} pitch={:.1f} crosshair={} hover={} hand={} {}",
                     feet.x, feet.y, feet.z, eye.y, yaw, pitch, crosshair ? 1 : 0,
                     hovered ? hovered->gameObject()->name : "-", held ? held->name : "-",
                     TutorialPart(feet)) + AccountsPart() + IdentityPart();
}

void PlayerPoseLog::Update() {
  // Tested first, so that no line is built when debug output is off.
  if (!engine::log::DebugShown()) return;
  const double now = engine::GameTime().realtimeSinceStartup();
  if (now < next_) return;
  // Counted from now, not from the missed due time, so a slow frame causes no burst: a line due at
  // 5.0 but written at 5.25 puts the next at 5.35.
  next_ = now + kPeriod;
  const std::string line = Line();
  if (!line.empty()) engine::log::Write(spdlog::level::debug, line);
}

}  // namespace game
