#include "Fixture.h"

#include "db/Schema.h"
#include "shell/Avvio.h"
#include "shell/CopiaDiRiserva.h"
#include "shell/DE.h"
#include "shell/Main.h"
#include "shell/Program.h"
#include "shell/State.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using test::StartupFixture;

QStringList filesIn(const QString& folder)
{
    QStringList names =
        QDir(folder).entryList({QStringLiteral("backup.*"), QStringLiteral("*.lst")}, QDir::Files, QDir::Name);
    return names;
}

struct RotationCase {
    QStringList markers; // present before the exit
    QString copy;        // copy written
    QStringList after;   // markers after the exit
};

class CopiaDiRiservaTest : public StartupFixture {};

// The rotation over the marker combinations: the marker found names the copy made last.
TEST_F(CopiaDiRiservaTest, RotationFollowsTheMarker)
{
    const QList<RotationCase> cases = {
        {{}, QStringLiteral("backup.001"), {QStringLiteral("001.lst")}},
        {{QStringLiteral("001.lst")}, QStringLiteral("backup.002"), {QStringLiteral("002.lst")}},
        {{QStringLiteral("002.lst")}, QStringLiteral("backup.003"), {QStringLiteral("003.lst")}},
        {{QStringLiteral("003.lst")}, QStringLiteral("backup.001"), {QStringLiteral("001.lst")}},
        // written in capitals by another tool
        {{QStringLiteral("002.LST")}, QStringLiteral("backup.003"), {QStringLiteral("003.lst")}},
        // not one of the three: neither used nor deleted
        {{QStringLiteral("00A.lst")},
         QStringLiteral("backup.001"),
         {QStringLiteral("001.lst"), QStringLiteral("00A.lst")}},
        // two markers: the first by name is used, the other stays
        {{QStringLiteral("001.lst"), QStringLiteral("003.lst")},
         QStringLiteral("backup.002"),
         {QStringLiteral("002.lst"), QStringLiteral("003.lst")}},
    };
    for (const RotationCase& c : cases) {
        test::ProgramFolder local;
        for (const QString& marker : c.markers)
            local.writeFile(marker, "\"ultimo backup\"\r\n");
        QStringList written;
        EXPECT_TRUE(shell::CopiaDiRiserva(local.path(), [&](const QString& target) {
            written << QFileInfo(target).fileName();
            QFile f(target);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("copy");
        })) << c.markers.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(written, QStringList{c.copy}) << c.markers.join(QLatin1Char(',')).toStdString();
        QStringList markers = QDir(local.path()).entryList({QStringLiteral("*.lst")}, QDir::Files, QDir::Name);
        EXPECT_EQ(markers, c.after) << c.markers.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(local.readFile(c.after.first()), QByteArray("\"ultimo backup\"\r\n"));
    }
}

// A failed copy is reported once and leaves the earlier copies and the marker as they were.
TEST_F(CopiaDiRiservaTest, FailedCopyKeepsCopiesAndMarker)
{
    folder.writeFile(QStringLiteral("backup.001"), "first");
    folder.writeFile(QStringLiteral("backup.002"), "second");
    folder.writeFile(QStringLiteral("001.lst"), "\"ultimo backup\"\r\n");
    test::ScriptedMessages messages;
    messages.answer();
    EXPECT_FALSE(shell::CopiaDiRiserva(
        folder.path(), [](const QString&) { throw db::Error(5, QStringLiteral("database is locked")); }));
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().title, QStringLiteral("Errore nella copia di riserva"));
    EXPECT_EQ(messages.last().text, QStringLiteral("Errore  5 -> database is locked"));
    EXPECT_EQ(messages.last().icon, ui::Icon::Exclamation);
    EXPECT_EQ(filesIn(folder.path()),
              (QStringList{QStringLiteral("001.lst"), QStringLiteral("backup.001"), QStringLiteral("backup.002")}));
    EXPECT_EQ(folder.readFile(QStringLiteral("backup.001")), QByteArray("first"));
    EXPECT_EQ(folder.readFile(QStringLiteral("backup.002")), QByteArray("second"));
}

// Closing on a SERVER writes a real snapshot of the database, readable with the password, even
// when the database lies outside the program folder; the program then ends.
TEST_F(CopiaDiRiservaTest, ClosingOnServerCopiesTheDatabase)
{
    QTemporaryDir elsewhere;
    const QString database = elsewhere.path() + QStringLiteral("/dati.db");
    db::Schema::createDatabase(database, test::ProgramFolder::testPassword());
    shell::DE::CorsiDB().open(database, test::ProgramFolder::testPassword(), db::OpenMode::Exclusive);
    shell::DE::CorsiDB().exec(QStringLiteral("INSERT INTO Domande (NumDoma, GrupOpe) VALUES (77, 'A')"));
    shell::state().gDatabase = database;
    folder.writeFile(QStringLiteral("003.lst"), "\"ultimo backup\"\r\n");

    shell::Main main;
    EXPECT_THROW(main.Form_Unload(), shell::ProgramEnded);
    EXPECT_FALSE(shell::DE::CorsiDB().isOpen());
    EXPECT_EQ(filesIn(folder.path()), (QStringList{QStringLiteral("001.lst"), QStringLiteral("backup.001")}));
    db::Connection copy;
    copy.open(folder.filePath(QStringLiteral("backup.001")), test::ProgramFolder::testPassword(), db::OpenMode::Shared);
    EXPECT_EQ(copy.scalar(QStringLiteral("SELECT NumDoma FROM Domande")).toLongLong(), 77);
}

// Only a role read afresh as exactly "SERVER" makes the copy.
TEST_F(CopiaDiRiservaTest, NoCopyUnlessServer)
{
    for (const QString& role : {QStringLiteral("CLIENT"), QStringLiteral("server"), QString()}) {
        test::ProgramFolder local(iniCon(QStringLiteral("Versione"), role));
        shell::setCartellaProgramma(local.path());
        db::Schema::createDatabase(local.databasePath(), test::ProgramFolder::testPassword());
        shell::DE::CorsiDB().open(local.databasePath(), test::ProgramFolder::testPassword(), db::OpenMode::Shared);
        local.writeFile(QStringLiteral("002.lst"), "x");
        shell::Main main;
        EXPECT_THROW(main.Form_Unload(), shell::ProgramEnded);
        EXPECT_EQ(filesIn(local.path()), QStringList{QStringLiteral("002.lst")}) << role.toStdString();
    }
}

// A database that cannot be read at exit: the message, no copy, no marker change, the program ends.
TEST_F(CopiaDiRiservaTest, UnreadableDatabaseAtExit)
{
    shell::state().gDatabase = folder.filePath(QStringLiteral("assente.db"));
    folder.writeFile(QStringLiteral("001.lst"), "\"ultimo backup\"\r\n");
    test::ScriptedMessages messages;
    messages.answer();
    shell::Main main;
    EXPECT_THROW(main.Form_Unload(), shell::ProgramEnded);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().title, QStringLiteral("Errore nella copia di riserva"));
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Errore "))) << messages.last().text.toStdString();
    EXPECT_EQ(filesIn(folder.path()), QStringList{QStringLiteral("001.lst")});
}

} // namespace
