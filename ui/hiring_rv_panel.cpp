// The placeholder's hiring offer: its texts and the watch button's rewarded video.
#include "ui/hiring_rv_panel.h"

#include <fmt/format.h>

#include <utility>

#include "core/localized_words.h"
#include "core/game_controller.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "engine/ui/button.h"
#include "staff/departments.h"
#include "ui/rewarded_offer.h"

namespace game {

// Fills and shows a hire offer, then passes the caller's two callbacks on to a rewarded offer when
// the watch button is pressed. Open stores the callbacks and shows the panel, OnWatchPressed moves
// them out into the offer, and whichever answer arrives closes the panel before it calls its
// callback.
HiringRVPanel* HiringRVPanel::instance = nullptr;
REGISTER_COMPONENT(HiringRVPanel);

void HiringRVPanel::ReadFields(engine::FieldReader& f) {
  f("panel", panel)("headingText", headingText)("dutyText", dutyText)("videosText", videosText);
  f("watchButton", watchButton);
}

void HiringRVPanel::Awake() { engine::TakeNewestInstance(instance, this); }
void HiringRVPanel::OnDestroy() { engine::ReleaseInstance(instance, this); }

void HiringRVPanel::Start() {
  if (auto* b = watchButton ? watchButton->GetComponent<engine::Button>() : nullptr)
    b->onClick.Subscribe(this, [this] { OnWatchPressed(); });
}

void HiringRVPanel::Open(EmployeeType type, const std::string& name, float dutyTime, int videos, Response success,
                         Response failure) {
  // A restocker gets no offer here. The return comes before anything is stored, so a panel that is
  // already open keeps its texts and callbacks.
  if (type == EmployeeType::StoreRestocker) return;
  success_ = std::move(success);
  failure_ = std::move(failure);
  const int day = GameController::instance ? GameController::instance->dayCycleMinutes : 0;
  headingText.SetText(ComposeText("Hire A {0}", {name.empty() ? std::string(EmployeeTypeTitle(type)) : name}));
  // The product is cut to a whole number of hours: a day of 15 with a dutyTime of 0.5 gives 7.5
  // and reads "07:00h". Without a GameController the day counts as 0 and the text is "00:00h".
  dutyText.SetText(fmt::format("{:02}:00h", static_cast<int>(static_cast<float>(day) * dutyTime)));
  videosText.SetText(std::to_string(videos));
  panel.SetShown(true);
}

void HiringRVPanel::Close() { panel.SetShown(false); }

void HiringRVPanel::OnWatchPressed() {
  if (!panel.shown) return;
  // The actions leave the panel with the video asked for: its answer pays the placeholder whose
  // offer was watched, once, and no later offer.
  Response success = std::exchange(success_, nullptr), failure = std::exchange(failure_, nullptr);
  RewardedOffer offer;
  offer.success = [this, success](const std::string& msg) {
    Close();
    if (success) success(msg);
  };
  offer.failure = [this, failure](const std::string& msg) {
    Close();
    if (failure) failure(msg);
  };
  ShowRewardedOffer(this, std::move(offer));
}

}  // namespace game
