/*
 * Turns error numbers and exceptions into Turkish clauses for messages, and chooses how a file
 * name is shown. ExceptionReason sorts an exception by type: memory failures first, then system
 * errors by way of CodeReason and SystemReason, then the rest by whether their own text can be
 * shown. UnchangedFailureMessage sets the resulting clause into a full sentence.
 */
#include "text/system_reason.h"

#include <cerrno>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <system_error>
#include <typeinfo>

#include "text/turkish.h"

namespace text {

std::string SystemReason(int errorNumber) {
  switch (errorNumber) {
    case EACCES: return "erişim izni yok";
    case EPERM: return "bu işleme izin verilmiyor";
    case ENOENT: return "dosya ya da klasör bulunamadı";
    case ENOTDIR: return "yoldaki adlardan biri bir klasör değil";
    case EISDIR: return "bu ad bir klasöre ait, dosyaya değil";
    case ENOTEMPTY: return "klasör boş değil";
    case EEXIST: return "bu adda bir dosya zaten var";
    case ENOSPC: return "diskte yer kalmadı";
    case EDQUOT: return "disk kotası doldu";
    case EROFS: return "disk salt okunur";
    case EBUSY:
    case ETXTBSY: return "dosya kullanımda";
    case EIO: return "disk okunurken ya da yazılırken bir giriş/çıkış hatası oldu";
    case ENAMETOOLONG: return "dosya adı çok uzun";
    case EMFILE:
    case ENFILE: return "aynı anda açık dosya sayısı sınıra ulaştı";
    case EXDEV: return "dosya başka bir diske taşınamaz";
    case EMLINK: return "dosyaya çok fazla bağlantı var";
    case ELOOP: return "yolda çok fazla sembolik bağlantı var";
    case EFBIG: return "dosya çok büyük";
    case ENOMEM: return "bellek yetmedi";
    case EINVAL: return "geçersiz bir ad ya da değer verildi";
    case EAGAIN: return "dosya şu an kullanılamıyor, biraz sonra yeniden deneyin";
    default: return "sistem " + std::to_string(errorNumber) + " numaralı hatayı bildirdi";
  }
}

namespace {

constexpr const char* kUnexpectedReason = "programda beklenmeyen bir hata oluştu";

// The standard library's own exception types: their texts are English.
bool IsStandardLibraryType(const std::exception& error) {
  // This is the dynamic type, and the loop looks for an exact match: a class derived from
  // std::runtime_error matches no entry and gets false from the casts below.
  const std::type_info& type = typeid(error);
  for (const std::type_info* standard :
       {&typeid(std::exception), &typeid(std::runtime_error), &typeid(std::logic_error),
        &typeid(std::out_of_range), &typeid(std::invalid_argument), &typeid(std::domain_error),
        &typeid(std::range_error), &typeid(std::overflow_error), &typeid(std::underflow_error)})
    if (type == *standard) return true;
  // Anything that is neither of the two families the program's own errors come from.
  return dynamic_cast<const std::runtime_error*>(&error) == nullptr &&
         dynamic_cast<const std::logic_error*>(&error) == nullptr;
}

std::string CodeReason(const std::error_code& code) {
  // The values of these two categories are errno numbers here. A value of another category, such
  // as that of iostream, would pick an unrelated text in SystemReason.
  if (code.category() == std::generic_category() || code.category() == std::system_category())
    return SystemReason(code.value());
  return kUnexpectedReason;
}

}  // namespace

std::string ExceptionReason(const std::exception& error) {
  // The library throws length_error when a string or vector would pass its maximum size. It
  // derives from logic_error and is not in the list of IsStandardLibraryType, so without this test
  // its own text would be returned below.
  if (dynamic_cast<const std::bad_alloc*>(&error) || dynamic_cast<const std::length_error*>(&error))
    return kOutOfMemoryReason;
  // Catches the derived filesystem_error and ios_base::failure too, and uses their code instead of
  // what().
  if (const auto* system = dynamic_cast<const std::system_error*>(&error)) return CodeReason(system->code());
  // The program's own messages are Turkish; a standard type carries one only when the program
  // threw it with a Turkish text.
  if (IsStandardLibraryType(error) && IsAscii(error.what())) return kUnexpectedReason;
  // Reached by derived types, whatever their text, and by a listed type whose text has a non-ASCII
  // letter.
  return error.what();
}

std::string UnchangedFailureMessage(std::string_view work, const std::exception& error) {
  return std::string(work) + " yapılamadı; kayıtlı bilgiler değiştirilmedi. Sebep: " + ExceptionReason(error);
}

std::string ShownFileName(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::path current = std::filesystem::current_path(error);
  const std::filesystem::path absolute = std::filesystem::absolute(path, error).lexically_normal();
  // Both sides are normalised, so "./sinav.ini" and the full path into the current folder both
  // give "sinav.ini", while "alt/sinav.ini" keeps its folder.
  if (!error && path.has_filename() && absolute.parent_path() == current.lexically_normal())
    return path.filename().string();
  return path.string();
}

}  // namespace text
