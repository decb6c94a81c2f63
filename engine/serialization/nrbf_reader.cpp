// Decoding of MS-NRBF streams. Every count and length is checked against the bytes left before
// anything is allocated; nesting is bounded; a null run stays one entry however long it is.
#include "engine/serialization/nrbf_reader.h"

#include <cstring>
#include <limits>

namespace engine::serialization {

namespace {

constexpr int kMaxDepth = 64;

struct Malformed {
  std::string why;
};

// A class layout as the stream declared it; ClassWithId records reuse it by object id.
struct Layout {
  std::shared_ptr<const ClassMetadata> meta;
  std::vector<MemberType> types{};  // empty when the record carried no member types
};

class Parser {
 public:
  explicit Parser(std::string_view in) : in_(in) {}

  NrbfGraph Run() {
    if (U8() != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) Throw("no stream header");
    graph_.rootId = I32();
    Skip(12);  // header id, major and minor version
    for (auto type = NextRecordType(); type != RecordType::MessageEnd; type = NextRecordType()) ReadRecordOf(type);
    CheckReferences();
    return std::move(graph_);
  }

  size_t offset() const { return pos_; }

 private:
  [[noreturn]] void Throw(const char* why) { throw Malformed{why}; }

  // --- raw values ---
  size_t Left() const { return in_.size() - pos_; }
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
    std::memcpy(&v, in_.data() + pos_, sizeof(T));
    pos_ += sizeof(T);
    return v;
  }
  std::string Bytes(size_t n) {
    Need(n);
    std::string s(in_.substr(pos_, n));
    pos_ += n;
    return s;
  }
  uint8_t U8() { return Raw<uint8_t>(); }
  int32_t I32() { return Raw<int32_t>(); }

  // A count of items that each take at least `minBytes` of what is left.
  int32_t Count(size_t minBytes) {
    const int32_t n = I32();
    if (n < 0) Throw("negative count");
    if (minBytes && static_cast<uint64_t>(n) * minBytes > Left()) Throw("count larger than the stream");
    return n;
  }

  std::string LengthPrefixed() {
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

  std::string Utf8Char() {
    const uint8_t lead = Peek();
    return Bytes(lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : 2);
  }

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

  static NrbfValue Int(int64_t v) { return {.kind = NrbfValue::Kind::Int, .i = v}; }
  static NrbfValue UInt(uint64_t v) { return {.kind = NrbfValue::Kind::UInt, .u = v}; }
  static NrbfValue Text(std::string v) { return {.kind = NrbfValue::Kind::Text, .text = std::move(v)}; }
  static NrbfValue Ref(int32_t id) { return {.kind = NrbfValue::Kind::Ref, .i = id}; }

  PrimitiveType ReadPrimitiveType() {
    const uint8_t t = U8();
    if (t == 0 || t == 4 || t > static_cast<uint8_t>(PrimitiveType::UInt64)) Throw("bad primitive type");
    return static_cast<PrimitiveType>(t);
  }

  NrbfValue Primitive(PrimitiveType t) {
    switch (t) {
      case PrimitiveType::Boolean: return {.kind = NrbfValue::Kind::Bool, .i = U8() != 0};
      case PrimitiveType::Byte: return UInt(U8());
      case PrimitiveType::SByte: return Int(Raw<int8_t>());
      case PrimitiveType::Int16: return Int(Raw<int16_t>());
      case PrimitiveType::UInt16: return UInt(Raw<uint16_t>());
      case PrimitiveType::Int32: return Int(I32());
      case PrimitiveType::UInt32: return UInt(Raw<uint32_t>());
      case PrimitiveType::Int64:
      case PrimitiveType::TimeSpan:
      case PrimitiveType::DateTime: return Int(Raw<int64_t>());
      case PrimitiveType::UInt64: return UInt(Raw<uint64_t>());
      case PrimitiveType::Single: return {.kind = NrbfValue::Kind::Single, .f = Raw<float>()};
      case PrimitiveType::Double: return {.kind = NrbfValue::Kind::Double, .d = Raw<double>()};
      case PrimitiveType::Char: return Text(Utf8Char());
      case PrimitiveType::Decimal: return Text(LengthPrefixed());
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
    graph_.libraries[id] = LengthPrefixed();
  }

  NrbfValue NullRun(bool inArray, int64_t count) {
    if (!inArray) Throw("null run outside an array");
    if (count < 0) Throw("negative null run");
    return {.kind = NrbfValue::Kind::NullRun, .i = count};
  }

  NrbfValue Register(int32_t id, NrbfObject object) {
    if (!graph_.objects.emplace(id, std::move(object)).second) Throw("object id used twice");
    return Ref(id);
  }

  NrbfValue ReadString() {
    const int32_t id = I32();
    NrbfObject s{.kind = NrbfObject::Kind::String};
    s.text = LengthPrefixed();
    return Register(id, std::move(s));
  }

  MemberType ReadTypeInfo(BinaryType type) {
    MemberType t{.binaryType = type};
    switch (type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: t.primitive = ReadPrimitiveType(); break;
      case BinaryType::SystemClass: t.className = LengthPrefixed(); break;
      case BinaryType::Class:
        t.className = LengthPrefixed();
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
    auto meta = std::make_shared<ClassMetadata>();
    meta->name = LengthPrefixed();
    const int32_t count = Count(1);
    meta->members.reserve(count);
    for (int32_t i = 0; i < count; ++i) meta->members.push_back(LengthPrefixed());
    auto layout = std::make_shared<Layout>(Layout{.meta = meta});
    if (typed) {
      Need(count);
      std::vector<BinaryType> kinds;
      for (int32_t i = 0; i < count; ++i) kinds.push_back(static_cast<BinaryType>(U8()));
      for (BinaryType k : kinds) layout->types.push_back(ReadTypeInfo(k));
    }
    if (hasLibrary) I32();
    if (!layouts_.emplace(id, layout).second) Throw("object id used twice");
    return ReadMembers(id, *layout);
  }

  NrbfValue ReadClassWithId() {
    const int32_t id = I32();
    auto it = layouts_.find(I32());
    if (it == layouts_.end()) Throw("class record refers to an unknown class");
    const std::shared_ptr<const Layout> layout = it->second;
    return ReadMembers(id, *layout);
  }

  NrbfValue ReadMembers(int32_t id, const Layout& layout) {
    NrbfObject object{.kind = NrbfObject::Kind::Class, .meta = layout.meta};
    const size_t count = layout.meta->members.size();
    object.values.reserve(std::min(count, Left()));
    for (size_t i = 0; i < count; ++i) object.values.push_back(ReadMember(layout, i));
    return Register(id, std::move(object));
  }

  NrbfValue ReadMember(const Layout& layout, size_t i) {
    if (i < layout.types.size() && layout.types[i].binaryType == BinaryType::Primitive) {
      return Primitive(layout.types[i].primitive);
    }
    return ReadRecord();
  }

  NrbfValue ReadPrimitiveArray() {
    const int32_t id = I32();
    const int32_t length = I32();
    return ReadPrimitiveElements(id, length, ReadPrimitiveType());
  }

  NrbfValue ReadPrimitiveElements(int32_t id, int64_t length, PrimitiveType type) {
    if (length < 0 || static_cast<uint64_t>(length) * MinSize(type) > Left()) Throw("array larger than the stream");
    NrbfObject array{.kind = NrbfObject::Kind::Array, .length = length};
    array.values.reserve(length);
    for (int64_t i = 0; i < length; ++i) array.values.push_back(Primitive(type));
    return Register(id, std::move(array));
  }

  NrbfValue ReadObjectArray() {
    const int32_t id = I32();
    const int32_t length = I32();
    return ReadObjectElements(id, length);
  }

  NrbfValue ReadObjectElements(int32_t id, int64_t length) {
    if (length < 0) Throw("negative array length");
    NrbfObject array{.kind = NrbfObject::Kind::Array, .length = length};
    for (int64_t filled = 0; filled < length;) {
      NrbfValue v = ReadRecord(true);
      const int64_t n = v.kind == NrbfValue::Kind::NullRun ? v.i : 1;
      if (n > length - filled) Throw("null run past the end of its array");
      filled += n;
      array.values.push_back(std::move(v));
    }
    return Register(id, std::move(array));
  }

  NrbfValue ReadBinaryArray() {
    const int32_t id = I32();
    const auto shape = static_cast<BinaryArrayType>(U8());
    if (shape > BinaryArrayType::RectangularOffset) Throw("bad array shape");
    const int32_t rank = Count(4);
    int64_t length = 1;
    for (int32_t i = 0; i < rank; ++i) {
      const int32_t n = Count(0);
      length = std::min<int64_t>(length * n, std::numeric_limits<int32_t>::max() + int64_t{1});
    }
    if (length > std::numeric_limits<int32_t>::max()) Throw("array too large");
    const bool offset = shape >= BinaryArrayType::SingleOffset;
    if (offset) Skip(static_cast<size_t>(rank) * 4);
    const MemberType element = ReadTypeInfo(static_cast<BinaryType>(U8()));
    if (element.binaryType == BinaryType::Primitive) return ReadPrimitiveElements(id, length, element.primitive);
    return ReadObjectElements(id, length);
  }

  void CheckReferences() const {
    if (!graph_.Find(graph_.rootId)) throw Malformed{"the root object is missing"};
    for (const auto& [id, object] : graph_.objects) {
      for (const NrbfValue& v : object.values) {
        if (v.kind == NrbfValue::Kind::Ref && !graph_.Find(static_cast<int32_t>(v.i))) {
          throw Malformed{"reference to a missing object"};
        }
      }
    }
  }

  std::string_view in_;
  size_t pos_ = 0;
  int depth_ = 0;
  NrbfGraph graph_;
  std::unordered_map<int32_t, std::shared_ptr<const Layout>> layouts_;
};

}  // namespace

std::optional<NrbfGraph> NrbfReader::Parse(std::string_view bytes, std::string* error) {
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
