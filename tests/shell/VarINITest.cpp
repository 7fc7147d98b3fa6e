/*
 * Tests how the program's settings file and the database together decide the current application.
 * Each test builds its own program folder from an ini text, creates the database and seeds it. It
 * then calls LeggiVarINI to restore the application into state(), or SalvaVarINI to switch to
 * another. Finally it checks both the shared state and the NumDoma value written back to the file.
 * A vanished application is replaced only when exactly one exists. A failed save shows one
 * critical message and changes nothing. A connection failure at start-up reaches the caller as
 * db::Error.
 */
#include "ProgramFolder.h"
#include "ScriptedMessages.h"

#include "shell/DE.h"
#include "shell/State.h"
#include "shell/VarINI.h"

#include <gtest/gtest.h>

using namespace shell;

namespace {

// Swaps the default ini's "NumDoma=0" line, CR LF included, for the given text; an empty argument
// leaves no NumDoma key at all.
QString iniWith(const QString& numDomaLine)
{
    QString ini = test::ProgramFolder::defaultIni();
    ini.replace(QStringLiteral("NumDoma=0\r\n"), numDomaLine);
    return ini;
}

class VarINITest : public ::testing::Test {
protected:
    // Both provinces go in the same script ahead of the test's rows, so a row's PROV can be
    // resolved to its description; call this before LeggiVarINI.
    void open(test::ProgramFolder& folder, const char* rows)
    {
        folder.createDatabase();
        DE::CorsiDB().execScript(QStringLiteral("INSERT INTO Province (PROV, SIGPROV, DESPROV) VALUES"
                                                " ('001', 'VD', 'VALDORIA'), ('002', 'MR', 'MERANTE');") +
                                 QString::fromLatin1(rows));
    }
    static QString storedNumDoma()
    {
        clsFileINI ini;
        ini.setNomeFile(state().gIni.NomeFile());
        ini.setSezione(QStringLiteral("BaseDati"));
        return ini.Leggi(QStringLiteral("NumDoma"), QStringLiteral("<none>"));
    }
};

TEST_F(VarINITest, StoredApplicationRestored)
{
    // A blank before the number and letters after it still select application 12, and the value
    // written back is the plain "12".
    test::ProgramFolder folder(iniWith(QStringLiteral("NumDoma= 12abc\r\n")));
    open(folder, "INSERT INTO Domande (NumDoma, GrupOpe, Operatore, DenominazioneOp, Domanda, PROV, DomandaStampata)"
                 " VALUES (12, 'A', 345, 'ENTE DI FORMAZIONE', 3, '002', 1), (13, 'B', 7, 'ALTRO', 1, '001', 0);");
    LeggiVarINI();
    const State& s = state();
    EXPECT_EQ(s.gNumDoma, 12);
    EXPECT_EQ(s.gGrupOpe, QStringLiteral("A"));
    EXPECT_EQ(s.gOperatore, QStringLiteral("345"));
    EXPECT_EQ(s.gDenominazioneOP, QStringLiteral("ENTE DI FORMAZIONE"));
    EXPECT_EQ(s.gDomanda, 3);
    EXPECT_EQ(s.gProv, QStringLiteral("002"));
    EXPECT_EQ(s.gDesProv, QStringLiteral("MERANTE"));
    EXPECT_TRUE(s.gDomandaStampata);
    // The filter quotes the group and leaves the operator number bare, ready to be used as a query
    // condition.
    EXPECT_EQ(s.gFiltroOperatore, QStringLiteral("GrupOpe='A' AND Operatore=345"));
    EXPECT_EQ(storedNumDoma(), QStringLiteral("12"));
}

TEST_F(VarINITest, VanishedApplicationReplacedByTheOnlyOne)
{
    // No NumDoma in the file at all; a Null printed flag reads as false.
    test::ProgramFolder folder(iniWith(QString()));
    // A Null operator reads as "0", and province 001 resolves to its description through the
    // seeded Province rows.
    open(folder, "INSERT INTO Domande (NumDoma, GrupOpe, Operatore, PROV, DomandaStampata)"
                 " VALUES (4, 'C', NULL, '001', NULL);");
    LeggiVarINI();
    EXPECT_EQ(state().gNumDoma, 4);
    EXPECT_EQ(state().gOperatore, QStringLiteral("0"));
    EXPECT_EQ(state().gDesProv, QStringLiteral("VALDORIA"));
    EXPECT_FALSE(state().gDomandaStampata);
    EXPECT_EQ(storedNumDoma(), QStringLiteral("4"));
}

TEST_F(VarINITest, VanishedApplicationWithSeveralOrNoneLeavesNoneCurrent)
{
    {
        test::ProgramFolder folder(iniWith(QStringLiteral("NumDoma=5\r\n")));
        open(folder, "INSERT INTO Domande (NumDoma, GrupOpe, Operatore, PROV) VALUES (6, 'A', 1, '001'),"
                     " (7, 'A', 1, '001');");
        // Presetting the group checks that the reset clears values left from an earlier
        // application, not just the number.
        state().gGrupOpe = QStringLiteral("X");
        LeggiVarINI();
        EXPECT_EQ(state().gNumDoma, 0);
        EXPECT_EQ(state().gOperatore, QStringLiteral("0"));
        EXPECT_EQ(state().gGrupOpe, QString());
        EXPECT_EQ(state().gFiltroOperatore, QString());
        EXPECT_EQ(storedNumDoma(), QStringLiteral("0"));
    }
    {
        // The default folder stores NumDoma=0, and the Domande table stays empty.
        test::ProgramFolder folder;
        open(folder, "");
        LeggiVarINI();
        EXPECT_EQ(state().gNumDoma, 0);
        EXPECT_EQ(state().gOperatore, QStringLiteral("0"));
        EXPECT_EQ(storedNumDoma(), QStringLiteral("0"));
    }
}

TEST_F(VarINITest, FailedSaveChangesNothing)
{
    test::ProgramFolder folder(iniWith(QStringLiteral("NumDoma=12\r\n")));
    // A progressive number beyond 16 bits fails after the operator values were read.
    open(folder, "INSERT INTO Domande (NumDoma, GrupOpe, Operatore, Domanda, PROV, DomandaStampata)"
                 " VALUES (12, 'A', 345, 3, '002', 0), (20, 'B', 999, 40000, '001', 1);");
    // Application 12 is made current first, so the failed switch has something to leave untouched.
    LeggiVarINI();
    ASSERT_EQ(state().gNumDoma, 12);

    test::ScriptedMessages messages;
    // Queues the OK answer for the one error box that the failed save is expected to show.
    messages.answerOk();
    EXPECT_FALSE(SalvaVarINI(20));
    ASSERT_EQ(messages.shown().size(), 1);
    // The text names the routine and carries error number 6, with the details following.
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Errore in 'SalvaVarINI' - 6 - ")))
        << messages.last().text.toStdString();
    EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
    EXPECT_EQ(messages.last().title, ui::Messages::programTitle());
    EXPECT_EQ(state().gNumDoma, 12);
    EXPECT_EQ(state().gGrupOpe, QStringLiteral("A"));
    EXPECT_EQ(state().gOperatore, QStringLiteral("345"));
    EXPECT_EQ(state().gProv, QStringLiteral("002"));
    EXPECT_FALSE(state().gDomandaStampata);
    EXPECT_EQ(storedNumDoma(), QStringLiteral("12"));

    // A lost connection: the same message, nothing changed.
    DE::CorsiDB().close();
    // A second answer is queued because the lost connection shows a second box.
    messages.answerOk();
    EXPECT_FALSE(SalvaVarINI(12));
    EXPECT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(state().gOperatore, QStringLiteral("345"));
    EXPECT_EQ(storedNumDoma(), QStringLiteral("12"));
}

TEST_F(VarINITest, ConnectionFailureReachesTheStartUp)
{
    // No database is created here, so the first query fails and the error is thrown instead of
    // shown.
    test::ProgramFolder folder;
    EXPECT_THROW(LeggiVarINI(), db::Error);
}

} // namespace
