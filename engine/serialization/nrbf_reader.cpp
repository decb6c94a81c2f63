// Decoding of MS-NRBF streams. Every count and length is checked against the bytes left before
// anything is allocated; nesting is bounded; a null run stays one entry however long it is.
#include "engine/serialization/nrbf_reader.h"

#include <cstring>
#include <deque>
#include <limits>

namespace engine::serialization {

namespace {

// A record at level 64 is read, one at level 65 throws; this bounds the C++ recursion, as nested
// records are read by nested calls.
constexpr int kMaxDepth = 64;

// Thrown at the first violation from wherever parsing stands and caught in NrbfReader::Parse, so
// the parsing methods return values without error checks.
struct Malformed {
  std::string why;
};

// A class layout as the stream declared it; ClassWithId records reuse it by object id.
struct Layout {
  const ClassMetadata* meta = nullptr;
  std::vector<MemberType> types{};  // empty when the record carried no member types
};

// Reads the stream in one forward pass. ReadRecordOf dispatches on the record type, and an
// object's values collect on stack_ until Register hands them to the graph and leaves only a Ref
// in their place. Inner objects finish first, so they enter the graph before the object that
// contains them.
class Parser {
 public:
  // in_ views the graph's copy instead of the caller's bytes, so texts outlive the caller's
  // buffer. graph_ has to be declared before in_ for this, as members are initialised in
  // declaration order.
  explicit Parser(std::string_view in) : graph_(in), in_(graph_.input()) {}

  NrbfGraph Run() {
    if (U8() != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) Throw("no stream header");
    rootId_ = I32();
    Skip(12);  // header id, major and minor version
    // Values of top-level records are dropped, since their objects are already in the graph by id.
    for (auto type = NextRecordType(); type != RecordType::MessageEnd; type = NextRecordType()) ReadRecordOf(type);
    NrbfGraph graph = graph_.Finish();
    graph.rootId = rootId_;
    graph.libraries = std::move(libraries_);
    if (!graph.Root()) Throw("the root object is missing");
    // Checked only at the end, because a reference may come before the object it names.
    if (!graph.AllReferencesResolve()) Throw("reference to a missing object");
    return graph;
  }

  size_t offset() const { return pos_; }

 private:
  [[noreturn]] void Throw(const char* why) { throw Malformed{why}; }

  // --- raw values ---
  size_t Left() const { return in_.size() - pos_; }
  // Compares with what is left instead of adding to pos_, so a huge n cannot overflow. pos_ moves
  // only after this check, which keeps Left from wrapping below zero.
  void Need(size_t n) {
    if (Left() < n) Throw("stream cut short");
  }
  void Skip(size_t n) {
    Need(n);
    pos_ += n;
  }
  uint8_t Peek() {
    Need(1);
    return static_cast<uint8_t>(in_[pos_]);
  }
  template <class T>
  T Raw() {
    Need(sizeof(T));
    T v;
    // Copied with memcpy because values in the stream are not aligned.
    std::memcpy(&v, in_.data() + pos_, sizeof(T));
    pos_ += sizeof(T);
    return v;
  }
  std::string_view Bytes(size_t n) {
    Need(n);
    std::string_view s = in_.substr(pos_, n);
    pos_ += n;
    return s;
  }
  uint8_t U8() { return Raw<uint8_t>(); }
  int32_t I32() { return Raw<int32_t>(); }

  // A count of items that each take at least `minBytes` of what is left.
  int32_t Count(size_t minBytes) {
    const int32_t n = I32();
    if (n < 0) Throw("negative count");
    // Multiplied in 64 bits: a count of 2,000,000,000 at 4 bytes each would wrap in 32. A minBytes
    // of 0 turns the check off, for counts that say nothing about the bytes to follow.
    if (minBytes && static_cast<uint64_t>(n) * minBytes > Left()) Throw("count larger than the stream");
    return n;
  }

  // Seven bits per byte, lowest first, with the high bit set while more follow: AC 02 gives 0x2C +
  // (2 << 7) = 300. Shifts end at 28, so a sixth byte is refused.
  std::string_view LengthPrefixed() {
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      if (shift > 28) Throw("string length too long");
      const uint8_t b = U8();
      length |= static_cast<uint32_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) break;
    }
    if (length > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) Throw("string length too long");
    return Bytes(length);
  }

  // The lead byte alone sets the length: 0xE2 takes 3 bytes.
  std::string_view Utf8Char() {
    const uint8_t lead = Peek();
    return Bytes(lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : 2);
  }

  // The least bytes one element can take. Char and Decimal vary in length and count as 1, so a
  // size check built on this never refuses a valid array.
  static size_t MinSize(PrimitiveType t) {
    switch (t) {
      case PrimitiveType::Int16:
      case PrimitiveType::UInt16: return 2;
      case PrimitiveType::Int32:
      case PrimitiveType::UInt32:
      case PrimitiveType::Single: return 4;
      case PrimitiveType::Double:
      case PrimitiveType::Int64:
      case PrimitiveType::UInt64:
      case PrimitiveType::TimeSpan:
      case PrimitiveType::DateTime: return 8;
      default: return 1;
    }
  }

  static NrbfValue Int(int64_t i, NrbfValue::Kind kind = NrbfValue::Kind::Int) {
    NrbfValue v;
    v.kind = kind;
    v.i = i;
    return v;
  }
  static NrbfValue Ref(int32_t id) { return Int(id, NrbfValue::Kind::Ref); }

  PrimitiveType ReadPrimitiveType() {
    const uint8_t t = U8();
    // 4 lies inside the range but has no enumerator.
    if (t == 0 || t == 4 || t > static_cast<uint8_t>(PrimitiveType::UInt64)) Throw("bad primitive type");
    return static_cast<PrimitiveType>(t);
  }

  NrbfValue Primitive(PrimitiveType t) {
    NrbfValue v;
    PrimitiveInto(t, v);
    return v;
  }

  // Written in place: values are read by the ten thousand, and a returned copy costs more than
  // the read itself.
  void PrimitiveInto(PrimitiveType t, NrbfValue& v) {
    using K = NrbfValue::Kind;
    switch (t) {
      case PrimitiveType::Boolean: v.kind = K::Bool, v.i = U8() != 0; return;
      case PrimitiveType::Byte: v.kind = K::UInt, v.u = U8(); return;
      case PrimitiveType::SByte: v.kind = K::Int, v.i = Raw<int8_t>(); return;
      case PrimitiveType::Int16: v.kind = K::Int, v.i = Raw<int16_t>(); return;
      case PrimitiveType::UInt16: v.kind = K::UInt, v.u = Raw<uint16_t>(); return;
      case PrimitiveType::Int32: v.kind = K::Int, v.i = I32(); return;
      case PrimitiveType::UInt32: v.kind = K::UInt, v.u = Raw<uint32_t>(); return;
      case PrimitiveType::Int64:
      case PrimitiveType::TimeSpan:
      case PrimitiveType::DateTime: v.kind = K::Int, v.i = Raw<int64_t>(); return;
      case PrimitiveType::UInt64: v.kind = K::UInt, v.u = Raw<uint64_t>(); return;
      case PrimitiveType::Single: v.kind = K::Single, v.f = Raw<float>(); return;
      case PrimitiveType::Double: v.kind = K::Double, v.d = Raw<double>(); return;
      case PrimitiveType::Char: v.kind = K::Text, v.text = Utf8Char(); return;
      case PrimitiveType::Decimal: v.kind = K::Text, v.text = LengthPrefixed(); return;
      default: Throw("bad primitive type");
    }
  }

  // --- records ---
  struct DepthGuard {
    explicit DepthGuard(int& d) : depth(d) {
      if (++depth > kMaxDepth) throw Malformed{"nesting too deep"};
    }
    ~DepthGuard() { --depth; }
    int& depth;
  };

  // The type of the next record that is not a library; libraries are taken in passing.
  RecordType NextRecordType() {
    // Taken in a loop, so a long run of libraries adds no nesting depth.
    auto type = static_cast<RecordType>(U8());
    while (type == RecordType::BinaryLibrary) {
      ReadLibrary();
      type = static_cast<RecordType>(U8());
    }
    return type;
  }

  // One record where a value is expected.
  NrbfValue ReadRecord(bool inArray = false) { return ReadRecordOf(NextRecordType(), inArray); }

  NrbfValue ReadRecordOf(RecordType type, bool inArray = false) {
    DepthGuard guard(depth_);
    switch (type) {
      case RecordType::ClassWithId: return ReadClassWithId();
      case RecordType::SystemClassWithMembers: return ReadClass(false, false);
      case RecordType::ClassWithMembers: return ReadClass(false, true);
      case RecordType::SystemClassWithMembersAndTypes: return ReadClass(true, false);
      case RecordType::ClassWithMembersAndTypes: return ReadClass(true, true);
      case RecordType::BinaryObjectString: return ReadString();
      case RecordType::BinaryArray: return ReadBinaryArray();
      case RecordType::MemberPrimitiveTyped: return Primitive(ReadPrimitiveType());
      case RecordType::MemberReference: return Ref(I32());
      case RecordType::ObjectNull: return {};
      case RecordType::ObjectNullMultiple256: return NullRun(inArray, U8());
      case RecordType::ObjectNullMultiple: return NullRun(inArray, I32());
      case RecordType::ArraySinglePrimitive: return ReadPrimitiveArray();
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString: return ReadObjectArray();
      default: Throw("unexpected record type");
    }
  }

  void ReadLibrary() {
    const int32_t id = I32();
    libraries_[id] = std::string(LengthPrefixed());
  }

  NrbfValue NullRun(bool inArray, int64_t count) {
    // One entry can stand for many elements; among class members it would break the pairing of
    // values with member names by index.
    if (!inArray) Throw("null run outside an array");
    if (count < 0) Throw("negative null run");
    return Int(count, NrbfValue::Kind::NullRun);
  }

  // Adds the object with the values pushed on the stack since `base`, and pops them.
  NrbfValue Register(int32_t id, NrbfObject object, size_t base) {
    // The span points into stack_, so Add must copy it before the resize below drops those values.
    const std::span<const NrbfValue> values(stack_.data() + base, stack_.size() - base);
    if (!graph_.Add(id, object, values)) Throw("object id used twice");
    stack_.resize(base);
    return Ref(id);
  }

  NrbfValue ReadString() {
    const int32_t id = I32();
    NrbfObject s{.kind = NrbfObject::Kind::String};
    s.text = LengthPrefixed();
    return Register(id, s, stack_.size());
  }

  MemberType ReadTypeInfo(BinaryType type) {
    MemberType t{.binaryType = type};
    switch (type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: t.primitive = ReadPrimitiveType(); break;
      case BinaryType::SystemClass: t.className = std::string(LengthPrefixed()); break;
      case BinaryType::Class:
        t.className = std::string(LengthPrefixed());
        t.libraryId = I32();
        break;
      case BinaryType::String:
      case BinaryType::Object:
      case BinaryType::ObjectArray:
      case BinaryType::StringArray: break;
      default: Throw("bad member type");
    }
    return t;
  }

  NrbfValue ReadClass(bool typed, bool hasLibrary) {
    const int32_t id = I32();
    ClassMetadata meta;
    meta.name = std::string(LengthPrefixed());
    const int32_t count = Count(1);
    meta.members.reserve(count);
    for (int32_t i = 0; i < count; ++i) meta.members.emplace_back(LengthPrefixed());
    Layout* layout = &layoutStore_.emplace_back(Layout{.meta = graph_.AddClass(std::move(meta))});
    if (typed) {
      Need(count);
      std::vector<BinaryType> kinds;
      // All the type bytes come first, then the extra information of each member in the same
      // order, so two loops are needed.
      for (int32_t i = 0; i < count; ++i) kinds.push_back(static_cast<BinaryType>(U8()));
      for (BinaryType k : kinds) layout->types.push_back(ReadTypeInfo(k));
    }
    // The library id is not kept, but must be consumed to reach the members.
    if (hasLibrary) I32();
    // Registered before the members are read, because a member may already be a ClassWithId record
    // that reuses this layout, as in a chain of nodes.
    if (!layouts_.emplace(id, layout).second) Throw("object id used twice");
    return ReadMembers(id, *layout);
  }

  NrbfValue ReadClassWithId() {
    const int32_t id = I32();
    const int32_t metadataId = I32();
    // Runs of records of one class are the common case: the last lookup is kept.
    if (metadataId != lastLayoutId_ || !lastLayout_) {
      auto it = layouts_.find(metadataId);
      if (it == layouts_.end()) Throw("class record refers to an unknown class");
      lastLayoutId_ = metadataId;
      // The cache cannot go stale: layouts_ only gains entries and layoutStore_ keeps addresses
      // fixed.
      lastLayout_ = it->second;
    }
    return ReadMembers(id, *lastLayout_);
  }

  NrbfValue ReadMembers(int32_t id, const Layout& layout) {
    const size_t base = stack_.size();
    const size_t count = layout.meta->members.size();
    for (size_t i = 0; i < count; ++i) {
      // Only primitives with a declared type are written bare. Without types, every member is a
      // full record that carries its own type.
      if (i < layout.types.size() && layout.types[i].binaryType == BinaryType::Primitive) {
        PrimitiveInto(layout.types[i].primitive, stack_.emplace_back());
      } else {
        // Read into a local first: the nested record pushes on the same stack, which may
        // reallocate and would put its values above a slot taken beforehand.
        NrbfValue v = ReadRecord();
        stack_.push_back(v);
      }
    }
    return Register(id, {.kind = NrbfObject::Kind::Class, .meta = layout.meta}, base);
  }

  NrbfValue ReadPrimitiveArray() {
    const int32_t id = I32();
    const int32_t length = I32();
    return ReadPrimitiveElements(id, length, ReadPrimitiveType());
  }

  NrbfValue ReadPrimitiveElements(int32_t id, int64_t length, PrimitiveType type) {
    // Checked before reserving: 10 Int32 elements need 40 bytes left.
    if (length < 0 || static_cast<uint64_t>(length) * MinSize(type) > Left()) Throw("array larger than the stream");
    const size_t base = stack_.size();
    stack_.reserve(base + length);
    for (int64_t i = 0; i < length; ++i) PrimitiveInto(type, stack_.emplace_back());
    return Register(id, {.kind = NrbfObject::Kind::Array, .length = length}, base);
  }

  NrbfValue ReadObjectArray() {
    const int32_t id = I32();
    const int32_t length = I32();
    return ReadObjectElements(id, length);
  }

  // The length is not checked against the bytes left, since a few bytes of null run can fill a
  // huge array. Nothing is reserved for it either; memory grows only with entries read. For length
  // 1000, one string and a run of 999 make two entries.
  NrbfValue ReadObjectElements(int32_t id, int64_t length) {
    if (length < 0) Throw("negative array length");
    const size_t base = stack_.size();
    for (int64_t filled = 0; filled < length;) {
      NrbfValue v = ReadRecord(true);
      const int64_t n = v.kind == NrbfValue::Kind::NullRun ? v.i : 1;
      if (n > length - filled) Throw("null run past the end of its array");
      filled += n;
      stack_.push_back(v);
    }
    return Register(id, {.kind = NrbfObject::Kind::Array, .length = length}, base);
  }

  // Every dimension is flattened into one length; the separate sizes are not kept.
  NrbfValue ReadBinaryArray() {
    const int32_t id = I32();
    const auto shape = static_cast<BinaryArrayType>(U8());
    if (shape > BinaryArrayType::RectangularOffset) Throw("bad array shape");
    const int32_t rank = Count(4);
    int64_t length = 1;
    for (int32_t i = 0; i < rank; ++i) {
      const int32_t n = Count(0);
      // Clamping to 2^31 at each step keeps the 64-bit product from overflowing: 65536 x 65536 is
      // 2^32, clamped to 2^31, which the check below refuses, while a later dimension of 0 still
      // gives 0.
      length = std::min<int64_t>(length * n, std::numeric_limits<int32_t>::max() + int64_t{1});
    }
    if (length > std::numeric_limits<int32_t>::max()) Throw("array too large");
    // Relies on the three offset shapes being last in the enumeration. Their lower bounds, four
    // bytes per dimension, are skipped, so elements count from 0.
    const bool offset = shape >= BinaryArrayType::SingleOffset;
    if (offset) Skip(static_cast<size_t>(rank) * 4);
    const MemberType element = ReadTypeInfo(static_cast<BinaryType>(U8()));
    if (element.binaryType == BinaryType::Primitive) return ReadPrimitiveElements(id, length, element.primitive);
    return ReadObjectElements(id, length);
  }

  NrbfGraphBuilder graph_;
  std::string_view in_;
  size_t pos_ = 0;
  int depth_ = 0;
  int32_t rootId_ = 0;
  std::unordered_map<int32_t, std::string> libraries_;
  std::vector<NrbfValue> stack_;  // values of the objects being read, innermost on top
  std::deque<Layout> layoutStore_;  // stable addresses
  std::unordered_map<int32_t, const Layout*> layouts_;
  int32_t lastLayoutId_ = 0;
  const Layout* lastLayout_ = nullptr;
};

}  // namespace

std::optional<NrbfGraph> NrbfReader::Parse(std::string_view bytes, std::string* error) {
  // Built outside the try block so the handlers can still ask where reading stopped.
  Parser parser(bytes);
  try {
    return parser.Run();
  } catch (const Malformed& m) {
    if (error) *error = m.why + " (offset " + std::to_string(parser.offset()) + ")";
  } catch (const std::bad_alloc&) {
    if (error) *error = "out of memory";
  }
  return std::nullopt;
}

}  // namespace engine::serialization
