// Event<Args...>: a multicast callback list whose subscriptions end with their owners.
//
// An engine object subscribes under its own name and its handler is never called once the object
// is gone (handlers capture `this`). Anything else holds the Subscription handle it is given; the
// subscription ends when the handle is destroyed.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

// Ends its subscription when destroyed or reset; safe to outlive the event.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      cancel_ = std::exchange(other.cancel_, nullptr);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  void Reset() {
    if (auto cancel = std::exchange(cancel_, nullptr)) cancel();
  }
  bool active() const { return cancel_ != nullptr; }

 private:
  std::function<void()> cancel_;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  // Subscriptions belong to one event: a copy starts with none.
  Event(const Event&) : Event() {}
  Event& operator=(const Event&) { return *this; }

  // Ends when `owner` is destroyed, or at Unsubscribe(owner).
  void Subscribe(const Object* owner, Handler handler) {
    Prune();
    entries_->push_back({owner, owner ? owner->Id() : ObjectId{}, 0, std::move(handler)});
  }

  // Ends when the returned handle goes.
  Subscription Subscribe(Handler handler) {
    const uint64_t token = ++lastToken_;
    entries_->push_back({nullptr, ObjectId{}, token, std::move(handler)});
    std::weak_ptr<std::vector<Entry>> entries = entries_;
    return Subscription([entries, token] {
      if (auto list = entries.lock()) std::erase_if(*list, [&](const Entry& e) { return e.token == token; });
    });
  }

  void Unsubscribe(const void* owner) {
    std::erase_if(*entries_, [&](const Entry& e) { return e.token == 0 && e.owner == owner; });
  }
  void Clear() { entries_->clear(); }
  bool empty() const { return size() == 0; }
  size_t size() const {
    return static_cast<size_t>(std::count_if(entries_->begin(), entries_->end(), [](const Entry& e) { return e.live(); }));
  }

  // Calls the handlers subscribed when the call began, in subscription order, skipping those whose
  // owner has gone meanwhile.
  void Invoke(Args... args) const {
    const std::vector<Entry> snapshot = *entries_;
    for (const Entry& e : snapshot)
      if (e.live()) e.fn(args...);
  }

 private:
  struct Entry {
    const void* owner;
    ObjectId ownerId;
    uint64_t token;  // non-zero: held by a Subscription
    Handler fn;
    bool live() const { return token != 0 || ObjectRegistry::Get(ownerId) != nullptr; }
  };

  void Prune() { std::erase_if(*entries_, [](const Entry& e) { return !e.live(); }); }

  std::shared_ptr<std::vector<Entry>> entries_ = std::make_shared<std::vector<Entry>>();
  uint64_t lastToken_ = 0;
};

}  // namespace engine
