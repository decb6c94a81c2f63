// UTF-8 to code points and back; malformed bytes decode as U+FFFD.
#pragma once
#include <string>
#include <string_view>

namespace engine {

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
std::string EncodeUtf8(char32_t c);

}  // namespace engine
