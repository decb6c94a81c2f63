// Contact bookkeeping between physics steps and delivery of the contact callbacks.
#include "engine/physics/contact_tracker.h"

#include <algorithm>
#include <array>

#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {

// The behaviours that hear about a collider's contacts: those of its object and of its body's
// (for stays only those whose class has an OnTriggerStay). Held by reference, since a callback
// may destroy the next receiver; the first few inline, as this runs for every contact event.
class Receivers {
 public:
  Receivers(Collider& c, Rigidbody* body, bool staysOnly) {
    auto add = [&](GameObject* o) {
      for (auto& b : o->components())
        if (!staysOnly || b->hearsTriggerStay()) Add(b.get());
    };
    add(c.gameObject());
    if (body && body->gameObject() != c.gameObject()) add(body->gameObject());
  }
  template <class F>
  void ForEach(F&& fn) const {
    for (size_t i = 0; i < count_ && i < kInline; ++i) fn(inline_[i]);
    for (const Ref<Behaviour>& r : more_) fn(r);
  }

 private:
  static constexpr size_t kInline = 8;
  void Add(Behaviour* b) {
    if (count_ < kInline)
      inline_[count_] = b;
    else
      more_.emplace_back(b);
    ++count_;
  }
  std::array<Ref<Behaviour>, kInline> inline_;
  std::vector<Ref<Behaviour>> more_;
  size_t count_ = 0;
};

template <class F>
void CallEach(Collider& self, Rigidbody* body, const char* what, F&& call, bool staysOnly = false) {
  Receivers(self, body, staysOnly).ForEach([&](const Ref<Behaviour>& r) {
    if (Behaviour* b = r.get()) Engine::SafeCall(b, what, [&] { call(*b); });
  });
}

bool AnyHearsStay(const GameObject& o) {
  for (const auto& b : o.components())
    if (b->hearsTriggerStay()) return true;
  return false;
}

// Stays come every step for every trigger contact; most objects have no one listening.
bool SomeoneHearsStay(Collider& c, const Rigidbody* body) {
  if (AnyHearsStay(*c.gameObject())) return true;
  return body && body->gameObject() != c.gameObject() && AnyHearsStay(*body->gameObject());
}

Vec3 VelocityOf(const Rigidbody* body) { return body ? body->velocity : Vec3(0); }

Collision CollisionFor(Rigidbody* selfBody, Collider& other, Rigidbody* otherBody,
                       const std::vector<ContactPoint>& contacts, bool flip) {
  Collision col;
  col.collider = &other;
  col.rigidbody = otherBody;
  col.relativeVelocity = VelocityOf(selfBody) - VelocityOf(otherBody);
  col.contacts = contacts;
  if (flip)
    for (auto& p : col.contacts) p.normal = -p.normal;
  return col;
}

}  // namespace

ContactTracker::Key ContactTracker::KeyOf(const Collider* a, const Collider* b) {
  return std::minmax(a->serial(), b->serial());
}

void ContactTracker::Insert(const Key& key, const Pair& pair) {
  pairs_.emplace(key, pair);
  bySecond_.insert({key.second, key.first});
}

std::map<ContactTracker::Key, ContactTracker::Pair>::iterator ContactTracker::Erase(std::map<Key, Pair>::iterator it) {
  ++erased_;
  bySecond_.erase({it->first.second, it->first.first});
  return pairs_.erase(it);
}

void ContactTracker::Update(const std::vector<Touch>& touching) {
  std::vector<Event> exits, enters, stays;
  // In key order, as pairs_ is kept (the world reports them so): one walk through both finds
  // what began, what goes on and what ended.
  std::vector<const Touch*> order;
  order.reserve(touching.size());
  for (const Touch& t : touching) order.push_back(&t);
  auto byKey = [](const Touch* x, const Touch* y) { return x->key < y->key; };
  if (!std::is_sorted(order.begin(), order.end(), byKey)) std::stable_sort(order.begin(), order.end(), byKey);
  auto known = pairs_.begin();
  std::vector<const Touch*> began;
  const Key* last = nullptr;
  for (const Touch* t : order) {
    const Key& key = t->key;
    if (last && key == *last) continue;
    last = &key;
    for (; known != pairs_.end() && known->first < key; known = Erase(known))
      exits.push_back({known->first, known->second, Phase::Exit, {}});
    if (known != pairs_.end() && known->first == key) {
      const Pair& p = known->second;
      if (p.trigger && (SomeoneHearsStay(*t->a, bodyOf_(*t->a)) || SomeoneHearsStay(*t->b, bodyOf_(*t->b))))
        stays.push_back({key, p, Phase::Stay, {}});
      ++known;
    } else {
      began.push_back(t);
    }
  }
  for (; known != pairs_.end(); known = Erase(known)) exits.push_back({known->first, known->second, Phase::Exit, {}});
  for (const Touch* t : began) {
    Pair p{t->a, t->b, t->a->isTrigger || t->b->isTrigger};
    Insert(t->key, p);
    points_(*t, enters.emplace_back(Event{t->key, p, Phase::Enter, {}}).contacts);
  }
  // Every pair of `enters` and `stays` is known here: until something ends a contact, they stay due.
  const uint64_t mark = erased_;
  Deliver(exits, mark);
  Deliver(enters, mark);
  Deliver(stays, mark);
}

void ContactTracker::EndAll(const Collider* c) {
  // Keys are (smaller serial, larger serial): c's pairs are one range of each ordering.
  const uint64_t s = c->serial();
  std::vector<Key> keys;
  for (auto it = pairs_.lower_bound({s, 0}); it != pairs_.end() && it->first.first == s; ++it)
    keys.push_back(it->first);
  for (auto it = bySecond_.lower_bound({s, 0}); it != bySecond_.end() && it->first == s; ++it)
    keys.push_back({it->second, it->first});
  std::sort(keys.begin(), keys.end());
  std::vector<Event> exits;
  for (const Key& key : keys) {
    auto it = pairs_.find(key);
    if (it == pairs_.end()) continue;
    exits.push_back({it->first, it->second, Phase::Exit, {}});
    Erase(it);
  }
  Deliver(exits, erased_);
}

void ContactTracker::Deliver(const std::vector<Event>& events, uint64_t mark) {
  for (const Event& e : events) {
    // An earlier callback may have ended this contact (and reported its exit) already.
    if (StillDue(e, mark)) Deliver(e, mark);
  }
}

bool ContactTracker::StillDue(const Event& e, uint64_t mark) const {
  return e.phase == Phase::Exit || erased_ == mark || pairs_.count(e.key) > 0;
}

void ContactTracker::Deliver(const Event& e, uint64_t mark) {
  Collider* a = e.pair.a.get();
  Collider* b = e.pair.b.get();
  if (!a || !b) return;
  if (e.pair.trigger) {
    auto each = [&](Collider& self, Collider& other) {
      switch (e.phase) {
        case Phase::Enter:
          return CallEach(self, bodyOf_(self), "OnTriggerEnter", [&](Behaviour& r) { r.OnTriggerEnter(&other); });
        case Phase::Stay:
          return CallEach(
              self, bodyOf_(self), "OnTriggerStay", [&](Behaviour& r) { r.OnTriggerStay(&other); }, true);
        case Phase::Exit:
          return CallEach(self, bodyOf_(self), "OnTriggerExit", [&](Behaviour& r) { r.OnTriggerExit(&other); });
      }
    };
    each(*a, *b);
    if (StillDue(e, mark) && (a = e.pair.a.get()) && (b = e.pair.b.get())) each(*b, *a);
    return;
  }
  auto each = [&](Collider& self, Collider& other, bool flip) {
    Rigidbody* selfBody = bodyOf_(self);
    const Collision col = CollisionFor(selfBody, other, bodyOf_(other), e.contacts, flip);
    if (e.phase == Phase::Enter)
      CallEach(self, selfBody, "OnCollisionEnter", [&](Behaviour& r) { r.OnCollisionEnter(col); });
    else if (e.phase == Phase::Exit)
      CallEach(self, selfBody, "OnCollisionExit", [&](Behaviour& r) { r.OnCollisionExit(col); });
  };
  each(*a, *b, false);
  if (StillDue(e, mark) && (a = e.pair.a.get()) && (b = e.pair.b.get())) each(*b, *a, true);
}

}  // namespace engine
