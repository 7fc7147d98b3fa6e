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
