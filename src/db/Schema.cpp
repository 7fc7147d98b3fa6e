/*
 * Reads the schema script from the program's resources and runs it inside one transaction, so a
 * failing statement leaves no partial schema. createDatabase first opens the new file exclusively,
 * so no other connection is open while it is created.
 */
#include "db/Schema.h"

#include "db/Connection.h"

#include <QFile>

namespace db::Schema {

QString script()
{
    QFile file(QStringLiteral(":/db/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw Error(-1, QStringLiteral("Schema della base dati mancante nel programma."));
    return QString::fromUtf8(file.readAll());
}

void create(Connection& connection)
{
    Transaction transaction(connection);
    connection.execScript(script());
    transaction.commit();
}

void createDatabase(const QString& path, const QString& key)
{
    Connection connection;
    connection.open(path, key, OpenMode::Exclusive, /*create=*/true);
    create(connection);
}

} // namespace db::Schema
