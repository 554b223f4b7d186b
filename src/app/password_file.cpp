#include "app/password_file.h"

#include <pwd.h>
#include <sodium.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "app/app_error.h"
#include "text/cp1254.h"
#include "text/lines.h"

namespace app {
namespace {

// The old record form: the filler with the password's raised codes at positions 7, 9, 11 ...
constexpr std::string_view kPasswordFiller = "Kx7#qP2m!Lw9@zR4vT8&nB3sY6%hJ1";
constexpr int kScramblingShift = 7;
constexpr std::size_t kOldFormLength = 30;
constexpr std::size_t kOldFormMaxPassword = 12;

// The bytes a password is hashed from: its Windows-1254 code, or UTF-8 when a character has none.
std::string PasswordBytes(std::string_view password) {
  std::string bytes;
  if (text::TryEncodeCp1254(password, bytes)) return bytes;
  return std::string(password);
}

std::optional<std::string> EncodeStoredPasswordBytes(std::string_view password) {
  std::string codes;
  if (!text::TryEncodeCp1254(password, codes)) return std::nullopt;
  if (codes.empty() || codes.size() > kOldFormMaxPassword) return std::nullopt;
  std::string record(kPasswordFiller);
  for (std::size_t k = 1; k <= codes.size(); ++k) {
    int raised = static_cast<unsigned char>(codes[k - 1]) + kScramblingShift;
    if (raised > 255) return std::nullopt;
    record[2 * k + 5 - 1] = static_cast<char>(raised);
  }
  return record;
}

void InitialiseSodium() {
  if (sodium_init() < 0) throw AppError("Şifreleme kitaplığı başlatılamadı.");
}

// Line 1 of sifre.ini as raw bytes; nullopt when the file does not exist; "" when it exists but
// cannot be read or has no first line (nothing matches then).
std::optional<std::string> ReadRecord(const std::filesystem::path& file) {
  std::error_code error;
  bool exists = std::filesystem::exists(file, error);
  if (error) return std::string();
  if (!exists) return std::nullopt;
  try {
    std::vector<std::string> lines = text::SplitLines(text::ReadFileBytes(file));
    return lines.empty() ? std::string() : lines.front();
  } catch (const std::exception&) {
    return std::string();
  }
}

}  // namespace

std::string ReadInitialPassword(const std::filesystem::path& programFolder) {
  try {
    std::vector<std::string> lines = text::ReadCp1254Lines(programFolder / kInitialPasswordFileName);
    if (!lines.empty()) {
      std::string line = lines.front();
      while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
      // An empty setting would let an empty password in: the default holds then.
      if (!line.empty()) return line;
    }
  } catch (const std::exception&) {
  }
  return kDefaultInitialPassword;
}

std::optional<std::string> EncodeStoredPassword(std::string_view password) {
  std::optional<std::string> record = EncodeStoredPasswordBytes(password);
  if (!record) return std::nullopt;
  return text::DecodeCp1254(*record);
}

std::string HashPassword(std::string_view password) {
  InitialiseSodium();
  std::string bytes = PasswordBytes(password);
  char record[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(record, bytes.data(), bytes.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    throw AppError("Şifre kaydı hazırlanamadı (bellek yetersiz).");
  return record;
}

bool PasswordMatches(const std::filesystem::path& folder, std::string_view typed,
                     std::string_view initialPassword, bool* oldFormMatched) {
  if (oldFormMatched) *oldFormMatched = false;
  std::optional<std::string> record = ReadRecord(folder / kPasswordFileName);
  if (!record) return typed == initialPassword;
  if (record->empty()) return false;
  if (record->size() == kOldFormLength) {
    std::optional<std::string> encoded = EncodeStoredPasswordBytes(typed);
    bool matches = encoded && *encoded == *record;
    if (oldFormMatched) *oldFormMatched = matches;
    return matches;
  }
  if (record->find('\0') != std::string::npos) return false;
  InitialiseSodium();
  std::string bytes = PasswordBytes(typed);
  return crypto_pwhash_str_verify(record->c_str(), bytes.data(), bytes.size()) == 0;
}

void StorePassword(const std::filesystem::path& folder, std::string_view password) {
  std::string record = HashPassword(password);
  try {
    text::WriteFileAtomically(folder / kPasswordFileName, record + "\r\n", /*ownerOnly=*/true);
  } catch (const std::exception& e) {
    throw AppError(e.what());  // "sifre.ini dosyası yazılamadı: <reason>"
  }
}

LoginResult CheckLogin(const std::filesystem::path& folder, std::string_view typed,
                       std::string_view newPassword, std::string_view newPasswordRepeat,
                       std::string_view initialPassword) {
  LoginResult result;
  bool oldForm = false;
  if (!PasswordMatches(folder, typed, initialPassword, &oldForm)) return result;
  if (!newPassword.empty() && newPassword != newPasswordRepeat) {
    result.outcome = LoginOutcome::NewPasswordsDiffer;
    return result;
  }
  result.outcome = LoginOutcome::Accepted;
  if (!newPassword.empty()) {
    try {
      StorePassword(folder, newPassword);
    } catch (const AppError& e) {
      result.newPasswordNotStored = true;
      result.storeError = std::string(kNewPasswordNotStoredMessage) + " " + e.what();
    }
  } else if (oldForm) {
    // The reversible old form never stays on disk beyond the login that used it.
    try {
      StorePassword(folder, typed);
    } catch (const AppError& e) {
      result.oldRecordNotReplaced = true;
      result.storeError = std::string("Şifre kaydı yenilenemedi. ") + e.what();
    }
  }
  return result;
}

std::string CurrentUserName() {
  if (const passwd* entry = ::getpwuid(::geteuid()); entry && entry->pw_name && *entry->pw_name)
    return entry->pw_name;
  if (const char* user = std::getenv("USER")) return user;
  return std::string();
}

}  // namespace app
