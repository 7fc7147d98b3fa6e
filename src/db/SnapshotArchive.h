#pragma once

#include <QString>

namespace db {

class Connection;

// A ZIP archive holding one consistent snapshot of a database, under the database's own file name:
// the backup archive and the support archive are both made this way.
class SnapshotArchive {
public:
    // Writes the snapshot of the open connection into archivePath. The archive is written under a
    // temporary name and renamed into place, so a failure leaves an older archive of that name as it
    // was. Failures throw db::Error: SQLite's code or libzip's error number, and its description.
    static void write(const Connection& source, const QString& archivePath);
};

} // namespace db
