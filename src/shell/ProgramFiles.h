#pragma once

#include <QString>
#include <QStringList>

namespace shell {

// File and folder names in the program folder are matched without regard to case, as on the
// original platform: "INSTALLA.TAB" and "installa.tab" are one file, "Car" and "CAR" one folder.
// Folders may be given with or without a trailing "/".
class ProgramFiles {
public:
    // Path of the entry of folder whose name equals name ignoring case (an exact match first);
    // empty when there is none.
    static QString find(const QString& folder, const QString& name);
    // The existing entry's path, or folder + name when none exists (to be created under that spelling).
    static QString resolve(const QString& folder, const QString& name);
    static bool exists(const QString& folder, const QString& name) { return !find(folder, name).isEmpty(); }
    // Every existing entry of folder whose name equals name ignoring case (a folder may hold several).
    static QStringList findAll(const QString& folder, const QString& name);
    // Every file of folder whose name ends with suffix ignoring case (".tx1").
    static QStringList filesWithSuffix(const QString& folder, const QString& suffix);
    // The subfolder matched ignoring case, with a trailing "/"; when missing and create is true it is
    // made under the given spelling (one level: its parent must exist). Empty when missing or when it
    // cannot be made.
    static QString subfolder(const QString& folder, const QString& name, bool create);

    // The same, in the program folder (gPathApp).
    static QString inProgramFolder(const QString& name);
    static bool existsInProgramFolder(const QString& name);
};

} // namespace shell
