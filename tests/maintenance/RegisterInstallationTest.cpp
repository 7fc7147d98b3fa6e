/*
 * Tests InstallaBaseDati, the first installation of the register, and the two loaders it drives.
 * Each test starts from a new ProgramFolder with a database and writes or copies the operator file
 * oper.tx1 and the seat file compo.tx1 into it. The installation fills CorsiOper and CorsiCompo
 * and their copies PromotoriSostenitori_Oper and PromotoriSostenitori_Compo, sets each operator's
 * correspondence seat and moves the files to CAR. A failure shows one box and throws
 * shell::ProgramEnded, so those tests call messages.answer() before the call. The last three tests
 * feed OperatorRecords::CaricaOperatori and SeatRecords::CaricaComponenti directly through
 * table-driven column cases.
 */
#include "maintenance/RegisterInstallation.h"
#include "MaintenanceFixture.h"
#include "ModalDriver.h"
#include "ScriptedMessages.h"
#include "maintenance/OperatorRecords.h"
#include "maintenance/SeatRecords.h"
#include "shell/Program.h"
#include "shell/State.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace maintenance;
using namespace Qt::StringLiterals;

namespace {

// Title of the box for missing files, for a loader's error and for an empty register file; the box
// for an operator without a legal seat carries another title, as the test further down shows.
const QString InstallTitle = QStringLiteral("Installazione Base Dati");

class RegisterInstallationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The database must exist before any test inserts rows or calls the installation, which
        // works on it through shell::DE::CorsiDB().
        folder.createDatabase();
        test::registerStandIns({QStringLiteral("frmInstOper")});
        modals.dismiss(QStringLiteral("frmInstOper"));
    }

    void write(const QString& name, const QStringList& lines) { test::writeLines(folder, name, lines); }
    bool exists(const QString& name) const { return test::fileExists(folder, name); }

    // Writes both register files in one call, both with lower-case names, so a test can state a
    // whole register in one place.
    void writeRegister(const QStringList& oper, const QStringList& compo)
    {
        write(QStringLiteral("oper.tx1"), oper);
        write(QStringLiteral("compo.tx1"), compo);
    }

    // Builds one operator record of thirteen #-quoted, comma-separated fields; only group, number
    // and name vary. The tests rely on this field order: group, number, name, type, tax code,
    // legal representative's name, town, province and date of birth as ddmmyyyy, then ProvCCIAA,
    // CodCCIAA, AnnoCCIAA and the activity code last.
    static QString oper(const char* group, int number, const char* name)
    {
        return QStringLiteral("#%1#,#%2#,#%3#,#01#,#01234567890#,#ROSSI MARIO#,#MORLAN#,#MR#,#05031970#,#MR#,"
                              "#1234567#,#1999#,#1#")
            .arg(QLatin1String(group))
            .arg(number)
            .arg(QLatin1String(name));
    }
    // Builds one seat record of sixteen fields: group, operator number, seat number, seat type, a
    // name that repeats the seat number, town code, postal code, address, prefix, telephone, an
    // empty field, fax, district, two empty fields and the activity code. Telephone 0199/ 4551234
    // keeps what follows the last "/".
    static QString seat(const char* group, int number, int seat, const char* type)
    {
        return QStringLiteral("#%1#,#%2#,#%3#,#%4#,#SEDE %3#,#001001#,#10901#,#Via Roma, 1#,#0199#,#0199/ 4551234#,"
                              "##,##,#3#,##,##,#855#")
            .arg(QLatin1String(group))
            .arg(number)
            .arg(seat)
            .arg(QLatin1String(type));
    }

    // gtest builds a new fixture for every test, so this folder and the driver below are fresh
    // each time.
    test::ProgramFolder folder;
    // Records the dialogs the installation opens (opened()) and answers them as set in SetUp or
    // through on().
    test::ModalDriver modals;
};

} // namespace

// The sample register and reference tables are copied into the folder as if placed by hand; with
// the download dialog cancelled the installation still loads them without any box, sets both
// installation flags and stores 36 operators and 70 seats in each pair of tables.
TEST_F(RegisterInstallationTest, HandPlacedSampleRegisterLoadsWithTheDownloadCancelled)
{
    test::ScriptedMessages messages;
    test::copySample(folder, QStringLiteral("registro"));
    test::copySample(folder, QStringLiteral("tabelle"));
    RegisterInstallation::InstallaBaseDati();

    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(modals.opened(), QStringList{QStringLiteral("frmInstOper")});
    // Both flags stay set after a first installation; the test on an existing register shows them
    // cleared.
    EXPECT_TRUE(shell::state().gPrimaInstallazione);
    EXPECT_TRUE(shell::state().gInstallazione);
    EXPECT_EQ(test::count(QStringLiteral("CorsiOper")), 36);
    EXPECT_EQ(test::count(QStringLiteral("CorsiCompo")), 70);
    EXPECT_EQ(test::count(QStringLiteral("PromotoriSostenitori_Oper")), 36);
    EXPECT_EQ(test::count(QStringLiteral("PromotoriSostenitori_Compo")), 70);
    // Every operator's correspondence seat is its legal seat, in both tables.
    EXPECT_EQ(
        test::valueOf(QStringLiteral("SELECT count(*) FROM CorsiOper o JOIN CorsiCompo c ON c.GrupOpe = o.GrupOpe "
                                     "AND c.Operatore = o.Operatore AND c.Componente = o.Corrispondenza "
                                     "WHERE c.TipoCompo = 'SL'"))
            .toInt(),
        36);
    // The same 36 operators appear among the promoting entities with the same correspondence seat,
    // so the seat chosen for CorsiOper is copied there too.
    EXPECT_EQ(test::valueOf(QStringLiteral("SELECT count(*) FROM CorsiOper o JOIN PromotoriSostenitori_Oper p ON "
                                           "p.GrupOpe = o.GrupOpe AND p.Operatore = o.Operatore AND p.Corrispondenza = "
                                           "o.Corrispondenza"))
                  .toInt(),
              36);
    // The reference tables that came with the files loaded first.
    EXPECT_GE(test::count(QStringLiteral("Comuni")), 25);
    // Each of the four register files, sediocc and sediutil included, is gone from the folder and
    // kept under CAR with the .car suffix.
    for (const char* name : {"oper", "compo", "sediocc", "sediutil"}) {
        EXPECT_FALSE(exists(QLatin1String(name) + QStringLiteral(".tx1"))) << name;
        EXPECT_TRUE(exists(QStringLiteral("CAR/") + QLatin1String(name) + QStringLiteral(".car"))) << name;
    }
}

// Checks the progress shown in the start-up window: the test builds a widget named Avvio with five
// named labels, and the installation writes into them while it runs.
TEST_F(RegisterInstallationTest, ProgressInTheStartUpWindow)
{
    test::ScriptedMessages messages;
    QWidget avvio;
    avvio.setObjectName(QStringLiteral("Avvio"));
    // The labels are children of avvio and are deleted with it.
    for (const char* name : {"lblTitolo", "Label4", "lblFile", "lblTabe", "lblNRec"})
        (new QLabel(&avvio))->setObjectName(QLatin1String(name));
    // findChild returns null for a name not created above, so only the five names listed may be
    // read through this lambda.
    auto text = [&avvio](const char* name) { return avvio.findChild<QLabel*>(QLatin1String(name))->text(); };
    QString titleWhileDownloading;
    // Runs when the download dialog opens, taking the title and waiting text shown at that moment
    // before rejecting the dialog.
    modals.on(QStringLiteral("frmInstOper"), [&](QDialog& dialog) {
        titleWhileDownloading = text("lblTitolo") + QLatin1Char('|') + text("Label4");
        dialog.reject();
    });
    test::copySample(folder, QStringLiteral("registro"));
    // An empty installa.tab and an Asse.txt starting with INSTALLAZIONE send the installation
    // through the table step too; the title seen during the download equals that first line, and
    // afterwards lblTitolo shows INSTALLAZIONE TABELLE.
    write(QStringLiteral("installa.tab"), {});
    write(QStringLiteral("Asse.txt"), {QStringLiteral("INSTALLAZIONE"), QStringLiteral("#IV#,#ASSE#")});
    RegisterInstallation::InstallaBaseDati();

    // The installation shows the window it found; the test never calls show() itself.
    EXPECT_TRUE(avvio.isVisible());
    EXPECT_EQ(titleWhileDownloading, QStringLiteral("INSTALLAZIONE|Attendere..."));
    EXPECT_EQ(text("lblTitolo"), QStringLiteral("INSTALLAZIONE TABELLE"));
    EXPECT_EQ(text("Label4"), QStringLiteral("Attendere ...."));
    // The labels keep the last step's values: compo.tx1 is loaded last, into CorsiCompo, with its
    // 70 records.
    EXPECT_EQ(text("lblFile"), folder.filePath(QStringLiteral("compo.tx1")));
    EXPECT_EQ(text("lblTabe"), QStringLiteral("CorsiCompo"));
    EXPECT_EQ(text("lblNRec"), QStringLiteral("70"));
}

// A single stored operator means a register is already there: no dialog opens and both flags, set
// to true here, are cleared.
TEST_F(RegisterInstallationTest, RegisterAlreadyThereDoesNothing)
{
    test::ScriptedMessages messages;
    shell::DE::CorsiDB().exec(QStringLiteral("INSERT INTO CorsiOper (GrupOpe, Operatore) VALUES ('A', 1)"));
    shell::state().gInstallazione = true;
    shell::state().gPrimaInstallazione = true;
    RegisterInstallation::InstallaBaseDati();
    EXPECT_TRUE(modals.opened().isEmpty());
    EXPECT_FALSE(shell::state().gInstallazione);
    EXPECT_FALSE(shell::state().gPrimaInstallazione);
}

// Two incomplete sets of register files, each ending the program.
TEST_F(RegisterInstallationTest, MissingFilesEndTheProgram)
{
    // The message quotes folder.path() without its last character, so the expected text drops that
    // character too.
    const QString folderText = folder.path().chopped(1);
    {
        test::ScriptedMessages messages;
        messages.answer();
        // Only the operator file is present: one critical box asking to move the .TX1 files,
        // ProgramEnded thrown and the database left closed.
        write(QStringLiteral("oper.tx1"), {oper("A", 1, "UNO")});
        EXPECT_THROW(RegisterInstallation::InstallaBaseDati(), shell::ProgramEnded);
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.last().title, InstallTitle);
        EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
        EXPECT_TRUE(messages.last().text.endsWith(QStringLiteral("In tal caso, spostare da tale cartella tutti i files "
                                                                 ".TX1 nella cartella ") +
                                                  folderText + QStringLiteral(").")));
        EXPECT_FALSE(shell::DE::CorsiDB().isOpen());
    }
    {
        // The first block left the database closed, so it is opened before the second.
        shell::DE::ApriDB();
        test::ScriptedMessages messages;
        messages.answer();
        writeRegister({oper("A", 1, "UNO")}, {seat("A", 1, 1, "SL")});
        // A complete register plus an empty SEDIOCC.TX1 still ends the program, with the other
        // wording of the move request ("spostate").
        write(QStringLiteral("SEDIOCC.TX1"), {});
        EXPECT_THROW(RegisterInstallation::InstallaBaseDati(), shell::ProgramEnded);
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_TRUE(messages.last().text.contains(QStringLiteral("In tal caso, spostate da tale cartella")));
        // Reopened after the throw so the count can show that no operator was stored.
        shell::DE::ApriDB();
        EXPECT_EQ(test::count(QStringLiteral("CorsiOper")), 0);
    }
}

// One operator without a legal seat aborts the whole installation; the same files with that seat
// fixed then install.
TEST_F(RegisterInstallationTest, OperatorWithoutLegalSeatUndoesEverythingAndASecondAttemptSucceeds)
{
    {
        test::ScriptedMessages messages;
        messages.answer();
        // B 12 has seats 1 and 2, both SO, so it has no legal seat.
        writeRegister({oper("A", 1, "UNO"), oper("A", 2, "DUE"), oper("B", 12, "TRE")},
                      {seat("A", 1, 1, "SL"), seat("A", 2, 1, "SL"), seat("B", 12, 1, "SO"), seat("B", 12, 2, "SO")});
        EXPECT_THROW(RegisterInstallation::InstallaBaseDati(), shell::ProgramEnded);
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
        EXPECT_EQ(messages.last().title, QStringLiteral("Installazione/Aggiornamento Base Dati"));
        EXPECT_EQ(messages.last().text,
                  QStringLiteral("Manca la sede legale dell'Operatore B - 12. Impossibile utilizzare il programma."));
        // Nothing of A 1 or A 2 is kept either: all four tables are empty and both files stay in
        // the folder for the next attempt.
        for (const char* table : {"CorsiOper", "CorsiCompo", "PromotoriSostenitori_Oper", "PromotoriSostenitori_Compo"})
            EXPECT_EQ(test::count(QLatin1String(table)), 0) << table;
        EXPECT_TRUE(exists(QStringLiteral("oper.tx1")));
        EXPECT_TRUE(exists(QStringLiteral("compo.tx1")));
    }
    {
        test::ScriptedMessages messages;
        // Now B 12's seat 2 is SL, so 2 becomes its correspondence seat in both operator tables.
        writeRegister({oper("A", 1, "UNO"), oper("A", 2, "DUE"), oper("B", 12, "TRE")},
                      {seat("A", 1, 1, "SL"), seat("A", 2, 1, "SL"), seat("B", 12, 1, "SO"), seat("B", 12, 2, "SL")});
        RegisterInstallation::InstallaBaseDati();
        EXPECT_TRUE(messages.shown().isEmpty());
        EXPECT_EQ(test::count(QStringLiteral("CorsiOper")), 3);
        EXPECT_EQ(test::valueOf(QStringLiteral("SELECT Corrispondenza FROM CorsiOper WHERE GrupOpe = 'B'")).toInt(), 2);
        EXPECT_EQ(
            test::valueOf(QStringLiteral("SELECT Corrispondenza FROM PromotoriSostenitori_Oper WHERE GrupOpe = 'B'"))
                .toInt(),
            2);
        EXPECT_TRUE(exists(QStringLiteral("CAR/oper.car")));
    }
}

TEST_F(RegisterInstallationTest, CorrespondenceSeatIsTheLowestLegalSeatAndCompaniesKeepTheirs)
{
    test::ScriptedMessages messages;
    // A company already among the promoting entities, with a number an operator also has in another group.
    shell::DE::CorsiDB().exec(
        QStringLiteral("INSERT INTO PromotoriSostenitori_Oper (GrupOpe, Operatore, Denominazione, "
                       "Corrispondenza) VALUES ('Z', 5, 'AZIENDA', 9)"));
    // A 5 has legal seats 4, 3 (typed "sl") and 9 and an SO seat 1; getting 3 shows the type is
    // compared regardless of case and SO seats are passed over. Operator b 6 gets 2 from the seat
    // filed under "B", so the group also matches regardless of case. Company Z 5 keeps 9 although
    // an operator numbered 5 is installed in group A.
    writeRegister({oper("A", 5, "UNO"), oper("b", 6, "DUE")},
                  {seat("A", 5, 4, "SL"), seat("A", 5, 1, "SO"), seat("A", 5, 3, "sl"), seat("A", 5, 9, "SL"),
                   seat("B", 6, 2, "SL"), seat("b", 6, 1, "SO")});
    RegisterInstallation::InstallaBaseDati();
    EXPECT_TRUE(messages.shown().isEmpty());
    const struct {
        const char* table;
        const char* group;
        int number;
        int seat;
    } cases[] = {
        {"CorsiOper", "A", 5, 3},
        {"CorsiOper", "b", 6, 2},
        {"PromotoriSostenitori_Oper", "A", 5, 3},
        {"PromotoriSostenitori_Oper", "b", 6, 2},
        {"PromotoriSostenitori_Oper", "Z", 5, 9},
    };
    // Each row reads one operator's correspondence seat by group and number; SCOPED_TRACE names
    // the failing table and group.
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.table) + " " + row.group);
        EXPECT_EQ(test::valueOf(QStringLiteral("SELECT Corrispondenza FROM ") + QLatin1String(row.table) +
                                    QStringLiteral(" WHERE GrupOpe = ? AND Operatore = ?"),
                                {QLatin1String(row.group), row.number})
                      .toInt(),
                  row.seat);
    }
}

TEST_F(RegisterInstallationTest, RecordValuesAndLoaderErrors)
{
    {
        test::ScriptedMessages messages;
        // A company downloaded earlier keeps its row: the operator overwrites its five columns.
        shell::DE::CorsiDB().exec(QStringLiteral("INSERT INTO PromotoriSostenitori_Oper (GrupOpe, Operatore, "
                                                 "Denominazione, TipoOper, CodFisc) VALUES ('A', 1, 'VECCHIO', '09', "
                                                 "'X')"));
        // Traced: the 120-letter name keeps its first 100; type " AB" gives "A"; the seven-digit
        // date 0503197 gives day 05 and year 197; the eight-digit code keeps 1234567; " 7 " gives
        // 7. The telephone +39/0199/ 1234567890123 keeps the 13 digits after the last "/" in
        // CorsiCompo and 10 in the copy; district 4.5 gives 4 and activity 2.5 gives 2. The extra
        // seventeenth field does not stop the load.
        writeRegister({QStringLiteral("#A#,#1#,#") + QString(120, QLatin1Char('N')) +
                       QStringLiteral("#,# AB#,#CF#,#ROSSI#,#MORLAN#,#MR#,#0503197#,#MR#,#12345678#,#1999#,# 7 #")},
                      {QStringLiteral("#A#,#1#,#1#,#SL#,#SEDE#,#001001#,#10901#,#Via Roma#,#0199#,#+39/0199/ "
                                      "1234567890123#,##,#12345#,#4.5#,##,##,#2.5#,#extra#")});
        RegisterInstallation::InstallaBaseDati();
        EXPECT_TRUE(messages.shown().isEmpty());
        const db::Rows o = shell::DE::CorsiDB().query(QStringLiteral("SELECT * FROM CorsiOper"));
        EXPECT_EQ(o.value(0, QStringLiteral("Denominazione")).toString(), QString(100, QLatin1Char('N')));
        EXPECT_EQ(o.value(0, QStringLiteral("TipoOper")).toString(), QStringLiteral("A"));
        EXPECT_EQ(o.value(0, QStringLiteral("LegGGNasc")).toString(), QStringLiteral("05"));
        EXPECT_EQ(o.value(0, QStringLiteral("LegAAAANasc")).toString(), QStringLiteral("197"));
        EXPECT_EQ(o.value(0, QStringLiteral("CodCCIAA")).toString(), QStringLiteral("1234567"));
        EXPECT_EQ(o.value(0, QStringLiteral("AttEcono")).toInt(), 7);
        EXPECT_EQ(o.value(0, QStringLiteral("ContIBAN")).toString(), QString());
        const db::Rows c = shell::DE::CorsiDB().query(QStringLiteral("SELECT * FROM CorsiCompo"));
        EXPECT_EQ(c.value(0, QStringLiteral("Tel")).toString(), QStringLiteral("1234567890123"));
        EXPECT_EQ(c.value(0, QStringLiteral("Fax")).toString(), QStringLiteral("12345"));
        EXPECT_EQ(c.value(0, QStringLiteral("Cod_Quartiere")).toInt(), 4);
        EXPECT_EQ(c.value(0, QStringLiteral("ID_ATECO_2007")).toInt(), 2);
        const db::Rows p = shell::DE::CorsiDB().query(QStringLiteral("SELECT * FROM PromotoriSostenitori_Compo"));
        EXPECT_EQ(p.value(0, QStringLiteral("Tel")).toString(), QStringLiteral("1234567890"));
        EXPECT_EQ(p.value(0, QStringLiteral("Pref")).toString(), QStringLiteral("0199"));
        const db::Rows po = shell::DE::CorsiDB().query(QStringLiteral("SELECT * FROM PromotoriSostenitori_Oper"));
        EXPECT_EQ(po.value(0, QStringLiteral("Denominazione")).toString(), QString(100, QLatin1Char('N')));
        EXPECT_EQ(po.value(0, QStringLiteral("TipoOper")).toString(), QStringLiteral("A"));
        EXPECT_EQ(po.value(0, QStringLiteral("CodFisc")).toString(), QStringLiteral("CF"));
    }
    // Emptying the two register tables lets the next block's zero counts show that it stored
    // nothing; the copy tables keep their rows.
    shell::DE::CorsiDB().exec(QStringLiteral("DELETE FROM CorsiOper"));
    shell::DE::CorsiDB().exec(QStringLiteral("DELETE FROM CorsiCompo"));
    {
        // A seat number that is no number ends the installation with the seat loader's message.
        test::ScriptedMessages messages;
        messages.answer();
        // The second seat record has x where the seat number belongs, so the seat loader fails
        // after the operators were read.
        writeRegister({oper("A", 5, "CINQUE")}, {seat("A", 5, 1, "SL"), QStringLiteral("#A#,#5#,#x#,#SO#")});
        EXPECT_THROW(RegisterInstallation::InstallaBaseDati(), shell::ProgramEnded);
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.last().title, InstallTitle);
        // The two blanks after "Errore" are part of the expected text.
        EXPECT_EQ(messages.last().text, QStringLiteral("Errore  13 --> Tipo non corrispondente\ndurante il caricamento "
                                                       "dei dati anagrafici dei COMPONENTI"));
        EXPECT_EQ(test::count(QStringLiteral("CorsiOper")), 0);
        EXPECT_EQ(test::count(QStringLiteral("CorsiCompo")), 0);
    }
}

// Every text column of an operator's rows as the first installation writes it: a field longer than its
// column keeps its characters up to the column's last (the date of birth is cut by position into three
// columns), and an empty field gives the empty text. The numbers allow blanks around them, and the
// columns the record does not give are set all the same.
TEST_F(RegisterInstallationTest, EveryOperatorColumnAsTheInstallationWritesIt)
{
    // Each case names the table, the column, the record field that feeds it and how the field is
    // cut; cut(4, 3) takes positions 3 to 4 of the date of birth, the month 03 in 05031970.
    const char* const oper = "CorsiOper";
    const char* const promotori = "PromotoriSostenitori_Oper";
    const QList<test::InstallationCase> cases = {
        {oper, "GrupOpe", "GrupOpe", test::cut(1)},
        {oper, "Denominazione", "Denominazione", test::cut(100)},
        {oper, "TipoOper", "TipoOper", test::cut(2)},
        {oper, "CodFisc", "CodFisc", test::cut(16)},
        {oper, "LegNome", "LegNome", test::cut(35)},
        {oper, "LegComNasc", "LegComNasc", test::cut(30)},
        {oper, "LegProvNasc", "LegProvNasc", test::cut(2)},
        {oper, "LegGGNasc", "DataNascita", test::cut(2)},
        {oper, "LegMMNasc", "DataNascita", test::cut(4, 3)},
        {oper, "LegAAAANasc", "DataNascita", test::cut(8, 5)},
        {oper, "ProvCCIAA", "ProvCCIAA", test::cut(2)},
        {oper, "CodCCIAA", "CodCCIAA", test::cut(7)},
        {oper, "AnnoCCIAA", "AnnoCCIAA", test::cut(4)},
        {promotori, "GrupOpe", "GrupOpe", test::cut(1)},
        {promotori, "Denominazione", "Denominazione", test::cut(100)},
        {promotori, "TipoOper", "TipoOper", test::cut(2)},
        {promotori, "CodFisc", "CodFisc", test::cut(16)},
    };
    test::ScriptedMessages messages;
    // runInstallationCases builds records with test::operRecord and hands their lines to the
    // lambda; the extra record 300 puts blanks around its number and activity code.
    test::runInstallationCases(
        cases, test::operRecord,
        {test::operRecord(300).set(u"Operatore"_s, u" 300 "_s).set(u"AttEcono"_s, u" 12 "_s).line()},
        [&](const QStringList& lines) {
            write(u"oper.tx1"_s, lines);
            // The loader is called directly on CorsiOper, without the installation or its progress
            // window.
            OperatorRecords::CaricaOperatori(folder.filePath(u"oper.tx1"_s), u"CorsiOper"_s, nullptr);
        });
    EXPECT_TRUE(messages.shown().isEmpty());
    // Record 300 stores 300 and 12 with the blanks dropped, a correspondence seat of 0 and empty
    // bank columns, none of which a record field gives.
    test::expectStored({
        {oper, "Operatore", 300, "300"},
        {oper, "AttEcono", 300, "12"},
        {oper, "Corrispondenza", 300, "0"},
        {oper, "ContIBAN", 300, ""},
        {oper, "ContDesBanca", 300, ""},
        {oper, "ContAge", 300, ""},
        {oper, "ContIndirAge", 300, ""},
        {oper, "ContNumCC", 300, ""},
        {oper, "ContIntCC", 300, ""},
    });
}

// Every column of a seat and of its copy among the promoting entities' seats as the first installation
// writes them. The telephone and fax keep the number after the last "/", cut to the column; the district
// is the number the field begins with and the activity code that number rounded half to even; the
// copy empties the reference person of a seat it finds already there and leaves its e-mail address.
TEST_F(RegisterInstallationTest, EverySeatColumnAsTheInstallationWritesIt)
{
    // In the copy table telephone and fax are cut to 10 instead of 20, and Pref and PrefFax are
    // written only there.
    const char* const compo = "CorsiCompo";
    const char* const copia = "PromotoriSostenitori_Compo";
    const QList<test::InstallationCase> cases = {
        {compo, "GrupOpe", "GrupOpe", test::cut(1)},
        {compo, "TipoCompo", "TipoCompo", test::cut(2)},
        {compo, "Denominazione", "Denominazione", test::cut(100)},
        {compo, "CodComune", "CodComune", test::cut(6)},
        {compo, "Cap", "Cap", test::cut(5)},
        {compo, "Indirizzo", "Indirizzo", test::cut(50)},
        {compo, "Tel", "Tel", test::phoneCut(20)},
        {compo, "Fax", "Fax", test::phoneCut(20)},
        {compo, "StatoEstero", "StatoEstero", test::cut(30)},
        {compo, "CittaEstero", "CittaEstero", test::cut(30)},
        {copia, "GrupOpe", "GrupOpe", test::cut(1)},
        {copia, "TipoCompo", "TipoCompo", test::cut(2)},
        {copia, "Denominazione", "Denominazione", test::cut(100)},
        {copia, "CodComune", "CodComune", test::cut(6)},
        {copia, "Cap", "Cap", test::cut(5)},
        {copia, "Indirizzo", "Indirizzo", test::cut(50)},
        {copia, "Pref", "Pref", test::cut(4)},
        {copia, "Tel", "Tel", test::phoneCut(10)},
        {copia, "PrefFax", "PrefFax", test::cut(10)},
        {copia, "Fax", "Fax", test::phoneCut(10)},
        {copia, "StatoEstero", "StatoEstero", test::cut(30)},
        {copia, "CittaEstero", "CittaEstero", test::cut(30)},
    };
    // A company's seat of the same key, downloaded earlier.
    shell::DE::CorsiDB().exec(u"INSERT INTO PromotoriSostenitori_Compo (GrupOpe, Operatore, Componente, Email, "
                              "Riferimento, Pref) VALUES ('A', 302, 1, 'azienda@example.it', 'BIANCHI', '0000')"_s);
    // Seat A 302 1 already exists in the copy table, so record 302 meets an existing row there
    // while CorsiCompo gets a new one.
    test::ScriptedMessages messages;
    test::runInstallationCases(
        cases, test::seatRecord,
        {test::seatRecord(300)
             .set(u"Componente"_s, u" 7 "_s)
             .set(u"Cod_Quartiere"_s, u" 4.5 ab"_s)
             .set(u"ID_ATECO_2007"_s, u" 3.5x"_s)
             .line(),
         test::seatRecord(301).set(u"Cod_Quartiere"_s, {}).set(u"ID_ATECO_2007"_s, u"2.5"_s).line(),
         test::seatRecord(302).set(u"Cod_Quartiere"_s, u"x1"_s).set(u"ID_ATECO_2007"_s, {}).line(),
         // Blanks inside the number are passed over.
         test::seatRecord(303).set(u"Cod_Quartiere"_s, u" 1 2"_s).set(u"ID_ATECO_2007"_s, u"1 3.5"_s).line()},
        [&](const QStringList& lines) {
            write(u"compo.tx1"_s, lines);
            SeatRecords::CaricaComponenti(folder.filePath(u"compo.tx1"_s), u"CorsiCompo"_s, nullptr);
        });
    EXPECT_TRUE(messages.shown().isEmpty());
    // Record 302's copy keeps its e-mail, loses its reference person and takes the record's prefix
    // 0199; record 300, new in the copy, has a null e-mail where CorsiCompo holds the empty text.
    test::expectStored({
        {compo, "Componente", 300, "7"},     {compo, "Cod_Quartiere", 300, "4"},
        {compo, "Cod_Quartiere", 301, "0"},  {compo, "Cod_Quartiere", 302, "0"},
        {compo, "Cod_Quartiere", 303, "12"}, {compo, "ID_ATECO_2007", 303, "14"},
        {compo, "ID_ATECO_2007", 300, "4"},  {compo, "ID_ATECO_2007", 301, "2"},
        {compo, "ID_ATECO_2007", 302, "0"},  {compo, "Email", 300, ""},
        {compo, "Riferimento", 300, ""},     {copia, "Componente", 300, "7"},
        {copia, "ID_ATECO_2007", 300, "4"},  {copia, "ID_ATECO_2007", 301, "2"},
        {copia, "ID_ATECO_2007", 302, "0"},  {copia, "Email", 300, "<Null>"},
        {copia, "Riferimento", 300, ""},     {copia, "Email", 302, "azienda@example.it"},
        {copia, "Riferimento", 302, ""},     {copia, "Pref", 302, "0199"},
    });
}

// An empty register file ends the installation with its message; nothing is stored, the files stay
// where they are, and the next start installs the register again.
TEST_F(RegisterInstallationTest, AnEmptyRegisterFileEndsTheInstallation)
{
    // Each case empties one of the two files; what is the record kind the message names.
    const struct {
        const char* file;
        const char* what;
    } cases[] = {{"oper.tx1", "OPERATORE"}, {"compo.tx1", "COMPONENTE"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Both files are written whole first and then the chosen one is emptied, so only that file
        // is empty.
        writeRegister({test::operRecord(1).line()}, {test::seatRecord(1).line()});
        folder.writeFile(QLatin1String(c.file), {});
        test::ScriptedMessages messages;
        messages.answer();
        EXPECT_THROW(RegisterInstallation::InstallaBaseDati(), shell::ProgramEnded);
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
        // The box offers only an OK button.
        EXPECT_EQ(messages.last().buttons, ui::Buttons::Ok);
        EXPECT_EQ(messages.last().title, InstallTitle);
        EXPECT_EQ(messages.last().text, u"ATTENZIONE: non è presente alcun "_s + QLatin1String(c.what) +
                                            u" da caricare nella base dati.\nImpossibile utilizzare il programma."_s);
        for (const char* table : {"CorsiOper", "CorsiCompo", "PromotoriSostenitori_Oper", "PromotoriSostenitori_Compo"})
            EXPECT_EQ(test::count(QLatin1String(table)), 0) << table;
        EXPECT_TRUE(exists(u"oper.tx1"_s));
        EXPECT_TRUE(exists(u"compo.tx1"_s));
        // Nothing moves to CAR, so the next start still finds the register files.
        EXPECT_FALSE(exists(u"CAR/oper.car"_s));
    }
}
