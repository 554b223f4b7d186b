#pragma once
// How a message tells a failed file operation: the reason in Turkish and the file by the name the
// operator knows.
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

namespace text {

// The reason of a failed file or database step as a Turkish clause to stand after a colon
// ("izin yok", "diskte yer kalmadı", ...); an unlisted error number is named by its number, never
// by the system's English text.
std::string SystemReason(int errorNumber);

// What a failed allocation is called in every message.
inline constexpr const char* kOutOfMemoryReason = "bellek yetersiz";

// The reason of any failure as a Turkish clause: the program's own errors already say it in
// Turkish; the standard library's (a failed allocation, a system call, a broken rule) are put into
// Turkish here, so that no English text of the library ever reaches the user.
std::string ExceptionReason(const std::exception& error);

// "<work> yapılamadı; kayıtlı bilgiler değiştirilmedi. Sebep: <reason>": the message of a run or
// report that stopped on a failure after undoing what it had written.
std::string UnchangedFailureMessage(std::string_view work, const std::exception& error);

// A file of the program folder (the current folder) by its bare name ("sinav.ini"); any other
// file by its path as given, as the user chose it.
std::string ShownFileName(const std::filesystem::path& path);

}  // namespace text
