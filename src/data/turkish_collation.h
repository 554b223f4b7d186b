#pragma once
// The Turkish order on the SQL side: the collation "tr" and the function tr_startswith, registered
// on every handle.
#include <sqlite3.h>

#include <string_view>

namespace data {

// text::TurkishCompare, with a short way for the keys most indexes hold (numbers, booklet
// letters): text of ASCII digits, letters other than I and i, and blanks orders as its
// lower-case bytes under the Turkish collator too.
int CollateTurkish(std::string_view a, std::string_view b);

// The collation "tr" and tr_startswith(text, prefix), the "Like 'x*'" match in which every
// character of the prefix stands for itself.
void RegisterTurkishFunctions(sqlite3* db);

}  // namespace data
