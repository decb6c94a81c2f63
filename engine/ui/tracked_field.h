// TrackedField: a public UI field that tells its owner when an assignment changes its value.
//
// It reads as `const T&` (and forwards arithmetic and the const members of strings), so code that
// reads the plain field keeps compiling; every write goes through assignment, so caches of what
// the field feeds (rectangles, layouts, draw lists) are marked stale exactly when it changes.
// One component of a vector is written with Set(axis, value). The owner provides MarkChanged().
#pragma once
#include <cstddef>
#include <type_traits>
#include <utility>

namespace engine {

template <class T, class Owner>
class TrackedField {
 public:
  TrackedField(Owner* owner, T value) : value_(std::move(value)), owner_(owner) {}
  TrackedField(const TrackedField&) = delete;

  // The new value is always stored (a -0 over a 0 stays bit-exact); the owner hears only of changes.
  TrackedField& operator=(const T& value) {
    const bool changed = !(value_ == value);
    value_ = value;
    if (changed) owner_->MarkChanged();
    return *this;
  }
  TrackedField& operator=(const TrackedField& other) { return *this = other.value_; }
  template <class U>
    requires(!std::is_same_v<std::decay_t<U>, T> && !std::is_same_v<std::decay_t<U>, TrackedField> &&
             std::is_assignable_v<T&, U &&>)
  TrackedField& operator=(U&& value) {
    T copy = value_;
    copy = std::forward<U>(value);
    return *this = copy;
  }

  const T& value() const { return value_; }
  operator const T&() const { return value_; }
  const T* operator->() const { return &value_; }

  // One component of a vector.
  template <class V>
  TrackedField& Set(int axis, V component)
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
  TrackedField& operator+=(const U& d) { return *this = static_cast<T>(value_ + d); }
  template <class U>
  TrackedField& operator-=(const U& d) { return *this = static_cast<T>(value_ - d); }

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
  friend auto operator+(const TrackedField& a, const U& b) -> decltype(a.value() + b) { return a.value_ + b; }
  template <class U>
  friend auto operator-(const TrackedField& a, const U& b) -> decltype(a.value() - b) { return a.value_ - b; }
  template <class U>
  friend auto operator*(const TrackedField& a, const U& b) -> decltype(a.value() * b) { return a.value_ * b; }
  template <class U>
  friend auto operator/(const TrackedField& a, const U& b) -> decltype(a.value() / b) { return a.value_ / b; }
  template <class U>
    requires(!std::is_same_v<U, TrackedField>)
  friend auto operator+(const U& a, const TrackedField& b) -> decltype(a + b.value()) { return a + b.value_; }
  template <class U>
    requires(!std::is_same_v<U, TrackedField>)
  friend auto operator-(const U& a, const TrackedField& b) -> decltype(a - b.value()) { return a - b.value_; }
  template <class U>
    requires(!std::is_same_v<U, TrackedField>)
  friend auto operator*(const U& a, const TrackedField& b) -> decltype(a * b.value()) { return a * b.value_; }
  template <class U>
    requires(!std::is_same_v<U, TrackedField>)
  friend auto operator/(const U& a, const TrackedField& b) -> decltype(a / b.value()) { return a / b.value_; }
  friend T operator-(const TrackedField& a)
    requires requires(const T& t) { -t; }
  {
    return -a.value_;
  }
  friend bool operator==(const TrackedField& a, const T& b) { return a.value_ == b; }
  // Printing (test messages, logs) shows the value.
  template <class Stream>
  friend auto operator<<(Stream& out, const TrackedField& a) -> decltype(out << a.value()) {
    return out << a.value_;
  }
  friend bool operator==(const TrackedField& a, const TrackedField& b) { return a.value_ == b.value_; }

 private:
  T value_;
  Owner* owner_;
};

}  // namespace engine
