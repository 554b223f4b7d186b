#pragma once
// What every window of the program shares, set once on the application before its first window:
// Qt's own texts in Turkish ("Tamam", "İptal", the file dialog, the context menus), the forms'
// 8.25 pt face, and a style that fills the forms' colours flat.
class QAbstractButton;
class QApplication;

namespace forms {

// Loads Qt's Turkish translation when the system has it (the program runs on without it), sets
// the application font and the flat-colour style. The program and the form tests both call it.
void PrepareApplication(QApplication& application);

// Whether PrepareApplication found and installed Qt's Turkish translation.
bool QtTurkishLoaded();

// Marks a push button whose palette colour is drawn as one flat fill with a plain raised edge.
void MakeFlatColoured(QAbstractButton* button);

}  // namespace forms
