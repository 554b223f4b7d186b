// The two grade lists read back: identifiers, the name split, the grade at full value, the orders,
// masking, and the identity-number twin on an exam read without identity numbers.
#include "report_fixture.h"

namespace {

using V = data::Value;

// Three students whose order differs by rank, number and name, so a wrong sort cannot pass for
// another. The second has leading zeros in both identifiers, and the third has neither identity
// number nor grade.
class GradeListTest : public ReportTest {
 protected:
  void SetUp() override {
    ChooseExam({{1, 10}});
    // der_KPS gives the place in the "Toplam Puan" order. The first grade comes from a float, so
    // it is close to 78.3333 but not equal to it.
    CreateResults({
        {"2024003", "Zeynep Kaya", {{"E_TC", V("12345678901")}, {"E_KPPUAN", V(static_cast<double>(78.3333f))}, {"der_KPS", V(1.0)}}, {}},
        {"0012001", "Ali Can Veli", {{"E_TC", V("01234567890")}, {"E_KPPUAN", V(55.0)}, {"der_KPS", V(2.0)}}, {}},
        // A roster student without a sheet: no identity number, no grade.
        {"2024009", "Bora Tek", {{"tt", V(1.0)}, {"der_KPS", V(3.0)}}, {}},
    });
  }
};

TEST_F(GradeListTest, GoldenByStudentNumber) {
  const auto workbook = Run("Command39");
  ASSERT_TRUE(workbook);
  EXPECT_TRUE(dialogs.messages.empty());
  ExpectGolden(*workbook, "grade_list");
}

TEST_F(GradeListTest, GoldenByIdentityNumber) {
  const auto workbook = Run("Command41");
  ASSERT_TRUE(workbook);
  ExpectGolden(*workbook, "grade_list_tc");
}

TEST_F(GradeListTest, TheTwinsDifferInTheirFirstColumnOnly) {
  const std::pair<const char*, std::vector<std::string>> twins[] = {
      {"Command39", {"Öğrenci No", "2024003", "0012001", "2024009"}},
      {"Command41", {"TC No", "12345678901", "01234567890", "<none>"}},
  };
  for (const auto& [button, column] : twins) {
    const auto workbook = Run(button);
    ASSERT_TRUE(workbook) << button;
    const auto& s = workbook->Sheet("Sayfa 1");
    EXPECT_TRUE(s.pictures.empty());
    EXPECT_EQ(ColumnTexts(s, "A", 1, 4), column) << button;
    // Row 3 is the student with leading zeros in both lists; stored as a number, 0012001 would
    // become 12001.
    EXPECT_EQ(s.At("A3")->type, "s") << "leading zeros kept";
    EXPECT_EQ(Text(s, "B1"), "Ad");
    EXPECT_EQ(Text(s, "C1"), "Soyad");
    EXPECT_EQ(Text(s, "D1"), "Notu");
    EXPECT_NEAR(s.widths.at(1), 15.14, 0.01);
    EXPECT_NEAR(s.widths.at(4), 10.29, 0.01);
    // The grade keeps its full value; only the format shows two decimals.
    EXPECT_NEAR(s.At("D2")->Number(), 78.3333, 1e-4);
    // A grade rounded to 78.33 would be 0.0033 off and fail the tolerance of 1e-4 above.
    EXPECT_EQ(s.At("D2")->numberFormat, "0.00");
    // The roster student last, with his name and an empty grade.
    EXPECT_EQ(Text(s, "B4"), "Bora");
    // The cell exists and has its format but no value, so a missing grade does not turn into 0.
    EXPECT_EQ(s.At("D4")->type, "");
    EXPECT_EQ(s.At("D4")->numberFormat, "0.00");
    EXPECT_EQ(s.At(5, 1), nullptr);
  }
}

TEST_F(GradeListTest, TheThreeOrdersAndMasking) {
  // The rank order puts Zeynep first, the number order 0012001, and the name order runs Ali, Bora,
  // Zeynep.
  const std::pair<const char*, std::vector<std::string>> orders[] = {
      {"Toplam Puan", {"2024003", "0012001", "2024009"}},
      {"Numara", {"0012001", "2024003", "2024009"}},
      {"Adı Soyadı", {"0012001", "2024009", "2024003"}},
  };
  for (const auto& [sort, numbers] : orders) {
    const auto workbook = Run("Command39", sort);
    ASSERT_TRUE(workbook);
    EXPECT_EQ(ColumnTexts(workbook->sheets[0], "A", 2, 3), numbers) << sort;
  }
  // Masking applies to either identifier and keeps the first three and last two characters:
  // 2024003 becomes 202***03, 12345678901 becomes 123***01.
  state.settings.maskStudentNumbers = -1;
  EXPECT_EQ(Text(Run("Command39")->sheets[0], "A2"), "202***03");
  EXPECT_EQ(Text(Run("Command41")->sheets[0], "A2"), "123***01");
}

struct SplitCase {
  const char* name;
  const char* first;  // "<none>": no cell
  const char* surname;
};

// Outer spaces are dropped. With two to four words the last is the surname; with five, the first
// three are the first name and the other two the surname. A single word leaves the surname without
// a cell. A double space counts as an empty word between, so "Ali  Veli" gives "Ali " with its
// trailing space.
TEST_F(ReportTest, TheNameSplitIntoFirstNameAndSurname) {
  const SplitCase cases[] = {
      {"Ali Veli", "Ali", "Veli"},
      {"Ali Can Veli", "Ali Can", "Veli"},
      {"Ali Can Su Veli", "Ali Can Su", "Veli"},
      {"Ali Can Su Ay Nur", "Ali Can Su", "Ay Nur"},
      {"  Ali Veli  ", "Ali", "Veli"},
      {"Ali  Veli", "Ali ", "Veli"},
      {"Tek", "Tek", "<none>"},
      {"", "<none>", "<none>"},
  };
  ChooseExam({{1, 10}});
  std::vector<Student> students;
  // The numbers run from 100 in the order of the cases. Sorted by "Numara", the rows keep that
  // order, so case and row can be walked together from row 2.
  for (const SplitCase& c : cases)
    students.push_back({std::to_string(100 + students.size()), c.name, {}, {}});
  CreateResults(students);
  const auto workbook = Run("Command39", "Numara");
  ASSERT_TRUE(workbook);
  int r = 2;
  for (const SplitCase& c : cases) {
    EXPECT_EQ(Text(workbook->sheets[0], "B" + std::to_string(r)), c.first) << "[" << c.name << "]";
    EXPECT_EQ(Text(workbook->sheets[0], "C" + std::to_string(r)), c.surname) << "[" << c.name << "]";
    ++r;
  }
}

TEST_F(ReportTest, TheIdentityTwinOnAnExamReadWithoutIdentityNumbers) {
  ChooseExam({{1, 10}});
  CreateResults({{"101", "Ali Veli", {{"E_KPPUAN", V(61.5)}}, {}}, {"102", "Can Su", {{"E_KPPUAN", V(40.0)}}, {}}});
  state.settings.useTcNumber = -1;  // not looked at
  const auto workbook = Run("Command41", "Numara");
  ASSERT_TRUE(workbook);
  const auto& s = workbook->sheets[0];
  // With no E_TC stored the identity column stays without cells; it does not fall back to the
  // student numbers 101 and 102.
  for (const char* address : {"A2", "A3"}) EXPECT_EQ(s.At(address), nullptr) << address;
  EXPECT_EQ(Text(s, "B2"), "Ali");
  EXPECT_EQ(Text(s, "C3"), "Su");
  EXPECT_EQ(Text(s, "D3"), "40");
}

TEST_F(ReportTest, AGradeListWithoutRowsHasItsFourHeadings) {
  ChooseExam({{1, 10}});
  CreateResults({});
  const auto workbook = Run("Command41");
  ASSERT_TRUE(workbook);
  // Four cells in the whole sheet, so an empty list leaves no styled blank row under its headings.
  EXPECT_EQ(workbook->sheets[0].cells.size(), 4u);
  EXPECT_EQ(Text(workbook->sheets[0], "A1"), "TC No");
}

}  // namespace
