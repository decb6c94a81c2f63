// GraphWriter: the state of writing one object graph: object ids, classes already described, and the
// objects waiting to be written after the one in hand (as .NET writes them, breadth first).
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/serialization/nrbf_writer.h"

namespace engine::serialization {

class GraphWriter {
 public:
  static constexpr int32_t kRootId = 1;
  static constexpr int32_t kLibraryId = 2;

  NrbfWriter out;

  // Ids of objects written by reference count up; values written inline (vectors, rotations) down.
  int32_t NewId() { return nextId_++; }
  int32_t NewValueId() { return nextValueId_--; }

  // The id of the first record of a class, whose member list later records of it reuse.
  std::optional<int32_t> KnownClass(const std::string& name) const;
  void RememberClass(const std::string& name, int32_t id) { classes_.emplace(name, id); }

  void Defer(std::function<void()> write) { pending_.push_back(std::move(write)); }
  // Writes every deferred object, including those deferred meanwhile.
  void Drain();

 private:
  int32_t nextId_ = kLibraryId + 1;
  int32_t nextValueId_ = -1;
  std::unordered_map<std::string, int32_t> classes_;
  std::deque<std::function<void()>> pending_;
};

}  // namespace engine::serialization
