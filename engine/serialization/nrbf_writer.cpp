// Record encoding of the MS-NRBF format.
#include "engine/serialization/nrbf_writer.h"

#include <bit>
#include <cstring>

namespace engine::serialization {

namespace {
// Each call appends one record or raw value to bytes_, so the stream is the calls in order. Record
// bodies are built from Byte, Int32 and LengthPrefixed, and wider numbers go through Put, which
// copies a value's memory unchanged. Ids, counts and order are not checked: the caller writes the
// header first, follows a class record with its member values and an array header with its
// elements, and finishes with MessageEnd.
template <class T>
void Put(std::string& out, T v) {
  static_assert(std::endian::native == std::endian::little, "the stream is little-endian");
  char raw[sizeof(T)];
  std::memcpy(raw, &v, sizeof(T));
  out.append(raw, sizeof(T));
}
}  // namespace

void NrbfWriter::Int32(int32_t v) { Put(bytes_, v); }
void NrbfWriter::Int64(int64_t v) { Put(bytes_, v); }
void NrbfWriter::Single(float v) { Put(bytes_, v); }
void NrbfWriter::Double(double v) { Put(bytes_, v); }

void NrbfWriter::LengthPrefixed(std::string_view text) {
  auto length = static_cast<uint32_t>(text.size());
  // Seven bits go out per byte, lowest first, with the top bit set while more follow. A length of
  // 300 gives 0xAC, then 300 >> 7 = 2; an empty text gives a single 0.
  while (length >= 0x80) {
    Byte(static_cast<uint8_t>(length | 0x80));
    length >>= 7;
  }
  Byte(static_cast<uint8_t>(length));
  bytes_.append(text);
}

void NrbfWriter::Header(int32_t rootId) {
  Record(RecordType::SerializedStreamHeader);
  Int32(rootId);
  Int32(-1);  // header id
  Int32(1);   // major version
  Int32(0);   // minor version
}

void NrbfWriter::Library(int32_t id, std::string_view name) {
  Record(RecordType::BinaryLibrary);
  Int32(id);
  LengthPrefixed(name);
}

void NrbfWriter::ObjectString(int32_t id, std::string_view text) {
  Record(RecordType::BinaryObjectString);
  Int32(id);
  LengthPrefixed(text);
}

void NrbfWriter::Reference(int32_t id) {
  Record(RecordType::MemberReference);
  Int32(id);
}

// Borrows the member names and types of the class record whose object id is metadataId, so only
// the values follow.
void NrbfWriter::ClassWithId(int32_t id, int32_t metadataId) {
  Record(RecordType::ClassWithId);
  Int32(id);
  Int32(metadataId);
}

void NrbfWriter::TypeInfo(const MemberType& type) {
  switch (type.binaryType) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray: Byte(static_cast<uint8_t>(type.primitive)); break;
    case BinaryType::SystemClass: LengthPrefixed(type.className); break;
    case BinaryType::Class:
      LengthPrefixed(type.className);
      Int32(type.libraryId);
      break;
    default: break;
  }
}

void NrbfWriter::ClassWithTypes(int32_t id, std::string_view name, std::span<const MemberInfo> members,
                                int32_t libraryId) {
  Record(libraryId ? RecordType::ClassWithMembersAndTypes : RecordType::SystemClassWithMembersAndTypes);
  Int32(id);
  LengthPrefixed(name);
  Int32(static_cast<int32_t>(members.size()));
  // The format groups all names, then all type bytes, then the extra type data, hence three passes
  // in the same member order. One merged loop would give an unreadable record.
  for (const auto& m : members) LengthPrefixed(m.name);
  for (const auto& m : members) Byte(static_cast<uint8_t>(m.type.binaryType));
  for (const auto& m : members) TypeInfo(m.type);
  if (libraryId) Int32(libraryId);
}

void NrbfWriter::PrimitiveArray(int32_t id, int32_t length, PrimitiveType type) {
  Record(RecordType::ArraySinglePrimitive);
  Int32(id);
  Int32(length);
  Byte(static_cast<uint8_t>(type));
}

void NrbfWriter::StringArray(int32_t id, int32_t length) {
  Record(RecordType::ArraySingleString);
  Int32(id);
  Int32(length);
}

void NrbfWriter::ClassArray(int32_t id, int32_t length, std::string_view className, int32_t libraryId) {
  Record(RecordType::BinaryArray);
  Int32(id);
  Byte(static_cast<uint8_t>(BinaryArrayType::Single));
  // One dimension, so exactly one length follows.
  Int32(1);  // rank
  Int32(length);
  Byte(static_cast<uint8_t>(BinaryType::Class));
  LengthPrefixed(className);
  Int32(libraryId);
}

}  // namespace engine::serialization
