#include "text/system_reason.h"

#include <cerrno>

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

std::string ShownFileName(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::path current = std::filesystem::current_path(error);
  const std::filesystem::path absolute = std::filesystem::absolute(path, error).lexically_normal();
  if (!error && path.has_filename() && absolute.parent_path() == current.lexically_normal())
    return path.filename().string();
  return path.string();
}

}  // namespace text
