// The pair cache's partner lists, kept beside Bullet's own hash of pairs.
#include "engine/physics/indexed_pair_cache.h"

#include <algorithm>

namespace engine {

btBroadphasePair* IndexedPairCache::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
  const int before = getNumOverlappingPairs();
  btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(proxy0, proxy1);
  // Bullet returns the existing pair when the two already overlap and null when its filter refuses
  // them, so only a grown count means a new pair. Without this check a repeated add would list a
  // partner twice.
  if (pair && getNumOverlappingPairs() > before) {
    partners_[proxy0].push_back(proxy1);
    partners_[proxy1].push_back(proxy0);
  }
  return pair;
}

// Removes one direction of a pair; does nothing when it is not listed, so callers need not check
// first.
void IndexedPairCache::Unlink(btBroadphaseProxy* from, btBroadphaseProxy* partner) {
  auto it = partners_.find(from);
  if (it == partners_.end()) return;
  std::vector<btBroadphaseProxy*>& list = it->second;
  if (auto at = std::find(list.begin(), list.end(), partner); at != list.end()) {
    *at = list.back();
    // The last entry has filled the gap, so removal shifts nothing but does not keep the list's
    // order.
    list.pop_back();
  }
  if (list.empty()) partners_.erase(it);
}

void* IndexedPairCache::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                              btDispatcher* dispatcher) {
  Unlink(proxy0, proxy1);
  Unlink(proxy1, proxy0);
  return btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
}

void IndexedPairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  auto it = partners_.find(proxy);
  if (it == partners_.end()) return;
  // Moved out before the entry is erased, since the loop still needs the list.
  const std::vector<btBroadphaseProxy*> partners = std::move(it->second);
  partners_.erase(it);
  for (btBroadphaseProxy* other : partners) {
    Unlink(other, proxy);
    // The qualified call skips this class's override, whose unlinking is already done here.
    btHashedOverlappingPairCache::removeOverlappingPair(proxy, other, dispatcher);
  }
}

void IndexedPairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  auto it = partners_.find(proxy);
  if (it == partners_.end()) return;
  // Cleaning leaves the pair in the cache, so the partner lists stay as they are.
  for (btBroadphaseProxy* other : it->second)
    if (btBroadphasePair* pair = findPair(proxy, other)) cleanOverlappingPair(*pair, dispatcher);
}

}  // namespace engine
