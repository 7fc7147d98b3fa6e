#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace shell {

// The pictures every window takes when it loads: the window background "imgSfondoForm", the
// pictures of the picture buttons ("imgSalva", "imgExit", ...) with their greyed variant whose name
// ends in "D" ("imgSalvaD"), the logos of the main window's link areas and the hand pointer
// "ImgMouse". They are drawn by the program, so the program folder needs no picture files.
class Immagini {
public:
    // A picture by name; an unknown name gives a null pixmap. A name ending in "D" whose stem is a
    // picture gives the stem's greyed variant.
    static QPixmap picture(const QString& name);
    static QIcon icon(const QString& name);
    // The custom hand pointer of the menu entries and links.
    static QCursor mouse();
    // Every picture name the program draws (tests).
    static QStringList names();

    // The picture window is loaded at start-up and unloaded when the main window closes: the cache
    // of drawn pictures lives in between.
    static void load();
    static void unload();
};

} // namespace shell
