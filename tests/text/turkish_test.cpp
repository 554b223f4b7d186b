#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "text/turkish.h"

TEST(TurkishOrder, SortsTurkishNamesAndIgnoresCase) {
  std::vector<std::string> names = {"irem", "İlker", "Işık", "ılgın", "Çelik", "Cem"};
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return text::TurkishCompare(a, b) < 0; });
  EXPECT_EQ(names, (std::vector<std::string>{"Cem", "Çelik", "ılgın", "Işık", "İlker", "irem"}));
  EXPECT_TRUE(text::TurkishEquals("ali", "ALİ"));
  EXPECT_TRUE(text::TurkishEquals("can", "CAN"));
  EXPECT_FALSE(text::TurkishEquals("ali", "ALI"));
  EXPECT_TRUE(text::TurkishEquals("12  ", "12"));
}
