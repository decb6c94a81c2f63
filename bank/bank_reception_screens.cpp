// BankReceptionScreens: switching the monitor's screens.
#include "bank/bank_reception_screens.h"

#include "bank/bank_reception_serving_steps.h"
#include "engine/core/game_object.h"

namespace game {

using serving_steps::Show;

// The loan report panel and the blocked marker are not in this list and keep their state. The list
// holds pointers, so the references are not copied.
void BankReceptionScreens::DisableAllPanels() {
  for (const auto* screen : {&accOpenPanel, &depositPanel, &withdrawPanel, &IDPanel, &defaultPanel, &NoSignalPanel,
                             &LockerInwardPanel, &LockerWithdrawPanel})
    Show(*screen, false);
}

void BankReceptionScreens::HideWorkScreensWhileAway(bool seated) {
  if (seated) return;
  for (const auto* screen : {&accOpenPanel, &depositPanel, &withdrawPanel, &IDPanel}) Show(*screen, false);
}

void BankReceptionScreens::ShowScannerState(bool seated, bool scannerBroken) {
  // A broken scanner wins over the seat. With a whole scanner and a seated player nothing changes,
  // so the current work screen stays.
  if (scannerBroken) {
    DisableAllPanels();
    Show(NoSignalPanel, true);
  } else if (!seated) {
    Show(defaultPanel, true);
    Show(NoSignalPanel, false);
  }
}

}  // namespace game
