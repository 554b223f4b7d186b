#pragma once
// The pictures of the main window's toolbar buttons, drawn by the program itself.
#include <QIcon>
#include <QString>

namespace forms {

QIcon ToolbarIcon(const QString& key);

}  // namespace forms
