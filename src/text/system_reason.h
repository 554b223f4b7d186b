#pragma once
// How a message tells a failed file operation: the reason in Turkish and the file by the name the
// operator knows.
#include <filesystem>
#include <string>

namespace text {

// The reason of a failed file or database step as a Turkish clause to stand after a colon
// ("izin yok", "diskte yer kalmadı", ...); an unlisted error number is named by its number, never
// by the system's English text.
std::string SystemReason(int errorNumber);

// A file of the program folder (the current folder) by its bare name ("sinav.ini"); any other
// file by its path as given, as the user chose it.
std::string ShownFileName(const std::filesystem::path& path);

}  // namespace text
