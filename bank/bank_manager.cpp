// The bank hub's life: start-up and saving, purchase, preparation, readiness, opening, the signs
// and the music.
#include "bank/bank_manager.h"

#include <algorithm>
#include <limits>

#include "bank/bank_customer_manager.h"
#include "bank/bank_data_base.h"
#include "bank/bank_machines.h"
#include "core/game_controller.h"
#include "core/game_events.h"
#include "core/sound_controller.h"
#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "core/record_saving.h"
#include "core/serialization_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/singleton.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/outline.h"
#include "engine/graphics/text_mesh.h"
#include "premises/bank_trash_manager.h"
#include "ui/game_tutorial_manager.h"
#include "ui/ui_controller.h"

namespace game {

// Runs the bank from start-up through purchase and preparation to opening, with one saved record
// holding its lasting state. InitializeBankData must finish first: it loads and corrects the
// record, waits a frame, applies it to the scene and only then registers saving. Purchase,
// cleaning, opening and arrival at the bank all end in CheckBankProgress, which works out whether
// the bank is ready and which task to show. CanOpenBank later reads that stored result.
BankManager* BankManager::instance = nullptr;
REGISTER_COMPONENT(BankManager);

namespace {
// Compared with the saved number of customers served while the bank loads; reaching it resets the
// number and asks for kTrashAtLoad pieces of trash.
constexpr int kServedPerTrashDrop = 20;
constexpr int kTrashAtLoad = 5;

int ChildCount(const engine::Ref<engine::GameObject>& parent) { return parent ? parent->transform().childCount() : 0; }

void Popup(const std::string& text) {
  if (UIController::instance) UIController::instance->EnablePopupNotification(text, 2);
}

}  // namespace

// An id of -1 marks an unpainted tile. Negative counts become 0, because casting them to size_t
// would ask for an enormous list.
BankManager::BankSavableData BankManager::BankSavableData::New(int floorTiles, int wallTiles) {
  BankSavableData data;
  data.floorTilesTextureIds.assign(static_cast<size_t>(std::max(floorTiles, 0)), -1);
  data.wallTilesTextureIds.assign(static_cast<size_t>(std::max(wallTiles, 0)), -1);
  return data;
}

void BankManager::BankProperties::ReadFields(engine::FieldReader& f) {
  f("bankPrice", bankPrice)("bankReqLevel", bankReqLevel)("bankWoodsLockParent", bankWoodsLockParent);
  f("bankLockBtnImg", bankLockBtnImg)("bankLockPriceText", bankLockPriceText);
  f("bankTrashContainer", bankTrashContainer)("bankDustContainer", bankDustContainer);
  f("BankMusicAudioSource", BankMusicAudioSource)("floorTilesParent", floorTilesParent);
  f("wallTilesParent", wallTilesParent);
  engine::AudioClip::Read(f, "paintToolSound", paintToolSound);
}

void BankManager::ReadFields(engine::FieldReader& f) {
  f("bankProperties", bankProperties)("bankCustomerManager", bankCustomerManager)("bankNameTexts", bankNameTexts);
  f("bankDoorTrigger", bankDoorTrigger)("posCounters", posCounters)("bankCounter", bankCounter);
  f("RvCashierOfficer", RvCashierOfficer);
}

void BankManager::Awake() { engine::TakeNewestInstance(instance, this); }

void BankManager::OnDestroy() {
  // The subscribed callback captures this object, so it has to be withdrawn before the object goes
  // away.
  if (GameController::instance) GameController::instance->changeGameStatus.Unsubscribe(this);
  engine::ReleaseInstance(instance, this);
}

void BankManager::Update() {
  // Trash that was cleared or destroyed leaves the list; an empty list means a clean bank.
  std::erase_if(ActiveTrashInBank, [](const engine::Ref<engine::GameObject>& t) { return !t; });
  // This only lowers the flag; trash still in the list does not raise it here.
  if (ActiveTrashInBank.empty()) bankDirty = false;
}

// Without a loaded player the level counts as 0, and PlayerCash treats the money the same way, so
// callers need no null check.
int BankManager::PlayerLevel() const {
  const PlayerData* player = CurrentPlayer();
  return player ? player->playerLevel : 0;
}

int BankManager::PlayerCash() const {
  const PlayerData* player = CurrentPlayer();
  return player ? player->playerCash : 0;
}

// ---- start-up and saving ----

void BankManager::CountOpenedAccountsFromDatabase(BankSavableData& data) {
  // Each opening's row commits at once while this record waits for the next save, so after a kill
  // the database can hold openings the record never counted; counting them again would open them
  // twice. The record still leads where no row was written (a clerk's openings).
  if (!BankDataBase::instance) return;
  const std::optional<int> opened = BankDataBase::instance->GetOpenedAccountsCount();
  if (!opened) return;
  // Capped at 11, one past the ten openings the progress line asks for. A record of 4 with 7 rows
  // becomes 7; with 37 rows it becomes 11.
  const int counted = std::min(*opened, kAccountsToUnlockCounters + 1);
  // The count is only ever raised, so a record that is ahead of the database keeps its own number.
  if (counted <= data.OpenAccCustomerServed) return;
  engine::log::Warning("Bank record counted {} opened accounts but the accounts database holds {}; counting {}",
                       data.OpenAccCustomerServed, *opened, counted);
  data.OpenAccCustomerServed = counted;
}

engine::Routine BankManager::InitializeBankData() {
  // Step 1: the record, the listener, the door and the preparation counts.
  OnLevelUpdate();
  // With no loadable record a new one is built, its tile lists sized from the children of the
  // floor and wall parents.
  auto loaded = SerializationManager::LoadFile<BankSavableData>(BankSavableData::kKey);
  bankSaveableData = loaded ? *loaded
                            : BankSavableData::New(ChildCount(bankProperties.floorTilesParent),
                                                   ChildCount(bankProperties.wallTilesParent));
  BankSavableData& data = *bankSaveableData;
  // A fee outside the range is pulled to the nearest limit and logged: 0 becomes 1 and 35 becomes
  // 20.
  if (data.accountOpenFee < kMinAccountOpenFee || data.accountOpenFee > kMaxAccountOpenFee) {
    const int fee = std::clamp(data.accountOpenFee, kMinAccountOpenFee, kMaxAccountOpenFee);
    engine::log::Warning("Bank record: account-opening fee {} is outside {}..{}; using {}", data.accountOpenFee,
                         kMinAccountOpenFee, kMaxAccountOpenFee, fee);
    data.accountOpenFee = fee;
  }
  CountOpenedAccountsFromDatabase(data);
  if (GameController::instance)
    GameController::instance->changeGameStatus.Subscribe(this, [this](bool started) { OnChangeGameStatus(started); });
  if (bankDoorTrigger) bankDoorTrigger->SetActive(data.isDoorOpen);
  // The preparation totals come from the number of children in the scene, so adding a piece of
  // trash there raises the target without a code change.
  totalDustBinTrash = ChildCount(bankProperties.bankTrashContainer);
  totalMopTrash = ChildCount(bankProperties.bankDustContainer);
  co_await engine::NextFrame{};

  // Step 2: the saved look, the counters, and saving from now on.
  UpdateBankLockStatus();
  RestoreTiles();
  // The saved counters say how many pieces were already cleared, and that many are hidden again
  // from the front of each container.
  HidePreparedChildren(bankProperties.bankTrashContainer, data.dustBinTrashCounter);
  HidePreparedChildren(bankProperties.bankDustContainer, data.mopTrashCounter);
  if (bankProperties.bankWoodsLockParent) bankProperties.bankWoodsLockParent->SetActive(!data.isBankPurchased);
  SetCountersIds();
  RestoreSavedCounters();
  UpdateCashCountersLockState();
  // The game start-up reopens the bank from the game record's open flag; until then the bank is
  // closed, so a bank record that says open while the game record says closed cannot leave it
  // open without visitors.
  if (const GameController* game = GameController::instance; game && game->gameData && data.openStatus &&
                                                             !game->gameData->bankOpenStatus)
    engine::log::Warning("Bank record says open but the game record says closed; the bank stays closed");
  data.openStatus = false;
  // The flag and the save action come after the record has been loaded, corrected and applied, so
  // the registered save does not run on a half-prepared record.
  isDataInitialized = true;
  RegisterSaveAction([this] { return SaveBankData(); });
  // The count restarts at 0 whatever the excess: 47 served customers bring one drop of five
  // pieces, not two.
  if (data.TotalCustomerServed >= kServedPerTrashDrop) {
    data.TotalCustomerServed = 0;
    if (BankTrashManager::instance) BankTrashManager::instance->SpawnTrash(kTrashAtLoad);
  }
}

bool BankManager::SaveBankData() { return SaveRecordOnceLoaded(isDataInitialized, bankSaveableData, BankSavableData::kKey); }

void BankManager::HidePreparedChildren(engine::GameObject* container, int count) {
  if (!container) return;
  // A saved count larger than the container is cut to its children, and a zero or negative count
  // hides nothing.
  const int n = std::min(count, container->transform().childCount());
  for (int i = 0; i < n; ++i) container->transform().GetChild(i)->gameObject()->SetActive(false);
}

// ---- purchase and the purchase sign ----

bool BankManager::OnPurchaseBank() {
  // A missing record or a bank already bought is refused silently, so a repeated call cannot
  // charge twice.
  if (!bankSaveableData || bankSaveableData->isBankPurchased) return false;
  const int price = bankProperties.bankPrice;
  // Level is tested before cash, so a player short of both hears about the level and not the
  // money.
  if (PlayerLevel() < bankProperties.bankReqLevel) {
    LogEvent("bankUnlkBfLev");
    Popup("Bank Will Unlock At Level " + std::to_string(bankProperties.bankReqLevel));
    return false;
  }
  if (PlayerCash() < price) {
    LogEvent("NoCshBnK");
    if (UIController::instance) UIController::instance->EnableNoCashPanel();
    return false;
  }
  BankSavableData& data = *bankSaveableData;
  removableTrashCount = removableDustCount = 0;
  // Has to be set before CheckBankProgress at the end, which returns at once for a bank that is
  // not purchased.
  data.isBankPurchased = true;
  if (bankProperties.bankWoodsLockParent) bankProperties.bankWoodsLockParent->SetActive(false);
  if (bankDoorTrigger) bankDoorTrigger->SetActive(true);
  data.isDoorOpen = true;
  // The displayed currency and the player's stored cash are changed by separate calls, and both
  // need the same negative amount.
  if (UIController::instance) UIController::instance->UpdateCurrency(-price);
  if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateCash(-price);
  ShowInstruction("Bank Unlocked!");
  LogEvent("bankunlocked");
  if (GameTutorialManager::instance) {
    const std::string area = "Bank";
    GameTutorialManager::instance->OnSubTaskComplete("Bank_Purchase", "BS_Purchase", &area);
  }
  // The first counter of the row comes with the bank, so a new owner has one to work at.
  UnlockCashCounter(0);
  CheckBankProgress(true);
  return true;
}

// Button and text may each be null. Without a UIController the wording still switches between
// price and level, while material and colour stay as they were.
void BankManager::SetLockLook(engine::GameObject* button, engine::TextMesh* text, bool reached,
                              const std::string& priceText, const std::string& levelText) {
  const UIController* ui = UIController::instance;
  if (button && ui)
    if (auto* renderer = button->GetComponent<engine::MeshRenderer>())
      renderer->material = reached ? ui->unPurchase3dBtnImg : ui->lock3dBtnImg;
  if (!text) return;
  if (ui) text->color = reached ? ui->unPurchasedBtnTxtClr : ui->lock3dBtnTxtClr;
  text->text = reached ? priceText : levelText;
}

void BankManager::UpdateBankLockStatus() {
  const bool reached = PlayerLevel() >= bankProperties.bankReqLevel;
  SetLockLook(bankProperties.bankLockBtnImg, bankProperties.bankLockPriceText, reached,
              "$" + std::to_string(bankProperties.bankPrice), "Level " + std::to_string(bankProperties.bankReqLevel));
}

// ---- opening ----

bool BankManager::CanOpenBank() {
  // The checks follow the order in which the player can meet them, so the message names the first
  // obstacle: level, then purchase, then preparation.
  if (PlayerLevel() < bankProperties.bankReqLevel) {
    ShowInstruction("Bank Will Unlock At Level " + std::to_string(bankProperties.bankReqLevel));
    return false;
  }
  if (!bankSaveableData || !bankSaveableData->isBankPurchased) {
    ShowInstruction("Purchase Bank First!");
    return false;
  }
  // This is the outcome of the last CheckBankProgress(true) that got past its early return, not a
  // fresh look at the bank.
  if (!bankSaveableData->isBankReady) {
    ShowInstruction("Prepare Bank First!");
    return false;
  }
  return true;
}

// Applies the state without testing whether opening is allowed; that answer comes from
// CanOpenBank, which a caller has to ask beforehand.
void BankManager::OpenBank(bool open) {
  if (!bankSaveableData) return;
  if (bankCustomerManager) bankCustomerManager->startSpawning = open;
  bankSaveableData->openStatus = open;
  // Whoever opens the bank, the game record says the same.
  if (GameController* game = GameController::instance; game && game->gameData) game->gameData->bankOpenStatus = open;
  LogEvent(open ? "BankOpened" : "BankClosed");
  // Comes after the game record is updated, because the progress text reads the open flag from
  // there and not from the bank's record.
  CheckBankProgress(true);
}

// ---- name, music, area ----

void BankManager::SetBankName(const std::string& name) {
  for (auto& label : bankNameTexts)
    if (label) label->text = name;
}

// Silent while the player has switched music off.
void BankManager::PlayBankMusic() {
  engine::AudioSource* music = bankProperties.BankMusicAudioSource;
  // With no SoundController there is no setting to consult, and music counts as switched on.
  const bool musicOn = !SoundController::instance || SoundController::instance->isMusicOn;
  // Music that is already playing is left alone, so repeated calls do not restart the track.
  if (music && musicOn && !music->isPlaying()) music->Play();
}

void BankManager::StopBankMusic() {
  engine::AudioSource* music = bankProperties.BankMusicAudioSource;
  if (music && music->isPlaying()) music->Stop();
}

void BankManager::UpdateAroundBankTrigger(bool isAround) {
  // Stored first, because CheckBankProgress below does nothing while the player counts as away.
  isAroundBank = isAround;
  if (!isAround) {
    if (UIController::instance) UIController::instance->UpdateGameProgressText(false, "");
    return;
  }
  DonePaintCountToShowOnUI();
  DoneWallPaintCountToShowOnUI();
  CheckBankProgress(true);
}

// ---- preparation and progress ----

void BankManager::OnRemoveDustBinTrash() {
  if (!bankSaveableData) return;
  // The record is written only when the last piece goes. With 12 pieces, removing 11 leaves the
  // saved counter untouched, so after a reload that cleaning starts again from 0.
  if (++removableTrashCount == totalDustBinTrash) bankSaveableData->dustBinTrashCounter = removableTrashCount;
  CheckBankProgress(true);
}

void BankManager::OnRemoveMopDust() {
  if (!bankSaveableData) return;
  // Saved all at once like the dustbin trash: the mop step enters the record when the live count
  // reaches the total.
  if (++removableDustCount == totalMopTrash) bankSaveableData->mopTrashCounter = removableDustCount;
  CheckBankProgress(true);
}

// Lights the pieces the dust bin clears, the ones the step holding it asks for; the dust patches
// are the mop's and stay unlit until the crosshair rests on them.
void BankManager::EnableTrashOutline() {
  engine::GameObject* trash = bankProperties.bankTrashContainer;
  if (!trash) return;
  // Looks at the container's direct children only, and pieces without an Outline are passed over.
  for (engine::Transform* child : trash->transform().children())
    if (auto* outline = child->gameObject()->GetComponent<engine::Outline>()) outline->SetEnabled(true);
}

void BankManager::ShowProgress(const std::string& text) {
  if (UIController::instance) UIController::instance->UpdateGameProgressText(true, text);
}

// Needs one machine of each kind. Entries whose object is gone, or that have no BankMachines
// component, are skipped.
bool BankManager::CheckForRequiredMachinesPlaced() const {
  bool atm = false, ticket = false;
  for (const auto& m : bankMachines)
    if (const auto* machine = m ? m->GetComponent<BankMachines>() : nullptr) {
      atm |= machine->machineType == MachineType::AtmMachine;
      ticket |= machine->machineType == MachineType::TicketMachine;
    }
  return atm && ticket;
}

// Walks the preparation steps in order and stops at the first unfinished one, showing its text.
// Nothing happens while the player is away, so isBankReady can lag behind changes made at a
// distance until the next check nearby.
void BankManager::CheckBankProgress(bool isPreparingBank) {
  if (!bankSaveableData || !bankSaveableData->isBankPurchased || !isAroundBank) return;
  BankSavableData& data = *bankSaveableData;
  // The progress line is hidden only once bankTutorialValue is above 0; before that the last text
  // stays on screen.
  auto tutorialTest = [&] {
    if (data.bankTutorialValue > 0 && UIController::instance) UIController::instance->UpdateGameProgressText(false, "");
  };
  if (!isPreparingBank) return tutorialTest();

  // Cleared up front, so each early return below leaves the bank not ready without having to say
  // so.
  data.isBankReady = false;
  // The saved counter decides whether the step is done, while the text shows the live count. After
  // a reload the live count is 0, yet a saved 12 of 12 still passes.
  if (data.dustBinTrashCounter < totalDustBinTrash)
    return ShowProgress("Dispose of Trash in Dustbin (" + std::to_string(removableTrashCount) + "/" +
                        std::to_string(totalDustBinTrash) + ")");
  if (data.mopTrashCounter < totalMopTrash)
    return ShowProgress("Clean Dust with Mop (" + std::to_string(removableDustCount) + "/" +
                        std::to_string(totalMopTrash) + ")");
  if (!CheckForRequiredMachinesPlaced()) {
    // Chooses which order to ask for: with no ATM in the list it asks for that first, and for the
    // ticket machine afterwards.
    const bool hasAtm = !AtmMachines.empty();
    return ShowProgress(hasAtm ? "Use the Store to order Ticket Machine And Placed In Bank"
                               : "Use the Store to order Atm Machine And Placed In Bank");
  }
  if (bankChairs.empty()) return ShowProgress("Use the Store to order Bank Chairs And Placed In Bank");

  // Ready depends on trash, dust, machines and chairs alone; whether the bank is open and how many
  // accounts exist affect only the text below.
  data.isBankReady = true;
  const GameController* game = GameController::instance;
  const bool open = game && game->gameData && game->gameData->bankOpenStatus;
  if (!open) return ShowProgress("Open  To Serve Customers");
  // Nine openings still show 9/10, while ten or more end this step.
  if (data.OpenAccCustomerServed <= kAccountsToUnlockCounters - 1)
    return ShowProgress("New Account Open (" + std::to_string(data.OpenAccCustomerServed) + "/" +
                        std::to_string(kAccountsToUnlockCounters) + ")");
  tutorialTest();
}

// Without a record the default fee of a fresh one applies, 15 percent. The clamp is repeated here
// so that a value changed after loading also stays within the limits.
int BankManager::AccountOpenFee() const {
  const int fee = bankSaveableData ? bankSaveableData->accountOpenFee : BankSavableData{}.accountOpenFee;
  return std::clamp(fee, kMinAccountOpenFee, kMaxAccountOpenFee);
}

// The fraction is dropped: 250 at 15 percent gives 37. The product needs the wider type, since
// 2,000,000,000 times 20 does not fit an int. A negative amount earns 0, and the final cap could
// matter only if the fee were allowed above 100 percent.
int BankManager::AccountOpenEarning(int amount) const {
  const long long earning = static_cast<long long>(std::max(amount, 0)) * AccountOpenFee() / 100;
  return static_cast<int>(std::min<long long>(earning, std::numeric_limits<int>::max()));
}

}  // namespace game
