#pragma once

#include "db/Connection.h"

#include <QString>

namespace shell {

// The data environment: the one shared connection CorsiDB and the procedures that open it in the
// installation's mode, reopen it exclusively and keep a safety copy of the database beside it.
// Every user of the database goes through CorsiDB(), so after a reopen everyone uses the new
// connection.
class DE {
public:
    static db::Connection& CorsiDB();

    // The database password: a configuration setting ([BaseDati] ChiaveDB), never a literal.
    static QString databasePassword();
    // Mode of the installation: exclusive for "StandAlone", shared otherwise.
    static db::OpenMode installationMode();

    // Opens CorsiDB on gDatabase in the installation's mode. Throws db::Error.
    static void ApriDB();
    // Reopens exclusively; on failure shows the message when asked, reopens the database in the
    // installation's mode (so the program can go on) and returns false.
    static bool ApriDBEsclusivo(bool mostraMessaggio);
    // Writes a consistent copy of the database to path + "_BAK" without closing the connection, so
    // an exclusive opening stays exclusive. Reports a failure and returns false.
    static bool Crea_DB_Backup(const QString& path);
    // Puts the "_BAK" copy in place of the database by one rename, then reopens in the mode the
    // connection had. Reports a failure and returns false; the database is never deleted first.
    static bool Ripristina_DB_Backup(const QString& path);

    static QString backupPath(const QString& path) { return path + QStringLiteral("_BAK"); }
};

} // namespace shell
