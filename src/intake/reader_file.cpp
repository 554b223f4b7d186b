/*
 * Describes the reader's fixed-column line and converts between raw lines and sheets. The layout
 * works out its columns once, and cutting and formatting both walk that same list, so they agree
 * on every position. Widths count bytes of the file's code page, so cutting comes before decoding
 * and padding comes after encoding.
 */
#include "intake/reader_file.h"

#include "text/cp1254.h"
#include "text/fixed_columns.h"

namespace intake {
namespace {

constexpr std::size_t kNameWidth = 20;
constexpr std::size_t kIdentityWidth = 11;
constexpr std::size_t kVocationalNumberWidth = 11;

}  // namespace

// Columns are laid end to end in the order of the add calls, which is the file order. A faculty
// layout with number width 10 and identity starts its fields at 0, 20, 30, 41 and 42, for a line
// of 292 bytes.
ReaderLayout::ReaderLayout(bool faculty, std::size_t numberWidth, bool identity)
    : faculty_(faculty), numberWidth_(numberWidth), identity_(identity) {
  std::size_t at = 0;
  auto add = [&](SheetPart part, std::size_t width, const char* field) {
    columns_.push_back({part, at, width, field});
    at += width;
  };
  add(SheetPart::Name, kNameWidth, "E_Adi");
  add(SheetPart::Number, numberWidth, "E_Grno");
  if (identity) add(SheetPart::Identity, kIdentityWidth, "E_Grno1");
  add(SheetPart::Booklet, 1, faculty ? "E_Kit" : "E_Kt");
  // These widths must stay equal to what AnswerCount returns.
  add(SheetPart::Answers, faculty ? 250 : 100, "E_CevSos");
}

ReaderLayout ReaderLayout::Faculty(int studentNoLength, bool useTcNumber) {
  // A width out of range becomes 10 and is not pulled to the nearest limit: 15 gives 10, not 14.
  const int width = studentNoLength >= 3 && studentNoLength <= 14 ? studentNoLength : 10;
  return ReaderLayout(true, static_cast<std::size_t>(width), useTcNumber);
}

ReaderLayout ReaderLayout::Vocational() { return ReaderLayout(false, kVocationalNumberWidth, false); }

std::size_t ReaderLayout::LineWidth() const {
  // Relies on the last column being the rightmost; the constructor always adds some, so the list
  // is not empty.
  const ReaderColumn& last = columns_.back();
  return last.start + last.width;
}

// The result points into columns_, so it is valid only while this layout lives.
const ReaderColumn* ReaderLayout::Find(SheetPart part) const {
  for (const ReaderColumn& column : columns_)
    if (column.part == part) return &column;
  return nullptr;
}

std::string& ReaderSheet::Part(SheetPart part) {
  switch (part) {
    case SheetPart::Name: return name;
    case SheetPart::Number: return number;
    case SheetPart::Identity: return identity;
    case SheetPart::Booklet: return booklet;
    case SheetPart::Answers: break;
  }
  return answers;
}

const std::string& ReaderSheet::Part(SheetPart part) const {
  // The other overload only picks a member and writes nothing, so casting const away here changes
  // no data.
  return const_cast<ReaderSheet*>(this)->Part(part);
}

ReaderSheet CutReaderLine(std::string_view rawLine, const ReaderLayout& layout) {
  ReaderSheet sheet;
  for (const ReaderColumn& column : layout.Columns())
    sheet.Part(column.part) = text::DecodeCp1254(text::SliceColumns(rawLine, column.start, column.width));
  return sheet;
}

std::string FormatReaderLine(const ReaderSheet& sheet, const ReaderLayout& layout) {
  std::string line;
  line.reserve(layout.LineWidth());
  for (const ReaderColumn& column : layout.Columns())
    line += text::FitColumns(text::EncodeCp1254(sheet.Part(column.part)), column.width);
  return line;
}

bool SkipsLine(const ReaderRules& rules, std::string_view rawLine) {
  switch (rules.skip) {
    case SkipRule::EmptyNameAndNumber:
      // The name starts the line and the number follows it: both are empty only on an empty line.
      return rawLine.empty();
    case SkipRule::NulNameAndNumber: {
      // NUL decodes to NUL: the name's 20 and the number's 11 columns, all NUL bytes.
      const std::size_t width = kNameWidth + kVocationalNumberWidth;
      // When every byte is NUL the search gives npos, which also exceeds the width of 31. A first
      // other byte at 30 keeps the line, one at 31 does not, and a line of fewer than 31 bytes is
      // kept even if all NUL.
      return rawLine.size() >= width && rawLine.find_first_not_of('\0') >= width;
    }
  }
  return false;
}

std::string BookletAfterRule(const ReaderRules& rules, const std::string& booklet) {
  switch (rules.booklet) {
    case BookletRule::BlankOrEmptyBecomesA:
      // The column is one byte wide, so a blank is exactly " "; an empty letter comes from a line
      // that ends before the column.
      return booklet == " " || booklet.empty() ? "A" : booklet;
    case BookletRule::BlankBecomesA:
      return booklet == " " ? "A" : booklet;
    case BookletRule::AsRead:
      break;
  }
  return booklet;
}

}  // namespace intake
