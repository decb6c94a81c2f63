// Reading the parts of the tutorial's built ids ("Store_Bank_3_0", "Box_Bank_1_2"): the kind, the
// category name and the numbers after it, checked so a malformed id is caught before it is used.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace game {

struct TutorialTargetId {
  std::string kind;              // "Store", "Box", "Item"
  std::vector<std::string> ids;  // category name, then one or two whole numbers
};

std::vector<std::string> SplitTutorialId(const std::string& id);
// The kind and ids of `id`; nullopt when it has no ids after the kind, or when a part after the
// category name is not a whole number.
std::optional<TutorialTargetId> ParseTutorialTargetId(const std::string& id);

}  // namespace game
