// Tracked: a public field whose writes tell its owner, so caches wait for a change instead of
// comparing every value every frame.
//
//   transform.localPosition = {1, 2, 3};        // tells the transform
//   transform.localScale *= 2.0f;               // so does compound assignment
//   rect.sizeDelta.Set(1, 40);                  // one component of a vector
//   const Vec3 p = transform.localPosition;     // reads as the plain value
//   float y = transform.localPosition->y;       // a member through ->, or get()
//
// Every write goes through assignment, so no write bypasses the owner. The new value is always
// stored (a -0 over a 0 stays bit-exact); the owner hears only of writes that change it, as ==
// sees it. `Changed` is the owner's member to call; without one, its MarkChanged(). (The default is
// resolved in the body, so a class may declare its fields before it is complete.)
#pragma once
#include <type_traits>
#include <utility>

namespace engine {

template <class T, class Owner, auto Changed = nullptr>
class Tracked {
 public:
  Tracked(Owner* owner, T value) : value_(std::move(value)), owner_(owner) {}
  Tracked(const Tracked&) = delete;

  Tracked& operator=(const T& value) {
    const bool changed = !(value_ == value);
    value_ = value;
    if (changed) Notify();
    return *this;
  }
  Tracked& operator=(const Tracked& other) { return *this = other.value_; }
  template <class U>
    requires(!std::is_same_v<std::decay_t<U>, T> && !std::is_same_v<std::decay_t<U>, Tracked> &&
             std::is_assignable_v<T&, U &&>)
  Tracked& operator=(U&& value) {
    T copy = value_;
    copy = std::forward<U>(value);
    return *this = copy;
  }

  const T& get() const { return value_; }
  operator const T&() const { return value_; }
  const T* operator->() const { return &value_; }

  // One component of a vector.
  template <class V>
  Tracked& Set(int axis, V component)
    requires requires(T& t) { t[0] = component; }
  {
    T copy = value_;
    copy[axis] = component;
    return *this = copy;
  }
  decltype(auto) operator[](int axis) const
    requires requires(const T& t) { t[0]; }
  {
    return value_[axis];
  }

  template <class U>
  Tracked& operator+=(const U& d) { return *this = static_cast<T>(value_ + d); }
  template <class U>
  Tracked& operator-=(const U& d) { return *this = static_cast<T>(value_ - d); }
  template <class U>
  Tracked& operator*=(const U& d) { return *this = static_cast<T>(value_ * d); }
  template <class U>
  Tracked& operator/=(const U& d) { return *this = static_cast<T>(value_ / d); }

  // What strings offer to readers.
  bool empty() const requires requires(const T& t) { t.empty(); } { return value_.empty(); }
  auto size() const requires requires(const T& t) { t.size(); } { return value_.size(); }
  auto length() const requires requires(const T& t) { t.length(); } { return value_.length(); }
  auto c_str() const requires requires(const T& t) { t.c_str(); } { return value_.c_str(); }
  auto data() const requires requires(const T& t) { t.data(); } { return value_.data(); }
  auto begin() const requires requires(const T& t) { t.begin(); } { return value_.begin(); }
  auto end() const requires requires(const T& t) { t.end(); } { return value_.end(); }
  template <class... A>
    requires requires(const T& t, A&&... a) { t.find(std::forward<A>(a)...); }
  auto find(A&&... a) const {
    return value_.find(std::forward<A>(a)...);
  }
  template <class... A>
    requires requires(const T& t, A&&... a) { t.rfind(std::forward<A>(a)...); }
  auto rfind(A&&... a) const {
    return value_.rfind(std::forward<A>(a)...);
  }
  template <class... A>
    requires requires(const T& t, A&&... a) { t.substr(std::forward<A>(a)...); }
  auto substr(A&&... a) const {
    return value_.substr(std::forward<A>(a)...);
  }

  // Arithmetic and comparison read the value (glm's operators are templates and do not convert).
  template <class U>
  friend auto operator+(const Tracked& a, const U& b) -> decltype(std::declval<const T&>() + b) { return a.value_ + b; }
  template <class U>
  friend auto operator-(const Tracked& a, const U& b) -> decltype(std::declval<const T&>() - b) { return a.value_ - b; }
  template <class U>
  friend auto operator*(const Tracked& a, const U& b) -> decltype(std::declval<const T&>() * b) { return a.value_ * b; }
  template <class U>
  friend auto operator/(const Tracked& a, const U& b) -> decltype(std::declval<const T&>() / b) { return a.value_ / b; }
  template <class U>
    requires(!std::is_same_v<U, Tracked>)
  friend auto operator+(const U& a, const Tracked& b) -> decltype(a + std::declval<const T&>()) { return a + b.value_; }
  template <class U>
    requires(!std::is_same_v<U, Tracked>)
  friend auto operator-(const U& a, const Tracked& b) -> decltype(a - std::declval<const T&>()) { return a - b.value_; }
  template <class U>
    requires(!std::is_same_v<U, Tracked>)
  friend auto operator*(const U& a, const Tracked& b) -> decltype(a * std::declval<const T&>()) { return a * b.value_; }
  template <class U>
    requires(!std::is_same_v<U, Tracked>)
  friend auto operator/(const U& a, const Tracked& b) -> decltype(a / std::declval<const T&>()) { return a / b.value_; }
  friend auto operator+(const Tracked& a, const Tracked& b) { return a.value_ + b.value_; }
  friend auto operator-(const Tracked& a, const Tracked& b) { return a.value_ - b.value_; }
  friend auto operator*(const Tracked& a, const Tracked& b) { return a.value_ * b.value_; }
  friend T operator-(const Tracked& a)
    requires requires(const T& t) { -t; }
  {
    return -a.value_;
  }
  friend bool operator==(const Tracked& a, const T& b) { return a.value_ == b; }
  friend bool operator==(const Tracked& a, const Tracked& b) { return a.value_ == b.value_; }
  // Printing (test messages, logs) shows the value.
  template <class Stream>
  friend auto operator<<(Stream& out, const Tracked& a) -> decltype(out << std::declval<const T&>()) {
    return out << a.value_;
  }

 private:
  void Notify() {
    if constexpr (std::is_null_pointer_v<decltype(Changed)>)
      owner_->MarkChanged();
    else
      (owner_->*Changed)();
  }
  T value_;
  Owner* owner_;
};

}  // namespace engine
