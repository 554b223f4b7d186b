#pragma once
// The optical reader's file: one sheet a line in fixed byte columns, Windows-1254. A raw line is
// cut by its columns first and each field decoded after; a short line gives short or empty
// fields, bytes past the layout are ignored, nothing is trimmed. The readers of the file differ
// only in which lines they skip and what they make of a blank booklet letter (ReaderRules).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace intake {

// The sheet table of both databases.
inline constexpr const char* kSheetTable = "OSGECICI";

enum class SheetPart { Name, Number, Identity, Booklet, Answers };

// One field of a line: 0-based first byte, width in bytes, the sheet-table field it goes to.
struct ReaderColumn {
  SheetPart part;
  std::size_t start = 0;
  std::size_t width = 0;
  std::string tableField;
};

class ReaderLayout {
 public:
  // The faculty layout: number width L = `studentNoLength` (10 outside 3..14), the 11-column
  // identity number only with `useTcNumber` on.
  static ReaderLayout Faculty(int studentNoLength, bool useTcNumber);
  // The vocational layout: name 20, number 11, booklet 1, answers 100; never an identity number.
  static ReaderLayout Vocational();

  bool IsFaculty() const { return faculty_; }
  bool HasIdentity() const { return identity_; }
  std::size_t NumberWidth() const { return numberWidth_; }
  std::size_t AnswerCount() const { return faculty_ ? 250 : 100; }
  std::size_t LineWidth() const;
  // The columns in file order.
  const std::vector<ReaderColumn>& Columns() const { return columns_; }
  const ReaderColumn* Find(SheetPart part) const;  // nullptr when the layout has no such field

 private:
  ReaderLayout(bool faculty, std::size_t numberWidth, bool identity);
  bool faculty_;
  std::size_t numberWidth_;
  bool identity_;
  std::vector<ReaderColumn> columns_;
};

// A sheet as decoded from a line (UTF-8). `identity` stays empty without an identity column.
struct ReaderSheet {
  std::string name, number, identity, booklet, answers;
  std::string& Part(SheetPart part);
  const std::string& Part(SheetPart part) const;
};

// Cuts one raw line (without its line end) and decodes each field.
ReaderSheet CutReaderLine(std::string_view rawLine, const ReaderLayout& layout);

// The raw line of a sheet: each field encoded to Windows-1254 and filled with blanks or cut to
// its width; the identity number only when the layout has its column. Throws text::TextError
// when a field holds a character the code page lacks.
std::string FormatReaderLine(const ReaderSheet& sheet, const ReaderLayout& layout);

// --- the readers of the file

enum class SkipRule {
  EmptyNameAndNumber,   // name and number both empty: only an empty line gives that
  NulNameAndNumber,     // 20 NUL characters in the name, 11 in the number
};

enum class BookletRule {
  BlankOrEmptyBecomesA,  // " " or "" is stored as "A"
  BlankBecomesA,         // " " is stored as "A", "" stays empty
  AsRead,
};

struct ReaderRules {
  const char* reader;  // who reads, for messages and tests
  bool facultyLayout;
  SkipRule skip;
  BookletRule booklet;
};

inline constexpr ReaderRules kFacultyIntake{"Kontrol", true, SkipRule::EmptyNameAndNumber,
                                            BookletRule::BlankOrEmptyBecomesA};
inline constexpr ReaderRules kFacultyEvaluation{"Fakülte değerlendirmesi", true,
                                                SkipRule::EmptyNameAndNumber, BookletRule::AsRead};
inline constexpr ReaderRules kVocationalEditor{"Yüksekokul kontrolü", false,
                                               SkipRule::EmptyNameAndNumber, BookletRule::BlankBecomesA};
inline constexpr ReaderRules kVocationalEvaluation{"Yüksekokul değerlendirmesi", false,
                                                   SkipRule::NulNameAndNumber, BookletRule::AsRead};

// True when the reader's skip rule drops the line (raw, without its line end): judged on the bytes
// of the name and number columns, so a dropped line is never cut or decoded.
bool SkipsLine(const ReaderRules& rules, std::string_view rawLine);
// The booklet letter after the reader's rule.
std::string BookletAfterRule(const ReaderRules& rules, const std::string& booklet);

}  // namespace intake
