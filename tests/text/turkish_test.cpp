/*
 * Checks comparison, case mapping, prefix search and sort keys for Turkish text in UTF-8, together
 * with trimming and counting. Case is ignored by the Turkish rule, in which i pairs with İ and ı
 * with I. Blanks at the end do not matter when two texts are compared, but they do count in a
 * prefix. Sort keys must give the same order as the comparison, so that either can be used for
 * sorting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "text/turkish.h"

TEST(TurkishOrder, SortsTurkishNamesAndIgnoresCase) {
  std::vector<std::string> names = {"irem", "İlker", "Işık", "ılgın", "Çelik", "Cem"};
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return text::TurkishCompare(a, b) < 0; });
  // Ç follows every C, and dotless ı comes before dotted i whatever the case. Within a pair the
  // next letter decides: ılgın precedes Işık because l comes before ş.
  EXPECT_EQ(names, (std::vector<std::string>{"Cem", "Çelik", "ılgın", "Işık", "İlker", "irem"}));
  EXPECT_TRUE(text::TurkishEquals("ali", "ALİ"));
  EXPECT_TRUE(text::TurkishEquals("can", "CAN"));
  EXPECT_FALSE(text::TurkishEquals("ali", "ALI"));
  EXPECT_TRUE(text::TurkishEquals("12  ", "12"));
}

TEST(TurkishOrder, EqualityIgnoresCaseAndTrailingBlanksOnly) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  };
  // Only blanks at the end are dropped, so an empty text equals one of three blanks, while a
  // leading or inner blank makes a difference.
  const Case cases[] = {
      {"can", "CAN", true},          {"ışık", "IŞIK", true},      {"irem", "İREM", true},
      {"irem", "IREM", false},       {"ılgın", "ILGIN", true},    {"12  ", "12", true},
      {"12", "  12", false},         {"", "   ", true},           {"ç", "c", false},
      {"Öztürk ", "ÖZTÜRK", true},   {"Ali Veli", "AliVeli", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    EXPECT_EQ(text::TurkishEquals(c.a, c.b), c.equal);
  }
  // In the Turkish alphabet ç, ğ, ö, ş and ü are letters of their own, each right after its plain
  // form, and ı stands just before i.
  EXPECT_LT(text::TurkishCompare("c", "ç"), 0);
  EXPECT_LT(text::TurkishCompare("ç", "d"), 0);
  EXPECT_LT(text::TurkishCompare("ı", "i"), 0);
  EXPECT_LT(text::TurkishCompare("g", "ğ"), 0);
  EXPECT_LT(text::TurkishCompare("o", "ö"), 0);
  EXPECT_LT(text::TurkishCompare("s", "ş"), 0);
  EXPECT_LT(text::TurkishCompare("u", "ü"), 0);
}

TEST(TurkishOrder, StartsWithMatchesWildcardsLiterally) {
  struct Case {
    const char* text;
    const char* prefix;
    bool starts;
  };
  // Characters that are wildcards in search patterns stand for themselves here. Blanks in the
  // prefix must be present in the text: "12" does not start with "12  ", although TurkishEquals
  // takes the two as equal. An empty prefix matches.
  const Case cases[] = {
      {"Çağla Işık", "çağ", true},  {"Çağla Işık", "ÇAĞLA I", true}, {"Çağla Işık", "cag", false},
      {"İlker", "il", true},        {"Ilgaz", "il", false},          {"ab", "abc", false},
      {"abc", "", true},            {"a*b", "a*", true},             {"axb", "a*", false},
      {"a%b", "a%", true},          {"axb", "a%", false},            {"a_b", "a_", true},
      {"axb", "a_", false},         {"a?b", "a?", true},             {"axb", "a?", false},
      {"a[b", "a[", true},          {"12", "12  ", false},
      {"12  3", "12  ", true},      {"AYŞE", "AY ", false},          {"AY ŞE", "ay ", true},
      {"ALİ", "   ", false},        {"   x", "   ", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.prefix);
    EXPECT_EQ(text::TurkishStartsWith(c.text, c.prefix), c.starts);
  }
}

TEST(TurkishCase, MapsDottedAndDotlessI) {
  struct Case {
    const char* lower;
    const char* upper;
  };
  const Case cases[] = {
      {"istanbul ılık", "İSTANBUL ILIK"}, {"çağla öztürk", "ÇAĞLA ÖZTÜRK"}, {"şüheda", "ŞÜHEDA"}, {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lower);
    EXPECT_EQ(text::TurkishUpper(c.lower), c.upper);
    EXPECT_EQ(text::TurkishLower(c.upper), c.lower);
  }
}

// ASCII text maps without the library: each of its characters as the library maps it beside a
// Turkish letter.
TEST(TurkishCase, AsciiMapsAsTheLibraryDoes) {
  for (int c = 0; c < 128; ++c) {
    // Built from a count and a character, so that c = 0 gives a string of one zero byte instead of
    // an empty one.
    const std::string one(1, static_cast<char>(c));
    SCOPED_TRACE(c);
    EXPECT_EQ(text::TurkishUpper(one) + "Ç", text::TurkishUpper(one + "ç"));
    EXPECT_EQ(text::TurkishLower(one) + "ç", text::TurkishLower(one + "Ç"));
  }
  // Fixed results are needed as well, since the comparison above would also pass if both ways were
  // wrong alike.
  EXPECT_EQ(text::TurkishUpper("kitap i"), "KİTAP İ");
  EXPECT_EQ(text::TurkishLower("KITAP I"), "kıtap ı");
}

TEST(TurkishOrder, SortKeysOrderLikeCompare) {
  const std::vector<std::string> words = {"Cem", "Çelik", "ılgın", "Işık", "İlker", "irem", "CEM",
                                          "cem  ", "ç", "c", "", "ab", "Ab", "ağ", "12", "12 ", "ğ"};
  // Each word meets every word, itself included, in both orders. "Cem", "CEM" and "cem  " must
  // therefore share one key.
  for (const auto& a : words)
    for (const auto& b : words) {
      SCOPED_TRACE(a + " / " + b);
      int byKey = text::TurkishSortKey(a).compare(text::TurkishSortKey(b));
      int byCompare = text::TurkishCompare(a, b);
      // Only the signs have to agree, as the sizes of the two results carry no meaning.
      EXPECT_EQ(byKey < 0, byCompare < 0);
      EXPECT_EQ(byKey == 0, byCompare == 0);
    }
}

TEST(TurkishText, TrimAndCount) {
  EXPECT_EQ(text::TrimRight("  ab  "), "  ab");
  EXPECT_EQ(text::Trim("  ab  "), "ab");
  EXPECT_EQ(text::Trim("   "), "");
  // Counts characters, not bytes: Ç, ğ, ş and ı take two bytes each, so these 10 characters fill
  // 14 bytes.
  EXPECT_EQ(text::CharacterCount("Çağla Işık"), 10u);
  EXPECT_EQ(text::CharacterCount(""), 0u);
}
