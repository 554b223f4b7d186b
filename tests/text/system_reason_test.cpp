/*
 * Checks the Turkish wording of failures at three levels: from an errno value, from a caught
 * exception, and in the messages of the file functions. The tests throw or provoke each failure
 * and compare the text, and for errno values also make sure that the C library's own wording is
 * absent. The last fixture changes the current folder, because a file directly inside it is shown
 * by name and others by path. That folder belongs to the whole process, so the fixture must put it
 * back.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <system_error>
#include <vector>
#include <string>

#include "support/temp_folder.h"
#include "text/lines.h"
#include "text/system_reason.h"

namespace fs = std::filesystem;

namespace {

// Each letter is a two-byte UTF-8 sequence, searched for as a substring. A Turkish text without
// any of these letters, such as "dosya yok", gives false, so a text checked this way must contain
// one.
bool HasTurkishLetter(const std::string& s) {
  for (const char* letter : {"ı", "ğ", "ü", "ş", "ö", "ç", "İ"})
    if (s.find(letter) != std::string::npos) return true;
  return false;
}

TEST(SystemReason, EveryReasonAFileOrDatabaseStepMeetsIsTurkish) {
  struct Case {
    int error;
    const char* expected;
  };
  // EMFILE is the limit of the process and ENFILE that of the system; both give the same text.
  const Case cases[] = {
      {ENOENT, "dosya ya da klasör bulunamadı"},
      {EACCES, "erişim izni yok"},
      {EPERM, "bu işleme izin verilmiyor"},
      {EROFS, "disk salt okunur"},
      {ENOSPC, "diskte yer kalmadı"},
      {EDQUOT, "disk kotası doldu"},
      {EEXIST, "bu adda bir dosya zaten var"},
      {EISDIR, "bu ad bir klasöre ait, dosyaya değil"},
      {ENOTDIR, "yoldaki adlardan biri bir klasör değil"},
      {ENOTEMPTY, "klasör boş değil"},
      {EBUSY, "dosya kullanımda"},
      {EIO, "disk okunurken ya da yazılırken bir giriş/çıkış hatası oldu"},
      {ENAMETOOLONG, "dosya adı çok uzun"},
      {EMFILE, "aynı anda açık dosya sayısı sınıra ulaştı"},
      {ENFILE, "aynı anda açık dosya sayısı sınıra ulaştı"},
      {EXDEV, "dosya başka bir diske taşınamaz"},
      {EMLINK, "dosyaya çok fazla bağlantı var"},
  };
  for (const Case& c : cases) {
    const std::string reason = text::SystemReason(c.error);
    EXPECT_EQ(reason, c.expected) << c.error;
    EXPECT_EQ(reason.find(std::strerror(c.error)), std::string::npos) << c.error;
  }
}

TEST(SystemReason, AnUnlistedReasonIsTurkishWithItsNumber) {
  // The first two are real codes that the table above does not list, and 9999 is not a Linux error
  // code at all. The number must appear in the text because the general wording alone would not
  // tell such failures apart.
  for (int error : {EPROTO, ECONNRESET, 9999}) {
    const std::string reason = text::SystemReason(error);
    EXPECT_NE(reason.find(std::to_string(error)), std::string::npos) << reason;
    EXPECT_TRUE(HasTurkishLetter(reason)) << reason;
    EXPECT_EQ(reason.find(std::strerror(error)), std::string::npos) << reason;
  }
}

// The reason of any failure a run may meet: the program's own Turkish texts as they are, the
// standard library's put into Turkish, never its English.
TEST(ExceptionReason, EveryFailureIsSaidInTurkish) {
  // A derived type shows that the program's own text is kept for subclasses of runtime_error too.
  // std::system_error is also such a subclass, yet its library text must not get through, so
  // ExceptionReason has to tell the two apart.
  struct OwnError : std::runtime_error {
    using std::runtime_error::runtime_error;
  };
  struct Case {
    const char* what;
    // Called inside the try block below, so the library cases raise the exceptions the library
    // really throws.
    std::function<void()> fail;
    std::string reason;
  };
  // Several types share one reason. Asking for more than max_size() throws length_error, which
  // counts as lack of memory like bad_alloc, while out_of_range, invalid_argument and
  // bad_function_call all give the general program error. filesystem_error and system_error are
  // worded by their error code.
  const Case cases[] = {
      {"failed allocation", [] { throw std::bad_alloc(); }, "bellek yetersiz"},
      {"array allocation", [] { throw std::bad_array_new_length(); }, "bellek yetersiz"},
      {"string past its largest size", [] { std::string().reserve(std::string().max_size() + 1); }, "bellek yetersiz"},
      {"file system", [] { throw fs::filesystem_error("rename", std::error_code(ENOSPC, std::generic_category())); },
       "diskte yer kalmadı"},
      {"system call", [] { throw std::system_error(EACCES, std::system_category()); }, "erişim izni yok"},
      {"library's range check", [] { (void)std::vector<int>().at(3); }, "programda beklenmeyen bir hata oluştu"},
      {"library's conversion", [] { (void)std::stoi("x"); }, "programda beklenmeyen bir hata oluştu"},
      {"empty function", [] { std::function<void()>()(); }, "programda beklenmeyen bir hata oluştu"},
      {"the program's own runtime_error", [] { throw std::runtime_error("sinav.ini dosyası yazılamadı"); },
       "sinav.ini dosyası yazılamadı"},
      {"the program's own error type", [] { throw OwnError("Veritabani kapali"); }, "Veritabani kapali"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.fail();
      // ADD_FAILURE does not return, unlike FAIL, so the remaining cases still run.
      ADD_FAILURE() << "nothing thrown";
    } catch (const std::exception& e) {
      EXPECT_EQ(text::ExceptionReason(e), c.reason);
    }
  }
  EXPECT_EQ(text::UnchangedFailureMessage("Değerlendirme", std::bad_alloc()),
            "Değerlendirme yapılamadı; kayıtlı bilgiler değiştirilmedi. Sebep: bellek yetersiz");
}

// A folder made current for the test, as the start-up makes the program folder current.
class ShownFileNameTest : public ::testing::Test {
 protected:
  ShownFileNameTest() : previous_(fs::current_path()) { fs::current_path(folder.path()); }
  // The destructor body runs before the members are destroyed, so the process has left the
  // temporary folder by the time folder goes away.
  ~ShownFileNameTest() override { fs::current_path(previous_); }
  TempFolder folder;
  TempFolder elsewhere;

 private:
  fs::path previous_;
};

TEST_F(ShownFileNameTest, AProgramFolderFileByNameAnyOtherByItsPath) {
  EXPECT_EQ(text::ShownFileName(folder.path() / "sinav.ini"), "sinav.ini");
  EXPECT_EQ(text::ShownFileName("sinav.ini"), "sinav.ini");
  // The "." step must not make the file look as if it lay elsewhere.
  EXPECT_EQ(text::ShownFileName(folder.path() / "." / "sifre.ini"), "sifre.ini");
  const fs::path chosen = elsewhere.path() / "cevap.dat";
  EXPECT_EQ(text::ShownFileName(chosen), chosen.string());
  // A file in a subfolder keeps its path; the bare name is only for files directly in the current
  // folder.
  EXPECT_EQ(text::ShownFileName("alt/cevap.dat"), "alt/cevap.dat");
}

TEST_F(ShownFileNameTest, FailedFileStepsSayNameAndReasonInTurkish) {
  // A folder under the file's name makes both the write and the read below fail with EISDIR,
  // whichever user runs the test; removed permissions would not stop root.
  fs::create_directory(folder.path() / "sinav.ini");
  try {
    text::WriteFileAtomically(folder.path() / "sinav.ini", "x");
    FAIL() << "a folder was replaced by a file";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "sinav.ini dosyası yazılamadı: " + text::SystemReason(EISDIR));
  }
  try {
    text::ReadFileBytes(folder.path() / "sinav.ini");
    FAIL() << "a folder was read as a file";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "sinav.ini dosyası açılamadı: " + text::SystemReason(EISDIR));
  }
  // Lies outside the current folder, so the message must carry the full path.
  const fs::path chosen = elsewhere.path() / "yok.dat";
  try {
    text::ReadFileBytes(chosen);
    FAIL() << "a missing file was read";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), chosen.string() + " dosyası açılamadı: dosya ya da klasör bulunamadı");
  }
}

}  // namespace
