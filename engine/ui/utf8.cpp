// UTF-8 decoding and encoding.
#include "engine/ui/utf8.h"

namespace engine {

namespace {

// Converts between UTF-8 bytes and code points in both directions. DecodeUtf8 lets DecodeOne move
// a shared index forward by at least one byte per call, so decoding ends even on malformed input.
// EncodeUtf8 on a string joins the bytes of its single-character overload.
constexpr char32_t kReplacement = 0xFFFD;

// Decodes one sequence at `i`, advancing it; malformed input yields U+FFFD and one byte.
char32_t DecodeOne(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b = byte(i);
  int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
  // A stray continuation byte or a sequence cut off by the end of the text uses up one byte, so a
  // final E2 82 becomes two U+FFFD.
  if (extra < 0 || (extra > 0 && i + static_cast<size_t>(extra) >= s.size())) {
    ++i;
    return kReplacement;
  }
  static constexpr unsigned char kLeadMask[] = {0x7F, 0x1F, 0x0F, 0x07};
  char32_t c = b & kLeadMask[extra];
  for (int k = 1; k <= extra; ++k) {
    unsigned char cont = byte(i + static_cast<size_t>(k));
    if ((cont >> 6) != 2) {
      ++i;
      return kReplacement;
    }
    c = (c << 6) | (cont & 0x3F);
  }
  static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
  i += static_cast<size_t>(extra) + 1;
  // Overlong forms, surrogates and values above U+10FFFF are rejected here, after the index has
  // passed the whole sequence: C0 80 gives one U+FFFD, not two.
  bool bad = c < kMinimum[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF);
  return bad ? kReplacement : c;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) out.push_back(DecodeOne(text, i));
  return out;
}

std::string EncodeUtf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // U+20AC, for example, becomes E2 82 AC.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) out += EncodeUtf8(c);
  return out;
}

}  // namespace engine
