// Reading a tutorial target's catalog ids.
#include "premises/catalog_item_ids.h"

#include <charconv>

#include "engine/core/log.h"

namespace game {

namespace {
// Turns a list of strings into a category, a sub-category and an optional item number, giving
// nothing once a part fails. ParseInt demands that the whole text be a number, so "12" parses
// while "12a" and "" are refused. ParseCatalogItemIds matches the first string against the
// category folder names and sends the others through ParseInt.
std::optional<int> ParseInt(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc{} || stop != end || text.empty()) return std::nullopt;
  return value;
}
}  // namespace

std::optional<CatalogItemIds> ParseCatalogItemIds(const std::vector<std::string>& ids, size_t required) {
  // Guards the reads of ids[0] and ids[1], so `required` must be at least 2.
  if (ids.size() < required) return std::nullopt;
  CatalogItemIds parsed;
  bool known = false;
  for (CategoryName category : kCategoryNames)
    if (ids[0] == CategoryFolderName(category)) {
      parsed.category = category;
      known = true;
    }
  if (!known) {
    engine::log::Error("Invalid SubCat Id");
    return std::nullopt;
  }
  const std::optional<int> subCatId = ParseInt(ids[1]);
  if (!subCatId) {
    engine::log::Error("Invalid SubCat Id!");
    return std::nullopt;
  }
  parsed.subCatId = *subCatId;
  // A third id is checked whenever present, even if only two are required.
  if (ids.size() > 2) {
    const std::optional<int> itemId = ParseInt(ids[2]);
    if (!itemId) {
      engine::log::Error("Invalid Item Id");
      return std::nullopt;
    }
    parsed.itemId = *itemId;
  }
  return parsed;
}

}  // namespace game
