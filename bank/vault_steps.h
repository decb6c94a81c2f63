// The tutorial checks and HUD lines the vault's objects share: cash trays, safes, lockers and notes.
#pragma once
#include <string>

namespace game {

// Whether the tutorial reports sub-task `subTask` of `task` in `area` complete (true without a tutorial).
bool TutorialStepDone(const std::string& area, const std::string& task, const std::string& subTask);
// Whether the tutorial reports the whole area complete (true without a tutorial).
bool TutorialAreaDone(const std::string& area);
void CompleteTutorialStep(const std::string& area, const std::string& task, const std::string& subTask);
// The hover label with its frame and the General icon.
void ShowGeneralHover(const std::string& text);
// The HUD's button click with a light haptic pulse.
void ClickWithPulse();
// The counter HUD's confirm button shown or hidden (the notes' only call back to the counter).
void ShowCounterConfirmButton(bool shown);
// The safes and trays saved at once (after a note stack has moved).
void SaveVaultStacks();
// An event to the analytics gateway.
void VaultAnalyticsEvent(const std::string& name);

}  // namespace game
