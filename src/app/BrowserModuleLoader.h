#pragma once

class QDialog;
class QWidget;

namespace app {

// The support request window, made by its module (transmission/BrowserModule.h), which is loaded from
// the library paths (the program's folder) the first time and then kept. When the module cannot be
// loaded the user is told why and nullptr is returned.
QDialog* creaBrowser(QWidget* parent);

} // namespace app
