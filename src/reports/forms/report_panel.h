#pragma once
// The report buttons of the faculty panel Frame3: each runs its report on the user-interface
// thread, hands the file into Raporlar and opens it with the desktop's default application.
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>

class Ana;

namespace reports_forms {

inline constexpr const char* kReportNotOpenedMessage = "Rapor yazıldı, ancak açılamadı: ";
inline constexpr const char* kNoProgramOpensReason = "bu dosyayı açacak bir program bulunamadı";

// Opens a written report; false when no program takes it at once. The desktop's opener may find
// out only after it started that nothing opens the file: it then calls `failedLater`, on the
// user-interface thread.
class ReportOpener {
 public:
  virtual ~ReportOpener() = default;
  virtual bool Open(const std::filesystem::path& path, std::function<void()> failedLater) = 0;
};

// xdg-open, started without a shell and not waited for: it exits with an error when no program
// takes the file (QDesktopServices::openUrl starts it detached and never hears of that). Where
// xdg-open is missing, QDesktopServices::openUrl.
class DesktopOpener : public ReportOpener {
 public:
  bool Open(const std::filesystem::path& path, std::function<void()> failedLater) override;
};

// Fills AnaSubsystems::reports with every report of the registry.
void InstallReports(Ana& ana, std::shared_ptr<ReportOpener> opener = std::make_shared<DesktopOpener>());

}  // namespace reports_forms
