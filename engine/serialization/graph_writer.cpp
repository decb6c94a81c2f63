// Bookkeeping of one graph write.
#include "engine/serialization/graph_writer.h"

namespace engine::serialization {

std::optional<int32_t> GraphWriter::KnownClass(const std::string& name) const {
  auto it = classes_.find(name);
  if (it == classes_.end()) return std::nullopt;
  return it->second;
}

void GraphWriter::Drain() {
  while (!pending_.empty()) {
    // Moved out and popped before it runs, because the write may itself Defer more, which then
    // queues behind those already waiting.
    auto write = std::move(pending_.front());
    pending_.pop_front();
    write();
  }
}

}  // namespace engine::serialization
