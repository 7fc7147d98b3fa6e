/*
 * Tests check db::Connection against an encrypted SQLite database that SetUp creates afresh for
 * each test inside a test::ProgramFolder. They cover wrong keys, refused schema writes and
 * extension loading, shared against exclusive openings across connections and processes, key-only
 * updates, bound values, Italian error texts, transactions, the KeyedNumbers SQL function and
 * snapshots. A derived fixture points shell::state().gDatabase at the same file so the shell::DE
 * functions that open, copy and restore the database can be checked, with test::ScriptedMessages
 * recording and answering their message boxes. Each test builds its own Connection objects, and a
 * later exclusive opening succeeds only after the earlier ones are closed or destroyed.
 */
#include "ProgramFolder.h"
#include "ScriptedMessages.h"

#include "db/Connection.h"
#include "shell/DE.h"
#include "shell/State.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using db::Connection;
using db::OpenMode;

namespace {

// The key every successful opening uses; tests pass an empty string or another word to provoke
// WrongKey.
const QString Key = test::ProgramFolder::testPassword();

class ConnectionTest : public ::testing::Test {
protected:
    // Creates the table with two rows, K=1 'uno' 1.5 and K=2 'due' NULL, which the counts of 2
    // below rely on. The Connection is local, so its exclusive hold ends when SetUp returns; the
    // Shared and Exclusive openings in each test need that.
    void SetUp() override
    {
        Connection c;
        // Only here is create passed as true; the other openings rely on the file already
        // existing.
        c.open(path(), Key, OpenMode::Exclusive, /*create=*/true);
        c.execScript(QStringLiteral("CREATE TABLE T (K INTEGER PRIMARY KEY, Name TEXT, Amount REAL);"
                                    "INSERT INTO T VALUES (1, 'uno', 1.5), (2, 'due', NULL);"));
    }
    QString path() const { return folder.databasePath(); }

    test::ProgramFolder folder;
};

TEST_F(ConnectionTest, FileIsEncryptedAndWrongPasswordIsAnError)
{
    QFile raw(path());
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // The first 16 bytes must not be the plain SQLite header, which shows the file is encrypted on
    // disk.
    EXPECT_FALSE(raw.read(16).startsWith("SQLite format 3"));

    // The external check runs only if a sqlcipher shell is installed: opened without a key, it
    // must fail with "not a database".
    const QString shellTool = QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
    if (!shellTool.isEmpty()) {
        QProcess shellRun;
        shellRun.start(shellTool, {path(), QStringLiteral("SELECT count(*) FROM sqlite_master;")});
        ASSERT_TRUE(shellRun.waitForFinished(10000));
        EXPECT_TRUE(shellRun.readAllStandardError().contains("not a database"));
    }

    Connection c;
    // An empty and a wrong password must both raise WrongKey and leave c closed; the same object
    // then opens with the right key, so a failed open leaves it reusable.
    for (const QString& wrong : {QString(), QStringLiteral("WRONGPASSWD")}) {
        try {
            c.open(path(), wrong, OpenMode::Shared);
            FAIL() << "opened with a wrong password";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.code(), db::Error::WrongKey);
        }
        EXPECT_FALSE(c.isOpen());
    }
    c.open(path(), Key, OpenMode::Shared);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM T")).toInt(), 2);
}

// Whatever file or SQL comes from outside, no statement rewrites the schema behind SQLite's back or
// loads code.
TEST_F(ConnectionTest, NoStatementRewritesTheSchemaOrLoadsCode)
{
    Connection c;
    c.open(path(), Key, OpenMode::Shared);
    // Turning writable_schema on is accepted, yet the direct write to sqlite_master below must
    // still throw, as must load_extension, and T stays readable afterwards.
    c.exec(QStringLiteral("PRAGMA writable_schema = ON"));
    EXPECT_THROW(c.exec(QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE TABLE T (K)' WHERE name = 'T'")),
                 db::Error);
    EXPECT_THROW(c.scalar(QStringLiteral("SELECT load_extension('libm.so.6')")), db::Error);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Name FROM T WHERE K = 1")).toString(), QStringLiteral("uno"));
}

TEST_F(ConnectionTest, MissingFileIsReportedNotCreated)
{
    Connection c;
    // Opening without the create flag on a path that does not exist throws and leaves no file
    // behind.
    EXPECT_THROW(c.open(folder.filePath(QStringLiteral("none.db")), Key, OpenMode::Shared), db::Error);
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("none.db"))));
}

TEST_F(ConnectionTest, SharedOpeningsCoexistAndExclusiveWaitsForNone)
{
    Connection a, b, x;
    a.open(path(), Key, OpenMode::Shared);
    b.open(path(), Key, OpenMode::Shared);
    // An exclusive opening is refused while any shared one is open; after both close it succeeds,
    // and from then on even a shared reopening is refused.
    EXPECT_THROW(x.open(path(), Key, OpenMode::Exclusive), db::Error);
    a.close();
    b.close();
    x.open(path(), Key, OpenMode::Exclusive);
    EXPECT_THROW(a.open(path(), Key, OpenMode::Shared), db::Error);
}

TEST_F(ConnectionTest, ExclusiveOpeningFailsWhileAnotherProcessHoldsTheDatabase)
{
    const QString flockTool = QStandardPaths::findExecutable(QStringLiteral("flock"));
    if (flockTool.isEmpty())
        GTEST_SKIP() << "flock(1) not installed";
    QProcess holder;
    // The other process says so once it holds its lock, and holds it until the test ends it.
    holder.start(flockTool, {QStringLiteral("-s"), Connection::lockFilePath(path()), QStringLiteral("-c"),
                             QStringLiteral("echo held; exec cat")});
    // Waiting with no timeout for that output ensures the exclusive attempt happens only after the
    // lock is taken.
    ASSERT_TRUE(holder.waitForReadyRead(-1)) << "flock ended without taking the lock";
    Connection probe;
    try {
        probe.open(path(), Key, OpenMode::Exclusive);
        ADD_FAILURE() << "the exclusive opening did not fail";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.code(), db::Error::InUse);
    }
    Connection shared;
    // A shared opening still succeeds beside the other process's shared lock.
    EXPECT_NO_THROW(shared.open(path(), Key, OpenMode::Shared));
    // Killing and waiting releases the lock before the fixture is torn down.
    holder.kill();
    holder.waitForFinished();
}

TEST_F(ConnectionTest, KeyOnlyUpdateLastSaveWinsAndDeletedRowIsReported)
{
    Connection mine, other;
    mine.open(path(), Key, OpenMode::Shared);
    other.open(path(), Key, OpenMode::Shared);

    // The other connection changes row 1 first; mine then updates by key alone, so its values
    // overwrite that change with no conflict reported.
    other.exec(QStringLiteral("UPDATE T SET Name = ? WHERE K = ?"), {QStringLiteral("changed"), 1});
    db::updateByKey(mine, QStringLiteral("T"), {{QStringLiteral("K"), 1}},
                    {{QStringLiteral("Name"), QStringLiteral("mine")}, {QStringLiteral("Amount"), QVariant()}});
    const db::Rows rows = other.query(QStringLiteral("SELECT Name, Amount FROM T WHERE K = ?"), {1});
    // The lookup says "name" while the query says Name, so Rows::value is expected to match column
    // names regardless of case.
    EXPECT_EQ(rows.value(0, QStringLiteral("name")).toString(), QStringLiteral("mine"));
    // Passing QVariant() for Amount stores NULL.
    EXPECT_TRUE(rows.value(0, QStringLiteral("Amount")).isNull());

    // With row 2 deleted by the other connection, an update by its key must raise DeletedRowError
    // rather than quietly changing nothing.
    other.exec(QStringLiteral("DELETE FROM T WHERE K = ?"), {2});
    try {
        db::updateByKey(mine, QStringLiteral("T"), {{QStringLiteral("K"), 2}}, {{QStringLiteral("Name"), 1}});
        FAIL() << "no deleted-row error";
    } catch (const db::DeletedRowError& e) {
        EXPECT_EQ(e.code(), db::Error::DeletedRow);
    }
}

TEST_F(ConnectionTest, ValuesAreBoundNeverSpliced)
{
    Connection c;
    c.open(path(), Key, OpenMode::Shared);
    // The quotes and semicolon would break the statement if spliced into SQL; stored through
    // insertRow, they come back verbatim.
    const QString hostile = QStringLiteral("x'); DROP TABLE T; --");
    db::insertRow(c, QStringLiteral("T"), {{QStringLiteral("K"), 3}, {QStringLiteral("Name"), hostile}});
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Name FROM T WHERE K = 3")).toString(), hostile);
    // likePrefix escapes % and _ with a backslash and appends %, to be used with ESCAPE '\\'; the
    // prefix "x'" matches the one hostile row, so the count is 1.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM T WHERE Name LIKE ? ESCAPE '\\'"),
                       {db::likePrefix(QStringLiteral("x'"))})
                  .toInt(),
              1);
    // Worked example: "50%_a" becomes "50\%\_a%", matching exactly that text followed by anything.
    EXPECT_EQ(db::likePrefix(QStringLiteral("50%_a")), QStringLiteral("50\\%\\_a%"));
}

TEST_F(ConnectionTest, FailuresAreDescribedInItalianWithWhatWasRefused)
{
    Connection c;
    c.open(path(), Key, OpenMode::Shared);
    // Each description is an Italian sentence for the kind of failure followed by SQLite's own
    // message in parentheses; a constraint failure and a statement that cannot run get different
    // sentences, and execScript reports like query.
    const struct {
        std::function<void()> step;
        QString description;
    } cases[] = {
        {[&] { c.exec(QStringLiteral("INSERT INTO T (K) VALUES (1)")); },
         QStringLiteral("Dato rifiutato da un vincolo della base dati (UNIQUE constraint failed: T.K).")},
        {[&] { c.query(QStringLiteral("SELECT * FROM Nessuna")); },
         QStringLiteral("Istruzione non eseguibile sulla base dati (no such table: Nessuna).")},
        {[&] { c.execScript(QStringLiteral("CREATE TABLE T (K INTEGER);")); },
         QStringLiteral("Istruzione non eseguibile sulla base dati (table T already exists).")},
    };
    for (const auto& failure : cases) {
        SCOPED_TRACE(failure.description.toStdString());
        try {
            failure.step();
            FAIL() << "no error";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.description(), failure.description);
        }
    }
}

// A Transaction destroyed without commit rolls back: deleting every row still leaves 2; the
// committed deletion of K=1 leaves 1.
TEST_F(ConnectionTest, TransactionRollsBackUnlessCommitted)
{
    Connection c;
    c.open(path(), Key, OpenMode::Shared);
    {
        db::Transaction t(c);
        c.exec(QStringLiteral("DELETE FROM T"));
    }
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM T")).toInt(), 2);
    {
        db::Transaction t(c);
        c.exec(QStringLiteral("DELETE FROM T WHERE K = 1"));
        t.commit();
    }
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM T")).toInt(), 1);
}

TEST_F(ConnectionTest, KeyedNumbersAnswerAsAJoinOnNoCaseTextAndWholeNumber)
{
    Connection c;
    c.open(path(), Key, OpenMode::Shared);
    // G is COLLATE NOCASE, so 'a' and 'A' share a group; the rows add a NULL value, a non-whole N,
    // a NULL group and a text value to be ignored.
    c.execScript(QStringLiteral(
        "CREATE TABLE S (G TEXT COLLATE NOCASE, N INTEGER, V INTEGER);"
        "INSERT INTO S VALUES ('Bè', 2, 4), ('a', 1, 7), ('c', 3, NULL), ('A', 1, 3), ('d', 4.5, 1), ('a', 1, 5),"
        " (NULL, 5, 1), ('e', 6, 'x'), ('a', 0, 8), ('z', 7, 9), ('@', 8, 10), ('[', 9, 11);"));
    {
        // Constructing KeyedNumbers registers the SQL function orv_numero on c from this query;
        // the enclosing block ends its life, after which the call below must fail.
        const db::KeyedNumbers numbers(c, QStringLiteral("orv_numero"), QStringLiteral("SELECT G, N, V FROM S"));
        // An empty optional stands for a NULL answer from orv_numero.
        const std::optional<qint64> none;
        const struct {
            QVariant group;
            QVariant number;
            std::optional<qint64> expected;
        } cases[] = {
            {QStringLiteral("A"), 1, 3},      // the lowest of three, whatever the case
            {QStringLiteral("a"), 1, 3},      //
            {QStringLiteral("bè"), 2, 4},     // ASCII letters fold, the rest compares as it is
            {QStringLiteral("BÈ"), 2, none},  //
            {QStringLiteral("Z"), 7, 9},      // the last letter too
            {QStringLiteral("@"), 8, 10},     // the signs either side of the capitals are no letters
            {QStringLiteral("`"), 8, none},   //
            {QStringLiteral("["), 9, 11},     //
            {QStringLiteral("{"), 9, none},   //
            {QStringLiteral("a"), 0, 8},      // read in no order
            {QStringLiteral("a"), 2, none},   // no such key
            {QStringLiteral("c"), 3, none},   // a Null value is not held
            {QStringLiteral("d"), 4.5, none}, // nor a number that is not whole
            {QVariant(), 5, none},
            {QStringLiteral("e"), 6, none},
        };
        for (const auto& probe : cases) {
            SCOPED_TRACE(probe.group.toString().toStdString() + " " + probe.number.toString().toStdString());
            const QVariant answer = c.scalar(QStringLiteral("SELECT orv_numero(?, ?)"), {probe.group, probe.number});
            // A NULL answer becomes none; anything else is compared as a whole number.
            EXPECT_EQ(answer.isNull() ? none : std::optional<qint64>(answer.toLongLong()), probe.expected);
        }
    }
    // Gone with the object.
    EXPECT_THROW(c.scalar(QStringLiteral("SELECT orv_numero('a', 1)")), db::Error);
}

TEST_F(ConnectionTest, SnapshotIsEncryptedConsistentAndReplacesOnlyWhenComplete)
{
    Connection c;
    c.open(path(), Key, OpenMode::Exclusive);
    const QString copy = folder.filePath(QStringLiteral("copy.db"));
    folder.writeFile(QStringLiteral("copy.db"), "previous");
    // The snapshot is written over an existing file while c stays open and exclusive; the copy
    // then needs the key and holds both rows.
    c.snapshotTo(copy);
    EXPECT_TRUE(c.isOpen());
    Connection reader;
    EXPECT_THROW(reader.open(copy, QString(), OpenMode::Shared), db::Error);
    reader.open(copy, Key, OpenMode::Shared);
    EXPECT_EQ(reader.scalar(QStringLiteral("SELECT count(*) FROM T")).toInt(), 2);
    reader.close();

    folder.writeFile(QStringLiteral("keep.db"), "previous");
    // A target in a folder that does not exist throws, and keep.db, written just before, still
    // reads "previous".
    EXPECT_THROW(c.snapshotTo(folder.filePath(QStringLiteral("no/such/folder/x.db"))), db::Error);
    EXPECT_EQ(folder.readFile(QStringLiteral("keep.db")), QByteArray("previous"));
}

class DataEnvironmentTest : public ConnectionTest {
protected:
    void SetUp() override
    {
        ConnectionTest::SetUp();
        // Points the shell's database path at the fixture file so the DE functions work on it.
        shell::state().gDatabase = path();
    }
};

TEST_F(DataEnvironmentTest, ExclusiveReopenFailsWhileAnotherStationIsConnected)
{
    // With this installation type ApriDB opens in Shared mode, as the mode check below confirms.
    shell::state().gTipoInstallazione = QStringLiteral("Multiutenza");
    shell::DE::ApriDB();
    Connection otherStation;
    otherStation.open(path(), Key, OpenMode::Shared);

    {
        test::ScriptedMessages messages; // no box expected
        // Asked not to report, the failed exclusive reopen shows no box; asked to report, it shows
        // one Critical box whose scripted answer lets it return.
        EXPECT_FALSE(shell::DE::ApriDBEsclusivo(false));
        EXPECT_TRUE(messages.shown().isEmpty());
    }
    {
        test::ScriptedMessages messages;
        messages.answer();
        EXPECT_FALSE(shell::DE::ApriDBEsclusivo(true));
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.last().title, QStringLiteral("Quintavel Direttiva NUVESTA 2002"));
        EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
        EXPECT_TRUE(messages.last().text.endsWith(
            QStringLiteral("\nQualche client potrebbe ancora essere connesso alla base dati. \n\nChiudere tutti "
                           "i client e ritentare l'Operazione.")));
    }
    // The program goes on with its normal opening.
    EXPECT_TRUE(shell::DE::CorsiDB().isOpen());
    EXPECT_EQ(shell::DE::CorsiDB().mode(), OpenMode::Shared);

    // Once the other station closes, the exclusive reopen succeeds and switches the DE
    // connection's mode.
    otherStation.close();
    EXPECT_TRUE(shell::DE::ApriDBEsclusivo(true));
    EXPECT_EQ(shell::DE::CorsiDB().mode(), OpenMode::Exclusive);
}

TEST_F(DataEnvironmentTest, SafetyCopyKeepsExclusivityAndRestoreReplacesByRename)
{
    ASSERT_TRUE(shell::DE::ApriDBEsclusivo(false));
    // An older copy already exists; Crea_DB_Backup must succeed over it and keep the exclusive
    // hold, so an intruder is refused.
    folder.writeFile(QStringLiteral("ORVANTESKAL.db_BAK"), "old copy");
    ASSERT_TRUE(shell::DE::Crea_DB_Backup(path()));
    EXPECT_EQ(shell::DE::CorsiDB().mode(), OpenMode::Exclusive);
    Connection intruder;
    EXPECT_THROW(intruder.open(path(), Key, OpenMode::Shared), db::Error);

    shell::DE::CorsiDB().exec(QStringLiteral("DELETE FROM T"));
    // After emptying T, the restore brings back both rows, leaves no file at backupPath and keeps
    // the exclusive mode.
    ASSERT_TRUE(shell::DE::Ripristina_DB_Backup(path()));
    EXPECT_FALSE(QFile::exists(shell::DE::backupPath(path())));
    EXPECT_EQ(shell::DE::CorsiDB().mode(), OpenMode::Exclusive);
    EXPECT_EQ(shell::DE::CorsiDB().scalar(QStringLiteral("SELECT count(*) FROM T")).toInt(), 2);

    // Without a copy the database stays as it is and the failure is reported.
    test::ScriptedMessages messages;
    messages.answer();
    // With no copy left the restore fails, reports under the installation title with the function
    // name first, and the data stays as it was.
    EXPECT_FALSE(shell::DE::Ripristina_DB_Backup(path()));
    EXPECT_EQ(messages.last().title, QStringLiteral("Installazione/Aggiornamento Base Dati"));
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Ripristina_DB_Backup - ")));
    EXPECT_EQ(shell::DE::CorsiDB().scalar(QStringLiteral("SELECT count(*) FROM T")).toInt(), 2);
}

// A station that connects in the moment this one lets the database go keeps its file: the copy is
// not put in its place, the failure is reported and this station reopens on the same data.
TEST_F(DataEnvironmentTest, RestoreOfTheSafetyCopyWaitsForNoOtherStation)
{
    shell::state().gTipoInstallazione = QStringLiteral("Multiutenza");
    shell::DE::ApriDB();
    ASSERT_TRUE(shell::DE::Crea_DB_Backup(path()));
    Connection otherStation;
    otherStation.open(path(), Key, OpenMode::Shared);
    // The other station connects after the copy was made and empties T.
    otherStation.exec(QStringLiteral("DELETE FROM T"));

    test::ScriptedMessages messages;
    messages.answer();
    EXPECT_FALSE(shell::DE::Ripristina_DB_Backup(path()));
    ASSERT_EQ(messages.shown().size(), 1);
    // The restore reports code -1001 in its message, and the copy stays in place.
    EXPECT_EQ(messages.last().text, QStringLiteral("Ripristina_DB_Backup - -1001 - La base dati è in uso da parte di "
                                                   "un'altra postazione."));
    EXPECT_TRUE(QFile::exists(shell::DE::backupPath(path())));
    // The row inserted by the other station makes the DE connection count 1, showing it reopened
    // on the same file.
    otherStation.exec(QStringLiteral("INSERT INTO T (K) VALUES (7)"));
    EXPECT_EQ(shell::DE::CorsiDB().scalar(QStringLiteral("SELECT count(*) FROM T")).toInt(), 1)
        << "both stations work on one file";
}

} // namespace
