// The database files stay in SQLCipher's version-3 format with 4 KiB pages: a file that Debian's
// SQLCipher 3 shell writes (the engine of earlier builds) opens, reads and takes writes here, and a file
// this build writes opens in that shell with the password; the plain SQLite shell reads neither.

#include "ProgramFolder.h"

#include "db/Connection.h"
#include "db/Schema.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

using db::Connection;
using db::OpenMode;

namespace {

// The password every Connection and every shell script in this file keys with; only the
// wrong-password check uses another one.
const QString Key = test::ProgramFolder::testPassword();

// Outcome of one shell run; exitCode starts at -1 so the empty result returned for a missing tool
// or a timeout never passes an exit-code check of 0, and its out and err stay empty.
struct ShellRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Finds the shell on the PATH, runs it in batch mode on the database file and feeds the script on
// standard input; out is trimmed so expected multi-line text needs no trailing newline, while err
// is only searched and stays raw.
ShellRun runShell(const QString& name, const QString& database, const QString& script)
{
    const QString tool = QStandardPaths::findExecutable(name);
    if (tool.isEmpty()) {
        ADD_FAILURE() << qPrintable(name) << " shell not installed (tools/install-deps.sh installs it)";
        return {};
    }
    QProcess process;
    process.start(tool, {QStringLiteral("-batch"), database});
    process.write(script.toUtf8());
    // Closing standard input lets the shell reach end of input and exit; without it the shell
    // keeps waiting and the 30-second wait fails.
    process.closeWriteChannel();
    if (!process.waitForFinished(30000)) {
        // The hung shell is stopped before the failure is reported, so it does not keep the
        // database file open for later steps.
        process.kill();
        ADD_FAILURE() << qPrintable(name) << " shell did not finish";
        return {};
    }
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()).trimmed(),
            QString::fromUtf8(process.readAllStandardError())};
}

// What the earlier builds' engine needs before it reads or writes one of the program's files.
QString sqlcipherKey(const QString& key)
{
    // Prefixed to every script so the key and the 4 KiB page size are set before any statement
    // touches the file; the password goes between single quotes unescaped, so it must contain no
    // quote.
    return QStringLiteral("PRAGMA key = '") + key + QStringLiteral("';\nPRAGMA cipher_page_size = 4096;\n");
}

// Checks the file two ways: its first bytes lack the plain SQLite header text, and the plain
// sqlite3 shell exits non-zero with "not a database"; an ASSERT failure here returns only from
// this helper.
void expectUnreadableByPlainSqlite(const QString& database)
{
    QFile raw(database);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_FALSE(raw.read(16).startsWith("SQLite format 3"));
    const ShellRun plain =
        runShell(QStringLiteral("sqlite3"), database, QStringLiteral("SELECT count(*) FROM sqlite_master;\n"));
    EXPECT_NE(plain.exitCode, 0);
    EXPECT_TRUE(plain.err.contains(QStringLiteral("not a database"))) << qPrintable(plain.err);
}

class EngineCompatibilityTest : public ::testing::Test {
protected:
    test::ProgramFolder folder;
};

TEST_F(EngineCompatibilityTest, ADatabaseTheSqlcipherShellWroteOpensReadsAndTakesWrites)
{
    // The shell creates the file, the schema and two rows; the accented value checks that
    // non-ASCII text written by the shell reads back unchanged.
    const QString path = folder.databasePath();
    const ShellRun made = runShell(QStringLiteral("sqlcipher"), path,
                                   sqlcipherKey(Key) + db::Schema::script() +
                                       QStringLiteral("\nINSERT INTO Province (PROV, SIGPROV, DESPROV) VALUES "
                                                      "('001', 'MO', 'MORLAN'), ('002', 'FC', 'FORLÌ');\n"));
    ASSERT_EQ(made.exitCode, 0) << qPrintable(made.err);
    expectUnreadableByPlainSqlite(path);

    {
        Connection c;
        c.open(path, Key, OpenMode::Exclusive);
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT DESPROV FROM Province WHERE SIGPROV = ?"), {QStringLiteral("FC")})
                      .toString(),
                  QStringLiteral("FORLÌ"));
        EXPECT_EQ(c.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        c.exec(QStringLiteral("UPDATE Province SET DESPROV = ? WHERE PROV = ?"),
               {QStringLiteral("MORLAN NUOVA"), QStringLiteral("001")});
        c.exec(QStringLiteral("INSERT INTO Province (PROV, SIGPROV, DESPROV) VALUES (?, ?, ?)"),
               {QStringLiteral("003"), QStringLiteral("RV"), QStringLiteral("RAVELLO")});
    }

    const ShellRun read =
        runShell(QStringLiteral("sqlcipher"), path,
                 sqlcipherKey(Key) + QStringLiteral("PRAGMA integrity_check;\n"
                                                    "SELECT PROV, DESPROV FROM Province ORDER BY PROV;\n"));
    EXPECT_EQ(read.exitCode, 0) << qPrintable(read.err);
    // Output is "ok" from integrity_check, then rows joined by the shell's default '|' separator:
    // 001 shows the update, 002 is untouched and 003 is the inserted row.
    EXPECT_EQ(read.out, QStringLiteral("ok\n001|MORLAN NUOVA\n002|FORLÌ\n003|RAVELLO"));
}

TEST_F(EngineCompatibilityTest, ADatabaseThisBuildWritesOpensInTheSqlcipherShellWithThePassword)
{
    const QString path = folder.databasePath();
    db::Schema::createDatabase(path, Key);
    {
        Connection c;
        c.open(path, Key, OpenMode::Shared);
        // One transaction for all 2000 inserts; the rows reach the file only through the commit
        // below.
        db::Transaction transaction(c);
        // Enough rows for many pages, so more than the first page is read back.
        for (int i = 1; i <= 2000; ++i)
            db::insertRow(c, QStringLiteral("CorsiOper"),
                          {{QStringLiteral("GrupOpe"), QStringLiteral("A")},
                           {QStringLiteral("Operatore"), i},
                           {QStringLiteral("Denominazione"), QStringLiteral("CENTRO DI FORMAZIONE NUMERO %1").arg(i)}});
        transaction.commit();
    }
    expectUnreadableByPlainSqlite(path);

    const ShellRun read =
        runShell(QStringLiteral("sqlcipher"), path,
                 sqlcipherKey(Key) + QStringLiteral("PRAGMA integrity_check;\n"
                                                    "SELECT count(*), max(Denominazione) FROM CorsiOper;\n"));
    EXPECT_EQ(read.exitCode, 0) << qPrintable(read.err);
    // max(Denominazione) compares text, so "NUMERO 999" beats "NUMERO 2000", because '9' sorts
    // above '2' at the first differing character.
    EXPECT_EQ(read.out, QStringLiteral("ok\n2000|CENTRO DI FORMAZIONE NUMERO 999"));

    // The same file keyed with another password must be rejected by the shell with "not a
    // database".
    const ShellRun wrong =
        runShell(QStringLiteral("sqlcipher"), path,
                 sqlcipherKey(QStringLiteral("WRONGPASSWD")) + QStringLiteral("SELECT count(*) FROM CorsiOper;\n"));
    EXPECT_TRUE(wrong.err.contains(QStringLiteral("not a database"))) << qPrintable(wrong.err);
}

} // namespace
