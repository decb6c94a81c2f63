// The reader against what other conforming writers emit: untyped class records, class-with-id
// records, null runs, libraries between members, forward references, negative ids, enum classes.
#include "engine/serialization/nrbf_reader.h"

#include <gtest/gtest.h>

#include "engine/serialization/binary_formatter.h"
#include "engine/serialization/nrbf_writer.h"
#include "engine/serialization/sample_records.h"

namespace {

using namespace engine::serialization;

void UntypedClass(NrbfWriter& w, int32_t id, std::string_view name, std::initializer_list<std::string_view> members,
                  int32_t library) {
  w.Byte(static_cast<uint8_t>(library ? RecordType::ClassWithMembers : RecordType::SystemClassWithMembers));
  w.Int32(id);
  w.LengthPrefixed(name);
  w.Int32(static_cast<int32_t>(members.size()));
  for (auto m : members) w.LengthPrefixed(m);
  if (library) w.Int32(library);
}

void TypedInt(NrbfWriter& w, int32_t v) {
  w.Byte(static_cast<uint8_t>(RecordType::MemberPrimitiveTyped));
  w.Byte(static_cast<uint8_t>(PrimitiveType::Int32));
  w.Int32(v);
}

std::string ForeignStream() {
  NrbfWriter w;
  w.Header(1);
  w.Library(7, "Lib");
  UntypedClass(w, 1, "Everything", {"i", "mood", "leaves", "s", "unknown"}, 7);
  TypedInt(w, -5);
  w.Library(9, "Other");  // a library record between two members
  const MemberInfo value[] = {{"value__", {.binaryType = BinaryType::Primitive, .primitive = PrimitiveType::Int32}}};
  w.ClassWithTypes(-3, "Mood", value, 9);
  w.Int32(3);
  w.Reference(20);  // forward references
  w.Reference(30);
  w.Byte(static_cast<uint8_t>(RecordType::MemberPrimitiveTyped));
  w.Byte(static_cast<uint8_t>(PrimitiveType::Double));
  w.Double(1.0);

  UntypedClass(w, 20, "System.Collections.Generic.List`1[[Owner+Leaf]]", {"_items", "_size", "_version"}, 0);
  w.Reference(21);
  TypedInt(w, 4);
  TypedInt(w, 9);
  w.Byte(static_cast<uint8_t>(RecordType::BinaryArray));
  w.Int32(21);
  w.Byte(static_cast<uint8_t>(BinaryArrayType::Single));
  w.Int32(1);
  w.Int32(6);
  w.Byte(static_cast<uint8_t>(BinaryType::Object));
  const MemberInfo leaf[] = {{"id", {.binaryType = BinaryType::Primitive, .primitive = PrimitiveType::Int32}},
                             {"label", {.binaryType = BinaryType::String}}};
  w.ClassWithTypes(22, "Owner+Leaf", leaf, 7);
  w.Int32(1);
  w.ObjectString(23, "one");
  w.Byte(static_cast<uint8_t>(RecordType::ObjectNullMultiple));
  w.Int32(2);
  w.ClassWithId(24, 22);
  w.Int32(2);
  w.Reference(30);  // a string shared with the root
  w.Byte(static_cast<uint8_t>(RecordType::ObjectNullMultiple256));
  w.Byte(2);
  w.ObjectString(30, "shared");
  w.Library(11, "Late");  // and one just before the end
  w.MessageEnd();
  return w.Take();
}

TEST(NrbfReader, ReadsWhatOtherConformingWritersEmit) {
  std::string error;
  const auto e = BinaryFormatter::Deserialize<sample::Everything>(ForeignStream(), &error);
  ASSERT_TRUE(e) << error;
  EXPECT_EQ(e->i, -5);
  EXPECT_EQ(e->mood, sample::Mood::Busy);
  EXPECT_EQ(e->s, "shared");
  ASSERT_EQ(e->leaves.size(), 2u);  // the nulls inside the list's size are dropped
  EXPECT_EQ(e->leaves[0].label, "one");
  EXPECT_EQ(e->leaves[1].id, 2);
  EXPECT_EQ(e->leaves[1].label, "shared");
}

TEST(NrbfReader, ExposesGraphShape) {
  const auto graph = NrbfReader::Parse(ForeignStream());
  ASSERT_TRUE(graph);
  EXPECT_EQ(graph->RootClassName(), "Everything");
  EXPECT_EQ(graph->libraries.at(9), "Other");
  EXPECT_EQ(graph->libraries.at(11), "Late");
  ASSERT_TRUE(graph->Find(-3));
  EXPECT_EQ(graph->Find(21)->length, 6);
  EXPECT_EQ(graph->Find(21)->values.size(), 4u);  // two null runs stay one entry each
}

// A run of two billion nulls costs five bytes and must not allocate anything like its length.
TEST(NrbfReader, HugeNullRunsStayCheap) {
  NrbfWriter w;
  w.Header(1);
  w.Byte(static_cast<uint8_t>(RecordType::ArraySingleObject));
  w.Int32(1);
  w.Int32(2147483647);
  w.Byte(static_cast<uint8_t>(RecordType::ObjectNullMultiple));
  w.Int32(2147483647);
  w.MessageEnd();
  const auto graph = NrbfReader::Parse(w.bytes());
  ASSERT_TRUE(graph);
  EXPECT_EQ(graph->Root()->values.size(), 1u);
}

struct Node {
  static constexpr const char* kClassName = "Node";
  std::vector<Node> children;
  template <class V>
  void Describe(V& v) {
    v("children", children);
  }
};

// A node whose list holds itself a thousand times: tiny on disk, endless if followed naively.
TEST(NrbfReader, SelfReferencesAreRefusedQuickly) {
  NrbfWriter w;
  w.Header(1);
  w.Library(2, "Lib");
  const MemberInfo node[] = {{"children", {.binaryType = BinaryType::Object}}};
  w.ClassWithTypes(1, "Node", node, 2);
  w.Reference(3);
  const MemberInfo list[] = {{"_items", {.binaryType = BinaryType::ObjectArray}},
                             {"_size", {.binaryType = BinaryType::Primitive, .primitive = PrimitiveType::Int32}}};
  w.ClassWithTypes(3, "List", list, 0);
  w.Reference(4);
  w.Int32(1000);
  w.Byte(static_cast<uint8_t>(RecordType::ArraySingleObject));
  w.Int32(4);
  w.Int32(1000);
  for (int i = 0; i < 1000; ++i) w.Reference(1);
  w.MessageEnd();
  std::string error;
  EXPECT_FALSE(BinaryFormatter::Deserialize<Node>(w.bytes(), &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
