/*
 * Tests the backup archive: how a chosen path becomes the archive name, which entry names count as
 * bare, a backup-and-restore round trip, and restores that must leave the current database
 * unchanged byte for byte. Each fixture test starts from a folder whose database holds region "01"
 * PIEMONTE, with the shared connection closed. setRegion writes that description and region()
 * reads it back, so the value shows which copy is in place. create and restore report through an
 * Outcome with ok, reason and the skipped entry names. A database in use is reported by throwing
 * db::Error instead.
 */
#include "BackupFixture.h"

#include "maintenance/BackupArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using maintenance::BackupArchive;

namespace {

class BackupArchiveTest : public test::BackupFixture {};

TEST(BackupArchiveNames, ChosenNameBecomesZip)
{
    // Only the text after the last dot of the file name is replaced, so "a.b.c" becomes "a.b.zip".
    // A dot in a folder name ("/cartella.x/dati") is not taken as an extension, and a path that
    // already ends in ".zip" comes back unchanged.
    const QList<std::pair<QString, QString>> cases = {
        {u"/copie/dati.bak"_s, u"/copie/dati.zip"_s},
        {u"/copie/ORVANTESKAL.zip"_s, u"/copie/ORVANTESKAL.zip"_s},
        {u"/copie/a.b.c"_s, u"/copie/a.b.zip"_s},
        {u"/copie/senza"_s, u"/copie/senza.zip"_s}, // no "." : ".zip" is added
        {u"/cartella.x/dati"_s, u"/cartella.x/dati.zip"_s},
    };
    for (const auto& [chosen, expected] : cases)
        EXPECT_EQ(BackupArchive::archivePathFor(chosen), expected) << chosen.toStdString();
    EXPECT_EQ(BackupArchive::defaultName(), u"ORVANTESKAL.zip"_s);
}

TEST(BackupArchiveNames, OnlyBareNames)
{
    // Both spellings pass, so the check ignores the case of the name. The list below refuses the
    // empty name, "." and "..", any name with a forward or back slash, a drive prefix such as "C:"
    // and a trailing slash.
    for (const QString& name : {u"ORVANTESKAL.db"_s, u"orvanteskal.DB"_s})
        EXPECT_TRUE(BackupArchive::isBareName(name)) << name.toStdString();
    for (const QString& name : {u""_s, u"."_s, u".."_s, u"../ORVANTESKAL.db"_s, u"/tmp/ORVANTESKAL.db"_s,
                                u"sub/ORVANTESKAL.db"_s, u"..\\ORVANTESKAL.db"_s, u"C:ORVANTESKAL.db"_s, u"dir/"_s})
        EXPECT_FALSE(BackupArchive::isBareName(name)) << name.toStdString();
}

// Backup, change the data, restore: the archived data are back, and the replaced database is kept
// in the copy folder (a second restore replaces that copy).
TEST_F(BackupArchiveTest, RoundTripBringsTheDataBack)
{
    const QString archive = folder.filePath(u"ORVANTESKAL.zip"_s);
    // The archive made here holds a single entry: the database under its bare file name.
    const BackupArchive::Outcome made = BackupArchive::create(databasePath(), key(), archive);
    ASSERT_TRUE(made.ok) << made.reason.toStdString();
    EXPECT_EQ(test::zipEntries(archive), QStringList{u"ORVANTESKAL.db"_s});

    // After this change the live database differs from the archived one, so each later region read
    // shows which copy is where.
    setRegion(u"DOPO IL BACKUP"_s);
    const QString kept = folder.filePath(u"BackupDB"_s);
    // In the first round the restore moves the changed database ("DOPO IL BACKUP") into kept. In
    // the second round that copy is replaced by the database just restored, which reads PIEMONTE,
    // so kept only ever holds the latest replaced database.
    for (int round = 0; round < 2; ++round) {
        const BackupArchive::Outcome restored = BackupArchive::restore(archive, databasePath(), key(), kept);
        ASSERT_TRUE(restored.ok) << restored.reason.toStdString();
        EXPECT_TRUE(restored.skipped.isEmpty());
        EXPECT_EQ(region(), u"PIEMONTE"_s);
        EXPECT_EQ(region(QDir(kept).filePath(u"ORVANTESKAL.db"_s)), round == 0 ? u"DOPO IL BACKUP"_s : u"PIEMONTE"_s);
    }
    // After both rounds the program folder holds only the ini, the database, its lock file and the
    // archive; the restore leaves no temporary file beside them.
    EXPECT_EQ(test::filesIn(folder.path()),
              (QStringList{u"ORVANTESKAL.INI"_s, u"ORVANTESKAL.db"_s, u"ORVANTESKAL.db.lck"_s, u"ORVANTESKAL.zip"_s}));
}

// A backup that cannot be written reports failure and leaves no archive.
TEST_F(BackupArchiveTest, BackupIntoAMissingFolderFails)
{
    // The "manca" folder is never made, so the archive cannot be written and no partial zip may
    // remain. The second call names a database file that does not exist.
    const QString archive = folder.filePath(u"manca/ORVANTESKAL.zip"_s);
    EXPECT_FALSE(BackupArchive::create(databasePath(), key(), archive).ok);
    EXPECT_FALSE(QFileInfo::exists(archive));
    EXPECT_FALSE(BackupArchive::create(folder.filePath(u"altro.db"_s), key(), folder.filePath(u"a.zip"_s)).ok);
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(u"a.zip"_s)));
}

// Entries that name a folder, a parent, an absolute path or a drive are never written; with no
// entry of the database's bare name the restore fails and the database stays as it was.
TEST_F(BackupArchiveTest, HostileEntryNamesWriteNothingOutside)
{
    const QByteArray good = databaseBytes();
    const QString absolute = folder.filePath(u"fuori/ORVANTESKAL.db"_s);
    // Each name either leads out of the target folder or names something other than the database:
    // a parent path, an absolute path under "fuori", a subfolder, a backslash parent, a
    // drive-relative name, or the program's own ini.
    const QList<std::pair<QString, QByteArray>> hostile = {
        {u"../ORVANTESKAL.db"_s, good},       {u"../../evil.txt"_s, "x"},      {absolute, good},
        {u"sub/ORVANTESKAL.db"_s, good},      {u"..\\ORVANTESKAL.db"_s, good}, {u"C:ORVANTESKAL.db"_s, good},
        {u"ORVANTESKAL.INI"_s, "[BaseDati]"},
    };
    const QString archive = folder.filePath(u"ostile.zip"_s);
    test::writeZip(archive, hostile);
    setRegion(u"CORRENTE"_s);
    const QByteArray before = databaseBytes();
    const QStringList folderBefore = test::filesIn(folder.path());
    const QByteArray iniBefore = folder.readFile(u"ORVANTESKAL.INI"_s);

    // Called without a copy folder. All seven entries come back in skipped. Since none of them is
    // the database, the restore fails and the database, the ini and the folder listing are
    // unchanged.
    BackupArchive::Outcome outcome = BackupArchive::restore(archive, databasePath(), key());
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.skipped.size(), hostile.size());
    EXPECT_EQ(databaseBytes(), before);
    EXPECT_EQ(folder.readFile(u"ORVANTESKAL.INI"_s), iniBefore);
    EXPECT_FALSE(QFileInfo::exists(absolute));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(u"sub"_s)));
    EXPECT_EQ(test::filesIn(folder.path()), folderBefore);
    EXPECT_EQ(folder.filesOutside(), QStringList());

    // Beside the database's own entry they are skipped and named; only the database is replaced.
    auto withGood = hostile;
    // The same entries plus one entry with the bare name. The seven are still skipped, only that
    // one replaces the database (the region reads PIEMONTE again), and the ini in the archive does
    // not overwrite the folder's ini.
    withGood.append({u"ORVANTESKAL.db"_s, good});
    test::writeZip(archive, withGood);
    outcome = BackupArchive::restore(archive, databasePath(), key());
    EXPECT_TRUE(outcome.ok) << outcome.reason.toStdString();
    EXPECT_EQ(outcome.skipped.size(), hostile.size());
    EXPECT_TRUE(outcome.skipped.contains(u"../ORVANTESKAL.db"_s));
    EXPECT_EQ(region(), u"PIEMONTE"_s);
    EXPECT_EQ(folder.readFile(u"ORVANTESKAL.INI"_s), iniBefore);
    EXPECT_FALSE(QFileInfo::exists(absolute));
    EXPECT_EQ(test::filesIn(folder.path()), folderBefore);
}

// Whatever is wrong with the archive or its copy, the current database stays as it was and no
// temporary file is left beside it.
TEST_F(BackupArchiveTest, CorruptOrForeignArchiveLeavesTheDatabase)
{
    const QByteArray good = databaseBytes();
    QByteArray otherKey;
    {
        const QString path = folder.filePath(u"altra/ORVANTESKAL.db"_s);
        QDir().mkpath(QFileInfo(path).path());
        // This database is made with a different password, so its bytes cannot be opened with
        // key(); the "another password" case expects them to read as not ours.
        test::createDatabaseWithKey(path, u"UN'ALTRA-CHIAVE"_s);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        otherKey = file.readAll();
    }
    QByteArray emptyDatabase;
    {
        const QString path = folder.filePath(u"vuota/ORVANTESKAL.db"_s);
        QDir().mkpath(QFileInfo(path).path());
        // Creating and then dropping a table leaves a database that opens but has no tables. It is
        // used for the "database without tables" case.
        db::Connection c;
        c.open(path, key(), db::OpenMode::Shared, true);
        c.exec(u"CREATE TABLE t(x)"_s);
        c.exec(u"DROP TABLE t"_s);
        c.close();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        emptyDatabase = file.readAll();
    }
    const QString archive = folder.filePath(u"prova.zip"_s);
    test::writeZip(archive, {{u"ORVANTESKAL.db"_s, good}});
    // valid holds the bytes of a correct one-entry archive, so that "truncated zip" can cut it in
    // half.
    QByteArray valid;
    {
        QFile file(archive);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        valid = file.readAll();
    }
    QByteArray indexAtOdds;
    {
        const QString path = folder.filePath(u"indice/ORVANTESKAL.db"_s);
        QDir().mkpath(QFileInfo(path).path());
        indexAtOdds = test::databaseWithAnIndexAtOddsWithItsTable(path, key());
    }
    // XOR with 0x5a flips bits in 64 bytes starting at offset 8192, stopping at the end of the
    // file. The expected reason is the failed integrity check, not "cannot open".
    QByteArray corruptPage = good;
    for (qsizetype i = 8192; i < 8192 + 64 && i < corruptPage.size(); ++i)
        corruptPage[i] = char(corruptPage[i] ^ 0x5a);

    // Each case rewrites the archive. The restore must then fail with exactly this reason, leave
    // the database bytes as they were, make no BackupDB folder, and leave the folder listing
    // unchanged (the archive aside).
    struct Case {
        const char* what;
        std::function<void()> write;
        QString reason; // told to the user under "Recupero fallito"
    };
    // zipOf returns a writer that zips one named entry through libzip. raw returns one that writes
    // the given bytes as the archive file itself. Both capture archive by reference, and archive
    // lives for the whole test.
    const auto zipOf = [&](const QString& name, const QByteArray& bytes) {
        return [&archive, name, bytes] { test::writeZip(archive, {{name, bytes}}); };
    };
    const auto raw = [&](const QByteArray& bytes) {
        return [&archive, bytes] {
            QFile file(archive);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
        };
    };
    const QString notAZip = u"Il file non è un archivio ZIP."_s;
    const QString noDatabase = u"L'archivio non contiene la base dati ORVANTESKAL.db."_s;
    const QString copy = u"La copia della base dati contenuta nell'archivio "_s;
    const QString notOurs = copy + u"non è una base dati che questo programma può aprire."_s;
    const QString empty = copy + u"è vuota: non contiene tabelle."_s;
    const QString damaged = copy + u"è danneggiata (non supera il controllo di integrità)."_s;
    // The restore opens its copy beside the database as ".ripristino.tmp", and this is that copy's
    // lock path. The last case puts a folder here so that opening the copy fails.
    const QString lockOfTheCopy = databasePath() + u".ripristino.tmp.lck"_s;
    // Two entries whose names differ only in case count as two copies, so the restore matches the
    // database name without regard to case.
    const QList<Case> cases = {
        {"not a zip", raw("questo non è un archivio"), notAZip},
        {"empty zip", raw(QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0')), noDatabase},
        {"truncated zip", raw(valid.left(valid.size() / 2)), notAZip},
        {"archive missing", [&] { QFile::remove(archive); }, u"Archivio o file inesistente."_s},
        {"another entry name", zipOf(u"altro.db"_s, good), noDatabase},
        {"text under the database's name", zipOf(u"ORVANTESKAL.db"_s, "non sono una base dati"), notOurs},
        {"another password", zipOf(u"ORVANTESKAL.db"_s, otherKey), notOurs},
        {"empty file", zipOf(u"ORVANTESKAL.db"_s, QByteArray()), empty},
        {"database without tables", zipOf(u"ORVANTESKAL.db"_s, emptyDatabase), empty},
        {"truncated copy", zipOf(u"ORVANTESKAL.db"_s, good.left(good.size() / 2)),
         copy + u"è incompleta o danneggiata."_s},
        {"damaged page", zipOf(u"ORVANTESKAL.db"_s, corruptPage), damaged},
        {"index at odds with its table", zipOf(u"ORVANTESKAL.db"_s, indexAtOdds), damaged},
        {"two copies",
         [&] {
             test::writeZip(archive, {{u"ORVANTESKAL.db"_s, good}, {u"orvanteskal.db"_s, good}});
         },
         u"L'archivio contiene più copie della base dati ORVANTESKAL.db."_s},
        // Last: the folder stays where the copy's lock file goes.
        {"a folder where the copy's lock file goes",
         [&] {
             test::writeZip(archive, {{u"ORVANTESKAL.db"_s, good}});
             QDir().mkpath(lockOfTheCopy);
         },
         copy + u"non si può aprire: Impossibile creare il file di blocco della base dati: "_s + lockOfTheCopy},
    };
    // With the description set to "CORRENTE", a restore that replaced the database even in part
    // would change the bytes compared with before.
    setRegion(u"CORRENTE"_s);
    const QByteArray before = databaseBytes();
    const QStringList filesBefore = test::filesIn(folder.path());
    for (const Case& c : cases) {
        c.write();
        const BackupArchive::Outcome outcome =
            BackupArchive::restore(archive, databasePath(), key(), folder.filePath(u"BackupDB"_s));
        EXPECT_FALSE(outcome.ok) << c.what;
        EXPECT_EQ(outcome.reason.toStdString(), c.reason.toStdString()) << c.what;
        EXPECT_EQ(databaseBytes(), before) << c.what;
        // Each call names BackupDB as the copy folder. Its absence shows the current database was
        // never moved aside.
        EXPECT_FALSE(QFileInfo::exists(folder.filePath(u"BackupDB"_s))) << c.what;
        // prova.zip is left out on both sides because "archive missing" deletes it and later cases
        // write it again.
        QStringList now = test::filesIn(folder.path());
        now.removeAll(u"prova.zip"_s);
        QStringList expected = filesBefore;
        expected.removeAll(u"prova.zip"_s);
        EXPECT_EQ(now, expected) << c.what;
    }
}

// Another station connected: the database is not replaced under it.
TEST_F(BackupArchiveTest, RestoreRefusedWhileTheDatabaseIsInUse)
{
    const QString archive = folder.filePath(u"ORVANTESKAL.zip"_s);
    ASSERT_TRUE(BackupArchive::create(databasePath(), key(), archive).ok);
    setRegion(u"CORRENTE"_s);
    const QByteArray before = databaseBytes();
    db::Connection other;
    // A second shared connection stands for another station that has the database open.
    other.open(databasePath(), key(), db::OpenMode::Shared);
    // Here the refusal comes as db::Error with code InUse rather than as an Outcome, so the test
    // fails if restore returns at all.
    try {
        BackupArchive::restore(archive, databasePath(), key());
        ADD_FAILURE() << "restore went on with the database in use";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.code(), db::Error::InUse);
    }
    other.close();
    EXPECT_EQ(databaseBytes(), before);
    // No temporary copy is left beside the database after the refusal.
    EXPECT_FALSE(QFileInfo::exists(databasePath() + u".ripristino.tmp"_s));
}

} // namespace
