#pragma once
namespace app {

inline constexpr int kEscapeKey = 27;  // FilterKey ends the program on it (handled by the form)

// The Windows-1254 code of the upper-case form of the character with Windows-1254 code `code`
// (Turkish rules: i -> İ, ı -> I, ç -> Ç ...); codes without an upper-case form in the code page
// (digits, punctuation, 8, 13, and codes outside 0..255) come back unchanged.
int UpperCp1254Code(int code);

}  // namespace app
