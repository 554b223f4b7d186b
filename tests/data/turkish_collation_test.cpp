/*
 * Compares CollateTurkish with text::TurkishCompare, which serves as the reference, on 50000
 * random pairs and a few chosen ones.
 */
#include "data/turkish_collation.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "text/turkish.h"

namespace data {
namespace {

// Reduces a result to -1, 0 or 1, since two comparers may agree on the order and still return
// different numbers.
int Sign(int n) { return (n > 0) - (n < 0); }

// The short way for plain ASCII keys must order exactly as the Turkish collator does.
TEST(TurkishCollation, AgreesWithTheTurkishCollator) {
  // Strings rather than chars, because the Turkish letters take several bytes in UTF-8 and must
  // not be split.
  std::vector<std::string> letters = {" ", "İ", "ı", "ç", "Ç", "ş", "ğ", "ö", "ü", "-", "_", ".", "é"};
  for (char c = '0'; c <= '9'; ++c) letters.push_back(std::string(1, c));
  for (char c = 'a'; c <= 'z'; ++c) {
    letters.push_back(std::string(1, c));
    letters.push_back(std::string(1, static_cast<char>(c - 'a' + 'A')));
  }
  // The fixed seed gives the same pairs in every run, so a failure can be repeated.
  std::mt19937 random(11);
  auto make = [&] {
    std::string s;
    // From 0 to 5 letters, so empty strings occur too.
    const int length = static_cast<int>(random() % 6);
    for (int i = 0; i < length; ++i) s += letters[random() % letters.size()];
    return s;
  };
  for (int round = 0; round < 50000; ++round) {
    const std::string a = make(), b = make();
    ASSERT_EQ(Sign(CollateTurkish(a, b)), Sign(text::TurkishCompare(a, b))) << "'" << a << "' '" << b << "'";
  }
  for (auto [a, b] : std::initializer_list<std::pair<const char*, const char*>>{
           {"12", "2"}, {"12  ", "12"}, {"ABC", "abd"}, {"a b", "ab"}, {"A", "a"}, {"", " "}, {"H", "I"}, {"I", "i"}}) {
    EXPECT_EQ(Sign(CollateTurkish(a, b)), Sign(text::TurkishCompare(a, b))) << a << " " << b;
  }
}

}  // namespace
}  // namespace data
