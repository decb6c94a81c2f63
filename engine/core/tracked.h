// Tracked: a public field whose writes tell its owner, so caches wait for a change instead of
// comparing every value every frame.
//
//   transform.localPosition = {1, 2, 3};        // tells the transform
//   transform.localScale *= 2.0f;               // so does compound assignment
//   const Vec3 p = transform.localPosition;     // reads as the plain value
//   float y = transform.localPosition.get().y;  // a component through get()
//
// A write that leaves the value equal to what it was (as == sees it) stores it without telling
// the owner. Components are written whole (`v = {v.get().x, 2, v.get().z}`), so no write
// bypasses the owner.
#pragma once

namespace engine {

template <class T, class Owner, void (Owner::*Changed)()>
class Tracked {
  Owner* owner_;
  T value_;

 public:
  Tracked(Owner* owner, const T& initial) : owner_(owner), value_(initial) {}
  Tracked(const Tracked&) = delete;

  Tracked& operator=(const Tracked& other) { return *this = other.value_; }
  Tracked& operator=(const T& value) {
    const bool same = value_ == value;
    value_ = value;
    if (!same) (owner_->*Changed)();
    return *this;
  }
  template <class U>
  Tracked& operator+=(const U& v) { return *this = value_ + v; }
  template <class U>
  Tracked& operator-=(const U& v) { return *this = value_ - v; }
  template <class U>
  Tracked& operator*=(const U& v) { return *this = value_ * v; }
  template <class U>
  Tracked& operator/=(const U& v) { return *this = value_ / v; }

  operator const T&() const { return value_; }
  const T& get() const { return value_; }
  const T* operator->() const { return &value_; }

  friend bool operator==(const Tracked& a, const T& b) { return a.value_ == b; }
  friend bool operator==(const Tracked& a, const Tracked& b) { return a.value_ == b.value_; }
  // Arithmetic reads the value, as it would for the plain field (templated maths such as glm's
  // operators would not see through the conversion otherwise).
  template <class U>
  friend auto operator+(const Tracked& a, const U& b) -> decltype(a.value_ + b) { return a.value_ + b; }
  template <class U>
  friend auto operator+(const U& a, const Tracked& b) -> decltype(a + b.value_) { return a + b.value_; }
  template <class U>
  friend auto operator-(const Tracked& a, const U& b) -> decltype(a.value_ - b) { return a.value_ - b; }
  template <class U>
  friend auto operator-(const U& a, const Tracked& b) -> decltype(a - b.value_) { return a - b.value_; }
  template <class U>
  friend auto operator*(const Tracked& a, const U& b) -> decltype(a.value_ * b) { return a.value_ * b; }
  template <class U>
  friend auto operator*(const U& a, const Tracked& b) -> decltype(a * b.value_) { return a * b.value_; }
  friend T operator-(const Tracked& a) { return -a.value_; }
  friend auto operator+(const Tracked& a, const Tracked& b) { return a.value_ + b.value_; }
  friend auto operator-(const Tracked& a, const Tracked& b) { return a.value_ - b.value_; }
  friend auto operator*(const Tracked& a, const Tracked& b) { return a.value_ * b.value_; }
};

}  // namespace engine
