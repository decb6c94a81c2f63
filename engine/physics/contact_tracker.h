// ContactTracker: turns the touching pairs of each physics step into enter, stay and exit calls.
#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"

namespace engine {

class Rigidbody;

class ContactTracker {
 public:
  using Key = std::pair<uint64_t, uint64_t>;
  static Key KeyOf(const Collider* a, const Collider* b);
  struct Touch {
    Touch(Collider* first, Collider* second, const void* from)
        : a(first), b(second), key(KeyOf(first, second)), source(from) {}
    Collider* a;
    Collider* b;
    Key key;
    const void* source;  // what the reporter reads the contact points from
  };
  // The points of a touch, normals toward its `a`: only a contact that begins asks for them.
  using PointsFn = void (*)(const Touch&, std::vector<ContactPoint>&);
  // `bodyOf` answers a collider's attachedRigidbody(), as cheaply as its owner can.
  ContactTracker(Rigidbody* (*bodyOf)(Collider&), PointsFn points) : bodyOf_(bodyOf), points_(points) {}

  // Every pair touching after a step. Exits go first, then enters, then trigger stays.
  void Update(const std::vector<Touch>& touching);
  // Ends every contact of `c` at once, with exit calls to both sides.
  void EndAll(const Collider* c);

 private:
  enum class Phase { Enter, Stay, Exit };
  struct Pair {
    Ref<Collider> a, b;
    bool trigger = false;
  };
  struct Event {
    Key key;
    Pair pair;
    Phase phase;
    std::vector<ContactPoint> contacts;
  };
  // `mark` is erased_ when every pair of the events was known.
  void Deliver(const std::vector<Event>& events, uint64_t mark);
  void Deliver(const Event& e, uint64_t mark);
  bool StillDue(const Event& e, uint64_t mark) const;

  void Insert(const Key& key, const Pair& pair);
  std::map<Key, Pair>::iterator Erase(std::map<Key, Pair>::iterator it);

  Rigidbody* (*bodyOf_)(Collider&);
  PointsFn points_;
  std::map<Key, Pair> pairs_;
  uint64_t erased_ = 0;     // pairs ever taken out of pairs_
  std::set<Key> bySecond_;  // every key of pairs_ reversed, so one collider's pairs are found by range
};

}  // namespace engine
