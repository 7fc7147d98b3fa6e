#pragma once

#include <QString>

namespace db {

class Connection;

namespace Schema {

// The program's tables and views as SQL (the embedded schema script).
QString script();
// Creates every table and view on an empty database, in one transaction. Throws db::Error.
void create(Connection& connection);
// Creates a new database file encrypted with key and lays the schema into it. Throws db::Error.
void createDatabase(const QString& path, const QString& key);

} // namespace Schema
} // namespace db
