#pragma once

#include <QString>
#include <QStringList>

namespace maintenance {

// The backup archive of the database: a ZIP holding one entry, the database file under its own
// name. Widget-free; the window frmBackup drives it while the shared connection is closed.
class BackupArchive {
public:
    struct Outcome {
        bool ok = false;
        QString reason;      // why it failed: one or two sentences in Italian, for the user
        QStringList skipped; // archive entries a restore refused (names that are not the database's)
    };

    // The archive name the backup proposes.
    static QString defaultName() { return QStringLiteral("ORVANTESKAL.zip"); }
    // The archive written for a chosen name: the chosen file name cut before its last "." and
    // followed by ".zip" ("/c/dati.bak" gives "/c/dati.zip"); a name without "." gets ".zip".
    static QString archivePathFor(const QString& chosen);

    // Writes a consistent snapshot of the database (opened with key) into the archive. The archive
    // is written under a temporary name and renamed into place, so a failure leaves an older archive
    // of that name as it was. Failures come back as !ok.
    static Outcome create(const QString& databasePath, const QString& key, const QString& archivePath);

    // Puts the archive's copy of the database in place of databasePath. Only an entry whose name is
    // the database's bare file name is taken (every other entry is skipped and listed); it is
    // extracted beside the database under a temporary name and must open with key and pass SQLite's
    // integrity check before it replaces the database by one rename. When keepCopyFolder is not
    // empty the current database file is first copied there under its own name.
    // An archive that cannot be read, holds no usable copy, or whose copy does not open or is damaged
    // comes back as !ok with the database untouched. A failure while replacing (the database in use
    // by another station, a file that cannot be written) throws db::Error, the database still untouched.
    static Outcome restore(const QString& archivePath, const QString& databasePath, const QString& key,
                           const QString& keepCopyFolder = {});

    // True for a name without folder part, drive, "." or ".." (an entry that cannot leave its folder).
    static bool isBareName(const QString& name);
};

} // namespace maintenance
