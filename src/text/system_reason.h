#pragma once
// The reason of a failed file operation, in Turkish, for the messages the operator reads.
#include <string>

namespace text {

// The common reasons by name ("izin yok", "diskte yer kalmadı", ...); others as the system says.
std::string SystemReason(int errorNumber);

}  // namespace text
