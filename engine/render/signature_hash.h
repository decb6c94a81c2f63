// SignatureHash: a running 64-bit FNV-1a hash of plain values and strings, for telling whether
// what a frame draws changed since the last one.
#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "engine/core/tracked.h"

namespace engine {

class SignatureHash {
 public:
  template <class T>
    requires std::is_trivially_copyable_v<T>
  SignatureHash& Add(const T& value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char b : bytes) Byte(b);
    return *this;
  }
  SignatureHash& Add(std::string_view text) {
    Add(text.size());
    for (char c : text) Byte(static_cast<unsigned char>(c));
    return *this;
  }
  template <class T, class Owner, auto Changed>
  SignatureHash& Add(const Tracked<T, Owner, Changed>& field) {
    return Add(field.get());
  }
  uint64_t value() const { return hash_ == 0 ? 1 : hash_; }  // 0 stays free for "no signature"

 private:
  void Byte(unsigned char b) { hash_ = (hash_ ^ b) * 1099511628211ull; }
  uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace engine
