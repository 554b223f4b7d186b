#pragma once
// "&Kontrol": what the main window's entry opens in each mode, installed into its subsystem
// hooks by one call (the program's start and the form tests make the same call).
#include <QString>

class Ana;

namespace intake::forms {

class Frame2;

inline const QString kReaderFileFilter = QStringLiteral("Veri Dosyaları (*.dat)|*.dat|; (*.txt)|*.txt|");
inline const QString kFileNotFoundText = QStringLiteral(" isimli dosya bulunamadı");
inline const QString kNoSheetsInFileMessage = QStringLiteral("Dosyada bilgi bulunmamaktadır");

// Creates the faculty sheet panel on the main window and fills openSheetEditor,
// sheetPanelActivated and the maintenance hooks (after any that were there). Returns the panel.
Frame2* InstallSheetIntake(Ana& ana);

// "&Kontrol" in the faculty mode, with the menus locked: asks for the file, loads it and opens
// the panel, or unlocks the menus again.
void OpenFacultySheetEditor(Ana& ana, Frame2& panel);

}  // namespace intake::forms
