// The score list read back: cells, formats and rounded totals, the three orders and masking.
#include "report_fixture.h"

namespace {

class ScoreListTest : public ReportTest {
 protected:
  void SetUp() override {
    ChooseExam({{1, 10}});
    // Entered in none of the three orders under test. der_KPS supplies the rank, so by rank row 9
    // is Zeynep, 10 Çiğdem, 11 =Ayşe, 12 Can and 13 Bora, which the cell checks rely on. Bora has
    // no E_KPPUAN at all, unlike the real 0.0 of =Ayşe.
    CreateResults({
        {"2024003", "Zeynep", {{"E_KPPUAN", data::Value(72.5)}, {"der_KPS", data::Value(1.0)}}, {}},
        {"0012001", "=Ayşe", {{"E_KPPUAN", data::Value(0.0)}, {"der_KPS", data::Value(3.0)}}, {}},
        {"2024002", "Can", {{"E_KPPUAN", data::Value(static_cast<double>(-12.5f))}, {"der_KPS", data::Value(4.0)}}, {}},
        {"2024004", "Bora", {{"tt", data::Value(1.0)}, {"der_KPS", data::Value(5.0)}}, {}},
        {"2024001", "Çiğdem", {{"E_KPPUAN", data::Value(static_cast<double>(64.35f))}, {"der_KPS", data::Value(2.0)}}, {}},
    });
  }
};

TEST_F(ScoreListTest, GoldenByRank) {
  const auto workbook = Run("Command25");
  ASSERT_TRUE(workbook);
  ExpectGolden(*workbook, "score_list");
}

TEST_F(ScoreListTest, CellsOfTheRows) {
  const auto workbook = Run("Command25");
  ASSERT_TRUE(workbook);
  const auto& sheet = workbook->Sheet("Sayfa 1");
  EXPECT_EQ(workbook->sheets.size(), 1u);
  EXPECT_EQ(Text(sheet, "C3"), "Rapor Adı");
  EXPECT_EQ(Text(sheet, "D3"), "Vize Sınavı");
  EXPECT_EQ(Text(sheet, "D4"), "27.12.2026");
  EXPECT_EQ(Text(sheet, "D5"), "12.06.2026");
  EXPECT_EQ(Text(sheet, "A9"), "1");
  EXPECT_EQ(sheet.At("A9")->type, "n");
  EXPECT_EQ(Text(sheet, "C9"), "Zeynep");
  EXPECT_EQ(sheet.At("D9")->numberFormat, "0.00");
  EXPECT_EQ(sheet.At("E9")->formula, "ROUND(D9,0)");
  // Halves round away from zero: 72.5 gives 73 here and -12.5 gives -13 in E12, where rounding
  // halves to even would give 72 and -12.
  EXPECT_EQ(Text(sheet, "E9"), "73");
  EXPECT_EQ(sheet.At("E9")->numberFormat, "###");
  // A digit-only number keeps its leading zeros; a name with "=" stays text.
  EXPECT_EQ(sheet.At("B11")->type, "s");
  EXPECT_EQ(Text(sheet, "B11"), "0012001");
  EXPECT_EQ(sheet.At("C11")->type, "s");
  EXPECT_EQ(Text(sheet, "C11"), "=Ayşe");
  EXPECT_EQ(Text(sheet, "E11"), "0");
  EXPECT_EQ(Text(sheet, "E12"), "-13");
  // A roster student without a total: D a formatted blank, E rounds nothing to 0.
  EXPECT_EQ(sheet.At("D13")->type, "");
  EXPECT_EQ(Text(sheet, "E13"), "0");
  EXPECT_EQ(sheet.At(14, 1), nullptr);
}

TEST_F(ScoreListTest, TheThreeOrdersAndMasking) {
  // By name, Çiğdem stands between Can and Zeynep as in the Turkish alphabet; plain byte order
  // would put Ç after Z.
  const std::pair<const char*, std::vector<std::string>> orders[] = {
      {"Toplam Puan", {"Zeynep", "Çiğdem", "=Ayşe", "Can", "Bora"}},
      {"Numara", {"=Ayşe", "Çiğdem", "Can", "Zeynep", "Bora"}},
      {"Adı Soyadı", {"=Ayşe", "Bora", "Can", "Çiğdem", "Zeynep"}},
  };
  for (const auto& [sort, names] : orders) {
    const auto workbook = Run("Command25", sort);
    ASSERT_TRUE(workbook);
    std::vector<std::string> shown;
    for (int r = 9; r < 14; ++r) shown.push_back(Text(workbook->sheets[0], "C" + std::to_string(r)));
    EXPECT_EQ(shown, names) << sort;
  }
  // -1 switches masking on. The first three and last two characters stay and three stars replace
  // the rest, so the seven characters of 0012001 become eight.
  state.settings.maskStudentNumbers = -1;
  const auto workbook = Run("Command25", "Numara");
  EXPECT_EQ(Text(workbook->sheets[0], "B9"), "001***01");
}

// Uses ReportTest directly, because the SetUp of ScoreListTest would already have stored five
// students.
TEST_F(ReportTest, AScoreListWithoutRowsHasItsHeaderOnly) {
  ChooseExam({{1, 10}});
  CreateResults({});
  const auto workbook = Run("Command25");
  ASSERT_TRUE(workbook);
  const auto& sheet = workbook->sheets[0];
  EXPECT_EQ(Text(sheet, "E8"), "Puan");
  // The cells are keyed by row, then column, so a last entry of E8 proves that nothing follows the
  // header.
  EXPECT_EQ(sheet.cells.rbegin()->second.address, "E8");
  EXPECT_TRUE(sheet.pictures.empty());
}

}  // namespace
