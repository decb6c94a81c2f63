// Event<Args...>: a multicast callback list; subscribers are named by an owner pointer to unsubscribe.
#pragma once
#include <algorithm>
#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  void Subscribe(const void* owner, Handler handler) { handlers_.push_back({owner, std::move(handler)}); }
  void Unsubscribe(const void* owner) {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [&](auto& h) { return h.owner == owner; }),
                    handlers_.end());
  }
  void Clear() { handlers_.clear(); }
  bool empty() const { return handlers_.empty(); }
  size_t size() const { return handlers_.size(); }

  // Calls the handlers subscribed when the call began, in subscription order.
  void Invoke(Args... args) const {
    auto snapshot = handlers_;
    for (auto& h : snapshot) h.fn(args...);
  }

 private:
  struct Entry {
    const void* owner;
    Handler fn;
  };
  std::vector<Entry> handlers_;
};

}  // namespace engine
