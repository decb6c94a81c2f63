// A bank visitor's walk: ticket machine, waiting chair, counter seat, and out of the bank or through
// the locker room, one function per state.
#include "bank/bank_customer.h"

#include <algorithm>

#include "bank/bank_customer_manager.h"
#include "bank/bank_locker_manager.h"
#include "bank/bank_manager.h"
#include "bank/bank_reception_computer.h"
#include "bank/visitor_walk.h"
#include "core/game_events.h"
#include "core/game_manager.h"
#include "engine/animation/animator.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/state_steps.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "ui/game_tutorial_manager.h"

namespace game {

// Moves one bank visitor through its states by a chain of routines, from the ticket machine to a
// counter seat, directly or by way of a waiting chair, and then out or through the locker room.
// Routines handle the timed steps, while Update watches what can happen in any frame: a stalled
// walk, an arrival at a seat, a counter becoming free. The visitor holds a ticket machine, a chair
// and a counter seat under separate flags, so each is given back once. Every visit ends in
// LeaveBank or OnDestroy, and gone_ lets only the first of them clean up.
REGISTER_COMPONENT(BankCustomer);

namespace {
void Tutorial(const char* task, const char* step, const std::string& area) {
  if (GameTutorialManager::instance) GameTutorialManager::instance->OnSubTaskComplete(task, step, &area);
}

int OccupiedLockers() { return BankLockerManager::instance ? BankLockerManager::instance->GetOccupiedLockersCount() : 0; }

// The limit itself still counts as too few: with 10 occupied lockers visitors only deposit, and
// from 11 on they may also withdraw.
constexpr int kLockersBeforeWithdrawals = 10;
constexpr float kCounterSetOff = 0.6f;
constexpr float kStandUp = 0.3f;
constexpr float kLockerLeave = 0.1f;
constexpr float kSittingAnimSpeed = 2;
}  // namespace

void BankCustomer::ReadFields(engine::FieldReader& f) {
  f("customerSpeed", customerSpeed);
  f("briefCase", briefCase);
  f("lockerItemPrefabs", lockerItemPrefabs);
  f("minAmount", minAmount);
  f("maxAmount", maxAmount);
  f("gender", gender);
  f("Cus_Picture", Cus_Picture);
  f("misMatch_Picture", misMatch_Picture);
}

// Looks one level up only: the direct parent if there is one, else the visitor itself. LeaveBank
// destroys this object along with the visitor.
engine::GameObject* BankCustomer::Root() const {
  engine::Transform* parent = transform()->parent();
  return parent ? parent->gameObject() : gameObject();
}

// ---- start ----

void BankCustomer::Begin(engine::Transform* seat, engine::Transform* ticketPoint, int ticketIndex) {
  VisitorWalk::TakeAgentAndAnimator(gameObject(), Root(), customerSpeed, agent, anim);
  targetPoint = seat ? seat->gameObject() : nullptr;
  ticketMachinePoint = ticketPoint ? ticketPoint->gameObject() : nullptr;
  ticketMachineIndex = ticketIndex;
  // The ticket machine has been claimed for this visitor by the caller; the flag records that
  // FreeTicketMachine must hand it back.
  holdsTicketMachine_ = true;
  if (briefCase) briefCase->SetActive(false);
}

// Used when a counter seat is already reserved, so the seat counts as held from the start, even
// while the visitor is still on its way to the ticket machine.
void BankCustomer::InitilizeBankCustomerForCounter(engine::Transform* seat, int counter, engine::Transform* ticketPoint,
                                                   int ticketIndex) {
  Begin(seat, ticketPoint, ticketIndex);
  counterIndex = counter;
  holdsCounterSeat_ = true;
  MakeRequests(true);
  StartRoutine(TicketRoutine(true));
}

// Used when no counter seat is given: the visitor holds a chair instead. Both the group and the
// seat index are kept because freeing the chair takes the pair.
void BankCustomer::InitilizeBankCustomerForChairs(engine::Transform* seat, engine::Transform* ticketPoint,
                                                  int ticketIndex, int chairGroup, int seatIndex) {
  Begin(seat, ticketPoint, ticketIndex);
  chairIndex = chairGroup;
  subChairIndex = seatIndex;
  sittingOnChair_ = true;
  MakeRequests(false);
  StartRoutine(TicketRoutine(false));
}

// ---- per frame ----

void BankCustomer::Update() {
  // States with no work per frame are named as well, so the table accounts for each state instead
  // of leaving some out silently.
  static constexpr engine::StateSteps<CustomerStatus, BankCustomer> kSteps{
      {{CustomerStatus::MoveTowardsTicketmachine, &BankCustomer::UpdateWalking},
       {CustomerStatus::MoveTowardsChairs, &BankCustomer::UpdateMoveTowardsChairs},
       {CustomerStatus::WaitingForCounterPoint, &BankCustomer::UpdateWaitingForCounterPoint},
       {CustomerStatus::MovingToCounter, &BankCustomer::UpdateMovingToCounter},
       {CustomerStatus::MoveTowardLockerRoom, &BankCustomer::UpdateWalking},
       {CustomerStatus::Leaving, &BankCustomer::UpdateWalking}},
      engine::NothingToDoIn{CustomerStatus::AtCounter, CustomerStatus::AtLockerRoom}};
  kSteps.Run(*this, customerStatus);
}

void BankCustomer::UpdateMoveTowardsChairs() {
  UpdateWalking();
  // SitOnChair changes the state only after waiting for the end of the frame, so the flag is what
  // keeps the routine from being started twice.
  if (seatArrivalStarted_ || !targetPoint || DistanceTo(targetPoint->transform().position()) > kArriveDistance) return;
  seatArrivalStarted_ = true;
  StartRoutine(SitOnChair());
}

void BankCustomer::UpdateWaitingForCounterPoint() {
  BankManager* bank = BankManager::instance;
  if (!bank) return;
  // Asked again in every frame spent on the chair, until a counter has a seat to give. The seat is
  // recorded as held before the chair is freed, so the visitor is never without a place of its
  // own.
  auto [seat, counter] = bank->GetCounterPoint();
  if (!seat) return;
  targetPoint = seat->gameObject();
  counterIndex = counter;
  holdsCounterSeat_ = true;
  // The counter decides what the visitor wants: its action replaces the request chosen earlier.
  // The identity check below reads this text and so has to come after it.
  if (const auto* c = bank->CounterAt(counter, "WaitingForCounterPoint")) selectedAction = ActionText(static_cast<int>(c->action));
  bank->FreeChairPoint(chairIndex, subChairIndex);
  sittingOnChair_ = false;
  SetAnimSpeed(1);
  if (selectedAction == "Withdraw Amount") TakeDatabaseIdentity();
  customerStatus = CustomerStatus::MovingToCounter;  // no second counter this frame
  StartRoutine(CounterRoutine());
}

void BankCustomer::UpdateMovingToCounter() {
  UpdateWalking();
  // The state is already MovingToCounter while CounterRoutine still waits for the visitor to get
  // up. Requiring a started walk keeps a visitor close to the seat from being seated before that
  // routine has done its part.
  if (seatArrivalStarted_ || !walk_.walking() || !targetPoint) return;
  if (DistanceTo(targetPoint->transform().position()) > kArriveDistance) return;
  seatArrivalStarted_ = true;
  StartRoutine(TakeCounterSeat());
}

// A walk that stops getting closer is given up on, so no visitor stands in the bank for good.
void BankCustomer::UpdateWalking() {
  if (walk_.Stalled(transform()->position(), engine::GameTime().deltaTime())) AbandonUnreachable("its goal (no progress)");
}

// ---- routines ----

engine::Routine BankCustomer::TicketRoutine(bool towardCounter) {
  co_await engine::EndOfFrame{};
  customerStatus = CustomerStatus::MoveTowardsTicketmachine;
  engine::Vec3 ticket = ticketMachinePoint ? ticketMachinePoint->transform().position() : transform()->position();
  SetAnim("isWalking", true);
  if (!WalkTo(ticket, "the ticket machine")) co_return;
  while (DistanceTo(ticket) > kArriveDistance) {
    co_await engine::NextFrame{};
    // Arrival is judged by where the machine stands now; if it disappears on the way, the last
    // known point is kept.
    if (ticketMachinePoint) ticket = ticketMachinePoint->transform().position();
  }
  StopWalking();
  if (ticketMachinePoint) PlaceOn(&ticketMachinePoint->transform());
  SetAnim("isWalking", false);
  SetAnim("isTouch", true);
  co_await engine::Wait{kTicketSeconds};
  SetAnim("isTouch", false);
  // Handed back as soon as the ticket is taken, before the next walk starts, so the machine is
  // free for another visitor.
  FreeTicketMachine();
  StartRoutine(towardCounter ? CounterRoutine() : ChairRoutine());
}

engine::Routine BankCustomer::ChairRoutine() {
  co_await engine::EndOfFrame{};
  customerStatus = CustomerStatus::MoveTowardsChairs;
  SetAnim("isWalking", true);
  // Cleared for the new walk, because UpdateMoveTowardsChairs does the arrival part. This routine
  // ends once the walk has started, so the result of WalkTo needs no check.
  seatArrivalStarted_ = false;
  if (targetPoint) WalkTo(targetPoint->transform().position(), "its waiting chair");
}

engine::Routine BankCustomer::SitOnChair() {
  co_await engine::EndOfFrame{};
  customerStatus = CustomerStatus::WaitingForCounterPoint;
  StopWalking();
  // The agent is switched off before the visitor is placed, so that navigation does not work
  // against the seated position.
  if (agent) agent->SetEnabled(false);
  if (targetPoint) PlaceOn(&targetPoint->transform());
  SetAnim("isWalking", false);
  SetAnim("isSitting", true);
  SetAnimSpeed(kSittingAnimSpeed);
  LogEvent("CustomrAtWaitngChairs");
}

// Reached both from the ticket machine and from a waiting chair. It only sets the walk going;
// UpdateMovingToCounter notices the arrival and starts TakeCounterSeat.
engine::Routine BankCustomer::CounterRoutine() {
  co_await engine::EndOfFrame{};
  customerStatus = CustomerStatus::MovingToCounter;
  seatArrivalStarted_ = false;
  SetAnim("isSitting", false);
  SetAnim("isWalking", true);
  co_await engine::Wait{kCounterSetOff};
  ChooseLockerRequest();
  if (targetPoint) WalkTo(targetPoint->transform().position(), "its counter seat");
}

engine::Routine BankCustomer::TakeCounterSeat() {
  co_await engine::EndOfFrame{};
  // Chosen again on arrival, as lockers may have been filled or emptied during the walk. This
  // second choice is the one in force when the computer receives the visitor.
  ChooseLockerRequest();
  SetAnim("isWalking", false);
  customerStatus = CustomerStatus::AtCounter;
  StopWalking();
  if (agent) agent->SetEnabled(false);
  if (targetPoint) PlaceOn(&targetPoint->transform());
  SetAnim("isSitting", true);
  SetAnimSpeed(kSittingAnimSpeed);
  co_await engine::Wait{kSitSeconds};
  if (selectedAction == "Open Account") LogEvent("OpenAccCustomrAtCounter");
  else if (selectedAction == "Withdraw Amount") LogEvent("WithDrawCustomrAtCounter");
  else if (selectedAction == "Deposit Amount") LogEvent("DepositCustomrAtCounter");
  else if (selectedAction == "Locker Counter") LogEvent("LockerCustomrAtCounter");
  co_await engine::EndOfFrame{};
  if (customerStatus != CustomerStatus::AtCounter) co_return;  // sent on while sitting down
  // The visitor is entered with the spawner before the computer receives it, and the tutorial
  // hears of the arrival only after both.
  RegisterAtCounter();
  SeatAtReceptionComputer();
  ReportArrival();
}

void BankCustomer::SeatAtReceptionComputer() {
  engine::GameObject* counter = BankManager::instance ? BankManager::instance->GetCounter(counterIndex) : nullptr;
  // The kind of service passed on is the computer's own counterType, not the visitor's request
  // text. With no counter or no computer there, the visitor simply stays seated.
  if (auto* computer = counter ? counter->GetComponent<BankReceptionComputer>() : nullptr)
    computer->SetCustomertoCounter(this, computer->counterType, customerLoanRequestInfo);
}

void BankCustomer::RegisterAtCounter() {
  if (BankCustomerManager* spawner = BankCustomerManager::instance) spawner->counterCustomerRef(gameObject());
}

void BankCustomer::ReportArrival() {
  Tutorial("Bank_Customer", "Customer_Reach", "Serve_BankCustomer");
  if (selectedAction == "Deposit Amount") {
    Tutorial("Deposit_Customer", "DepositCustomer_Reach", "Serve_DepositCustomer");
  } else if (selectedAction == "Withdraw Amount") {
    Tutorial("WithDraw_Customer", "WithDrawCustomer_Reach", "Serve_WithDrawCustomer");
    // If the money box already holds cash, the steps for fetching it are reported as done too, or
    // the tutorial would keep asking for them.
    if (BankLockerManager::instance && BankLockerManager::instance->CheckMoneyBoxHasCash(1))
      for (const char* step : {"Pick_WithDraw_CashTray", "PickMoney_FromSafe", "Place_MoneyBox_OnTable_Ui",
                               "Place_MoneyBox_OnTable"})
        Tutorial("WithDraw_Customer", step, "Serve_WithDrawCustomer");
  } else if (selectedAction == "Locker Counter") {
    Tutorial("Locker_Customer", "LockerCustomer_Reach", "Serve_LockerCustomer");
  }
}

void BankCustomer::MoveTowardExitPoint() {
  // A second call during the exit is ignored, so the walk out is not started over. Stopping the
  // routines below also ends a TakeCounterSeat that is still waiting, which could otherwise seat
  // the visitor at the computer after it was sent away.
  if (IsLeaving()) return;
  sentFromCounter_ = true;
  StopAllRoutines();
  StartRoutine(ExitRoutine());
}

void BankCustomer::Reject() { MoveTowardExitPoint(); }

engine::Routine BankCustomer::ExitRoutine() {
  LogEvent("CustomrExit");
  customerStatus = CustomerStatus::Leaving;
  if (BankCustomerManager::instance) ExitPoint = BankCustomerManager::instance->BankCustomerExitPoint;
  SetAnimSpeed(1);
  SetAnim("isSitting", false);
  co_await engine::Wait{kStandUp};
  SetAnim("isWalking", true);
  co_await engine::EndOfFrame{};
  // Without an exit point the goal is the current position, so the distance test passes at once
  // and the visitor is removed where it stands.
  const engine::Vec3 exit = ExitPoint ? ExitPoint->transform().position() : transform()->position();
  const bool walking = WalkTo(exit, "the exit");
  // The seat is kept until the visitor has stood up and set off. If WalkTo failed, the seat has
  // already been released, and holdsCounterSeat_ prevents a second release here.
  LeaveCounter();
  if (!walking) co_return;
  while (DistanceTo(exit) > kArriveDistance) co_await engine::NextFrame{};
  LeaveBank();
}

void BankCustomer::MoveTowardsLockerRoom(engine::Transform* lockerPoint) {
  if (IsLeaving()) return;
  sentFromCounter_ = true;
  StopAllRoutines();
  // The goal is worked out now and passed by value, so the routine does not depend on the locker
  // point during its waits. Without a point the visitor acts where it is.
  const engine::Vec3 target = lockerPoint ? GetFlatTargetPosition(lockerPoint) : transform()->position();
  StartRoutine(LockerRoomRoutine(target));
}

engine::Routine BankCustomer::LockerRoomRoutine(engine::Vec3 target) {
  co_await engine::EndOfFrame{};
  customerStatus = CustomerStatus::MoveTowardLockerRoom;
  SetAnim("isSitting", false);
  co_await engine::Wait{kStandUp};
  SetAnimSpeed(1);
  SetAnim("isWalking", true);
  const bool walking = WalkTo(target, "the locker room");
  LeaveCounter();
  if (!walking) co_return;
  while (agent && DistanceTo(target) > kLockerArriveDistance) co_await engine::NextFrame{};
  StopWalking();
  // Holds the visitor still while it is at the locker. LockerExitRoutine has to clear this flag
  // again before the walk out.
  if (agent && agent->isActiveAndEnabled()) agent->isStopped = true;
  SetAnim("isWalking", false);
  customerStatus = CustomerStatus::AtLockerRoom;
  SetAnim("isTouch", true);
  co_await engine::Wait{kLockerSeconds};
  customerStatus = CustomerStatus::Leaving;
  // Awaited rather than started separately, so the locker visit and the exit form one sequence.
  co_await LockerExitRoutine();
}

engine::Routine BankCustomer::LockerExitRoutine() {
  LogEvent("LockerCustomrExit");
  if (BankCustomerManager::instance) ExitPoint = BankCustomerManager::instance->BankCustomerExitPoint;
  SetAnimSpeed(1);
  SetAnim("isTouch", false);
  co_await engine::Wait{kLockerLeave};
  if (briefCase) briefCase->SetActive(true);
  SetAnim("isWalking", true);
  co_await engine::EndOfFrame{};
  const engine::Vec3 safe = SafeExitPosition();
  FaceTowards(safe);
  // Without a working agent on the mesh no path can be walked, so the visitor is set down at the
  // exit and leaves at once rather than standing in the locker room.
  if (!agent || !agent->isActiveAndEnabled() || !agent->isOnNavMesh()) {
    engine::log::Error("❌ NPC is not on NavMesh. Forcing reposition.");
    transform()->SetPosition(safe);
    LeaveBank();
    co_return;
  }
  agent->isStopped = false;
  agent->ResetPath();
  engine::NavMeshPath path;
  // A partial path is refused as well, because it would end short of the exit and the arrival test
  // would not be met. The visitor is moved to the exit instead.
  if (!agent->CalculatePath(safe, path) || path.status != engine::NavMeshPathStatus::PathComplete) {
    engine::log::Warning("⚠️ Path invalid or incomplete. Forcing teleport.");
    agent->Warp(safe);
    transform()->SetPosition(safe);
    LeaveBank();
    co_return;
  }
  if (!WalkTo(safe, "the exit")) co_return;
  while (DistanceTo(safe) > kArriveDistance) co_await engine::NextFrame{};
  LeaveBank();
}

// ---- locker request and items ----

void BankCustomer::ChooseLockerRequest() {
  // With few lockers in use there may be little to take out, so the request is a deposit whatever
  // the counter. Above the limit, a locker counter draws 0 or 1 for an even chance of either; at
  // other counters the earlier choice stays.
  if (OccupiedLockers() <= kLockersBeforeWithdrawals) {
    selectedLockerAction = "Locker Deposit";
    return;
  }
  const BankManager* bank = BankManager::instance;
  const auto* counter = bank && counterIndex >= 0 && counterIndex < static_cast<int>(bank->posCounters.size())
                            ? &bank->posCounters[static_cast<size_t>(counterIndex)]
                            : nullptr;
  if (counter && counter->action == BankManager::BankPosCounters::CounterAction::LockerCounter)
    selectedLockerAction = engine::Random::Range(0, 2) == 0 ? "Locker Deposit" : "Locker Withdraw";
}

std::vector<engine::TemplateRef> BankCustomer::ReturnLockerItems() {
  constexpr size_t kItems = kLockerItemCount;
  // The size test also protects the drawing loop below, which could never collect enough different
  // indices from a shorter list.
  if (selectedAction != "Locker Counter" || lockerItemPrefabs.size() < kItems) return {};
  // The items are drawn once per visitor; later calls return the same ones, so the set does not
  // change between calls.
  if (!spawnedLockerItems.empty()) return spawnedLockerItems;
  std::vector<int> drawn;
  while (drawn.size() < kItems) {
    const int i = engine::Random::Range(0, static_cast<int>(lockerItemPrefabs.size()));
    // An index drawn before is thrown away and drawn again: 4, 4, 1 leaves 4 and 1.
    if (std::find(drawn.begin(), drawn.end(), i) == drawn.end()) drawn.push_back(i);
  }
  for (int i : drawn) spawnedLockerItems.push_back(lockerItemPrefabs[static_cast<size_t>(i)]);
  return spawnedLockerItems;
}

// ---- walking, placing, leaving ----

void BankCustomer::SetAgentDestination(float x, float y, float z) { VisitorWalk::SetDestination(agent, {x, y, z}); }

// Takes the visitor's own height, so a raised or lowered point does not add to the remaining
// distance. For a visitor at height 0, the point (4, 1.2, 7) becomes (4, 0, 7).
engine::Vec3 BankCustomer::GetFlatTargetPosition(engine::Transform* point) const {
  const engine::Vec3 p = point->position();
  return {p.x, transform()->position().y, p.z};
}

// False means the visitor has already been taken out of the bank, so a calling routine must end
// without any further step of the visit.
bool BankCustomer::WalkTo(engine::Vec3 point, const char* goal) {
  if (walk_.Start(agent, transform()->position(), point)) return true;
  AbandonUnreachable(goal);
  return false;
}

void BankCustomer::StopWalking() { walk_.Stop(); }

float BankCustomer::DistanceTo(engine::Vec3 point) const { return glm::distance(transform()->position(), point); }

void BankCustomer::PlaceOn(engine::Transform* point) {
  transform()->SetPositionAndRotation(point->position(), point->rotation());
}

void BankCustomer::FaceTowards(engine::Vec3 point) {
  engine::Vec3 d = point - transform()->position();
  d.y = 0;
  // Only the horizontal direction counts, so the visitor does not tilt. A point almost straight
  // above or below leaves the rotation alone, since a zero vector cannot be normalized.
  if (glm::length(d) > 1e-4f) transform()->SetRotation(engine::LookRotation(glm::normalize(d)));
}

engine::Vec3 BankCustomer::SafeExitPosition() const {
  if (!ExitPoint) return transform()->position();
  const engine::Transform& exit = ExitPoint->transform();
  // Half a unit behind the exit, seen along its facing: an exit at (10, 0, 4) that faces (0, 0, 1)
  // gives (10, 0, 3.5).
  return exit.position() - 0.5f * exit.forward();
}

void BankCustomer::FreeTicketMachine() {
  if (!holdsTicketMachine_) return;
  holdsTicketMachine_ = false;
  if (BankManager::instance) BankManager::instance->freeTicketMachinePoint(ticketMachineIndex);
}

void BankCustomer::LeaveCounter() {
  if (BankCustomerManager::instance) BankCustomerManager::instance->RemoveCustomerFromCounter(gameObject());
  // Only a seat that is really held is released, because counterIndex keeps its value afterwards
  // and the seat may by then belong to someone else.
  if (holdsCounterSeat_ && BankManager::instance) BankManager::instance->ReleaseServingPoint(counterIndex);
  holdsCounterSeat_ = false;
}

// Returns whatever is still held at any stage of the visit. Each part has its own flag, so it may
// be called after some or all of it was given back.
void BankCustomer::ReleaseHeld() {
  FreeTicketMachine();
  LeaveCounter();
  if (sittingOnChair_ && BankManager::instance) BankManager::instance->FreeChairPoint(chairIndex, subChairIndex);
  sittingOnChair_ = false;
}

void BankCustomer::LeaveBank() {
  if (gone_) return;
  // Set before anything else, so neither a repeated call nor the OnDestroy that follows the
  // destruction below does the clean-up again.
  gone_ = true;
  walk_.Stop();
  ReleaseHeld();
  engine::GameObject* root = Root();
  if (BankCustomerManager::instance) BankCustomerManager::instance->RemoveActiveCustomer(root);
  // Comes after ReleaseHeld, so that a chair this visitor still held already counts as free.
  if (BankManager::instance) BankManager::instance->CheckAllChairsAreFree();
  engine::Destroy(gameObject());
  if (root != gameObject()) engine::Destroy(root);
}

void BankCustomer::AbandonUnreachable(const char* goal) {
  if (gone_) return;
  engine::log::Warning("Bank visitor {} cannot reach {}; it is taken out of the bank", Root()->name, goal);
  // Stops the suspended routines before the visitor is moved, or one of them could take the new
  // position for an arrival and carry on. The agent is then switched off so that it does not act
  // on the move.
  StopAllRoutines();
  if (BankCustomerManager::instance) ExitPoint = BankCustomerManager::instance->BankCustomerExitPoint;
  if (agent) agent->SetEnabled(false);
  transform()->SetPosition(SafeExitPosition());
  customerStatus = CustomerStatus::Leaving;
  LeaveBank();
}

void BankCustomer::OnDestroy() {
  // Destroyed by anything else (a scene change, a test): hand back what it held.
  if (!gone_) {
    gone_ = true;
    // Runs only when LeaveBank did not, so the machine, chair and seat do not stay taken after the
    // visitor is gone.
    ReleaseHeld();
    if (BankCustomerManager::instance) BankCustomerManager::instance->RemoveActiveCustomer(Root());
  }
}

void BankCustomer::SetAnim(const char* name, bool value) {
  if (anim) anim->SetBool(name, value);
}

// The speed stays in effect until it is set again. Sitting down raises it to 2, so whatever gets
// the visitor up has to put it back to 1, or the walk would play at double speed.
void BankCustomer::SetAnimSpeed(float speed) {
  if (anim) anim->speed = speed;
}

}  // namespace game
