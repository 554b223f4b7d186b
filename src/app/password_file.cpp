#include "app/password_file.h"

#include <pwd.h>
#include <sodium.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "app/app_error.h"
#include "text/cp1254.h"
#include "text/lines.h"
#include "text/regular_file.h"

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
// cannot be read (not a plain file, too large, no permission) or has no first line (nothing
// matches then).
std::optional<std::string> ReadRecord(const std::filesystem::path& file) {
  try {
    std::vector<std::string> lines = text::SplitLines(text::ReadRegularFile(file, text::kSettingsFileCap));
    return lines.empty() ? std::string() : lines.front();
  } catch (const text::FileReadError& e) {
    if (e.kind() == text::FileReadError::Kind::Missing) return std::nullopt;
    return std::string();
  }
}

// The cost parameters of a current-form record, as crypto_pwhash_str writes them:
// "$argon2id$v=19$m=<KiB>,t=<passes>,p=<lanes>$<salt>$<hash>".
struct RecordCost {
  unsigned long long memoryKib = 0, passes = 0, lanes = 0;
};
std::optional<RecordCost> ReadRecordCost(const std::string& record) {
  RecordCost cost;
  char tail = 0;
  for (const char* format : {"$argon2id$v=19$m=%llu,t=%llu,p=%llu%c", "$argon2i$v=19$m=%llu,t=%llu,p=%llu%c"}) {
    if (std::sscanf(record.c_str(), format, &cost.memoryKib, &cost.passes, &cost.lanes, &tail) == 4 && tail == '$')
      return cost;
  }
  return std::nullopt;
}

// Whether a record that is not of the old form can be checked at all: a current-form record that
// decodes, and costs no more than what this program writes (a crafted record could otherwise
// make the check take minutes and gigabytes).
bool IsSoundCurrentRecord(const std::string& record) {
  if (record.find('\0') != std::string::npos) return false;
  std::optional<RecordCost> cost = ReadRecordCost(record);
  if (!cost) return false;
  // The salt and the hash as this program writes them: 16 and 32 bytes in unpadded base64.
  const std::size_t hashStart = record.rfind('$');
  const std::size_t saltStart = record.rfind('$', hashStart - 1);
  if (record.size() - hashStart - 1 != 43 || hashStart - saltStart - 1 != 22) return false;
  if (cost->memoryKib * 1024 > crypto_pwhash_MEMLIMIT_INTERACTIVE || cost->passes > crypto_pwhash_OPSLIMIT_INTERACTIVE ||
      cost->lanes != 1)
    return false;
  InitialiseSodium();
  return crypto_pwhash_str_needs_rehash(record.c_str(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != -1;
}

}  // namespace

std::string ReadInitialPassword(const std::filesystem::path& programFolder) {
  try {
    std::vector<std::string> lines =
        text::SplitLines(text::ReadRegularFile(programFolder / kInitialPasswordFileName, text::kSettingsFileCap));
    for (auto& line : lines) line = text::DecodeCp1254(line);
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
                     std::string_view initialPassword, bool* oldFormMatched, bool* recordDamaged) {
  if (oldFormMatched) *oldFormMatched = false;
  if (recordDamaged) *recordDamaged = false;
  std::optional<std::string> record = ReadRecord(folder / kPasswordFileName);
  if (!record) return typed == initialPassword;
  if (record->size() == kOldFormLength) {
    std::optional<std::string> encoded = EncodeStoredPasswordBytes(typed);
    bool matches = encoded && *encoded == *record;
    if (oldFormMatched) *oldFormMatched = matches;
    return matches;
  }
  if (!IsSoundCurrentRecord(*record)) {
    if (recordDamaged) *recordDamaged = true;
    return false;
  }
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
  if (!PasswordMatches(folder, typed, initialPassword, &oldForm, &result.passwordFileDamaged)) return result;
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
