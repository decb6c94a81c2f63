// SlotList: pointers kept in registration order with constant-time removal. A removed entry
// leaves a hole that loops skip; the list closes its holes once they outnumber the live entries
// (never during a loop, which a callback may have started removing from).
#pragma once
#include <cstddef>
#include <vector>

namespace engine {

// `Slot` is the member of T recording its place, -1 while it is not in the list.
template <class T, int T::*Slot>
class SlotList {
 public:
  void Add(T* item) {
    if (item->*Slot >= 0) return;
    item->*Slot = static_cast<int>(items_.size());
    items_.push_back(item);
    ++live_;
  }
  bool Remove(T* item) {
    int& slot = item->*Slot;
    if (slot < 0) return false;
    items_[static_cast<size_t>(slot)] = nullptr;
    slot = -1;
    --live_;
    CompactIfSparse();
    return true;
  }
  template <class F>
  void ForEach(F&& fn) {
    ++looping_;
    for (size_t i = 0; i < items_.size(); ++i)
      if (T* item = items_[i]) fn(*item);
    --looping_;
    CompactIfSparse();
  }
  size_t size() const { return live_; }

 private:
  void CompactIfSparse() {
    if (looping_ > 0 || items_.size() <= 2 * live_ + 16) return;
    size_t out = 0;
    for (T* item : items_)
      if (item) {
        item->*Slot = static_cast<int>(out);
        items_[out++] = item;
      }
    items_.resize(out);
  }

  std::vector<T*> items_;
  size_t live_ = 0;
  int looping_ = 0;
};

}  // namespace engine
