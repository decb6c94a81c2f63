// Event subscriptions end with their owners: a destroyed subscriber is never called, a dropped
// handle unsubscribes, and a handle may outlive its event.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "support/engine_test.h"

using testing_support::EngineTest;

namespace {

// A subscriber whose handler writes into itself, as game handlers capturing `this` do.
class Listener : public engine::Behaviour {
 public:
  std::vector<int> heard;
  std::vector<std::string>* journal = nullptr;
  void Listen(engine::Event<int>& event, std::string name) {
    event.Subscribe(this, [this, name](int v) {
      heard.push_back(v);
      journal->push_back(name);
    });
  }
};

class EventTest : public EngineTest {
 protected:
  Listener* Make(const std::string& name) {
    auto* listener = engine().CreateObject(name)->AddComponent<Listener>();
    listener->journal = &journal;
    return listener;
  }
  std::vector<std::string> journal;
};

TEST_F(EventTest, ASubscriberDestroyedBeforeTheEventFiresIsNotCalled) {
  engine::Event<int> changed;
  Listener* first = Make("First");
  Listener* second = Make("Second");
  first->Listen(changed, "first");
  second->Listen(changed, "second");
  changed.Invoke(1);
  engine::Destroy(first->gameObject());
  Step();  // the object is freed: calling its handler now would write into freed memory
  changed.Invoke(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "second"}));
  EXPECT_EQ(second->heard, (std::vector<int>{1, 2}));
  EXPECT_EQ(changed.size(), 1u);
}

TEST_F(EventTest, HandlesUnsubscribeWhenDroppedAndMayOutliveTheirEvent) {
  std::vector<std::string> calls;
  auto event = std::make_unique<engine::Event<int>>();
  engine::Subscription kept = event->Subscribe([&](int) { calls.push_back("kept"); });
  {
    engine::Subscription dropped = event->Subscribe([&](int) { calls.push_back("dropped"); });
    event->Invoke(1);
  }
  event->Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"kept", "dropped", "kept"}));
  engine::Subscription moved = std::move(kept);
  EXPECT_FALSE(kept.active());
  event.reset();
  moved.Reset();  // the event is gone: nothing to touch
  EXPECT_FALSE(moved.active());
}

TEST_F(EventTest, UnsubscribeByOwnerRemovesOnlyThatOwnersHandlers) {
  engine::Event<int> changed;
  Listener* a = Make("A");
  Listener* b = Make("B");
  a->Listen(changed, "a");
  b->Listen(changed, "b");
  a->Listen(changed, "a2");
  changed.Unsubscribe(a);
  changed.Invoke(7);
  EXPECT_EQ(journal, (std::vector<std::string>{"b"}));
}

}  // namespace
