#pragma once
// Message boxes and input boxes of the forms. The program shows them with Qt; tests put a scripted
// implementation in their place and read what was asked.
#include <QString>
#include <optional>

class QWidget;
class clsDialog;

namespace forms {

// The title every message box carries unless its text names another.
inline const QString kProgramTitle = QStringLiteral("Sınav Değerlendirme");

enum class Answer { Yes, No, Cancel, Ok };

// The icon a message box or question shows.
enum class Icon { None, Exclamation, Stop };

class Prompts {
 public:
  virtual ~Prompts() = default;
  // An OK-only message box.
  virtual void Message(QWidget* owner, const QString& text, const QString& title = kProgramTitle,
                       Icon icon = Icon::None) = 0;
  // Yes, No and Cancel; closing the box counts as Cancel.
  virtual Answer AskYesNoCancel(QWidget* owner, const QString& text,
                                const QString& title = kProgramTitle) = 0;
  // "Tamam" and "İptal" (Ok or Cancel); closing the box counts as Cancel.
  virtual Answer AskOkCancel(QWidget* owner, const QString& text, const QString& title = kProgramTitle,
                             Icon icon = Icon::None) = 0;
  // An input box; nullopt when cancelled.
  virtual std::optional<QString> Input(QWidget* owner, const QString& prompt,
                                       const QString& title = kProgramTitle,
                                       const QString& defaultText = QString()) = 0;
  // The file-open dialog of `dialog` (its ShowOpen); "" when cancelled.
  virtual QString ShowOpen(clsDialog& dialog, QWidget* owner, const QString& title,
                           const QString& initialDir, const QString& filter, long flags) = 0;
};

// The width a window needs for the window manager to show `title` whole.
int TitleBarWidth(const QString& title);

// The program's own boxes; each is at least as wide as its title needs.
class QtPrompts : public Prompts {
 public:
  void Message(QWidget* owner, const QString& text, const QString& title, Icon icon) override;
  Answer AskYesNoCancel(QWidget* owner, const QString& text, const QString& title) override;
  Answer AskOkCancel(QWidget* owner, const QString& text, const QString& title, Icon icon) override;
  std::optional<QString> Input(QWidget* owner, const QString& prompt, const QString& title,
                               const QString& defaultText) override;
  QString ShowOpen(clsDialog& dialog, QWidget* owner, const QString& title, const QString& initialDir,
                   const QString& filter, long flags) override;
};

}  // namespace forms
