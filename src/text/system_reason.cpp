#include "text/system_reason.h"

#include <cerrno>
#include <cstring>

namespace text {

std::string SystemReason(int errorNumber) {
  switch (errorNumber) {
    case EACCES:
    case EPERM: return "izin yok";
    case ENOENT: return "dosya ya da klasör bulunamadı";
    case ENOTDIR: return "yoldaki bir ad klasör değil";
    case EISDIR: return "bu ad bir klasörün";
    case EEXIST: return "bu adda bir dosya zaten var";
    case ENOSPC: return "diskte yer kalmadı";
    case EROFS: return "disk salt okunur";
    case EBUSY: return "dosya kullanımda";
    case ENAMETOOLONG: return "dosya adı çok uzun";
    case EXDEV: return "dosya başka bir diske taşınamaz";
    default: return std::strerror(errorNumber);
  }
}

}  // namespace text
