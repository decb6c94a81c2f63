// Splitting and checking the tutorial's built target ids.
#include "ui/tutorial_ids.h"

#include <charconv>

namespace game {

// Cuts an id at each underscore and keeps empty parts, so "A__1" gives "A", "" and "1", and an
// empty id gives one empty part. ParseTutorialTargetId relies on those empty parts to reject
// malformed ids.
std::vector<std::string> SplitTutorialId(const std::string& id) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t cut = id.find('_', start);
    parts.push_back(id.substr(start, cut - start));
    if (cut == std::string::npos) return parts;
    start = cut + 1;
  }
}

std::optional<TutorialTargetId> ParseTutorialTargetId(const std::string& id) {
  std::vector<std::string> parts = SplitTutorialId(id);
  if (parts.size() < 2 || parts[1].empty()) return std::nullopt;
  for (size_t i = 2; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    int value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The whole part has to be consumed, so "3x" fails, as do an empty part, "-1" and a number too
    // large for int.
    if (part.empty() || error != std::errc{} || end != part.data() + part.size() || value < 0) return std::nullopt;
  }
  TutorialTargetId parsed{parts[0], {}};
  parsed.ids.assign(parts.begin() + 1, parts.end());
  return parsed;
}

}  // namespace game
