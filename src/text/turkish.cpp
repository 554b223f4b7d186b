/*
 * Compares, sorts and case-maps UTF-8 text by ICU's Turkish rules. Comparison and sort keys use
 * the same collator of the calling thread and both drop trailing blanks first, which keeps their
 * orders in step. Case mapping handles pure ASCII text by itself and sends other text through
 * UTF-16 and back.
 */
#include "text/turkish.h"

#include <unicode/ucol.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace text {
namespace {

struct CollatorCloser {
  void operator()(UCollator* c) const { ucol_close(c); }
};

// One collator per thread: ICU collators are not safe for concurrent use.
UCollator* Collator() {
  // Runs on a thread's first use. If it throws, the variable stays uninitialised and the next call
  // on that thread tries again.
  thread_local std::unique_ptr<UCollator, CollatorCloser> collator = [] {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* c = ucol_open("tr", &status);
    if (U_FAILURE(status)) throw std::runtime_error("Türkçe sıralama kurallarına ulaşılamadı");
    ucol_setStrength(c, UCOL_SECONDARY);
    return std::unique_ptr<UCollator, CollatorCloser>(c);
  }();
  return collator.get();
}

std::u16string ToUtf16(std::string_view s) {
  // UTF-8 text never gives more UTF-16 units than it has bytes, so one pass is enough; the extra
  // unit leaves room for a terminator.
  std::u16string out(s.size() + 1, u'\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, s.data(),
                       static_cast<int32_t>(s.size()), 0xFFFD, nullptr, &status);
  out.resize(U_SUCCESS(status) ? length : 0);
  return out;
}

std::string ToUtf8(const std::u16string& s) {
  // A UTF-16 unit needs at most 3 bytes in UTF-8; a surrogate pair takes 4 bytes for its two
  // units.
  std::string out(s.size() * 3 + 1, '\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, s.data(),
                     static_cast<int32_t>(s.size()), 0xFFFD, nullptr, &status);
  out.resize(U_SUCCESS(status) ? length : 0);
  return out;
}

template <typename Mapper>
std::string MapCase(std::string_view s, Mapper mapper) {
  std::u16string in = ToUtf16(s);
  std::u16string out(in.size() * 2 + 4, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t n = mapper(out.data(), static_cast<int32_t>(out.size()), in.data(),
                     static_cast<int32_t>(in.size()), "tr", &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    // On overflow ICU still returns the full length in n, so the second call has the room it
    // needs.
    out.assign(n + 1, u'\0');
    status = U_ZERO_ERROR;
    n = mapper(out.data(), static_cast<int32_t>(out.size()), in.data(),
               static_cast<int32_t>(in.size()), "tr", &status);
  }
  out.resize(U_SUCCESS(status) ? n : 0);
  return ToUtf8(out);
}

// ASCII text by the Turkish rules without the library (a booklet letter per sheet): only "i" and
// "I" differ from the English forms, becoming "İ" and "ı".
std::string MapAscii(std::string_view s, bool upper) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    // The two special letters are tested before the ranges that would also take them. The others
    // flip bit 0x20, in which ASCII capitals and small letters differ: "i1b" in upper case gives
    // "İ1B".
    if (upper ? c == 'i' : c == 'I') out += upper ? "İ" : "ı";
    else if (upper ? c >= 'a' && c <= 'z' : c >= 'A' && c <= 'Z') out += static_cast<char>(c ^ 0x20);
    else out += c;
  }
  return out;
}

}  // namespace

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

std::string_view Trim(std::string_view s) {
  s = TrimRight(s);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}

size_t CharacterCount(std::string_view utf8) {
  size_t count = 0;
  // Continuation bytes have the form 10xxxxxx, so counting the other bytes counts characters: "ş"
  // is C5 9F and counts once.
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

int TurkishCompare(std::string_view a, std::string_view b) {
  a = TrimRight(a);
  b = TrimRight(b);
  UErrorCode status = U_ZERO_ERROR;
  UCollationResult r = ucol_strcollUTF8(Collator(), a.data(), static_cast<int32_t>(a.size()), b.data(),
                                        static_cast<int32_t>(b.size()), &status);
  // If ICU fails, plain byte order decides, and that order is case-sensitive.
  if (U_FAILURE(status)) return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
  return r == UCOL_LESS ? -1 : (r == UCOL_EQUAL ? 0 : 1);
}

bool TurkishStartsWith(std::string_view textValue, std::string_view prefix) {
  // Compare the prefix with the same number of characters of the text. The prefix's trailing
  // blanks count: "AY " must not find "AYŞE".
  size_t wanted = CharacterCount(prefix);
  if (wanted == 0) return true;
  size_t chars = 0, cut = 0;
  // Moves cut past whole characters, so the substr below does not split a multi-byte one.
  while (cut < textValue.size() && chars < wanted) {
    ++cut;
    while (cut < textValue.size() && (static_cast<unsigned char>(textValue[cut]) & 0xC0) == 0x80) ++cut;
    ++chars;
  }
  if (chars < wanted) return false;
  // TurkishCompare drops the trailing blanks, but they were counted above: "AY " takes "AYŞ" from
  // "AYŞE" and fails, yet takes "AY " from "AY X" and matches.
  return TurkishCompare(textValue.substr(0, cut), prefix) == 0;
}

std::string TurkishSortKey(std::string_view s) {
  std::u16string u = ToUtf16(TrimRight(s));
  std::vector<uint8_t> key(u.size() * 4 + 16);
  int32_t n = ucol_getSortKey(Collator(), u.data(), static_cast<int32_t>(u.size()), key.data(),
                              static_cast<int32_t>(key.size()));
  // The return value is the length needed, even past the buffer's end; the key is then incomplete
  // and must be made again.
  if (n > static_cast<int32_t>(key.size())) {
    key.resize(n);
    n = ucol_getSortKey(Collator(), u.data(), static_cast<int32_t>(u.size()), key.data(), n);
  }
  // Drop the terminating zero so that keys compare as plain byte strings.
  if (n > 0) --n;
  return std::string(reinterpret_cast<const char*>(key.data()), n);
}

std::string TurkishUpper(std::string_view s) {
  return IsAscii(s) ? MapAscii(s, true) : MapCase(s, u_strToUpper);
}
std::string TurkishLower(std::string_view s) {
  return IsAscii(s) ? MapAscii(s, false) : MapCase(s, u_strToLower);
}

size_t AsciiPrefixLength(std::string_view s) {
  size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, s.data() + i, sizeof word);
    // A set high bit marks a non-ASCII byte somewhere in the word, whatever the byte order. The
    // byte loop below finds the exact place and also covers a tail shorter than eight bytes:
    // "abcdefghiş" passes one word and ends at 9.
    if (word & 0x8080808080808080ull) break;
  }
  while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
  return i;
}

}  // namespace text
