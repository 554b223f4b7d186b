#pragma once
// sifre.ini: line 1 holds the login password record. The current form is libsodium's
// crypto_pwhash_str (Argon2id, a random salt per record); the old form (exactly 30 characters) is
// still accepted once and replaced at that login by a current-form record.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "data/delivered_schema.h"

namespace app {

inline constexpr const char* kPasswordFileName = "sifre.ini";
inline constexpr const char* kInitialPasswordFileName = data::kInitialPasswordFileName;
inline constexpr const char* kDefaultInitialPassword = data::kDeliveredInitialPassword;

// The installation's initial password: line 1 of programFolder/ilksifre.ini without trailing CR,
// LF or blanks; "908172" when the file is absent or unreadable.
std::string ReadInitialPassword(const std::filesystem::path& programFolder);

// The old 30-character form of a password (UTF-8 text of 30 characters); nullopt when the password
// has none (empty, more than 12 characters, or a character whose raised code exceeds 255).
std::optional<std::string> EncodeStoredPassword(std::string_view password);

// A new current-form record of the password (a printable line, never 30 characters).
std::string HashPassword(std::string_view password);

// Whether the typed password (UTF-8, compared exactly, nothing trimmed) matches folder/sifre.ini,
// or equals initialPassword while that file does not exist. `oldFormMatched` tells that the match
// was against an old-form record. `recordDamaged` tells that the file is there but its record
// cannot be checked (unreadable, not a plain file, empty, of neither form, truncated, or with
// costs above those this program writes): nothing matches then.
bool PasswordMatches(const std::filesystem::path& folder, std::string_view typed,
                     std::string_view initialPassword, bool* oldFormMatched = nullptr,
                     bool* recordDamaged = nullptr);

// Replaces folder/sifre.ini by one current-form line of the password, atomically, readable by its
// owner only. Throws AppError (Turkish message) when it cannot be written; the old file stays.
void StorePassword(const std::filesystem::path& folder, std::string_view password);

enum class LoginOutcome {
  Refused,             // "Gecersiz Kullanıcı Adı veya Şifre! Lütfen tekrar deneyin"
  NewPasswordsDiffer,  // "Yeni şifreler uyumsuz lütfen tekrar deneyin"; nothing written
  Accepted,
};

struct LoginResult {
  LoginOutcome outcome = LoginOutcome::Refused;
  // Accepted, but the new password (or the replacement of an old-form record) could not be
  // written: `storeError` holds the Turkish message to show; the stored password is unchanged.
  bool newPasswordNotStored = false;
  bool oldRecordNotReplaced = false;
  std::string storeError;
  // Refused because sifre.ini holds no record that can be checked (kPasswordFileDamagedMessage).
  bool passwordFileDamaged = false;
};

inline constexpr const char* kLoginRefusedMessage = "Gecersiz Kullanıcı Adı veya Şifre! Lütfen tekrar deneyin";
inline constexpr const char* kNewPasswordsDifferMessage = "Yeni şifreler uyumsuz lütfen tekrar deneyin";
inline constexpr const char* kNewPasswordNotStoredMessage = "Yeni şifre kaydedilemedi.";
// Said once, under the refusal, when the password file cannot be checked.
inline constexpr const char* kPasswordFileDamagedMessage =
    "Şifre dosyası sifre.ini bozuk ya da okunamıyor. Dosya silinirse kurulumun ilk şifresi geçerli olur.";

// frmLogin "Tamam": reads sifre.ini anew, checks the typed password, and when it matches stores
// the new password (when newPassword is not empty and equals newPasswordRepeat) or replaces an
// old-form record by a current-form record of the typed password.
LoginResult CheckLogin(const std::filesystem::path& folder, std::string_view typed,
                       std::string_view newPassword, std::string_view newPasswordRepeat,
                       std::string_view initialPassword);

// The name of the user signed in to the operating system ("" when it gives none).
std::string CurrentUserName();

}  // namespace app
