#pragma once
// The fields of the command-line tools' output lines: one event a line, fields tab-separated, so
// a line break or a tab inside a text is written as its escape (\r, \n, \t).
#include <string>

namespace app {

std::string EscapedForConsoleLine(const std::string& text);

}  // namespace app
