// Round trips of every field kind, the exact bytes of a small record, and name binding rules.
#include "engine/serialization/binary_formatter.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "engine/serialization/nrbf_reader.h"
#include "engine/serialization/nrbf_writer.h"
#include "engine/serialization/sample_records.h"

namespace {

using engine::serialization::BinaryFormatter;
using engine::serialization::NrbfReader;
using engine::serialization::NrbfWriter;

struct Tiny {
  static constexpr const char* kClassName = "Tiny";
  int a = 7;
  std::string s = "hi";
  engine::Vec3 p{0, 1.5f, -2};
  std::vector<int> l{1, 2};
  template <class V>
  void Describe(V& v) {
    v("a", a);
    v("s", s);
    v("p", p);
    v("l", l);
  }
};

// The same class as Tiny as an older version saw it: "s" missing, an extra member "gone".
struct TinyOld {
  static constexpr const char* kClassName = "Tiny";
  std::string gone = "x";
  int a = 1;
  template <class V>
  void Describe(V& v) {
    v("gone", gone);
    v("a", a);
  }
};

std::string Hex(std::string_view hex) {
  std::string out;
  for (size_t i = 0; i + 1 < hex.size();) {
    if (hex[i] == ' ') {
      ++i;
      continue;
    }
    out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    i += 2;
  }
  return out;
}

TEST(BinaryFormatter, RoundTripsEveryFieldKind) {
  const sample::Everything written = sample::Filled();
  const auto read = BinaryFormatter::Deserialize<sample::Everything>(BinaryFormatter::Serialize(written));
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, written);
  EXPECT_EQ(read->q.w, 1.0f);
  EXPECT_EQ(read->rotations[0].x, 0.5f);
  EXPECT_TRUE(std::signbit(read->floats[1]));
}

TEST(BinaryFormatter, FloatsKeepTheirBits) {
  sample::Everything e;
  e.v = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::denorm_min(), -0.0f};
  e.f = std::bit_cast<float>(0x7fc01234u);  // a NaN with a payload
  const auto read = BinaryFormatter::Deserialize<sample::Everything>(BinaryFormatter::Serialize(e));
  ASSERT_TRUE(read);
  EXPECT_EQ(std::bit_cast<uint32_t>(read->f), 0x7fc01234u);
  EXPECT_EQ(std::bit_cast<uint32_t>(read->v.x), std::bit_cast<uint32_t>(e.v.x));
  EXPECT_EQ(std::bit_cast<uint32_t>(read->v.y), std::bit_cast<uint32_t>(e.v.y));
  EXPECT_EQ(std::bit_cast<uint32_t>(read->v.z), 0x80000000u);
}

// Worked out from the format document: header, library, the class record with its member types,
// the inline vector, then the list and its array, written after the record that refers to them.
TEST(BinaryFormatter, WritesTheExpectedBytes) {
  const std::string library = "Larkfield, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
  const std::string list =
      "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
      "PublicKeyToken=b77a5c561934e089]]";
  ASSERT_EQ(library.size(), 0x40u);
  ASSERT_EQ(list.size(), 0x7eu);
  const std::string expected =
      Hex("00 01000000 ffffffff 01000000 00000000") +        // stream header, root 1
      Hex("0c 02000000 40") + library +                      // library 2
      Hex("05 01000000 04") + "Tiny" + Hex("04000000") +      // class record 1, four members
      Hex("01") + "a" + Hex("01") + "s" + Hex("01") + "p" + Hex("01") + "l" +
      Hex("00 01 04 03") +                                    // primitive, string, class, system class
      Hex("08") + Hex("07") + "Vector3" + Hex("02000000") + Hex("7e") + list +
      Hex("02000000") +                                       // library of the class
      Hex("07000000") +                                       // a = 7
      Hex("06 03000000 02") + "hi" +                          // s, string object 3
      Hex("05 ffffffff 07") + "Vector3" + Hex("03000000") +   // p, value class -1 inline
      Hex("01") + "x" + Hex("01") + "y" + Hex("01") + "z" + Hex("00 00 00 0b 0b 0b 02000000") +
      Hex("00000000 0000c03f 000000c0") +                     // 0, 1.5, -2
      Hex("09 04000000") +                                    // l refers to object 4
      Hex("04 04000000 7e") + list + Hex("03000000") +        // the list, a system class
      Hex("06") + "_items" + Hex("05") + "_size" + Hex("08") + "_version" +
      Hex("07 00 00 08 08 08") +                              // int array, int, int
      Hex("09 05000000 02000000 00000000") +                  // _items -> 5, _size 2, _version 0
      Hex("0f 05000000 02000000 08 01000000 02000000") +      // array 5 of two ints
      Hex("0b");
  EXPECT_EQ(BinaryFormatter::Serialize(Tiny{}), expected);
}

TEST(BinaryFormatter, BindsMembersByName) {
  Tiny tiny;
  tiny.a = 42;
  const auto old = BinaryFormatter::Deserialize<TinyOld>(BinaryFormatter::Serialize(tiny));
  ASSERT_TRUE(old);
  EXPECT_EQ(old->a, 42);     // found by name though it moved
  EXPECT_EQ(old->gone, "");  // missing: reads as .NET reads it, empty
}

struct OnlyI {
  static constexpr const char* kClassName = "Everything";
  int i = 5;
  template <class V>
  void Describe(V& v) {
    v("i", i);
  }
};

// A member the stream lacks reads as zero, whatever the field's own default: an older record
// must be told apart from a new one by exactly that.
TEST(BinaryFormatter, MissingMembersReadAsZeroAndAreReported) {
  std::vector<std::string> mismatches;
  const auto read = BinaryFormatter::Deserialize<sample::Everything>(BinaryFormatter::Serialize(OnlyI{}), nullptr,
                                                                     &mismatches);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->i, 5);
  EXPECT_EQ(read->q.w, 0) << "a missing rotation is all zeros, not the identity";
  EXPECT_EQ(read->leaf, sample::Leaf{}) << "a missing nested record has its fields zeroed";
  EXPECT_TRUE(read->leaves.empty());
  ASSERT_EQ(mismatches.size(), 1u);
  EXPECT_EQ(mismatches[0].rfind("Everything: missing big, f, d, b, s, mood,", 0), 0u) << mismatches[0];

  mismatches.clear();
  const auto whole = BinaryFormatter::Deserialize<sample::Everything>(BinaryFormatter::Serialize(sample::Filled()),
                                                                      nullptr, &mismatches);
  EXPECT_EQ(whole, sample::Filled());
  EXPECT_TRUE(mismatches.empty());
}

TEST(BinaryFormatter, NullListReadsAsEmpty) {
  NrbfWriter w;
  w.Header(1);
  w.Library(2, "Lib");
  const engine::serialization::MemberInfo members[] = {
      {"a", {.binaryType = engine::serialization::BinaryType::Primitive,
             .primitive = engine::serialization::PrimitiveType::Int32}},
      {"l", {.binaryType = engine::serialization::BinaryType::Object}}};
  w.ClassWithTypes(1, "Tiny", members, 2);
  w.Int32(5);
  w.Null();
  w.MessageEnd();
  auto read = BinaryFormatter::Deserialize<Tiny>(w.bytes());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->a, 5);
  EXPECT_TRUE(read->l.empty());
  EXPECT_EQ(read->s, "") << "absent from the stream";
}

TEST(BinaryFormatter, RootOfAnotherClassReadsAsNothing) {
  std::string error;
  EXPECT_FALSE(BinaryFormatter::Deserialize<sample::Everything>(BinaryFormatter::Serialize(Tiny{}), &error));
  EXPECT_NE(error.find("Tiny"), std::string::npos);
  auto graph = NrbfReader::Parse(BinaryFormatter::Serialize(Tiny{}));
  ASSERT_TRUE(graph);
  EXPECT_EQ(graph->RootClassName(), "Tiny");
}

TEST(BinaryFormatter, EveryCutOrFlippedByteIsRefusedOrReadSafely) {
  const std::string good = BinaryFormatter::Serialize(sample::Filled());
  for (size_t cut = 0; cut < good.size(); ++cut) {
    EXPECT_FALSE(BinaryFormatter::Deserialize<sample::Everything>(good.substr(0, cut))) << "cut at " << cut;
  }
  // The fuzz target explores further; here every byte of a small record, set to two extremes.
  const std::string tiny = BinaryFormatter::Serialize(Tiny{});
  for (size_t at = 0; at < tiny.size(); ++at) {
    for (char b : {'\x00', '\xff'}) {
      std::string bad = tiny;
      bad[at] = b;
      BinaryFormatter::Deserialize<Tiny>(bad);  // any result, but no crash or hang
    }
  }
}

TEST(BinaryFormatter, PlainStringRoundTrips) {
  const auto bytes = BinaryFormatter::SerializeString("key,en\nhello,Hello");
  EXPECT_EQ(BinaryFormatter::DeserializeString(bytes), "key,en\nhello,Hello");
  EXPECT_FALSE(BinaryFormatter::Deserialize<Tiny>(bytes));
}

TEST(BinaryFormatter, LongStringsUseAMultiByteLength) {
  sample::Everything e;
  e.s.assign(300000, 'z');
  const auto bytes = BinaryFormatter::Serialize(e);
  EXPECT_NE(bytes.find(Hex("e0a712") + "zzz"), std::string::npos);  // 300000 in 7-bit groups
  EXPECT_EQ(BinaryFormatter::Deserialize<sample::Everything>(bytes)->s, e.s);
}

}  // namespace
