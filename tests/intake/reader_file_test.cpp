/*
 * Checks how one line of a reader file is cut into a sheet and how a sheet is formatted back into
 * a line, without touching files or tables. A ReaderLayout gives each part its start, width and
 * table field; CutReaderLine and FormatReaderLine both work from it, so a line must be read with
 * the layout it was written in. ReaderRules come on top of the cutting: they decide whether a line
 * is skipped and what becomes of a blank or missing booklet, and the four readers differ there.
 */
#include <gtest/gtest.h>

#include "intake/reader_file.h"
#include "text/cp1254.h"

namespace {

using intake::ReaderLayout;
using intake::SheetPart;

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

TEST(ReaderLayout, FacultyColumnsFollowTheNumberWidthAndTheIdentityFlag) {
  // An identityStart of 0 is only a filler for cases without the identity number; there Find must
  // return null instead.
  struct Case {
    int length;
    bool identity;
    std::size_t numberWidth, identityStart, bookletStart, answersStart, lineWidth;
  };
  // Number widths 3 to 14 are taken as given, while 0, 2 and 15 fall back to 10. For width 3 with
  // identity: the number starts at 20, the identity at 20 + 3 = 23, the booklet at 23 + 11 = 34,
  // the answers at 35, and the line ends at 35 + 250 = 285.
  const Case cases[] = {
      {10, false, 10, 0, 30, 31, 281},  {10, true, 10, 30, 41, 42, 292}, {3, false, 3, 0, 23, 24, 274},
      {3, true, 3, 23, 34, 35, 285},    {14, false, 14, 0, 34, 35, 285}, {14, true, 14, 34, 45, 46, 296},
      {2, false, 10, 0, 30, 31, 281},   {15, true, 10, 30, 41, 42, 292}, {0, false, 10, 0, 30, 31, 281},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << " " << c.identity);
    const ReaderLayout layout = ReaderLayout::Faculty(c.length, c.identity);
    EXPECT_EQ(layout.NumberWidth(), c.numberWidth);
    EXPECT_EQ(layout.Find(SheetPart::Name)->start, 0u);
    EXPECT_EQ(layout.Find(SheetPart::Number)->start, 20u);
    if (c.identity) {
      EXPECT_EQ(layout.Find(SheetPart::Identity)->start, c.identityStart);
      EXPECT_EQ(layout.Find(SheetPart::Identity)->tableField, "E_Grno1");
    } else {
      EXPECT_EQ(layout.Find(SheetPart::Identity), nullptr);
    }
    EXPECT_EQ(layout.Find(SheetPart::Booklet)->start, c.bookletStart);
    EXPECT_EQ(layout.Find(SheetPart::Booklet)->tableField, "E_Kit");
    EXPECT_EQ(layout.Find(SheetPart::Answers)->start, c.answersStart);
    EXPECT_EQ(layout.Find(SheetPart::Answers)->width, 250u);
    EXPECT_EQ(layout.LineWidth(), c.lineWidth);
  }
}

// Vocational columns take no parameters: 20 for the name, 11 for the number, 1 for the booklet and
// 100 for the answers make 132. The booklet goes to E_Kt here, not to E_Kit as in the faculty
// table.
TEST(ReaderLayout, VocationalLayoutIsFixed) {
  const ReaderLayout layout = ReaderLayout::Vocational();
  EXPECT_EQ(layout.Find(SheetPart::Identity), nullptr);
  EXPECT_EQ(layout.Find(SheetPart::Number)->width, 11u);
  EXPECT_EQ(layout.Find(SheetPart::Booklet)->start, 31u);
  EXPECT_EQ(layout.Find(SheetPart::Booklet)->tableField, "E_Kt");
  EXPECT_EQ(layout.Find(SheetPart::Answers)->start, 32u);
  EXPECT_EQ(layout.LineWidth(), 132u);
}

TEST(CutReaderLine, FullLineKeepsItsBlanksAndDecodesTurkishLetters) {
  // "ŞÜKRÜ ÇİL" in Windows-1254, padded to 20.
  const std::string name = "\xDE\xDC" "KR\xDC \xC7\xDDL" + Repeat(' ', 11);
  const std::string answers = "ABCDE *" + Repeat(' ', 243);
  // The parts fill 20 + 10 + 1 + 250 = 281 columns, so TAIL lies past the layout and must not show
  // up in the answers.
  const std::string line = name + "1234567890" + "B" + answers + "TAIL";
  const intake::ReaderSheet sheet = intake::CutReaderLine(line, ReaderLayout::Faculty(10, false));
  EXPECT_EQ(sheet.name, "ŞÜKRÜ ÇİL" + Repeat(' ', 11));
  EXPECT_EQ(sheet.number, "1234567890");
  EXPECT_EQ(sheet.identity, "");
  EXPECT_EQ(sheet.booklet, "B");
  EXPECT_EQ(sheet.answers, answers);

  // The same line read with the identity number on is cut differently.
  const intake::ReaderSheet other = intake::CutReaderLine(line, ReaderLayout::Faculty(10, true));
  // Identity now takes the 11 bytes from column 30: the booklet B, the 7 bytes of ABCDE * and 3
  // blanks. The booklet comes from column 41, which is a blank among the answers. Nothing in the
  // line itself reveals the wrong layout.
  EXPECT_EQ(other.identity, "BABCDE *   ");
  EXPECT_EQ(other.booklet, " ");
}

TEST(CutReaderLine, ShortLinesGiveShortOrEmptyFields) {
  const ReaderLayout layout = ReaderLayout::Faculty(10, false);
  struct Case {
    std::string line;
    std::string name, number, booklet, answers;
  };
  // A part that the line ends in keeps the bytes there are, and parts after it are empty; cutting
  // never pads. The 40 blanks of the last case split into 20, 10, 1 and 9, so blanks that are
  // present stay distinct from missing columns.
  const Case cases[] = {
      {"", "", "", "", ""},
      {"AHMET", "AHMET", "", "", ""},
      {Repeat('N', 20) + "123", Repeat('N', 20), "123", "", ""},
      {Repeat('N', 20) + "1234567890", Repeat('N', 20), "1234567890", "", ""},
      {Repeat('N', 20) + "1234567890C", Repeat('N', 20), "1234567890", "C", ""},
      {Repeat('N', 20) + "1234567890CAB", Repeat('N', 20), "1234567890", "C", "AB"},
      {Repeat(' ', 40), Repeat(' ', 20), Repeat(' ', 10), " ", Repeat(' ', 9)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const intake::ReaderSheet sheet = intake::CutReaderLine(c.line, layout);
    EXPECT_EQ(sheet.name, c.name);
    EXPECT_EQ(sheet.number, c.number);
    EXPECT_EQ(sheet.booklet, c.booklet);
    EXPECT_EQ(sheet.answers, c.answers);
  }
}

TEST(FormatReaderLine, FillsCutsAndEncodes) {
  intake::ReaderSheet sheet;
  sheet.name = "ĞÖZ";
  sheet.number = "123456789012345";  // longer than the layout's 10
  sheet.identity = "12345678901234";
  sheet.booklet = "";
  sheet.answers = "AB";
  const std::string withoutIdentity = intake::FormatReaderLine(sheet, ReaderLayout::Faculty(10, false));
  // Widths count encoded bytes: ĞÖZ is 5 bytes in UTF-8 but 3 in Windows-1254, so 17 blanks
  // follow. The number is cut from 15 digits to 10, the empty booklet becomes a blank, and the
  // identity is left out because this layout has no column for it.
  EXPECT_EQ(withoutIdentity, "\xD0\xD6Z" + Repeat(' ', 17) + "1234567890" + " " + "AB" + Repeat(' ', 248));
  const std::string withIdentity = intake::FormatReaderLine(sheet, ReaderLayout::Faculty(10, true));
  EXPECT_EQ(withIdentity.size(), 292u);
  EXPECT_EQ(withIdentity.substr(30, 11), "12345678901");

  // This letter has no code in Windows-1254. Formatting must throw rather than put a substitute
  // into the file.
  sheet.name = "名";
  EXPECT_THROW(intake::FormatReaderLine(sheet, ReaderLayout::Vocational()), text::TextError);
}

TEST(Readers, SkipAndBookletRulesOfTheFourReaders) {
  const std::string nulName(20, '\0'), nulNumber(11, '\0');
  struct Case {
    const intake::ReaderRules* rules;
    std::string line;
    bool skipped;
    std::string booklet;
  };
  // Each base fills exactly the name and number of its layout, 31 and 30 bytes, so the next
  // character added is the booklet.
  const std::string vocationalBase = Repeat('N', 20) + Repeat('1', 11);
  const std::string facultyBase = Repeat('N', 20) + Repeat('1', 10);
  // Both evaluation readers keep the booklet as read. The faculty intake turns a blank or missing
  // booklet into A, while the vocational editor does so only for a blank. Only the vocational
  // evaluation keeps an empty line, and only it skips a line whose 31 name and number bytes are
  // all NUL; with 30 of them the line is kept.
  const Case cases[] = {
      // empty line
      {&intake::kFacultyIntake, "", true, ""},
      {&intake::kFacultyEvaluation, "", true, ""},
      {&intake::kVocationalEditor, "", true, ""},
      {&intake::kVocationalEvaluation, "", false, ""},
      // all NUL name and number
      {&intake::kFacultyIntake, nulName + nulNumber, false, std::string(1, '\0')},  // NUL in column 31
      {&intake::kVocationalEditor, nulName + nulNumber, false, ""},
      {&intake::kVocationalEvaluation, nulName + nulNumber, true, ""},
      {&intake::kVocationalEvaluation, nulName + nulNumber + "A", true, "A"},
      {&intake::kVocationalEvaluation, nulName + std::string(10, '\0'), false, ""},
      // blanks
      {&intake::kFacultyIntake, Repeat(' ', 40), false, "A"},
      {&intake::kVocationalEditor, Repeat(' ', 40), false, "A"},
      {&intake::kVocationalEvaluation, Repeat(' ', 40), false, " "},
      // blank booklet
      {&intake::kFacultyIntake, facultyBase + " ", false, "A"},
      {&intake::kFacultyEvaluation, facultyBase + " ", false, " "},
      {&intake::kVocationalEditor, vocationalBase + " ", false, "A"},
      {&intake::kVocationalEvaluation, vocationalBase + " ", false, " "},
      // missing booklet
      {&intake::kFacultyIntake, facultyBase, false, "A"},
      {&intake::kFacultyEvaluation, facultyBase, false, ""},
      {&intake::kVocationalEditor, vocationalBase, false, ""},
      {&intake::kVocationalEvaluation, vocationalBase, false, ""},
      // a letter stays
      {&intake::kFacultyIntake, facultyBase + "E", false, "E"},
      {&intake::kVocationalEditor, vocationalBase + "*", false, "*"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rules->reader << " [" << c.line.size() << "]");
    const ReaderLayout layout =
        c.rules->facultyLayout ? ReaderLayout::Faculty(10, false) : ReaderLayout::Vocational();
    const intake::ReaderSheet sheet = intake::CutReaderLine(c.line, layout);
    EXPECT_EQ(intake::SkipsLine(*c.rules, c.line), c.skipped);
    // The booklet column of a skipped case is not compared, since no sheet comes of that line.
    if (!c.skipped) {
      EXPECT_EQ(intake::BookletAfterRule(*c.rules, sheet.booklet), c.booklet);
    }
  }
}

}  // namespace
