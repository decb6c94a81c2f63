// The bought-items record as the game writes it: class and member names in order, written out
// here by hand, the list in .NET's List layout, and itemScale as four zero values.
#include <gtest/gtest.h>

#include "engine/serialization/binary_formatter.h"
#include "premises/purchased_items_data.h"

using namespace game;
using engine::serialization::BinaryFormatter;
using engine::serialization::NrbfObject;
using engine::serialization::NrbfReader;

namespace {

// Serializes a small record and reads the bytes back in two ways: as a plain object graph, where
// class and member names and their order can be checked, and as the typed class. The graph is
// walked from the root through the list to its backing array and on to each record, following a
// reference at each step. A missing member gives nullptr, which the tests assert on before going
// deeper.
const NrbfObject* Resolve(const engine::serialization::NrbfGraph& g, const NrbfObject& o, const char* member) {
  const auto* v = o.Member(member);
  return v ? g.Resolve(*v) : nullptr;
}

// Without metadata the result is empty, so a comparison fails normally instead of reading through
// null.
std::vector<std::string> Members(const NrbfObject& o) { return o.meta ? o.meta->members : std::vector<std::string>{}; }

}  // namespace

TEST(PurchasedItemsRecord, ClassAndMemberNamesInOrderAndTheScaleWrittenAsFourZeros) {
  PurchasedItemsData data;
  // Two records are needed because in this format a later object of the same class may refer back
  // to the first one's metadata; both must still report the full names.
  for (int i = 0; i < 2; ++i) {
    auto r = std::make_shared<ItemSavingProps>();
    r->itemId = i;
    // Nonzero values, so that the zeros expected in itemScale cannot have come from the rotation.
    r->itemRotation = {0.5f, 0.5f, 0.5f, 0.5f};
    data.savedItems.push_back(r);
  }
  const std::string bytes = BinaryFormatter::Serialize(data);
  const auto graph = NrbfReader::Parse(bytes);
  ASSERT_TRUE(graph);
  const NrbfObject& root = *graph->Root();
  EXPECT_EQ(root.ClassName(), "PurchasedItemsData");
  EXPECT_EQ(Members(root), std::vector<std::string>{"savedItems"});
  const NrbfObject* list = Resolve(*graph, root, "savedItems");
  ASSERT_NE(list, nullptr);
  // rfind with position 0 matches only at the start; the rest of the generic type name is left out
  // of the comparison.
  EXPECT_EQ(list->ClassName().rfind("System.Collections.Generic.List`1[[ItemSavingProps", 0), 0u) << list->ClassName();
  EXPECT_EQ(Members(*list), (std::vector<std::string>{"_items", "_size", "_version"}));
  const NrbfObject* items = Resolve(*graph, *list, "_items");
  ASSERT_NE(items, nullptr);
  // At least two and not exactly two, since a List's backing array may be longer than the number
  // of items in use.
  ASSERT_GE(items->values.size(), 2u);
  const std::vector<std::string> expected = {"positionSaved", "mainCatId",     "subCatId",    "itemId",       "isInBox",
                                             "itemCount",     "placedAreaId",  "itemUniqueId", "machineBalance",
                                             "isPlacedRight", "isXpGiven",     "itemPosition", "itemRotation",
                                             "itemScale"};
  for (int i = 0; i < 2; ++i) {
    const NrbfObject* record = graph->Resolve(items->values[static_cast<size_t>(i)]);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->ClassName(), "ItemSavingProps");
    EXPECT_EQ(Members(*record), expected);
    const NrbfObject* scaleObject = Resolve(*graph, *record, "itemScale");
    ASSERT_NE(scaleObject, nullptr) << "a rotation-typed value";
    EXPECT_EQ(Members(*scaleObject), (std::vector<std::string>{"x", "y", "z", "w"}));
    for (const auto& v : scaleObject->values) EXPECT_EQ(v.f, 0.0f);
    const NrbfObject* position = Resolve(*graph, *record, "itemPosition");
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(Members(*position), (std::vector<std::string>{"x", "y", "z"}));
  }
  const auto back = BinaryFormatter::Deserialize<PurchasedItemsData>(bytes);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->savedItems.size(), 2u);
  EXPECT_EQ(back->savedItems[1]->itemId, 1);
  // Compares the shared pointers, not the contents: two equal records would still pass, one object
  // listed twice would not.
  EXPECT_NE(back->savedItems[0], back->savedItems[1]) << "each record is its own object";
}
