#pragma once

#include "MaintenanceFixture.h"
#include "ProgramFolder.h"
#include "db/Connection.h"
#include "db/Schema.h"
#include "shell/DE.h"

#include <QFile>
#include <QList>
#include <QStringList>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <zip.h>

#include <utility>

namespace test {

// Writes a ZIP holding the given entries (names as given, hostile ones included).
inline void writeZip(const QString& path, const QList<std::pair<QString, QByteArray>>& entries)
{
    QFile::remove(path);
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, bytes] : entries) {
        // libzip reads the bytes at zip_close, while entries is still alive.
        zip_source_t* source = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        ASSERT_NE(source, nullptr);
        ASSERT_GE(zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8), 0) << name.toStdString();
    }
    ASSERT_EQ(zip_close(archive), 0);
}

inline QStringList zipEntries(const QString& path)
{
    QStringList names;
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!archive)
        return names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i)
        names << QString::fromUtf8(zip_get_name(archive, zip_uint64_t(i), 0));
    zip_discard(archive);
    return names;
}

inline void createDatabaseWithKey(const QString& path, const QString& key)
{
    db::Schema::createDatabase(path, key);
}

// The bytes of a database of the program whose index no longer matches its table: it opens, and
// passes SQLite's quick check, yet is damaged. Made through SQLite's own API, since the program's
// connections refuse to rewrite a schema.
inline QByteArray databaseWithAnIndexAtOddsWithItsTable(const QString& path, const QString& key)
{
    createDatabaseWithKey(path, key);
    {
        db::Connection c;
        c.open(path, key, db::OpenMode::Exclusive);
        c.execScript(QStringLiteral("INSERT INTO Regioni (Regione, DesRegione) VALUES ('01', 'PIEMONTE');"
                                    "CREATE INDEX RegioniDes ON Regioni (DesRegione);"));
    }
    sqlite3* raw = nullptr;
    EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const QByteArray password = key.toUtf8();
    sqlite3mc_config_cipher(raw, "sqlcipher", "default:legacy_page_size", ORV_CIPHER_PAGE_SIZE);
    sqlite3_key(raw, password.constData(), int(password.size()));
    EXPECT_EQ(sqlite3_exec(raw,
                           "PRAGMA writable_schema = ON;"
                           "UPDATE sqlite_master SET sql = 'CREATE INDEX RegioniDes ON Regioni (Regione)' "
                           "WHERE name = 'RegioniDes';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    {
        db::Connection c;
        c.open(path, key, db::OpenMode::Shared);
        EXPECT_EQ(c.scalar(QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
        EXPECT_NE(c.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// A program folder with a database holding region "01" PIEMONTE; the shared connection is closed,
// as the backup window keeps it.
class BackupFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.createDatabase();
        shell::DE::CorsiDB().exec(QStringLiteral("INSERT INTO Regioni (Regione, DesRegione) VALUES (?, ?)"),
                                  {QStringLiteral("01"), QStringLiteral("PIEMONTE")});
        shell::DE::CorsiDB().close();
    }

    QString databasePath() const { return folder.databasePath(); }
    static QString key() { return ProgramFolder::testPassword(); }

    QString region(const QString& path = {}) const
    {
        db::Connection c;
        c.open(path.isEmpty() ? databasePath() : path, key(), db::OpenMode::Shared);
        return c.scalar(QStringLiteral("SELECT DesRegione FROM Regioni WHERE Regione = '01'")).toString();
    }

    void setRegion(const QString& text) const
    {
        db::Connection c;
        c.open(databasePath(), key(), db::OpenMode::Shared);
        c.exec(QStringLiteral("UPDATE Regioni SET DesRegione = ? WHERE Regione = '01'"), {text});
    }

    QByteArray databaseBytes() const { return folder.readFile(QStringLiteral("ORVANTESKAL.db")); }

    ProgramFolder folder;
};

} // namespace test
