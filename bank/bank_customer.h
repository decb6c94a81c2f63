// BankCustomer: one bank visitor, from the ticket machine through a chair and the counter to the exit,
// with the identity, amount, bill and loan request the counter reads.
#pragma once
#include <string>
#include <vector>

#include "bank/bill.h"
#include "bank/loan.h"
#include "bank/visitor_walk.h"
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/template_ref.h"
#include "engine/ui/sprite.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace game {

enum class Gender { Male = 0, Female = 1 };

class BankCustomer : public engine::Behaviour {
 public:
  enum class CustomerStatus {
    MoveTowardsTicketmachine = 0,
    MoveTowardsChairs = 1,
    WaitingForCounterPoint = 2,
    MovingToCounter = 3,
    AtCounter = 4,
    MoveTowardLockerRoom = 5,
    AtLockerRoom = 6,
    Leaving = 7,
  };

  static constexpr float kArriveDistance = 0.5f;
  static constexpr float kLockerArriveDistance = 1.0f;
  static constexpr float kTicketSeconds = 4.0f;
  static constexpr float kSitSeconds = 1.5f;
  static constexpr float kLockerSeconds = 5.0f;
  // Valuables a locker depositor brings; every briefcase has a slot for each.
  static constexpr size_t kLockerItemCount = 4;

  // --- walking and states ---
  float customerSpeed = 3.5f;
  engine::Ref<engine::GameObject> targetPoint;
  engine::Ref<engine::GameObject> ticketMachinePoint;
  int ticketMachineIndex = -1;
  int counterIndex = 0;
  int chairIndex = -1;
  int subChairIndex = -1;
  CustomerStatus customerStatus = CustomerStatus::MoveTowardsTicketmachine;
  engine::Ref<engine::GameObject> ExitPoint;
  engine::Ref<engine::GameObject> briefCase;
  std::string selectedLockerAction;
  std::vector<engine::TemplateRef> lockerItemPrefabs;
  std::vector<engine::TemplateRef> spawnedLockerItems;
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<engine::Animator> anim;

  // --- identity, bill and loan request ---
  int totalAmount = 0;
  int minAmount = 100;
  int maxAmount = 1000;
  std::string selectedAction;
  std::string customerName;
  std::string customerLastName;
  std::string issueDate;
  std::string expireDate;
  std::string IDNumber;
  engine::Sprite Cus_Picture;
  engine::Sprite misMatch_Picture;
  std::string customerFakeName;
  std::string customerFakeLastName;
  Gender gender = Gender::Male;
  bool isFakeIdentity = false;
  bool isBlocked = false;
  std::string dbCustomerId;
  std::string dbCustomerName;
  Bill customerBillInfo;
  bool isCustomerBillGenrated = false;
  Loan customerLoanRequestInfo;
  bool isCustomerLoanRequestGenrated = false;

  void ReadFields(engine::FieldReader& f) override;
  void Update() override;
  void OnDestroy() override;

  // --- started by the spawner ---
  void InitilizeBankCustomerForCounter(engine::Transform* seat, int counterIndex, engine::Transform* ticketPoint,
                                       int ticketMachineIndex);
  void InitilizeBankCustomerForChairs(engine::Transform* seat, engine::Transform* ticketPoint, int ticketMachineIndex,
                                      int chairGroup, int seatIndex);

  // --- called by the counter computer ---
  void MoveTowardExitPoint();
  void Reject();
  void MoveTowardsLockerRoom(engine::Transform* lockerPoint);
  std::vector<engine::TemplateRef> ReturnLockerItems();
  std::string GetLockerCustomerAction() const { return selectedLockerAction; }
  // Picks `selectedLockerAction` from the vault's filled lockers and this visitor's counter; run on
  // the way to the counter and again on sitting down.
  void ChooseLockerRequest();
  int CounterId() const { return counterIndex; }

  // --- identity getters the counter reads ---
  int CustomerAmount() const { return totalAmount; }
  std::string CustomerAction() const { return selectedAction; }
  std::string GetCustomerName() const { return customerName; }
  std::string GetCustomerLastName() const { return customerLastName; }
  std::string GetCustomerJoinedDate() const { return issueDate; }
  std::string GetCustomerExpireDate() const { return expireDate; }
  std::string GetCustomerID() const { return IDNumber; }
  std::string GetFakeCustomerName() const { return customerFakeName; }
  std::string GetFakeCustomerLastName() const { return customerFakeLastName; }
  // A new random date or number on every call.
  std::string GetFakeCustomerJoinedDate() const;
  std::string GetFakeCustomerExpireDate() const;
  std::string GetFakeCustomerID() const;
  float GetLoanAmount() const { return customerLoanRequestInfo.loanValue; }

  // --- own routines ---
  void SetAgentDestination(float x, float y, float z);
  engine::Vec3 GetFlatTargetPosition(engine::Transform* point) const;

  // The scene object the spawner lists in `activeCustomers` (this object's parent, or itself).
  engine::GameObject* Root() const;
  // Whether the visitor has been sent out (served, refused or after the locker room).
  bool IsLeaving() const { return customerStatus == CustomerStatus::Leaving; }
  // Whether a counter has finished with this visitor (served, refused, or sent to the locker room):
  // set the moment it is sent on, before it stands up, so no counter or clerk serves it again.
  bool HasLeftCounter() const { return sentFromCounter_ || IsLeaving(); }

  // The counter's action as the visitor names it.
  static std::string ActionText(int counterAction);
  // The loan request's document flags, from its income, score, employment and debt ratio.
  static void SetLoanFlags(Loan& loan, bool fakeIdentity);

 private:
  bool sentFromCounter_ = false;
  void Begin(engine::Transform* seat, engine::Transform* ticketPoint, int ticketIndex);
  // Amount, card, action, identity, mismatching names, bill and loan request, in that order.
  void MakeRequests(bool forCounter);
  // Takes a database identity when the action and the database allow it (false: keeps the current one).
  bool TakeDatabaseIdentity();
  void TakeAccount(const std::string& id);
  void MakeBill();
  void MakeLoanRequest();

  engine::Routine TicketRoutine(bool towardCounter);
  engine::Routine ChairRoutine();
  engine::Routine SitOnChair();
  engine::Routine CounterRoutine();
  engine::Routine TakeCounterSeat();
  engine::Routine ExitRoutine();
  engine::Routine LockerRoomRoutine(engine::Vec3 target);
  engine::Routine LockerExitRoutine();

  // One function per state, from a small table.
  void UpdateWalking();
  void UpdateMoveTowardsChairs();
  void UpdateWaitingForCounterPoint();
  void UpdateMovingToCounter();

  // Tells the counter's computer this visitor now sits at it.
  void SeatAtReceptionComputer();
  void RegisterAtCounter();
  void ReportArrival();
  // Gives up on a goal the agent cannot reach: logs, puts the visitor at the exit's safe point,
  // frees what it holds and removes it.
  void AbandonUnreachable(const char* goal);
  void LeaveBank();
  void LeaveCounter();
  void FreeTicketMachine();
  void ReleaseHeld();
  void PlaceOn(engine::Transform* point);
  void FaceTowards(engine::Vec3 point);
  engine::Vec3 SafeExitPosition() const;
  float DistanceTo(engine::Vec3 point) const;
  bool WalkTo(engine::Vec3 point, const char* goal);
  void StopWalking();
  void SetAnim(const char* name, bool value);
  void SetAnimSpeed(float speed);

  bool sittingOnChair_ = false;
  bool holdsTicketMachine_ = false;
  bool holdsCounterSeat_ = false;
  bool seatArrivalStarted_ = false;
  bool gone_ = false;
  VisitorWalk walk_;
};

}  // namespace game
