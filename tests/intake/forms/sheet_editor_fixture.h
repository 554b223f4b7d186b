/*
 * Loads reader files through the same menu handler as the program, with the open dialog's answer
 * queued in prompts. The sheets land in OSGECICI of sinavDb, which Rows and Field read directly,
 * while Box and Shown read the panel, so a test can tell stored from merely displayed values.
 */
#pragma once
// The main window with the sheet intake installed, a reader file to load and helpers to read
// the panel.
#include <QApplication>
#include <QLineEdit>
#include <fstream>

#include "data/database.h"
#include "forms/ana_fixture.h"
#include "intake/forms/frame2.h"
#include "intake/forms/sheet_image.h"
#include "intake/forms/sheet_intake.h"

// The name takes bytes 0 to 19 and the number 20 to 29, padded or cut by resize; the booklet
// follows at 30. Text must already be in code page 1254.
inline std::string SheetLine(const std::string& name, const std::string& number, const std::string& booklet,
                             const std::string& answers) {
  std::string line = name;
  line.resize(20, ' ');
  std::string no = number;
  no.resize(10, ' ');
  return line + no + booklet + answers;
}

class SheetEditorTest : public AnaTest {
 protected:
  // Starts the main window on first use. Box and Shown need this, or Load, to have run, as panel
  // is null before.
  intake::forms::Frame2& Panel() {
    if (!panel) {
      Started();
      panel = intake::forms::InstallSheetIntake(*ana);
    }
    return *panel;
  }
  std::filesystem::path WriteFile(const std::string& bytes, const std::string& name = "okuma.dat") {
    const auto path = folder / name;
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return path;
  }
  // Three sheets: AHMET 101 (B), AYŞE 102 (blank booklet), MEHMET 103.
  std::filesystem::path ThreeSheets() {
    return WriteFile(SheetLine("AHMET", "101", "B", "ABCDE") + "\r\n" +
                     SheetLine("AY\xDE" "E", "102", " ", std::string(250, 'C')) + "\r\n" +
                     SheetLine("MEHMET", "103", "C", "") + "\r\n");
  }
  // "&Kontrol" with the given answer of the open dialog.
  void Kontrol(const QString& chosen) {
    Panel();
    prompts.openPaths.push_back(chosen);
    ana->kontrol_Click();
  }
  void Load() { Kontrol(QString::fromStdString(ThreeSheets().string())); }
  QString Box(int index) { return panel->txtFi[static_cast<size_t>(index)]->text(); }
  bool Shown(int image) { return !panel->images[static_cast<size_t>(image)]->isHidden(); }
  long Rows() { return state.sinavDb.OpenTable("OSGECICI").RecordCount(); }
  std::string Field(long position, const char* field) {
    // A recordset of its own, so the panel's current sheet does not move. Positions count from
    // zero.
    data::Recordset rs = state.sinavDb.OpenTable("OSGECICI");
    rs.SetAbsolutePosition(position);
    return rs.Field(field).AsText();
  }
  QString LastMessage() const { return prompts.messages.empty() ? QString() : prompts.messages.back().text; }

  intake::forms::Frame2* panel = nullptr;
};
