// Build-time tool: makes the shipped database from the schema, encrypted with the password of the
// configuration file given, and fills the tables that come with the database from the data files
// carried inside the tool. Usage: orv_makedb <configuration file> <database file>
#include "db/Connection.h"
#include "db/Schema.h"
#include "maintenance/ReferenceTables.h"
#include "maintenance/RuntimeError.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: orv_makedb <ORVANTESKAL.INI> <database>\n");
        return 2;
    }
    QSettings ini(args.at(1), QSettings::IniFormat);
    const QString key = ini.value(QStringLiteral("BaseDati/ChiaveDB")).toString();
    if (key.isEmpty()) {
        std::fprintf(stderr, "orv_makedb: no [BaseDati] ChiaveDB in %s\n", qPrintable(args.at(1)));
        return 1;
    }
    const QString target = args.at(2);
    const QString temporary = target + QStringLiteral(".new");
    QFile::remove(temporary);
    QFile::remove(db::Connection::lockFilePath(temporary));
    try {
        db::Schema::createDatabase(temporary, key);
        db::Connection connection;
        connection.open(temporary, key, db::OpenMode::Exclusive);
        maintenance::ReferenceTables::fillShipped(connection, QStringLiteral(":/database"));
        connection.close();
    } catch (const db::Error& e) {
        std::fprintf(stderr, "orv_makedb: %s\n", qPrintable(e.description()));
        QFile::remove(temporary);
        return 1;
    } catch (const maintenance::RuntimeError& e) {
        std::fprintf(stderr, "orv_makedb: %s %s\n", qPrintable(e.errorePrefix()), qPrintable(e.description()));
        QFile::remove(temporary);
        return 1;
    }
    QFile::remove(db::Connection::lockFilePath(temporary));
    QFile::remove(target);
    return QFile::rename(temporary, target) ? 0 : 1;
}
