/*
 * Tests RegisterUpdate::AggiornaBaseDati and the update loaders it calls, on a register installed
 * in SetUp from two operators. An update reads new oper.tx1 and compo.tx1, writes the log
 * AggiornaDB.LOG, offers to show it in the VisLog viewer and moves the files to CAR; a failure
 * shows its error, puts the safety copy back and moves the files to BAD. The step set with
 * setAggDomande gets the log's path and returns whether it succeeded, so tests use it to fill the
 * log or to force a failure. The later tests call OperatorRecords::AggCorsiOper,
 * SeatRecords::AggCorsiCompo and CorrespondenceSeat::AggCorsiOperCorrisp directly, column by
 * column.
 */
#include "maintenance/RegisterUpdate.h"
#include "MaintenanceFixture.h"
#include "ModalDriver.h"
#include "ScriptedMessages.h"
#include "maintenance/CorrespondenceSeat.h"
#include "maintenance/LogViewer.h"
#include "maintenance/OperatorRecords.h"
#include "maintenance/RegisterInstallation.h"
#include "maintenance/SeatRecords.h"
#include "shell/ProgramFiles.h"
#include "shell/State.h"

#include <QDir>
#include <QFile>

#include <functional>

#include <gtest/gtest.h>

using namespace maintenance;
using namespace Qt::StringLiterals;

namespace {

// Title of the update's own boxes: the offer of the log and each loader's refusal of an empty
// file.
const QString UpdateTitle = QStringLiteral("Aggiornamento Base Dati");

// A register installed from two operators, A 1 (legal seat 1) and A 2 (legal seat 2, correspondence seat
// chosen by the user: 3).
class RegisterUpdateTest : public ::testing::Test {
protected:
    // The recorders used for the installation are local and end with SetUp, so each test creates
    // its own ScriptedMessages and ModalDriver.
    void SetUp() override
    {
        folder.createDatabase();
        test::ModalDriver modals;
        test::registerStandIns({QStringLiteral("frmInstOper")});
        modals.dismiss(QStringLiteral("frmInstOper"));
        test::ScriptedMessages messages;
        write(QStringLiteral("oper.tx1"),
              {QStringLiteral(
                   "#A#,#1#,#UNO SRL#,#01#,#CF1#,#ROSSI MARIO#,#MORLAN#,#MR#,#05031970#,#MR#,#111#,#1999#,#1#"),
               QStringLiteral(
                   "#A#,#2#,#DUE SRL#,#01#,#CF2#,#BIANCHI ELSA#,#MORLAN#,#MR#,#01011960#,#MR#,#222#,#1998#,#2#")});
        write(QStringLiteral("compo.tx1"),
              {QStringLiteral(
                   "#A#,#1#,#1#,#SL#,#UNO#,#001001#,#10901#,#Via Uno#,##,#0199/ 111#,##,#0199/ 112#,#3#,##,##,#855#"),
               QStringLiteral("#A#,#2#,#1#,#SO#,#DUE#,#001001#,#10901#,#Via Due#,##,##,##,##,##,##,##,#855#"),
               QStringLiteral("#A#,#2#,#2#,#SL#,#DUE#,#001001#,#10901#,#Via Due#,##,##,##,##,##,##,##,#855#")});
        // The installation moves both files to CAR, so each test writes its own update files
        // before calling the update.
        RegisterInstallation::InstallaBaseDati();
        // Stands for a seat chosen by the user: 3 is none of A 2's seats 1 and 2, so a later
        // correspondence-seat pass can only keep it, never derive it.
        shell::DE::CorsiDB().exec(QStringLiteral("UPDATE CorsiOper SET Corrispondenza = 3 WHERE Operatore = 2"));
        // Clears a step left by a previous test; TearDown clears it again because a test's step
        // may capture that test's locals by reference.
        RegisterUpdate::setAggDomande({});
    }
    void TearDown() override { RegisterUpdate::setAggDomande({}); }

    void write(const QString& name, const QStringList& lines) { test::writeLines(folder, name, lines); }
    bool exists(const QString& name) const { return test::fileExists(folder, name); }
    // Reads one column of operator A with the given number; a row that does not exist gives a null
    // QVariant.
    QVariant oper(const char* column, int operatore)
    {
        return test::valueOf(QStringLiteral("SELECT ") + QLatin1String(column) +
                                 QStringLiteral(" FROM CorsiOper WHERE GrupOpe = 'A' AND Operatore = ?"),
                             {operatore});
    }

    // The update's files: A 1 renamed, with a new type and tax code and empty optional fields, A 3 new and without
    // a legal seat.
    void writeUpdate(const QString& seatOfA1 = QStringLiteral("#A#,#1#,#1#,#SL#,#UNO NUOVA#,#001002#,##,#Via Nuova#,##,"
                                                              "#02/#,##,##,##,##,##,#856#"))
    {
        // A 1's record leaves the legal-representative, chamber and activity fields empty; A 3 is
        // new with activity 4. The default seat of A 1 has an empty postal code, telephone "02/",
        // an empty fax and an empty district; A 3's only seat is SO with a 13-digit telephone.
        write(QStringLiteral("oper.tx1"), {QStringLiteral("#A#,#1#,#UNO NUOVO SRL#,#02#,#CF9#,##,##,##,##,##,##,##,##"),
                                           QStringLiteral("#A#,#3#,#TRE SRL#,#01#,#CF3#,##,##,##,##,##,##,##,#4#")});
        write(QStringLiteral("compo.tx1"),
              {seatOfA1, QStringLiteral("#A#,#3#,#1#,#SO#,#TRE#,#001001#,#10901#,#Via Tre#,"
                                        "##,#0199/ 1234567890123#,##,##,##,##,##,#855#")});
    }

    // Rows already there, every column with a value of its own, that a record may keep or overwrite.
    static void storeOperator(const QString& group, int number)
    {
        // Every column gets a value of its own so a case can tell a kept value from a written one;
        // the correspondence seat is 5 in CorsiOper and 9 in the copy.
        shell::DE::CorsiDB().exec(
            u"INSERT INTO CorsiOper (GrupOpe, Operatore, Denominazione, TipoOper, CodFisc, LegNome, LegComNasc, "
            "LegProvNasc, LegGGNasc, LegMMNasc, LegAAAANasc, ProvCCIAA, CodCCIAA, AnnoCCIAA, AttEcono, "
            "Corrispondenza, ContIBAN) VALUES (?, ?, 'VECCHIA SRL', '09', 'CFVECCHIO', 'VERDI ANNA', 'ALTROVE', "
            "'AL', '28', '11', '1950', 'PV', '1111111', '1980', 99, 5, 'IT00X')"_s,
            {group, number});
        shell::DE::CorsiDB().exec(u"INSERT INTO PromotoriSostenitori_Oper (GrupOpe, Operatore, Denominazione, "
                                  "TipoOper, CodFisc, Corrispondenza) VALUES (?, ?, 'VECCHIA SRL', '09', "
                                  "'CFVECCHIO', 9)"_s,
                                  {group, number});
    }
    static void storeSeat(const QString& group, int number)
    {
        // The shared columns go into both tables; Cod_Quartiere 6 goes only into CorsiCompo and
        // Pref and PrefFax only into the copy.
        const QString columns = u"GrupOpe, Operatore, Componente, TipoCompo, Denominazione, CodComune, Cap, "
                                "Indirizzo, Tel, Fax, StatoEstero, CittaEstero, Email, Riferimento, ID_ATECO_2007"_s;
        const QString values = u"?, ?, 1, 'SO', 'VECCHIA SEDE', '009009', '20100', 'Via Vecchia 9', '5550000', "
                               "'5550001', 'SPAGNA', 'MADRID', 'sede@example.it', 'RIF', 111"_s;
        shell::DE::CorsiDB().exec(u"INSERT INTO CorsiCompo ("_s + columns + u", Cod_Quartiere) VALUES ("_s + values +
                                      u", 6)"_s,
                                  {group, number});
        shell::DE::CorsiDB().exec(u"INSERT INTO PromotoriSostenitori_Compo ("_s + columns +
                                      u", Pref, PrefFax) VALUES ("_s + values + u", '0000', '0001')"_s,
                                  {group, number});
    }

    test::ProgramFolder folder;
};

} // namespace

TEST_F(RegisterUpdateTest, SuccessfulUpdateKeepsWhatTheRecordsDoNotGiveAndOffersTheLog)
{
    writeUpdate();
    // An operator still without a correspondence seat gets its legal seat from the update.
    shell::DE::CorsiDB().exec(QStringLiteral("UPDATE CorsiOper SET Corrispondenza = 0 WHERE Operatore = 1"));
    write(QStringLiteral("aggiorna.tab"), {});
    write(QStringLiteral("Asse.txt"), {QStringLiteral("AGGIORNAMENTO"), QStringLiteral("#IV#,#ASSE#")});
    // Writing two lines leaves a non-empty log, so the offer to show it appears; answering No
    // skips the viewer.
    RegisterUpdate::setAggDomande([](const QString& log) {
        TextFile::appendLine(log, QStringLiteral("Domanda 5: stampata in definitivo, non aggiornata."));
        TextFile::appendLine(log, QStringLiteral("Domanda 7: stampata in definitivo, non aggiornata."));
        return true;
    });
    test::ScriptedMessages messages;
    messages.answer(ui::Button::No);
    EXPECT_TRUE(RegisterUpdate::AggiornaBaseDati());

    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().buttons, ui::Buttons::YesNo);
    EXPECT_EQ(messages.last().title, UpdateTitle);
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("E' stato creato un file di log con nome: ") +
                                                folder.filePath(QStringLiteral("AggiornaDB.LOG"))));
    EXPECT_TRUE(exists(QStringLiteral("AggiornaDB.LOG")));
    // After success the safety copy is removed and the database is open in exclusive mode again.
    EXPECT_FALSE(QFileInfo::exists(shell::DE::backupPath(shell::state().gDatabase)));
    EXPECT_EQ(shell::DE::CorsiDB().mode(), db::OpenMode::Exclusive);

    // Changed operator: name, type always written; empty legal-representative fields keep their values.
    EXPECT_EQ(oper("Denominazione", 1).toString(), QStringLiteral("UNO NUOVO SRL"));
    EXPECT_EQ(oper("TipoOper", 1).toString(), QStringLiteral("02"));
    EXPECT_EQ(oper("LegNome", 1).toString(), QStringLiteral("ROSSI MARIO"));
    EXPECT_EQ(oper("LegAAAANasc", 1).toString(), QStringLiteral("1970"));
    EXPECT_EQ(oper("AttEcono", 1).toInt(), 1);
    EXPECT_EQ(oper("Corrispondenza", 1).toInt(), 1);
    // A correspondence seat chosen by the user stays; a new operator without a legal seat gets 0.
    EXPECT_EQ(oper("Corrispondenza", 2).toInt(), 3);
    // A 3's only seat is SO, so it gets 0, while its activity code 4 is stored.
    EXPECT_EQ(oper("Corrispondenza", 3).toInt(), 0);
    EXPECT_EQ(oper("AttEcono", 3).toInt(), 4);
    // Seats: an existing row keeps its postal code and fax; "02/" empties the telephone.
    const db::Rows seat = shell::DE::CorsiDB().query(
        QStringLiteral("SELECT * FROM CorsiCompo WHERE GrupOpe = 'A' AND Operatore = 1 AND Componente = 1"));
    EXPECT_EQ(seat.value(0, QStringLiteral("Denominazione")).toString(), QStringLiteral("UNO NUOVA"));
    EXPECT_EQ(seat.value(0, QStringLiteral("Cap")).toString(), QStringLiteral("10901"));
    EXPECT_EQ(seat.value(0, QStringLiteral("Tel")).toString(), QString());
    EXPECT_EQ(seat.value(0, QStringLiteral("Fax")).toString(), QStringLiteral("112"));
    // The empty district also keeps the installed 3.
    EXPECT_EQ(seat.value(0, QStringLiteral("Cod_Quartiere")).toInt(), 3);
    // A 3's new seat keeps only 10 of the 13 digits after the "/".
    EXPECT_EQ(test::valueOf(QStringLiteral("SELECT Tel FROM CorsiCompo WHERE Operatore = 3")).toString(),
              QStringLiteral("1234567890"));
    EXPECT_EQ(test::valueOf(QStringLiteral("SELECT Denominazione FROM PromotoriSostenitori_Oper WHERE Operatore = 3"))
                  .toString(),
              QStringLiteral("TRE SRL"));
    // An operator already among the promoting entities has its name, type and tax code overwritten.
    EXPECT_EQ(test::valueOf(QStringLiteral("SELECT Denominazione || '|' || TipoOper || '|' || CodFisc FROM "
                                           "PromotoriSostenitori_Oper WHERE Operatore = 1"))
                  .toString(),
              QStringLiteral("UNO NUOVO SRL|02|CF9"));
    // The table step ran from aggiorna.tab and Asse.txt and stored one row in Asse.
    EXPECT_EQ(test::count(QStringLiteral("Asse")), 1);
    EXPECT_TRUE(exists(QStringLiteral("CAR/oper.car")));
    EXPECT_TRUE(exists(QStringLiteral("CAR/compo.car")));
    // The files moved to CAR, as after an installation.
    EXPECT_FALSE(exists(QStringLiteral("oper.tx1")));
}

TEST_F(RegisterUpdateTest, LogShownOnYesAndEmptyLogRemoved)
{
    writeUpdate();
    RegisterUpdate::setAggDomande([](const QString& log) {
        TextFile::appendLine(log, QStringLiteral("Domanda 5: non aggiornata."));
        return true;
    });
    test::ScriptedMessages messages;
    messages.answer(ui::Button::Yes);
    test::ModalDriver modals;
    QString shown;
    modals.on(QStringLiteral("VisLog"), [&](QDialog& dialog) {
        // The dialog opened under the name VisLog is the LogViewer, and its text is the log's
        // content.
        shown = static_cast<LogViewer&>(dialog).text();
        dialog.reject();
    });
    EXPECT_TRUE(RegisterUpdate::AggiornaBaseDati());
    EXPECT_EQ(shown, QStringLiteral("Domanda 5: non aggiornata."));

    // The first update moved the files away, so they are written again for the second one.
    writeUpdate();
    RegisterUpdate::setAggDomande([](const QString& log) {
        // The step leaves the log empty; such a log is deleted instead of being offered.
        TextFile::writeLines(log, {});
        return true;
    });
    EXPECT_TRUE(RegisterUpdate::AggiornaBaseDati());
    EXPECT_FALSE(exists(QStringLiteral("AggiornaDB.LOG")));
}

// A failed update leaves the database as it was: the safety copy is put back, and should that copy be gone
// too, the update's own transaction has already kept its changes out. An empty register file is a
// failure too, never an update done.
TEST_F(RegisterUpdateTest, FailedUpdatePutsTheDatabaseBack)
{
    // One failure per case: the A 1 seat record (empty means the default), whether the step
    // deletes the safety copy and fails, which file to empty, and the two boxes expected.
    struct Caso {
        const char* name;
        QString seatOfA1;
        bool copiaPersa;   // the applications' step fails and the safety copy is gone
        const char* vuoto; // a register file that is empty
        QString titolo;    // title and text of the first box
        QString primo;
        QString ripristino;
        ui::Icon icona;
    };
    const QString copia = shell::DE::backupPath(shell::state().gDatabase);
    // In the first case the seat number uno is not a number, so AggCorsiCompo fails with error 13
    // and the copy is put back with an information box.
    const Caso casi[] = {
        {"a seat record that breaks", QStringLiteral("#A#,#1#,#uno#,#SL#"), false, nullptr,
         QStringLiteral("Aggiornamento Base Dati - AggCorsiCompo"),
         QStringLiteral("Errore  13 --> Tipo non corrispondente\ndurante il caricamento dei dati anagrafici del "
                        "COMPONENTE/I"),
         QStringLiteral("Ripristino della base dati riuscito"), ui::Icon::Information},
        {"the applications' step failing without a safety copy",
         QStringLiteral("#A#,#1#,#1#,#SL#,#UNO NUOVA#,#001002#,##,#Via Nuova#,##,#02/#,##,##,##,##,##,#856#"), true,
         nullptr, QStringLiteral("Installazione/Aggiornamento Base Dati"),
         QStringLiteral("Ripristina_DB_Backup - 2 - Copia di sicurezza non trovata: ") + copia,
         QStringLiteral("Ripristino della base dati non riuscito."), ui::Icon::Critical},
        {"an empty operator file", QString(), false, "oper.tx1", UpdateTitle,
         QStringLiteral("ATTENZIONE: il file Oper.TX1 contenente le anagrafiche degli Operatori da aggiornare "
                        "risulta vuoto. Impossibile continuare l'operazione di aggiornamento."),
         QStringLiteral("Ripristino della base dati riuscito"), ui::Icon::Information},
        {"an empty seat file", QString(), false, "compo.tx1", UpdateTitle,
         QStringLiteral("ATTENZIONE: il file Compo.TX1 contenente le anagrafiche dei Componenti da aggiornare "
                        "risulta vuoto. Impossibile continuare l'operazione di aggiornamento."),
         QStringLiteral("Ripristino della base dati riuscito"), ui::Icon::Information},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.name);
        if (caso.seatOfA1.isEmpty())
            writeUpdate();
        else
            writeUpdate(caso.seatOfA1);
        if (caso.vuoto)
            folder.writeFile(QLatin1String(caso.vuoto), {});
        test::ScriptedMessages messages;
        // Two answers, one for the error box and one for the restore box.
        messages.answer().answer();
        RegisterUpdate::setAggDomande([&](const QString& log) {
            TextFile::appendLine(log, QStringLiteral("never"));
            // Deleting the copy and returning false makes the restore fail too; its box turns
            // critical, yet the checks below still find the database unchanged.
            if (caso.copiaPersa) {
                EXPECT_TRUE(QFile::remove(copia));
                return false;
            }
            return true;
        });
        EXPECT_FALSE(RegisterUpdate::AggiornaBaseDati());

        ASSERT_EQ(messages.shown().size(), 2);
        EXPECT_EQ(messages.shown().at(0).icon, ui::Icon::Critical);
        EXPECT_EQ(messages.shown().at(0).title, caso.titolo);
        EXPECT_EQ(messages.shown().at(0).text, caso.primo);
        EXPECT_EQ(messages.shown().at(1).icon, caso.icona);
        EXPECT_EQ(messages.shown().at(1).text, caso.ripristino);
        // In every case A 1 keeps its installed name, and A 3 and the new seat name are absent.
        EXPECT_EQ(oper("Denominazione", 1).toString(), QStringLiteral("UNO SRL"));
        EXPECT_TRUE(oper("Denominazione", 3).isNull());
        EXPECT_EQ(test::valueOf(QStringLiteral("SELECT count(*) FROM CorsiCompo WHERE Denominazione = 'UNO NUOVA'"))
                      .toLongLong(),
                  0);
        // A failed update leaves no log behind.
        EXPECT_FALSE(exists(QStringLiteral("AggiornaDB.LOG")));
        // Both files go to BAD; oper.car holds TRE SRL unless oper.tx1 was the file emptied.
        EXPECT_TRUE(exists(QStringLiteral("BAD/oper.car")));
        EXPECT_TRUE(exists(QStringLiteral("BAD/compo.car")));
        EXPECT_EQ(folder.readFile(QStringLiteral("BAD/oper.car")).contains("TRE SRL"),
                  !caso.vuoto || QLatin1String(caso.vuoto) != QLatin1String("oper.tx1"));
        EXPECT_TRUE(shell::DE::CorsiDB().isOpen());
        // BAD is removed so the next case's checks see only its own files.
        QDir(folder.filePath(QStringLiteral("BAD"))).removeRecursively();
    }
}

TEST_F(RegisterUpdateTest, RefusalsChangeNothing)
{
    writeUpdate();
    {
        test::ScriptedMessages messages;
        messages.answer();
        // A CLIENT version is refused with Funzione non disponibile and an empty version with
        // Anomalia; neither refusal consumes the files.
        shell::state().gVersione = QStringLiteral("CLIENT");
        EXPECT_FALSE(RegisterUpdate::AggiornaBaseDati());
        EXPECT_EQ(messages.last().title, QStringLiteral("Funzione non disponibile"));
        shell::state().gVersione.clear();
        messages.answer();
        EXPECT_FALSE(RegisterUpdate::AggiornaBaseDati());
        EXPECT_EQ(messages.last().title, QStringLiteral("Anomalia"));
        EXPECT_TRUE(exists(QStringLiteral("oper.tx1")));
        // SERVER is set so the second block gets past the version check.
        shell::state().gVersione = QStringLiteral("SERVER");
    }
    {
        // sediocc.tx1 without sediutil.tx1: refused before the safety copy, files to BAD.
        test::ScriptedMessages messages;
        messages.answer();
        write(QStringLiteral("sediocc.tx1"), {});
        EXPECT_FALSE(RegisterUpdate::AggiornaBaseDati());
        // This refusal uses the installation's title and leaves A 1 unchanged.
        EXPECT_EQ(messages.last().title, QStringLiteral("Installazione Base Dati"));
        EXPECT_EQ(messages.last().text,
                  QStringLiteral("ATTENZIONE: la base dati è incompleta. Mancano uno o più files di testo necessari."));
        EXPECT_EQ(oper("Denominazione", 1).toString(), QStringLiteral("UNO SRL"));
        EXPECT_TRUE(exists(QStringLiteral("BAD/sediocc.car")));
    }
}

// Without oper.tx1 the update returns false and shows no box, yet the Asse table is loaded and
// compo.tx1 stays in the folder.
TEST_F(RegisterUpdateTest, WithoutOperatorFileOnlyTheTablesChange)
{
    test::ScriptedMessages messages;
    write(QStringLiteral("aggiorna.tab"), {});
    write(QStringLiteral("Asse.txt"), {QStringLiteral("AGGIORNAMENTO"), QStringLiteral("#IV#,#ASSE#")});
    write(QStringLiteral("compo.tx1"), {QStringLiteral("#A#,#1#,#1#,#SL#")});
    EXPECT_FALSE(RegisterUpdate::AggiornaBaseDati());
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(test::count(QStringLiteral("Asse")), 1);
    EXPECT_TRUE(exists(QStringLiteral("compo.tx1")));
}

TEST_F(RegisterUpdateTest, ExclusiveOpeningRefusedDiscardsTheDownload)
{
    writeUpdate();
    // An extra, upper-case register file joins the update files.
    write(QStringLiteral("SEDIUTIL.TX1"), {});
    // This second connection stays open for the whole test, so the exclusive opening the update
    // asks for is refused.
    db::Connection other;
    other.open(folder.databasePath(), test::ProgramFolder::testPassword(), db::OpenMode::Shared);
    shell::DE::CorsiDB().close();
    shell::state().gTipoInstallazione = QStringLiteral("Multiutenza");
    shell::DE::ApriDB();
    test::ScriptedMessages messages;
    messages.answer();
    // One box titled with the program's name; every .tx1 file is gone from the folder and the
    // database is still open.
    EXPECT_FALSE(RegisterUpdate::AggiornaBaseDati());
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().title, QStringLiteral("Quintavel Direttiva NUVESTA 2002"));
    EXPECT_TRUE(shell::ProgramFiles::filesWithSuffix(folder.path(), QStringLiteral(".tx1")).isEmpty());
    EXPECT_TRUE(shell::DE::CorsiDB().isOpen());
    // No register file left: still no error.
    messages.answer();
    // With the other connection still open, the call fails again and shows a second box.
    EXPECT_FALSE(RegisterUpdate::AggiornaBaseDati());
    EXPECT_EQ(messages.shown().size(), 2);
}

TEST(VisLog, UnreadableLogIsReported)
{
    test::ProgramFolder folder;
    test::ScriptedMessages messages;
    messages.answer();
    const QString path = folder.filePath(QStringLiteral("AggiornaDB.LOG"));
    // The log was never written, so VisLog cannot read it and reports error 53 with the path.
    VisLog(path);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().title, QStringLiteral("ORVANTESKAL"));
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("VisLog - 53 - ")));
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("Impossibile visualizzare il file di log.")));
    EXPECT_TRUE(messages.last().text.contains(path));
}

// Every column of an operator's rows as the update writes it: a new row and an existing one keep the
// same characters of a field too long; an empty field empties the name, type and tax code and leaves the
// other columns of an existing row as they were, the date's three parts each on its own. The
// correspondence seat, the bank columns and a promoting entity's own columns are never written.
TEST_F(RegisterUpdateTest, EveryOperatorColumnAsTheUpdateWritesIt)
{
    using test::cut;
    using test::WhenEmpty;
    // Each update case gives the cut for a new row, the cut for an existing one, whether an empty
    // field is written or keeps the old value, and that old value.
    const char* const oper = "CorsiOper";
    const char* const promotori = "PromotoriSostenitori_Oper";
    const QList<test::UpdateCase> cases = {
        {oper, "Denominazione", "Denominazione", cut(100), cut(100), WhenEmpty::Written, "VECCHIA SRL"},
        {oper, "TipoOper", "TipoOper", cut(2), cut(2), WhenEmpty::Written, "09"},
        {oper, "CodFisc", "CodFisc", cut(16), cut(16), WhenEmpty::Written, "CFVECCHIO"},
        {oper, "LegNome", "LegNome", cut(35), cut(35), WhenEmpty::Kept, "VERDI ANNA"},
        {oper, "LegComNasc", "LegComNasc", cut(30), cut(30), WhenEmpty::Kept, "ALTROVE"},
        {oper, "LegProvNasc", "LegProvNasc", cut(2), cut(2), WhenEmpty::Kept, "AL"},
        {oper, "LegGGNasc", "DataNascita", cut(2), cut(2), WhenEmpty::Kept, "28"},
        {oper, "LegMMNasc", "DataNascita", cut(4, 3), cut(4, 3), WhenEmpty::Kept, "11"},
        {oper, "LegAAAANasc", "DataNascita", cut(8, 5), cut(8, 5), WhenEmpty::Kept, "1950"},
        {oper, "ProvCCIAA", "ProvCCIAA", cut(2), cut(2), WhenEmpty::Kept, "PV"},
        {oper, "CodCCIAA", "CodCCIAA", cut(7), cut(7), WhenEmpty::Kept, "1111111"},
        {oper, "AnnoCCIAA", "AnnoCCIAA", cut(4), cut(4), WhenEmpty::Kept, "1980"},
        {promotori, "Denominazione", "Denominazione", cut(100), cut(100), WhenEmpty::Written, "VECCHIA SRL"},
        {promotori, "TipoOper", "TipoOper", cut(2), cut(2), WhenEmpty::Written, "09"},
        {promotori, "CodFisc", "CodFisc", cut(16), cut(16), WhenEmpty::Written, "CFVECCHIO"},
    };
    // The key, the activity code and the columns the record does not give.
    for (const int number : {500, 501, 502, 504, 506})
        storeOperator(u"A"_s, number);
    // K 250 exists, so record 250, whose group is too long, updates that row: its name changes and
    // only one row 250 remains.
    storeOperator(u"K"_s, 250);
    // Traced: 150's too long group gives K; 500's " 12 " gives 12, while 501 empty and 502 blank
    // keep 99; 503, new, gets 12; 504's date 0503 writes day 05 and month 03 and keeps year 1950;
    // 505, new, has correspondence 0 and a null IBAN; 506 keeps 5, its IBAN and the copy's 9; "
    // 507 " stores 507.
    const QStringList others = {
        test::operRecord(150).set(u"GrupOpe"_s, cut(1).given).line(),
        test::operRecord(250).set(u"GrupOpe"_s, cut(1).given).line(),
        test::operRecord(500).set(u"AttEcono"_s, u" 12 "_s).line(),
        test::operRecord(501).set(u"AttEcono"_s, {}).line(),
        test::operRecord(502).set(u"AttEcono"_s, u"  "_s).line(),
        test::operRecord(503).set(u"AttEcono"_s, u" 12 "_s).line(),
        test::operRecord(504).set(u"DataNascita"_s, u"0503"_s).line(),
        test::operRecord(505).line(),
        test::operRecord(506).line(),
        test::operRecord(507).set(u"Operatore"_s, u" 507 "_s).line(),
    };
    test::ScriptedMessages messages;
    // runUpdateCases gets a function that stores the existing row for a case, and the loader
    // returns whether it succeeded.
    test::runUpdateCases(
        cases, test::operRecord, others, [](int number) { storeOperator(u"A"_s, number); },
        [&](const QStringList& lines) {
            write(u"oper.tx1"_s, lines);
            return OperatorRecords::AggCorsiOper(folder.filePath(u"oper.tx1"_s), u"CorsiOper"_s,
                                                 folder.filePath(u"AggiornaDB.LOG"_s));
        });
    EXPECT_TRUE(messages.shown().isEmpty());
    test::expectStored({
        {oper, "GrupOpe", 150, "K"},
        {oper, "Denominazione", 250, "NOME SRL"},
        {oper, "AttEcono", 500, "12"},
        {oper, "AttEcono", 501, "99"},
        {oper, "AttEcono", 502, "99"},
        {oper, "AttEcono", 503, "12"},
        {oper, "LegGGNasc", 504, "05"},
        {oper, "LegMMNasc", 504, "03"},
        {oper, "LegAAAANasc", 504, "1950"},
        {oper, "Corrispondenza", 505, "0"},
        {oper, "ContIBAN", 505, "<Null>"},
        {oper, "Corrispondenza", 506, "5"},
        {oper, "ContIBAN", 506, "IT00X"},
        {oper, "Operatore", 507, "507"},
        {promotori, "GrupOpe", 150, "K"},
        {promotori, "Corrispondenza", 505, "0"},
        {promotori, "Corrispondenza", 506, "9"},
    });
    EXPECT_EQ(test::valueOf(u"SELECT count(*) FROM CorsiOper WHERE Operatore = 250"_s).toInt(), 1);
}

// Every column of a seat and of its copy as the update writes them: a new seat's telephone and fax
// are cut to ten characters, an existing seat's to its column; an empty postal code, telephone, fax,
// district, foreign state or city keeps what an existing seat holds; the copy is written whole each
// time, its reference person emptied and its e-mail address left.
TEST_F(RegisterUpdateTest, EverySeatColumnAsTheUpdateWritesIt)
{
    using test::cut;
    using test::phoneCut;
    using test::WhenEmpty;
    // For CorsiCompo's telephone and fax a new seat is cut to ten and an existing one to twenty;
    // every copy column is Written.
    const char* const compo = "CorsiCompo";
    const char* const copia = "PromotoriSostenitori_Compo";
    const QList<test::UpdateCase> cases = {
        {compo, "TipoCompo", "TipoCompo", cut(2), cut(2), WhenEmpty::Written, "SO"},
        {compo, "Denominazione", "Denominazione", cut(100), cut(100), WhenEmpty::Written, "VECCHIA SEDE"},
        {compo, "CodComune", "CodComune", cut(6), cut(6), WhenEmpty::Written, "009009"},
        {compo, "Cap", "Cap", cut(5), cut(5), WhenEmpty::Kept, "20100"},
        {compo, "Indirizzo", "Indirizzo", cut(50), cut(50), WhenEmpty::Written, "Via Vecchia 9"},
        {compo, "Tel", "Tel", phoneCut(10), phoneCut(20), WhenEmpty::Kept, "5550000"},
        {compo, "Fax", "Fax", phoneCut(10), phoneCut(20), WhenEmpty::Kept, "5550001"},
        {compo, "StatoEstero", "StatoEstero", cut(30), cut(30), WhenEmpty::Kept, "SPAGNA"},
        {compo, "CittaEstero", "CittaEstero", cut(30), cut(30), WhenEmpty::Kept, "MADRID"},
        {copia, "TipoCompo", "TipoCompo", cut(2), cut(2), WhenEmpty::Written, "SO"},
        {copia, "Denominazione", "Denominazione", cut(100), cut(100), WhenEmpty::Written, "VECCHIA SEDE"},
        {copia, "CodComune", "CodComune", cut(6), cut(6), WhenEmpty::Written, "009009"},
        {copia, "Cap", "Cap", cut(5), cut(5), WhenEmpty::Written, "20100"},
        {copia, "Indirizzo", "Indirizzo", cut(50), cut(50), WhenEmpty::Written, "Via Vecchia 9"},
        {copia, "Pref", "Pref", cut(4), cut(4), WhenEmpty::Written, "0000"},
        {copia, "Tel", "Tel", phoneCut(10), phoneCut(10), WhenEmpty::Written, "5550000"},
        {copia, "PrefFax", "PrefFax", cut(10), cut(10), WhenEmpty::Written, "0001"},
        {copia, "Fax", "Fax", phoneCut(10), phoneCut(10), WhenEmpty::Written, "5550001"},
        {copia, "StatoEstero", "StatoEstero", cut(30), cut(30), WhenEmpty::Written, "SPAGNA"},
        {copia, "CittaEstero", "CittaEstero", cut(30), cut(30), WhenEmpty::Written, "MADRID"},
    };
    // 507 is the only new seat among the extra records.
    for (const int number : {500, 501, 502, 503, 504, 505, 506, 508})
        storeSeat(u"A"_s, number);
    storeSeat(u"K"_s, 250);
    // Traced: 500's " 4.5 ab" gives 4 and " 3.5x" 4; 501's empty district keeps 6 but its empty
    // activity gives 0; 502's blanks keep 6; 503's x1 gives 0; 506 keeps e-mail and reference
    // person in CorsiCompo while the copy loses its reference person; 507, new, has an empty
    // e-mail in CorsiCompo and a null one in the copy; " 1 " updates seat 1 of 508.
    const QStringList others = {
        test::seatRecord(150).set(u"GrupOpe"_s, cut(1).given).line(),
        test::seatRecord(250).set(u"GrupOpe"_s, cut(1).given).line(),
        test::seatRecord(500).set(u"Cod_Quartiere"_s, u" 4.5 ab"_s).set(u"ID_ATECO_2007"_s, u" 3.5x"_s).line(),
        test::seatRecord(501).set(u"Cod_Quartiere"_s, {}).set(u"ID_ATECO_2007"_s, {}).line(),
        test::seatRecord(502).set(u"Cod_Quartiere"_s, u"  "_s).line(),
        test::seatRecord(503).set(u"Cod_Quartiere"_s, u"x1"_s).line(),
        // A telephone that is only a prefix empties the stored one; one of blanks keeps it.
        test::seatRecord(504).set(u"Tel"_s, u"0199/"_s).set(u"Fax"_s, u"   "_s).line(),
        test::seatRecord(505).set(u"Fax"_s, u"0199/"_s).set(u"Tel"_s, u"   "_s).line(),
        test::seatRecord(506).line(),
        test::seatRecord(507).set(u"Cod_Quartiere"_s, u" 4.5 ab"_s).set(u"ID_ATECO_2007"_s, {}).line(),
        test::seatRecord(508).set(u"Componente"_s, u" 1 "_s).line(),
    };
    test::ScriptedMessages messages;
    test::runUpdateCases(
        cases, test::seatRecord, others, [](int number) { storeSeat(u"A"_s, number); },
        [&](const QStringList& lines) {
            write(u"compo.tx1"_s, lines);
            return SeatRecords::AggCorsiCompo(folder.filePath(u"compo.tx1"_s), u"CorsiCompo"_s);
        });
    EXPECT_TRUE(messages.shown().isEmpty());
    test::expectStored({
        {compo, "GrupOpe", 150, "K"},
        {compo, "Denominazione", 250, "SEDE"},
        {compo, "Cod_Quartiere", 500, "4"},
        {compo, "ID_ATECO_2007", 500, "4"},
        {compo, "Cod_Quartiere", 501, "6"},
        {compo, "ID_ATECO_2007", 501, "0"},
        {compo, "Cod_Quartiere", 502, "6"},
        {compo, "Cod_Quartiere", 503, "0"},
        {compo, "Tel", 504, ""},
        {compo, "Fax", 504, "5550001"},
        {compo, "Fax", 505, ""},
        {compo, "Tel", 505, "5550000"},
        {compo, "Email", 506, "sede@example.it"},
        {compo, "Riferimento", 506, "RIF"},
        {compo, "Cod_Quartiere", 507, "4"},
        {compo, "ID_ATECO_2007", 507, "0"},
        {compo, "Email", 507, ""},
        {compo, "Riferimento", 507, ""},
        {compo, "Denominazione", 508, "SEDE"},
        {copia, "GrupOpe", 150, "K"},
        {copia, "Denominazione", 250, "SEDE"},
        {copia, "ID_ATECO_2007", 500, "4"},
        {copia, "ID_ATECO_2007", 501, "0"},
        {copia, "Tel", 504, ""},
        {copia, "Fax", 504, ""},
        {copia, "Email", 506, "sede@example.it"},
        {copia, "Riferimento", 506, ""},
        {copia, "Email", 507, "<Null>"},
        {copia, "Riferimento", 507, ""},
    });
    // Rows 250 and 508 are updated, not added: exactly one each in both tables.
    for (const char* table : {compo, copia})
        EXPECT_EQ(test::valueOf(u"SELECT count(*) FROM "_s + QLatin1String(table) + u" WHERE Operatore IN (250, 508)"_s)
                      .toInt(),
                  2)
            << table;
}

// The correspondence seat of the operators an update names: one already chosen stays; one at 0 or with
// none gets the lowest of its own legal seats (its group and number both), or 0 when it has none. The
// operators the file does not name and the promoting entities are not touched. An operator the file
// names and the register lacks is an error.
TEST_F(RegisterUpdateTest, CorrespondenceSeatOfTheOperatorsTheUpdateNames)
{
    db::Connection& c = shell::DE::CorsiDB();
    const struct {
        const char* group;
        int number;
        QVariant before;
        QList<std::pair<int, const char*>> seats;
        int after;
    } operators[] = {
        {"A", 10, 5, {{2, "SL"}}, 5},          {"A", 11, 0, {{4, "SL"}, {2, "SL"}, {1, "SO"}}, 2},
        {"A", 12, QVariant(), {{3, "sl"}}, 3}, {"A", 13, 0, {{1, "SO"}}, 0},
        {"A", 14, 0, {{2, "SL"}}, 0},                                        // not in the file
        {"B", 11, 0, {{7, "SL"}}, 7},          {"A", 15, 0, {{6, "SL"}}, 6}, // named with the group "AB"
        {"", 16, 0, {{5, "SL"}}, 5},                                         // a group of one blank
    };
    for (const auto& o : operators) {
        c.exec(u"INSERT INTO CorsiOper (GrupOpe, Operatore, Corrispondenza) VALUES (?, ?, ?)"_s,
               {QLatin1String(o.group), o.number, o.before});
        for (const auto& [seat, type] : o.seats)
            c.exec(u"INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo) VALUES (?, ?, ?, ?)"_s,
                   {QLatin1String(o.group), o.number, seat, QLatin1String(type)});
    }
    // Promoting entities numbered 11, in group A and in a group with no operator; both keep 9 and
    // 4.
    c.exec(u"INSERT INTO PromotoriSostenitori_Oper (GrupOpe, Operatore, Corrispondenza) VALUES ('A', 11, 9), "
           "('E', 11, 4)"_s);
    // Every box of this loader ends with this step text after a line break.
    const QString step = u"durante il caricamento dei dati anagrafici dell' OPERATORE/I"_s;
    const struct {
        const char* name;
        QStringList lines;
        bool result;
        QString title; // of the one box shown, if any
        QString text;
    } files[] = {
        {"the operators of the update",
         {u"#A#,#10#"_s, u"#A#,#11#"_s, u"#A#,#12#"_s, u"#A#,#13#"_s, u"#B#,#11#"_s, u"#AB#,# 15 #"_s, u"# #,#16#"_s},
         true,
         {},
         {}},
        {"an operator the register lacks",
         {u"#A#,#10#"_s, u"#A#,#99#"_s},
         false,
         u"Aggiornamento Base Dati - AggCorsiOperCorrisp"_s,
         u"Errore  3021 --> "_s},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        write(u"oper.tx1"_s, file.lines);
        test::ScriptedMessages messages;
        // A box is answered only where one is expected, so an unexpected box is not silently
        // accepted.
        if (!file.title.isEmpty())
            messages.answer();
        EXPECT_EQ(CorrespondenceSeat::AggCorsiOperCorrisp(folder.filePath(u"oper.tx1"_s), u"CorsiOper"_s,
                                                          folder.filePath(u"AggiornaDB.LOG"_s)),
                  file.result);
        ASSERT_EQ(messages.shown().size(), file.title.isEmpty() ? 0 : 1);
        if (file.title.isEmpty())
            continue;
        EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
        EXPECT_EQ(messages.last().title, file.title);
        EXPECT_TRUE(messages.last().text.startsWith(file.text)) << messages.last().text.toStdString();
        EXPECT_TRUE(messages.last().text.endsWith(u"\n"_s + step));
    }
    // Checked after both files ran, so the failing second file is shown to have left these values
    // as the first one set them.
    for (const auto& o : operators) {
        SCOPED_TRACE(std::string(o.group) + " " + std::to_string(o.number));
        EXPECT_EQ(test::valueOf(u"SELECT Corrispondenza FROM CorsiOper WHERE GrupOpe = ? AND Operatore = ?"_s,
                                {QLatin1String(o.group), o.number})
                      .toInt(),
                  o.after);
    }
    EXPECT_EQ(test::valueOf(u"SELECT group_concat(GrupOpe || Operatore || ':' || Corrispondenza, ' ') FROM "
                            "PromotoriSostenitori_Oper WHERE Operatore = 11"_s)
                  .toString(),
              u"A11:9 E11:4"_s);
}

// Each loader of an update refuses an empty file on its own, with its own message, and changes nothing.
TEST_F(RegisterUpdateTest, EachUpdateLoaderRefusesAnEmptyFile)
{
    // Shared ending of every empty-file message; each loader prefixes its own file and record
    // kind.
    const QString vuoto = u" da aggiornare risulta vuoto. Impossibile continuare l'operazione di aggiornamento."_s;
    const struct {
        const char* loader;
        const char* file;
        std::function<bool(const QString&)> load;
        QString text;
    } loaders[] = {
        {"AggCorsiOper", "oper.tx1",
         [&](const QString& path) { return OperatorRecords::AggCorsiOper(path, u"CorsiOper"_s, {}); },
         u"ATTENZIONE: il file Oper.TX1 contenente le anagrafiche degli Operatori"_s + vuoto},
        {"AggCorsiCompo", "compo.tx1",
         [](const QString& path) { return SeatRecords::AggCorsiCompo(path, u"CorsiCompo"_s); },
         u"ATTENZIONE: il file Compo.TX1 contenente le anagrafiche dei Componenti"_s + vuoto},
        {"AggCorsiCompo, the companies' seats", "Componenti.txt",
         [](const QString& path) { return SeatRecords::AggCorsiCompo(path, u"PromotoriSostenitori_Compo"_s); },
         u"ATTENZIONE: il file Componenti.txt contenente le anagrafiche dei Componenti dei soggetti Promotosi "
         "Sostenitori"_s +
             vuoto},
        {"AggCorsiOperCorrisp", "oper.tx1",
         [](const QString& path) { return CorrespondenceSeat::AggCorsiOperCorrisp(path, u"CorsiOper"_s, {}); },
         u"ATTENZIONE: il file Oper.TX1 contenente le anagrafiche degli Operatori"_s + vuoto},
    };
    // The four counts are joined into one text, so a single comparison shows that no table gained
    // or lost a row.
    const QString rows = u"SELECT (SELECT count(*) FROM CorsiOper) || (SELECT count(*) FROM CorsiCompo) || (SELECT "
                         "count(*) FROM PromotoriSostenitori_Oper) || (SELECT count(*) FROM "
                         "PromotoriSostenitori_Compo)"_s;
    const QString before = test::valueOf(rows).toString();
    for (const auto& l : loaders) {
        SCOPED_TRACE(l.loader);
        folder.writeFile(QLatin1String(l.file), {});
        test::ScriptedMessages messages;
        messages.answer();
        // Each loader returns false on the empty file and shows one critical box with only OK.
        EXPECT_FALSE(l.load(folder.filePath(QLatin1String(l.file))));
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
        EXPECT_EQ(messages.last().buttons, ui::Buttons::Ok);
        EXPECT_EQ(messages.last().title, UpdateTitle);
        EXPECT_EQ(messages.last().text, l.text);
        EXPECT_EQ(test::valueOf(rows).toString(), before);
    }
}
