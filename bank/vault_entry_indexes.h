// Which safe, tray, slot or locker each entry of a saved vault list stands for. A slot list (a
// safe's or a tray's slots, the lockers) holds one entry per slot in order, so an entry of one
// whose own index is unusable (damage: -1, 1e9) still stands for its place in the list, unless
// another entry names that place. An entry of a list of safes or trays stands only for its own.
#pragma once
#include <cstddef>
#include <vector>

namespace game {

struct EntryIndex {
  int index = -1;         // the place the entry stands for; -1 when none is left for it
  bool repaired = false;  // its own index was unusable
};

template <class Entry>
std::vector<EntryIndex> ResolveEntryIndexes(const std::vector<Entry>& entries, int Entry::*saved, size_t count,
                                            bool slotList) {
  auto usable = [count](int index) { return index >= 0 && static_cast<size_t>(index) < count; };
  std::vector<bool> named(count, false);
  for (const Entry& e : entries)
    if (usable(e.*saved)) named[static_cast<size_t>(e.*saved)] = true;
  std::vector<EntryIndex> out;
  out.reserve(entries.size());
  for (size_t place = 0; place < entries.size(); ++place) {
    const int own = entries[place].*saved;
    if (usable(own)) {
      out.push_back({own, false});
    } else if (slotList && place < count && !named[place]) {
      named[place] = true;
      out.push_back({static_cast<int>(place), true});
    } else {
      out.push_back({-1, true});
    }
  }
  return out;
}

}  // namespace game
