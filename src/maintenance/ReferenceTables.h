#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace maintenance {

class StartupProgress;

// The reference tables ("tabelle di decodifica"), each loaded from its file in the program folder when
// a flag file asks for it: "installa.tab" empties and refills each table, "aggiorna.tab" changes or
// adds rows by key; the first line of each file may switch the mode. The leading n columns of the
// table are filled by position from the fields of each record line (never a column named LOGO); a
// field "NULL" (any case) stores Null, any other its first 500 characters, cut to the column's width
// and trimmed, converted to the column's type. Each table loads in one transaction and its file then
// moves to the archive folder; the flag file is removed only after every table has loaded.
class ReferenceTables {
public:
    struct Table {
        QString name;
        int n;
        QStringList keys; // the key columns, the table's first columns in order
        bool startup;     // loaded by the start-up driver
        bool update;      // loaded by the database update's driver
    };

    // The load list, in loading order.
    static const QList<Table>& list();
    // The tables that come with the database: no driver loads them; the database maker fills them from
    // files of the same form, one per table, named like the table.
    static const QList<Table>& shippedList();
    // Empties and fills every shipped table of connection from its file in folder. Throws RuntimeError
    // (a missing file, or the table, record and description of a failed load).
    static void fillShipped(db::Connection& connection, const QString& folder);

    // The table's file: its name and ".txt" ("ParamPFA.tx1" for ParamPFA).
    static QString fileName(const Table& table);

    static QString flagInstalla() { return QStringLiteral("installa.tab"); }
    static QString flagAggiorna() { return QStringLiteral("aggiorna.tab"); }
    // The archive folder of processed files ("Car" and "CAR" are one folder).
    static QString archiveFolder() { return QStringLiteral("CAR"); }
    // Where files that failed to load are set aside.
    static QString badFolder() { return QStringLiteral("BAD"); }

    // Start-up driver: shows its progress in the start-up window. A load error shows its message and
    // ends the program; so does No to the empty-file question. A file whose own content (or reading)
    // failed is first moved to the folder BAD, and the message says so: the flag stays, so the next
    // start loads the remaining files instead of stopping on the same one again.
    static void InstallaAggiornaTabelle();
    // Database-update driver: shows nothing; the database is open exclusively. A failed step is tried
    // once more after a lost connection is reopened, or after its description is shown when the command
    // line is "DEBUG"; then it takes the start-up's error path.
    static void AggiornaTabelleDecodifica();
};

} // namespace maintenance
