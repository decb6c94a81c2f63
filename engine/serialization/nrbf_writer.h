// NrbfWriter: encodes MS-NRBF records, little-endian, into a byte string held in memory.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/serialization/nrbf_format.h"

namespace engine::serialization {

struct MemberInfo {
  std::string name;
  MemberType type;
};

class NrbfWriter {
 public:
  // Raw values, as they appear inside records.
  void Byte(uint8_t v) { bytes_.push_back(static_cast<char>(v)); }
  void Int32(int32_t v);
  void Int64(int64_t v);
  void Single(float v);
  void Double(double v);
  void Boolean(bool v) { Byte(v ? 1 : 0); }
  // A length-prefixed string: the byte length as a 7-bit variable integer, then UTF-8.
  void LengthPrefixed(std::string_view text);

  void Header(int32_t rootId);
  void Library(int32_t id, std::string_view name);
  void MessageEnd() { Record(RecordType::MessageEnd); }
  void ObjectString(int32_t id, std::string_view text);
  void Reference(int32_t id);
  void Null() { Record(RecordType::ObjectNull); }
  void ClassWithId(int32_t id, int32_t metadataId);
  // SystemClassWithMembersAndTypes when libraryId is 0, else ClassWithMembersAndTypes.
  void ClassWithTypes(int32_t id, std::string_view name, std::span<const MemberInfo> members, int32_t libraryId);
  // Array headers; the elements follow.
  void PrimitiveArray(int32_t id, int32_t length, PrimitiveType type);
  void StringArray(int32_t id, int32_t length);
  void ClassArray(int32_t id, int32_t length, std::string_view className, int32_t libraryId);

  const std::string& bytes() const { return bytes_; }
  std::string Take() { return std::move(bytes_); }

 private:
  void Record(RecordType type) { Byte(static_cast<uint8_t>(type)); }
  void TypeInfo(const MemberType& type);
  std::string bytes_;
};

}  // namespace engine::serialization
