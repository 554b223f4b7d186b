/*
 * Shows Qt's own open dialog with a fixed list of file types and remembers the chosen path for the
 * next call. The caller's filter only selects which list is offered, and the flags only decide
 * whether the folder has to exist. The private dialog class enforces that folder rule at the
 * moment of accepting.
 */
#include "app/forms/cls_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace {

// QFileDialog accepts a typed path in a folder that does not exist; with the existing-folder rule
// such a path keeps the dialog open.
class OpenDialog : public QFileDialog {
 public:
  OpenDialog(QWidget* owner, const QString& title, const QString& start, bool pathMustExist)
      : QFileDialog(owner, title, start), pathMustExist_(pathMustExist) {
    // The accept() override below needs Qt's own dialog; a native one would not go through it in
    // the same way.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setAcceptMode(QFileDialog::AcceptOpen);
    // AnyFile also lets through the name of a file that does not exist, so the caller has to
    // expect one.
    setFileMode(QFileDialog::AnyFile);
    setLabelText(QFileDialog::Accept, QStringLiteral("&Aç"));
    setLabelText(QFileDialog::Reject, QStringLiteral("İptal"));
  }

  // Returning without the base call leaves the dialog open: a path typed as none/a.dat is not
  // taken while the folder none is missing.
  void accept() override {
    if (pathMustExist_) {
      const QStringList files = selectedFiles();
      if (!files.isEmpty() && !QFileInfo(files.first()).absoluteDir().exists()) return;
    }
    QFileDialog::accept();
  }

 private:
  bool pathMustExist_;
};

// "*.*" means every file where the dialog comes from; here it would hide names without a dot.
QString QtPattern(const QString& pattern) { return pattern == "*.*" ? QStringLiteral("*") : pattern; }

}  // namespace

std::vector<FileType> clsDialog::FileTypesFor(const QString& filter, const QString& defaultExt) {
  if (filter.contains(QStringLiteral("xls"), Qt::CaseSensitive))
    return {{QStringLiteral("Excel Dosyaları"), QStringLiteral("*.xls")}};
  const FileType data{QStringLiteral("Veri Dosyaları"), QStringLiteral("*.dat")};
  const FileType textFiles{QStringLiteral("Metin Dosyaları"), QStringLiteral("*.txt")};
  const FileType all{QStringLiteral("Tüm Dosyalar"), QStringLiteral("*.*")};
  if (defaultExt == "dat") return {data, textFiles, all};
  return {textFiles, data, all};
}

QString clsDialog::ShowOpen(QWidget* owner, const QString& title, const QString& initialDir,
                            const QString& filter, long flags) {
  const QString currentFolder = QDir::currentPath();
  OpenDialog dialog(owner, title, initialDir.isEmpty() ? fileName_ : initialDir,
                    (flags & kPathMustExist) != 0);
  QStringList nameFilters;
  // defaultExt_ refers to the program's shared value, so a change to it reorders the list at the
  // next call.
  for (const FileType& type : FileTypesFor(filter, QString::fromStdString(defaultExt_)))
    nameFilters << type.description + " (" + QtPattern(type.pattern) + ")";
  dialog.setNameFilters(nameFilters);
  dialog.selectNameFilter(nameFilters.first());

  QString result;
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
    result = dialog.selectedFiles().first().trimmed();
  // Put back after both outcomes, so relative paths elsewhere keep their meaning.
  QDir::setCurrent(currentFolder);
  // A cancelled dialog leaves the last path as it was.
  if (!result.isEmpty()) fileName_ = result;
  return result;
}
