// IndexedPairCache: Bullet's hashed pair cache that also knows each proxy's partners, so taking
// one collision object out of the world visits its own pairs instead of every pair there is.
#pragma once
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <unordered_map>
#include <vector>

namespace engine {

class IndexedPairCache final : public btHashedOverlappingPairCache {
 public:
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
  void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, btDispatcher* dispatcher) override;
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

 private:
  void Unlink(btBroadphaseProxy* from, btBroadphaseProxy* partner);
  std::unordered_map<btBroadphaseProxy*, std::vector<btBroadphaseProxy*>> partners_;
};

}  // namespace engine
