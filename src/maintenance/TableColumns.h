#pragma once

#include <QList>
#include <QString>

namespace db {
class Connection;
}

namespace maintenance {

// A column as the schema declares it: the loaders cut texts to its width and convert numbers to its
// type explicitly, never relying on the database's type affinity.
struct ColumnInfo {
    enum class Kind { Text, Integer, Real, Blob };
    QString name;
    Kind kind = Kind::Text;
    int width = 0; // VARCHAR(n); 0 when the type gives none
};

class TableColumns {
public:
    // The table's columns in their declared order. Throws RuntimeError when the table does not exist.
    static QList<ColumnInfo> of(db::Connection& connection, const QString& table);
};

} // namespace maintenance
