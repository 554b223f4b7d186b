#include "text/cp1254.h"

#include <array>
#include <cstdint>

namespace text {
namespace {

// Code points of 0x80..0x9F; the undefined bytes keep their own value (C1 controls) so that every
// byte decodes to something that encodes back to the same byte.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x008E, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178,  // 98..9F
};

constexpr std::array<char16_t, 256> BuildTable() {
  std::array<char16_t, 256> table{};
  for (int b = 0; b < 256; ++b) table[b] = static_cast<char16_t>(b);  // ASCII and Latin-1 by default
  for (int b = 0; b < 32; ++b) table[0x80 + b] = kHighControls[b];
  // The six Turkish letters that replace Icelandic ones of Latin-1.
  table[0xD0] = 0x011E;  // Ğ
  table[0xDD] = 0x0130;  // İ
  table[0xDE] = 0x015E;  // Ş
  table[0xF0] = 0x011F;  // ğ
  table[0xFD] = 0x0131;  // ı
  table[0xFE] = 0x015F;  // ş
  return table;
}

constexpr std::array<char16_t, 256> kTable = BuildTable();

// The byte of each code point below kCodedLimit (0 where the page has none; U+0000 is byte 0
// and never looked up here): every code point the page holds is below U+2123.
constexpr char32_t kCodedLimit = 0x2123;

constexpr std::array<std::uint8_t, kCodedLimit> BuildCodes() {
  std::array<std::uint8_t, kCodedLimit> codes{};
  for (int b = 1; b < 256; ++b) codes[kTable[b]] = static_cast<std::uint8_t>(b);
  return codes;
}

constexpr std::array<std::uint8_t, kCodedLimit> kCodes = BuildCodes();

// Reads one UTF-8 sequence at `pos`; returns false for a malformed one (overlong forms,
// surrogates and values above U+10FFFF included).
bool NextCodePoint(std::string_view s, std::size_t& pos, char32_t& cp) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char lead = byte(pos);
  int extra;
  char32_t minimum;
  if (lead < 0x80) {
    cp = lead;
    ++pos;
    return true;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, minimum = 0x10000;
  } else {
    return false;
  }
  if (pos + extra >= s.size()) return false;  // sequence cut short by the end of the text
  for (int i = 1; i <= extra; ++i) {
    unsigned char c = byte(pos + i);
    if ((c & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (c & 0x3F);
  }
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  pos += extra + 1;
  return true;
}

std::string Describe(char32_t cp) {
  static const char* hex = "0123456789ABCDEF";
  std::string digits;
  for (char32_t v = cp; digits.size() < 4 || v != 0; v >>= 4) digits.insert(digits.begin(), hex[v & 0xF]);
  std::string glyph;
  AppendUtf8(glyph, cp);
  return "\"" + glyph + "\" (U+" + digits + ")";
}

// Encodes; on failure returns false and, when `failure` is given, says which character failed.
bool Encode(std::string_view utf8, std::string& out, std::string* failure) {
  out.clear();
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t cp;
    if (!NextCodePoint(utf8, pos, cp)) {
      if (failure) *failure = "Metin geçerli UTF-8 değil (bayt " + std::to_string(pos) + ")";
      return false;
    }
    int code = Cp1254CodeOf(cp);
    if (code < 0) {
      if (failure) *failure = Describe(cp) + " karakteri Türkçe kod sayfasında (Windows-1254) yok";
      return false;
    }
    out += static_cast<char>(code);
  }
  return true;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

char32_t Cp1254CodePoint(unsigned char byte) { return kTable[byte]; }

int Cp1254CodeOf(char32_t codePoint) {
  if (codePoint < 0x80) return static_cast<int>(codePoint);
  if (codePoint >= kCodedLimit || kCodes[codePoint] == 0) return -1;
  return kCodes[codePoint];
}

std::string DecodeCp1254(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char b : bytes) {
    if (b < 0x80) out += static_cast<char>(b);
    else AppendUtf8(out, kTable[b]);
  }
  return out;
}

std::string EncodeCp1254(std::string_view utf8) {
  std::string out, failure;
  if (!Encode(utf8, out, &failure)) throw TextError(failure);
  return out;
}

bool TryEncodeCp1254(std::string_view utf8, std::string& out) { return Encode(utf8, out, nullptr); }

}  // namespace text
