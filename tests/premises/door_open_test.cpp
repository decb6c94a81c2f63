// Doors: the smooth, reversible transition of hinged, window and sliding doors, locks, and the
// trigger volume's answer to who enters, stands in and leaves it.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "premises/door_open.h"
#include "premises/trigger_detecter.h"
#include "support/engine_test.h"

using namespace game;
using engine::Vec3;
using testing_support::EngineTest;

namespace {

// Drives a DoorOpen and the TriggerDetecter that points at it, mostly without real physics
// contacts. Tests call the trigger's enter, stay and exit handlers with tagged colliders from
// Visitor, or tap the door directly, then step frames and read the door's state. The wanted state,
// isOpen, changes at once, while the panels follow over the next frames, so checks of the pose
// need Settle first. Sliding doors and windows use the same component with other flags and are
// built inside their own tests.
class DoorTest : public EngineTest {
 protected:
  // A hinged door turning from 0 to -90 degrees in half a second, with its trigger volume.
  void SetUp() override {
    EngineTest::SetUp();
    engine::GameObject* object = engine().CreateObject("Door");
    door = object->AddComponent<DoorOpen>();
    door->doorCloseAngle = 0;
    door->doorOpenAngle = -90;
    door->smooth = 2;
    engine::GameObject* volume = engine().CreateObject("DoorTrigger");
    trigger = volume->AddComponent<TriggerDetecter>();
    // The trigger has no door of its own; it acts on the one it is given here.
    trigger->door = door;
    Step();
  }
  // Returns the collider rather than the object because that is what the trigger handlers take.
  // The tag has to be set, since the answer depends on it.
  engine::Collider* Visitor(const char* tag) {
    engine::GameObject* o = engine().CreateObject(std::string(tag) + "Body");
    o->tag = tag;
    return o->AddComponent<engine::BoxCollider>();
  }
  // The door's turn about Y in -180..180 degrees.
  float Angle() const {
    const float y = door->transform()->localEulerAngles().y;
    // Euler angles can come back in 0..360, where the open door reads 270; subtracting 360 gives
    // the -90 that the tests compare with.
    return y > 180 ? y - 360 : y;
  }
  // Forty frames of 1/60 s last about 0.67 s, longer than the half-second turn.
  void Settle() { Step(40); }

  DoorOpen* door = nullptr;
  TriggerDetecter* trigger = nullptr;
};

TEST_F(DoorTest, ATapOpensSmoothlyAndASecondTapTurnsBackFromWhereItIs) {
  door->OnInteract();
  EXPECT_TRUE(door->isOpen);
  // Eight frames are about 0.13 s, well inside the half second. The bounds below are wide so that
  // they don't depend on the exact easing.
  Step(8);
  const float midway = Angle();
  EXPECT_LT(midway, -5) << "on its way";
  EXPECT_GT(midway, -89);
  door->OnInteract();  // reversed while moving
  EXPECT_FALSE(door->isOpen);
  EXPECT_TRUE(door->isInInteraction);
  Step();
  // Open is -90, so a larger angle is nearer to closed. Starting over from the open end would fail
  // this check, and starting over from the closed end would fail the next.
  EXPECT_GT(Angle(), midway) << "turning back";
  EXPECT_LT(Angle(), -20) << "from where it was, not from either end";
  Settle();
  EXPECT_NEAR(Angle(), 0, 1e-3f);
  EXPECT_FALSE(door->isInInteraction);
  EXPECT_EQ(door->transition, 0);
  // A full opening after the interrupted one shows that no progress is left over from the
  // reversal.
  door->OnInteract();
  Settle();
  EXPECT_NEAR(Angle(), -90, 1e-3f) << "exactly open at the end";
}

TEST_F(DoorTest, TheTriggerAnswersEachTagAsItsTableSays) {
  // One row per tag, giving the answer to each of the three events. A trolly opens the door but
  // neither closes it on leaving nor opens it by standing inside; an Employee does not open it by
  // standing inside either.
  const struct {
    const char* tag;
    bool opensOnEnter;
    bool closesOnExit;
    bool stayOpens;
  } cases[] = {
      {"Customer", true, true, true}, {"Player", true, true, true},   {"Employee", true, true, false},
      {"trolly", true, false, false}, {"Untagged", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    engine::Collider* body = Visitor(c.tag);
    engine::LogCapture log;
    trigger->OnTriggerEnter(body);
    EXPECT_EQ(door->isOpen, c.opensOnEnter);
    // Forced open so that the exit is judged from a known state, whatever the enter event did.
    door->InteractWithDoor(true);
    trigger->OnTriggerExit(body);
    EXPECT_EQ(door->isOpen, !c.closesOnExit);
    door->InteractWithDoor(false);
    trigger->OnTriggerStay(body);
    EXPECT_EQ(door->isOpen, c.stayOpens);
    // Shut again for the next row. Otherwise the door that a Customer's stay opened would let the
    // Player's enter check pass without doing anything.
    door->InteractWithDoor(false);
    // The tag is a char pointer, and comparing it with a literal directly would compare addresses,
    // hence the std::string.
    if (std::string(c.tag) == "Employee") {
      EXPECT_TRUE(log.Contains("Employee triggered"));
    }
    if (std::string(c.tag) == "trolly") {
      EXPECT_TRUE(log.Contains("trolly triggered"));
    }
  }
}

TEST_F(DoorTest, AVisitorStillInsideOpensTheDoorAgainAfterAnotherLeaves) {
  engine::Collider* first = Visitor("Customer");
  engine::Collider* second = Visitor("Customer");
  trigger->OnTriggerEnter(first);
  trigger->OnTriggerEnter(second);
  // An exit closes the door without regard to who else is inside; the stay event of the remaining
  // visitor is what puts it right.
  trigger->OnTriggerExit(second);
  EXPECT_FALSE(door->isOpen) << "the leaving visitor closes it";
  trigger->OnTriggerStay(first);
  EXPECT_TRUE(door->isOpen) << "the one inside opens it on the next physics step";
}

TEST_F(DoorTest, ALockedDoorStaysShutForEveryoneButStillCloses) {
  door->isLock = true;
  for (const char* tag : {"Customer", "Player", "Employee", "trolly"}) {
    engine::Collider* body = Visitor(tag);
    trigger->OnTriggerEnter(body);
    trigger->OnTriggerStay(body);
    door->OnInteract();
    EXPECT_FALSE(door->isOpen) << tag;
  }
  // Unlocked just long enough to open it, as a locked door refuses to.
  door->isLock = false;
  door->InteractWithDoor(true);
  door->isLock = true;
  trigger->OnTriggerExit(Visitor("Player"));
  EXPECT_FALSE(door->isOpen) << "closing works while locked";
}

TEST_F(DoorTest, SlidingPanelsReachTheirPlacesAndAPanelWithoutOneStaysAndIsLogged) {
  engine::GameObject* sliding = engine().CreateObject("Sliding");
  auto* d = sliding->AddComponent<DoorOpen>();
  d->isSlidingDoor = true;
  d->smooth = 2;
  // Positions are local and matched to the children by order: Left takes the first entry, Right
  // the second, and Extra, the third child, finds none.
  d->doorClosePositions = {{-1, 0, 0}, {1, 0, 0}};
  d->doorsOpenPositions = {{-3, 0, 0}, {3, 0, 0}};
  engine::GameObject* left = engine().CreateObject("Left", &sliding->transform());
  engine::GameObject* right = engine().CreateObject("Right", &sliding->transform());
  engine::GameObject* extra = engine().CreateObject("Extra", &sliding->transform());
  left->transform().localPosition = {-1, 0, 0};
  right->transform().localPosition = {1, 0, 0};
  extra->transform().localPosition = {0, 2, 0};
  Step();
  engine::LogCapture log;
  d->InteractWithDoor(true);
  Settle();
  EXPECT_EQ(left->transform().localPosition, Vec3(-3, 0, 0));
  EXPECT_EQ(right->transform().localPosition, Vec3(3, 0, 0));
  EXPECT_EQ(extra->transform().localPosition, Vec3(0, 2, 0));
  // More than one entry shows that the message is repeated during the transition and not written
  // once at its start.
  EXPECT_GT(log.Count("Invalid Door Close Position"), 1) << "every frame of the transition";
}

TEST_F(DoorTest, AWindowScalesItsFirstChild) {
  engine::GameObject* window = engine().CreateObject("Window");
  auto* d = window->AddComponent<DoorOpen>();
  d->isWindow = true;
  // For a window the two angle fields hold Y scales, here 0.1 when open and 1 when closed.
  d->doorOpenAngle = 0.1f;
  d->doorCloseAngle = 1;
  d->smooth = 4;
  engine::GameObject* blind = engine().CreateObject("Blind", &window->transform());
  // X and Z differ from 1 so that the check can tell whether they were kept.
  blind->transform().localScale = {2, 1, 0.5f};
  Step();
  d->InteractWithDoor(true);
  Settle();
  EXPECT_EQ(blind->transform().localScale, Vec3(2, 0.1f, 0.5f));
  EXPECT_EQ(window->transform().localEulerAngles(), Vec3(0, 0, 0)) << "a window does not turn";
}

}  // namespace
