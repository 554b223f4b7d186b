/*
 * Checks the login against sifre.ini, from a missing file to a damaged one. CheckLogin compares
 * the typed password with the stored record, or with the initial password when there is no file,
 * and only after a match looks at the two boxes for a new one. Records are written as one Argon2id
 * line; a record of the older 30-character form is still accepted and replaced at that login. A
 * file that cannot be used lets nobody in, while a new password that cannot be saved does not keep
 * the user out.
 */
#include "app/password_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/temp_folder.h"
#include "text/cp1254.h"
#include "text/lines.h"
#include "text/turkish.h"

namespace app {
namespace {

class PasswordFileTest : public ::testing::Test {
 protected:
  TempFolder folder;
  std::filesystem::path File() const { return folder.path() / "sifre.ini"; }
  // The last argument is the initial password, which counts only while sifre.ini does not exist.
  LoginResult Login(std::string_view typed, std::string_view n1 = "", std::string_view n2 = "") const {
    return CheckLogin(folder.path(), typed, n1, n2, "908172");
  }
  // The encoded form is dereferenced unchecked, so the password must be one EncodeStoredPassword
  // can encode: not empty and at most 12 characters.
  void WriteOldForm(std::string_view password) const {
    text::WriteFileAtomically(File(), text::EncodeCp1254(*EncodeStoredPassword(password)) + "\r\n");
  }
};

TEST_F(PasswordFileTest, WithoutFileOnlyTheInitialPasswordPasses) {
  EXPECT_EQ(Login("908172").outcome, LoginOutcome::Accepted);
  // Nothing is trimmed: a blank before or after makes it a different password.
  for (const char* typed : {"", "90817", "9081721", " 908172", "908172 "})
    EXPECT_EQ(Login(typed).outcome, LoginOutcome::Refused) << '"' << typed << '"';
  // Logging in with the initial password creates no file.
  EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(PasswordFileTest, StoredPasswordMatchesExactly) {
  // The bytes C5 9F are ş in UTF-8. The escape ends there because the following i is no hex digit.
  StorePassword(folder.path(), "Gizli\xC5\x9Fifre");  // "Gizlişifre"
  EXPECT_EQ(Login("Gizlişifre").outcome, LoginOutcome::Accepted);
  // Shorter, longer and differently cased forms fail, and so does the initial password once a file
  // exists.
  for (const char* typed : {"", "Gizli", "Gizlişifree", "gizlişifre", "GizliŞifre", "908172"})
    EXPECT_EQ(Login(typed).outcome, LoginOutcome::Refused) << typed;
}

TEST_F(PasswordFileTest, RecordIsOnePrintableLineReadableByTheOwnerOnly) {
  StorePassword(folder.path(), "abc");
  std::string bytes = text::ReadFileBytes(File());
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  std::string record = bytes.substr(0, bytes.size() - 2);
  // Thirty characters is the length of the old form, so a hash record must differ from it.
  EXPECT_NE(record.size(), 30u);
  EXPECT_EQ(record.rfind("$argon2id$", 0), 0u);
  for (char c : record) EXPECT_TRUE(c >= 0x21 && c <= 0x7E);
  struct stat info {};
  ASSERT_EQ(::stat(File().c_str(), &info), 0);
  // The mask leaves the permission bits alone: read and write for the owner, nothing for the
  // others.
  EXPECT_EQ(info.st_mode & 0777, 0600);
  // A new salt each time.
  EXPECT_NE(HashPassword("abc"), HashPassword("abc"));
}

TEST_F(PasswordFileTest, NewPasswordIsStoredAndAcceptedAtTheNextStart) {
  LoginResult r = Login("908172", "çok uzun bir şifre 12345", "çok uzun bir şifre 12345");
  EXPECT_EQ(r.outcome, LoginOutcome::Accepted);
  EXPECT_FALSE(r.newPasswordNotStored);
  // From now on the file decides, and the initial password no longer opens the program.
  EXPECT_EQ(Login("908172").outcome, LoginOutcome::Refused);
  EXPECT_EQ(Login("çok uzun bir şifre 12345").outcome, LoginOutcome::Accepted);
}

TEST_F(PasswordFileTest, PasswordOutsideTheCodePageIsHashedFromUtf8) {
  // These characters do not exist in code page 1254, so the hash cannot be taken from an encoded
  // form.
  StorePassword(folder.path(), "日本");
  EXPECT_EQ(Login("日本").outcome, LoginOutcome::Accepted);
  EXPECT_EQ(Login("日").outcome, LoginOutcome::Refused);
}

TEST_F(PasswordFileTest, DifferingNewPasswordsWriteNothing) {
  EXPECT_EQ(Login("908172", "yeni1", "yeni2").outcome, LoginOutcome::NewPasswordsDiffer);
  EXPECT_FALSE(std::filesystem::exists(File()));
  // The differing pair stored nothing, so the initial password is still valid here.
  EXPECT_EQ(Login("908172", "yeni1", "yeni1").outcome, LoginOutcome::Accepted);
  EXPECT_EQ(Login("yeni1").outcome, LoginOutcome::Accepted);
}

TEST_F(PasswordFileTest, EmptyFirstNewBoxChangesNothing) {
  // Only the first box decides whether a new password is wanted; text in the second alone is
  // ignored.
  EXPECT_EQ(Login("908172", "", "dolu").outcome, LoginOutcome::Accepted);
  EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(PasswordFileTest, WrongPasswordWithNewOnesIsRefusedFirst) {
  // The new passwords differ here as well, but the wrong old password is reported: it is checked
  // first.
  EXPECT_EQ(Login("yanlış", "a", "b").outcome, LoginOutcome::Refused);
  EXPECT_EQ(Login("yanlış", "a", "a").outcome, LoginOutcome::Refused);
  EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(PasswordFileTest, OldFormIsAcceptedOnceAndReplacedAtThatLogin) {
  WriteOldForm("eski12");
  EXPECT_EQ(Login("eski1").outcome, LoginOutcome::Refused);
  EXPECT_EQ(Login("eski123").outcome, LoginOutcome::Refused);
  // 30 characters in a one-byte code page plus the line end make 32 bytes.
  EXPECT_EQ(text::ReadFileBytes(File()).size(), 32u);  // a refused try leaves the record
  LoginResult r = Login("eski12");
  EXPECT_EQ(r.outcome, LoginOutcome::Accepted);
  EXPECT_FALSE(r.oldRecordNotReplaced);
  std::string bytes = text::ReadFileBytes(File());
  // The successful login has rewritten the record as a hash of the same password.
  EXPECT_EQ(bytes.rfind("$argon2id$", 0), 0u);
  EXPECT_EQ(Login("eski12").outcome, LoginOutcome::Accepted);
}

TEST_F(PasswordFileTest, OldFormWithANewPasswordStoresTheNewOne) {
  // With new passwords given, the rewrite at login must store the new one and not a hash of the
  // old.
  WriteOldForm("eski");
  EXPECT_EQ(Login("eski", "yeni", "yeni").outcome, LoginOutcome::Accepted);
  EXPECT_EQ(Login("eski").outcome, LoginOutcome::Refused);
  EXPECT_EQ(Login("yeni").outcome, LoginOutcome::Accepted);
}

TEST_F(PasswordFileTest, OldFormLayout) {
  std::optional<std::string> encoded = EncodeStoredPassword("ab");
  ASSERT_TRUE(encoded);
  ASSERT_EQ(text::CharacterCount(*encoded), 30u);
  std::string bytes = text::EncodeCp1254(*encoded);
  // Encoding "a" beside "ab" shows what the second character changes: position 9 and nothing else,
  // so the filler is the same each time.
  std::optional<std::string> empty1 = EncodeStoredPassword("a");
  std::string other = text::EncodeCp1254(*empty1);
  // Position 7 carries the first character, 9 the second; the others are the filler's.
  EXPECT_EQ(bytes[6] - 'a', other[6] - 'a');
  EXPECT_GT(static_cast<unsigned char>(bytes[6]), 'a');
  // Both characters are raised by the same amount. The casts matter because raised values can pass
  // 127, where a signed char turns negative.
  EXPECT_EQ(static_cast<unsigned char>(bytes[8]) - 'b', static_cast<unsigned char>(bytes[6]) - 'a');
  for (std::size_t i = 0; i < 30; ++i)
    if (i != 8) {
      EXPECT_EQ(bytes[i], other[i]) << i;
    }
  // Twelve characters are the most the old form holds; the thirteenth gives no value.
  EXPECT_TRUE(EncodeStoredPassword("123456789012"));
  EXPECT_FALSE(EncodeStoredPassword("1234567890123"));
  EXPECT_FALSE(EncodeStoredPassword(""));
  EXPECT_FALSE(EncodeStoredPassword("ÿ"));   // 255 raised beyond the code page
  EXPECT_FALSE(EncodeStoredPassword("日"));
}

TEST_F(PasswordFileTest, UnreadableOrFormlessRecordsMatchNothing) {
  // An empty file, an empty line, a short text and 33 characters: neither a hash nor of the old
  // length.
  const char* records[] = {"", "\r\n", "kısa", "123456789012345678901234567890123"};
  for (const char* record : records) {
    text::WriteFileAtomically(File(), record);
    // A file that exists but is unusable must not bring the initial password back into force.
    EXPECT_EQ(Login("908172").outcome, LoginOutcome::Refused) << record;
    // Typing the content of the file does not match it either.
    EXPECT_EQ(Login(record).outcome, LoginOutcome::Refused) << record;
  }
  std::filesystem::remove(File());
  std::filesystem::create_directory(File());  // exists, cannot be read as a file
  EXPECT_EQ(Login("908172").outcome, LoginOutcome::Refused);
}

// A record that cannot be checked lets nobody in and says that the file is damaged; a record that
// costs more than this program ever writes is such a record and is never computed.
TEST_F(PasswordFileTest, DamagedAndCostlyRecordsAreSaidToBeDamaged) {
  const std::string sound = HashPassword("Gizli");
  // The inner find gives the $ before m=, the outer one the $ that closes the parameters, and the
  // last + 1 keeps that $ in the prefix.
  const std::string params = sound.substr(0, sound.find("$", sound.find("$m=") + 1) + 1);
  // The real salt and hash are put behind other parameters below, so the cost is the only thing
  // wrong with those records.
  const std::string saltAndHash = sound.substr(params.size());
  struct Case {
    const char* what;
    std::string record;
  };
  // Argon2 gives memory in KiB, so m=4194304 asks for 4 GiB; computing such a record would show as
  // a very slow test.
  const Case cases[] = {
      {"empty", ""},
      {"empty line", "\r\n"},
      {"truncated", sound.substr(0, sound.size() - 20) + "\r\n"},
      {"of neither form", "kısa\r\n"},
      {"costly memory", "$argon2id$v=19$m=4194304,t=2,p=1$" + saltAndHash + "\r\n"},
      {"costly passes", "$argon2id$v=19$m=65536,t=4000000,p=1$" + saltAndHash + "\r\n"},
      {"many lanes", "$argon2id$v=19$m=65536,t=2,p=64$" + saltAndHash + "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    text::WriteFileAtomically(File(), c.record);
    const LoginResult result = Login("Gizli");
    EXPECT_EQ(result.outcome, LoginOutcome::Refused);
    EXPECT_TRUE(result.passwordFileDamaged);
  }
  std::filesystem::remove(File());
  std::filesystem::create_directory(File());
  EXPECT_TRUE(Login("908172").passwordFileDamaged);
  std::filesystem::remove(File());
  // Opening a FIFO for reading normally blocks until something opens it for writing, which would
  // hang the login.
  ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);  // never waits for a writer
  EXPECT_TRUE(Login("908172").passwordFileDamaged);
  std::filesystem::remove(File());

  // A sound record refuses a wrong password without calling the file damaged.
  text::WriteFileAtomically(File(), sound + "\r\n");
  EXPECT_FALSE(Login("908172").passwordFileDamaged);
  EXPECT_EQ(Login("Gizli").outcome, LoginOutcome::Accepted);
}

TEST_F(PasswordFileTest, UnwritableNewPasswordStillLetsTheUserIn) {
  StorePassword(folder.path(), "ilk");
  std::string before = text::ReadFileBytes(File());
  ::chmod(folder.path().c_str(), 0500);
  // Root may write whatever the mode bits say, so the failure cannot be produced. The mode is
  // restored before skipping so that the folder can be removed.
  if (::access(folder.path().c_str(), W_OK) == 0) {
    ::chmod(folder.path().c_str(), 0700);
    GTEST_SKIP() << "running as root";
  }
  LoginResult r = Login("ilk", "yeni", "yeni");
  ::chmod(folder.path().c_str(), 0700);
  EXPECT_EQ(r.outcome, LoginOutcome::Accepted);
  // The login itself succeeds; the flag and the text only report the failed save.
  EXPECT_TRUE(r.newPasswordNotStored);
  // A search from position 0 tests for a prefix, since further text may follow the message.
  EXPECT_EQ(r.storeError.rfind(kNewPasswordNotStoredMessage, 0), 0u);
  // The failed write must leave the old record whole, or the old password would be lost too.
  EXPECT_EQ(text::ReadFileBytes(File()), before);
  EXPECT_EQ(Login("ilk").outcome, LoginOutcome::Accepted);
}

TEST(PasswordFile, NewPasswordThatCannotBeWrittenIsReported) {
  // Nothing can be created in /proc, not even by root.
  LoginResult r = CheckLogin("/proc/self", "908172", "yeni", "yeni", "908172");
  // There is no sifre.ini in that folder, so the initial password applies and the login passes
  // before the write fails.
  EXPECT_EQ(r.outcome, LoginOutcome::Accepted);
  EXPECT_TRUE(r.newPasswordNotStored);
  EXPECT_FALSE(r.storeError.empty());
}

TEST_F(PasswordFileTest, InitialPasswordOfTheInstallation) {
  EXPECT_EQ(ReadInitialPassword(folder.path()), "908172");
  // Only the first line counts, and the blank at its end is dropped.
  text::WriteFileAtomically(folder.path() / "ilksifre.ini", "4455 \r\nikinci\r\n");
  EXPECT_EQ(ReadInitialPassword(folder.path()), "4455");
  // A blank first line counts as no entry, so the built-in password returns.
  text::WriteFileAtomically(folder.path() / "ilksifre.ini", "  \r\n");
  EXPECT_EQ(ReadInitialPassword(folder.path()), "908172");
}

TEST(CurrentUserName, IsTheSignedInUser) { EXPECT_FALSE(CurrentUserName().empty()); }

}  // namespace
}  // namespace app
