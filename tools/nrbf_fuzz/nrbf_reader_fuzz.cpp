// libFuzzer entry point: arbitrary bytes through the MS-NRBF reader and record binding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/serialization/untrusted_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sample::ReadUntrusted(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
