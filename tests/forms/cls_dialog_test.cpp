/*
 * Tests clsDialog, which asks for a file through a QFileDialog: the file types it offers, the
 * folder it starts in and the path it returns. FileTypesFor is checked directly. ShowOpen is
 * modal, so ShowOpenDriven queues a function that works the dialog from inside its event loop. The
 * last chosen path belongs to the object and gives the starting folder when the caller names none.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "app/forms/cls_dialog.h"

namespace {

using List = std::vector<std::pair<QString, QString>>;

// Turns the file types into pairs, so that a whole list, order included, is compared in one step.
List Types(const QString& filter, const QString& ext) {
  List out;
  for (const FileType& t : clsDialog::FileTypesFor(filter, ext)) out.emplace_back(t.description, t.pattern);
  return out;
}

TEST(clsDialog, TheFilterTextOnlyChoosesOneOfTwoFixedLists) {
  const List spreadsheet = {{"Excel Dosyaları", "*.xls"}};
  const List dataFirst = {{"Veri Dosyaları", "*.dat"}, {"Metin Dosyaları", "*.txt"}, {"Tüm Dosyalar", "*.*"}};
  const List textFirst = {{"Metin Dosyaları", "*.txt"}, {"Veri Dosyaları", "*.dat"}, {"Tüm Dosyalar", "*.*"}};
  // The filter's own entries are not used. "xls" in small letters gives the spreadsheet list;
  // anything else, even an empty filter or "*.doc", gives the three general types with the pattern
  // of ext first. The second case separates its parts with null characters, added as QChar(0)
  // because a plain C string would end at the first one.
  struct Case {
    QString filter, ext;
    List expected;
  } cases[] = {
      {"Excel Dosyaları (*.xls)|*.xls|", "dat", spreadsheet},
      {QString("Excel Dosyaları") + QChar(0) + "*.xls" + QChar(0) + "Tüm Dosyalar" + QChar(0) + "*.*", "dat", spreadsheet},
      {"Veri Dosyaları (*.dat)|*.dat|; (*.txt)|*.txt|", "dat", dataFirst},
      {"Excel (*.XLS)", "dat", dataFirst},  // the letters in capitals only
      {"", "dat", dataFirst},
      {"*.doc", "txt", textFirst},
  };
  for (const Case& c : cases) EXPECT_EQ(Types(c.filter, c.ext), c.expected) << c.filter.toStdString();
}

// Runs `drive` on the dialog once it is shown, then returns ShowOpen's result.
QString ShowOpenDriven(clsDialog& dialog, const QString& initialDir, long flags,
                       std::function<void(QFileDialog*)> drive) {
  // Queued before ShowOpen, which does not return until the dialog closes. So drive has to accept
  // or reject the dialog, or the test would wait for ever.
  QTimer::singleShot(0, [drive] {
    auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(shown, nullptr);
    drive(shown);
  });
  return dialog.ShowOpen(nullptr, "Dosya Aç", initialDir, "x.dat", flags);
}

void TypeAndAccept(QFileDialog* dialog, const QString& path) {
  auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(name, nullptr);
  name->setText(path);
  // accept is protected in QFileDialog but public in QDialog, hence the cast. The call is virtual,
  // so QFileDialog's own checks of the path still run.
  static_cast<QDialog*>(dialog)->accept();  // as the "Aç" button does
}

TEST(clsDialog, ReturnsTheChosenPathAndStartsThereNextTime) {
  QTemporaryDir dir;
  const QString file = QDir(dir.path()).filePath("okuma.dat");
  // Creates the empty file; the temporary QFile closes it at the end of the statement.
  QFile(file).open(QIODevice::WriteOnly);
  const std::string ext = "dat";
  clsDialog dialog(ext);
  const QString before = QDir::currentPath();

  QStringList offered;
  QString startFolder;
  const QString chosen = ShowOpenDriven(dialog, dir.path(), clsDialog::kPathMustExist, [&](QFileDialog* d) {
    offered = d->nameFilters();
    startFolder = d->directory().absolutePath();
    EXPECT_EQ(d->windowTitle(), "Dosya Aç");
    // Qt's own dialog is needed here: a native one has no "fileNameEdit" child for TypeAndAccept
    // to fill.
    EXPECT_TRUE(d->testOption(QFileDialog::DontUseNativeDialog));
    TypeAndAccept(d, file);
  });
  EXPECT_EQ(chosen, file);
  EXPECT_EQ(dialog.FileName(), file);
  ASSERT_EQ(offered.size(), 3);
  EXPECT_EQ(offered.first(), "Veri Dosyaları (*.dat)");
  EXPECT_EQ(startFolder, QDir(dir.path()).absolutePath());
  // Choosing a file in another folder must not move the program's working folder, which the
  // program sets at its start.
  EXPECT_EQ(QDir::currentPath(), before);

  // No starting folder: the last path; a cancel keeps it.
  QString nextStart;
  const QString cancelled = ShowOpenDriven(dialog, "", 0, [&](QFileDialog* d) {
    nextStart = d->directory().absolutePath();
    d->reject();
  });
  EXPECT_EQ(cancelled, "");
  EXPECT_EQ(nextStart, QDir(dir.path()).absolutePath());
  EXPECT_EQ(dialog.FileName(), file);

  // Each object keeps its own last path.
  clsDialog other(ext);
  EXPECT_EQ(other.FileName(), "");
}

TEST(clsDialog, TheExistingFolderRuleKeepsTheDialogOpenForAMissingFolder) {
  QTemporaryDir dir;
  const std::string ext = "dat";
  clsDialog dialog(ext);
  const QString missing = QDir(dir.path()).filePath("yok/okuma.dat");
  bool stayedOpen = false;
  const QString chosen = ShowOpenDriven(dialog, dir.path(), clsDialog::kPathMustExist, [&](QFileDialog* d) {
    TypeAndAccept(d, missing);
    // Still visible after accept, so the dialog has refused the path. The reject that follows is
    // what lets ShowOpen return, with an empty result.
    stayedOpen = d->isVisible();
    d->reject();
  });
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(chosen, "");

  // Without the rule any typed path is returned.
  const QString typedFree = ShowOpenDriven(dialog, dir.path(), 0, [&](QFileDialog* d) { TypeAndAccept(d, missing); });
  EXPECT_EQ(typedFree, missing);
}

}  // namespace
