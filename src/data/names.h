#pragma once
// Table, field and index names: matched without regard to (ASCII) case, as SQLite matches them;
// checked before they are ever quoted into SQL text.
#include <string>
#include <string_view>

namespace data {

// The lookup form of a name: ASCII letters in lower case.
std::string FoldName(std::string_view name);
bool NamesEqual(std::string_view a, std::string_view b);

// Throws DbError unless `name` may name a table, field or index: 1 to 64 characters, no control
// characters, none of . ! ` [ ] ", no leading blank, and not one of the layer's own names.
// `what` is the Turkish noun used in the message ("tablo", "alan", "dizin").
void CheckName(std::string_view name, std::string_view what);

// "name" with inner quotes doubled; only for names already checked or read from the catalog.
std::string QuoteIdentifier(std::string_view name);

// The column that carries each row's never-reused number (insertion order, bookmarks).
inline constexpr std::string_view kRowIdColumn = "_rowid";

}  // namespace data
