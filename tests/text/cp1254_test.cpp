/*
 * Checks the conversion between Windows-1254 bytes and Unicode in both directions. The first tests
 * go through the whole byte range and the basic plane, so a wrong table entry shows up wherever it
 * lies. The later ones pin down single letters, text that must be refused and the wording of the
 * refusal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/cp1254.h"

namespace {

std::string AllBytes() {
  std::string bytes;
  // Appending byte by byte keeps the NUL at the front, which a C string literal would end at.
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

TEST(Cp1254, EveryByteSurvivesDecodeAndEncode) {
  const std::string bytes = AllBytes();
  const std::string utf8 = text::DecodeCp1254(bytes);
  EXPECT_EQ(text::EncodeCp1254(utf8), bytes);
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    EXPECT_EQ(text::Cp1254CodeOf(text::Cp1254CodePoint(static_cast<unsigned char>(b))), b);
  }
}

TEST(Cp1254, ACodePointHasACodeExactlyWhenSomeByteDecodesToIt) {
  // Inverts the decoding table by brute force: 65536 slots, -1 where no byte leads. The encoder
  // must agree on every slot, so it may not accept a lookalike.
  std::vector<int> codeOf(0x10000, -1);
  for (int b = 0; b < 256; ++b) codeOf[text::Cp1254CodePoint(static_cast<unsigned char>(b))] = b;
  for (char32_t cp = 0; cp < 0x10000; ++cp) {
    if (text::Cp1254CodeOf(cp) != codeOf[cp]) ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(cp);
  }
  // Lies beyond the table above, so it is tested separately.
  EXPECT_EQ(text::Cp1254CodeOf(0x1F600), -1);
}

TEST(Cp1254, UndefinedBytesAndNulMapToTheirOwnValue) {
  for (unsigned char b : {0x00, 0x81, 0x8D, 0x8E, 0x8F, 0x90, 0x9D, 0x9E}) {
    SCOPED_TRACE(int(b));
    EXPECT_EQ(text::Cp1254CodePoint(b), char32_t(b));
  }
  // The length is given because the NUL would otherwise cut the literal to "a".
  EXPECT_EQ(text::DecodeCp1254(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(Cp1254, TurkishLettersAndSpecialsHaveTheirCodes) {
  struct Case {
    const char* utf8;
    unsigned char code;
  };
  const Case cases[] = {
      {"ğ", 0xF0}, {"ü", 0xFC}, {"ş", 0xFE}, {"ı", 0xFD}, {"ö", 0xF6}, {"ç", 0xE7},
      {"Ğ", 0xD0}, {"Ü", 0xDC}, {"Ş", 0xDE}, {"İ", 0xDD}, {"Ö", 0xD6}, {"Ç", 0xC7},
      {"€", 0x80}, {"’", 0x92}, {"Ÿ", 0x9F}, {"\u00A0", 0xA0}, {"é", 0xE9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(text::EncodeCp1254(c.utf8), std::string(1, static_cast<char>(c.code)));
    EXPECT_EQ(text::DecodeCp1254(std::string(1, static_cast<char>(c.code))), c.utf8);
  }
  // The literal is split after \xC7 because "a" is a hex digit and would be read into the escape.
  EXPECT_EQ(text::EncodeCp1254("Çağla Işık"), "\xC7" "a\xF0la I\xFE\xFDk");
}

TEST(Cp1254, UnencodableTextIsRefusedNotReplaced) {
  const char* cases[] = {
      "Ð",          // Latin-1 Eth: its byte 0xD0 is Ğ here
      "ý",          // Latin-1 0xFD is ı here
      "α",          // Greek
      "日本",        // outside any single-byte page
      "😀",         // beyond the basic plane
      "ab\xC3",     // UTF-8 cut short
      "\xC0\xAF",   // overlong form
      "\xED\xA0\x80",  // encoded surrogate
      "\xFF",       // not UTF-8 at all
  };
  for (const char* c : cases) {
    SCOPED_TRACE(c);
    // The throwing and the non-throwing form must refuse the same inputs.
    EXPECT_THROW(text::EncodeCp1254(c), text::TextError);
    std::string out;
    EXPECT_FALSE(text::TryEncodeCp1254(c, out));
  }
  std::string out;
  EXPECT_TRUE(text::TryEncodeCp1254("İlker Öztürk", out));
  EXPECT_EQ(out, "\xDDlker \xD6zt\xFCrk");
}

TEST(Cp1254, RefusalNamesTheCharacter) {
  try {
    text::EncodeCp1254("Ali α");
    FAIL();
  } catch (const text::TextError& e) {
    // U+03B1 is the α in the input; the message must name it by code point.
    EXPECT_NE(std::string(e.what()).find("U+03B1"), std::string::npos) << e.what();
  }
}

}  // namespace
