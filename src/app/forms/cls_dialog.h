#pragma once
// The file-open dialog: one object per user, keeping the last path chosen through it. Whatever
// the caller's filter says, the dialog offers one of two fixed lists of file types.
#include <QString>
#include <string>
#include <vector>

class QWidget;

struct FileType {
  QString description;
  QString pattern;
};

class clsDialog {
 public:
  // `dialogDefaultExt` is the program's shared value that orders the data-file list.
  explicit clsDialog(const std::string& dialogDefaultExt) : defaultExt_(dialogDefaultExt) {}

  // The existing-folder rule: the dialog accepts only paths in folders that exist.
  static constexpr long kPathMustExist = 2048;

  // The list offered: the spreadsheet list when `filter` holds "xls" (case-sensitive), otherwise
  // the data-file list, "Veri Dosyaları" first when `defaultExt` is "dat".
  static std::vector<FileType> FileTypesFor(const QString& filter, const QString& defaultExt);

  // Shows a non-native open dialog; returns the chosen path, or "" when cancelled. Starts at
  // `initialDir`, or at the last path when that is empty. The current folder stays as it was.
  QString ShowOpen(QWidget* owner, const QString& title, const QString& initialDir,
                   const QString& filter, long flags);

  QString FileName() const { return fileName_; }
  void SetFileName(const QString& path) { fileName_ = path; }

 private:
  const std::string& defaultExt_;
  QString fileName_;
};
