#pragma once

namespace ui {

// Qt's own texts (standard buttons, file choosers, the context menus of text boxes) in Italian,
// whatever the system language: loads Qt's Italian translations from Qt's translations folder.
// Returns false when they are not installed (the texts then stay as Qt has them).
bool installItalianTranslations();

} // namespace ui
