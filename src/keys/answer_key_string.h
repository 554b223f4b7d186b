#pragma once
// The answer key of one booklet: one character per question in that booklet's order, 250
// characters in the faculty mode and 100 in the vocational mode, typed and shown as rows of 50.
// Characters are counted as characters (the text is UTF-8 in memory), never as bytes.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_state.h"
#include "data/value.h"

namespace keys {

inline constexpr std::size_t kKeyRowLength = 50;
inline constexpr std::size_t kFacultyKeyLength = 250;
inline constexpr std::size_t kVocationalKeyLength = 100;

// The booklet letters and the key fields of Cevap and gecicicevap, booklet 1 ("A") to 5 ("E").
inline constexpr std::array<const char*, 5> kBookletLetters = {"A", "B", "C", "D", "E"};
inline constexpr std::array<const char*, 5> kKeyFields = {"sozel_a", "sozel_b", "sozel_c", "sozel_d", "sozel_e"};

// 250 or 100.
std::size_t KeyLength(app::Mode mode);
// 5 or 2 rows of 50.
int KeyRowCount(app::Mode mode);

// The booklet number 1 to 5 of a letter that is exactly "A" to "E"; 0 for anything else.
int BookletNumber(std::string_view letter);

// The key of the rows: each row filled with blanks (or cut) to 50 characters, joined in order,
// so a short row never shifts the questions after it.
std::string JoinKeyRows(const std::vector<std::string>& rows);

// A stored key split into `rowCount` rows: empty or Null gives empty rows; row k holds
// characters 50(k-1)+1 to 50k (shorter or empty when the stored key ends first).
std::vector<std::string> SplitKeyRows(const data::Value& stored, int rowCount);

// The key as a scoring run reads it: empty or Null gives `keyLength` blanks (every question
// cancelled); a shorter key is filled with blanks to `keyLength`; a longer one is kept whole.
// Both evaluation runs take their keys through this.
std::string ScoringKey(const data::Value& stored, std::size_t keyLength);

// Text filled with blanks on the right to `length` characters (never cut).
std::string FillToCharacters(std::string_view s, std::size_t length);
// Characters [start, start + count) of UTF-8 text (0-based); shorter when the text ends first.
std::string CharacterSlice(std::string_view s, std::size_t start, std::size_t count);

// The key characters with their meaning, as the legend under "Hatalı Sorular için" shows them.
struct KeyLegendLine {
  const char* character;  // "boşluk" for the blank
  const char* meaning;
};
inline constexpr const char* kKeyLegendHeading = "Hatalı Sorular için";
inline constexpr std::array<KeyLegendLine, 12> kKeyLegend = {{
    {"boşluk", "Soru İptal"},
    {"F", "Hem A hem B doğru"},
    {"G", "Hem A hem C doğru"},
    {"H", "Hem A hem D doğru"},
    {"I", "Hem A hem E doğru"},
    {"J", "Hem B hem C doğru"},
    {"K", "Hem B hem D doğru"},
    {"L", "Hem B hem E doğru"},
    {"M", "Hem C hem D doğru"},
    {"N", "Hem C hem E doğru"},
    {"O", "Hem D hem E doğru"},
    {"X", "Bütün şıklar doğru"},
}};

}  // namespace keys
