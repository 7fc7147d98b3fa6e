/*
 * Exercises the reference-table loader, in which ReferenceTables::InstallaAggiornaTabelle and
 * ReferenceTables::AggiornaTabelleDecodifica read one text file per table named by
 * ReferenceTables::list() from a scratch program folder and write its rows through the CorsiDB
 * connection. Each test writes a flag file (installa.tab or aggiorna.tab, in the letter cases
 * shown) and table files whose first line names the mode and whose other lines hold #-delimited,
 * comma-separated fields. It then runs a driver and checks the stored rows, the message boxes
 * recorded by test::ScriptedMessages, and where each file went: CAR after a load, BAD after a
 * record in it fails. A failure shows one message and throws shell::ProgramEnded.
 */
#include "maintenance/ReferenceTables.h"
#include "MaintenanceFixture.h"
#include "ScriptedMessages.h"
#include "maintenance/TableColumns.h"
#include "shell/Program.h"
#include "shell/State.h"

#include <gtest/gtest.h>

using namespace maintenance;

namespace {

// Caption of the loader's critical error and empty-file question boxes; the box warning about both
// flag files uses a different caption.
const QString Title = QStringLiteral("Installazione/Aggiornamento tabelle di decodifica");

// Each test gets its own ProgramFolder, so files and rows written by one test never reach another.
class ReferenceTablesTest : public ::testing::Test {
protected:
    // The database is created before every test, so each table starts empty unless the test
    // inserts rows itself.
    void SetUp() override { folder.createDatabase(); }

    // Names are relative to the folder; an empty list makes a file with no lines, which is how the
    // flag files are made.
    void write(const QString& name, const QStringList& lines) { test::writeLines(folder, name, lines); }
    bool exists(const QString& name) const { return test::fileExists(folder, name); }

    test::ProgramFolder folder;
};

} // namespace

// Later tests build their WHERE clauses from the first keys.size() columns, so this pins that each
// table's key names really are its leading columns, compared without regard to case.
TEST_F(ReferenceTablesTest, KeysAreTheLeadingColumnsOfEachTable)
{
    for (const ReferenceTables::Table& table : ReferenceTables::list()) {
        SCOPED_TRACE(table.name.toStdString());
        const QList<ColumnInfo> columns = TableColumns::of(shell::DE::CorsiDB(), table.name);
        // ASSERT ends this test before at() below could read past the table's column list.
        ASSERT_GE(columns.size(), table.n);
        for (int k = 0; k < table.keys.size(); ++k)
            EXPECT_EQ(columns.at(k).name.compare(table.keys.at(k), Qt::CaseInsensitive), 0) << k;
    }
}

TEST_F(ReferenceTablesTest, InstallationRules)
{
    test::ScriptedMessages messages;
    // This row exists before the load; the count of 3 checked later shows that an installation
    // replaces a table's rows instead of adding to them.
    shell::DE::CorsiDB().exec(QStringLiteral("INSERT INTO Asse (CodAsse, DesAsse) VALUES ('OLD', 'gone')"));
    // 600 characters with a blank at index 499: cut to 500 it ends in that blank, and trimming
    // leaves the 499 'A's expected below.
    const QString longField = QString(499, QLatin1Char('A')) + QLatin1Char(' ') + QString(100, QLatin1Char('B'));
    write(QStringLiteral("installa.tab"), {});
    // The first record has blanks around the line, a NULL token in mixed case and two fields past
    // Asse's two columns, which are ignored; the last record's blank before NULL makes it the text
    // "NULL".
    write(QStringLiteral("Asse.txt"),
          {QStringLiteral("INSTALLAZIONE"), QStringLiteral("  #IV#,#nUlL#,#extra field#,#more#  "),
           QStringLiteral("#II#,#") + longField + QStringLiteral("#"), QStringLiteral("#I#,# NULL#")});
    // Cut to the column's width, then trimmed: Prov is VARCHAR(3).
    write(QStringLiteral("Province.txt"), {QStringLiteral("INSTALLAZIONE"), QStringLiteral("#001#,#MR#,#MORLAN#,#01#"),
                                           QStringLiteral("#0029#,#CS#,#CASTELSERRA#,#01#")});
    // With installa.tab present this runs in installation mode.
    ReferenceTables::InstallaAggiornaTabelle();

    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(test::count(QStringLiteral("Asse")), 3);
    EXPECT_TRUE(test::valueOf(QStringLiteral("SELECT DesAsse FROM Asse WHERE CodAsse = 'IV'")).isNull());
    EXPECT_EQ(test::valueOf(QStringLiteral("SELECT DesAsse FROM Asse WHERE CodAsse = 'II'")).toString(),
              QString(499, QLatin1Char('A')));
    EXPECT_EQ(test::valueOf(QStringLiteral("SELECT DesAsse FROM Asse WHERE CodAsse = 'I'")).toString(),
              QStringLiteral("NULL"));
    // "0029" cut to three characters is "002", and only one row carries it.
    EXPECT_EQ(test::valueOf(QStringLiteral("SELECT count(*) FROM Province WHERE PROV = '002'")).toInt(), 1);
    // After a good run the flag is deleted and each loaded file is moved into CAR.
    EXPECT_FALSE(exists(QStringLiteral("installa.tab")));
    EXPECT_FALSE(exists(QStringLiteral("Asse.txt")));
    EXPECT_TRUE(exists(QStringLiteral("CAR/Asse.txt")));
    EXPECT_TRUE(exists(QStringLiteral("CAR/Province.txt")));
    // The installation sets gInstallaTabelle; the update test below expects it false.
    EXPECT_TRUE(shell::state().gInstallaTabelle);
}

TEST_F(ReferenceTablesTest, UpdateByKeyWithBoundValues)
{
    test::ScriptedMessages messages;
    db::Connection& c = shell::DE::CorsiDB();
    // The stored row has the key that the file's first record writes with a blank in front of it.
    c.exec(QStringLiteral("INSERT INTO Comuni (CodComune, Denominazione, Prov, Cap) VALUES ('001001', 'MORLAN', "
                          "'001', '10901')"));
    // LOGO gets bytes bound through a placeholder, so the test can check that the update leaves
    // them untouched.
    c.exec(QStringLiteral("INSERT INTO ProvinceLoghiIndir (Prov, Intestazione, LOGO) VALUES ('001', 'old', ?)"),
           {QByteArray("PNG")});
    // The file's second AzioneDestin record matches this row in every column except the fourth.
    c.exec(QStringLiteral("INSERT INTO AzioneDestin VALUES ('IV', '12', '01', 3)"));
    // An upper-case flag name still selects update mode.
    write(QStringLiteral("AGGIORNA.TAB"), {});
    // A key read with a blank before it matches the stored key; an apostrophe is data.
    write(QStringLiteral("Comuni.txt"),
          {QStringLiteral("AGGIORNAMENTO"), QStringLiteral("# 001001#,#MORLAN CENTRO#,#001#,#10901#,#6#,#M101#"),
           QStringLiteral("#O'1#,#SANT'ILARIO#,#001#,#10906#,#6#,#M106#"),
           QStringLiteral("#O'1#,#SANT'ILARIO AL COLLE#,#001#,#10906#,#6#,#M106#")});
    // The seventh field is meant for LOGO, yet the new row 002 ends with LOGO NULL and row 001
    // keeps its bytes, so the loader never writes LOGO from the file.
    write(QStringLiteral("ProvinceLoghiIndir.txt"),
          {QStringLiteral("AGGIORNAMENTO"), QStringLiteral("#001#,#new#,#Via#,#10901#,#MORLAN#,#0199#,#logo text#"),
           QStringLiteral("#002#,#other#,#Via#,#11010#,#CASTELSERRA#,#0199#,#logo text#")});
    // The first record equals the stored row and only updates it; the second differs in the fourth
    // column, which is part of the key, so it adds a row and the count becomes 2.
    write(QStringLiteral("AzioneDestin.txt"), {QStringLiteral("AGGIORNAMENTO"), QStringLiteral("#IV#,#12#,#01#,#3#"),
                                               QStringLiteral("#IV#,#12#,#01#,#4#")});
    ReferenceTables::InstallaAggiornaTabelle();

    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_FALSE(shell::state().gInstallaTabelle);
    // 001001 is updated in place; O'1 is inserted by one record and updated by the next.
    EXPECT_EQ(test::count(QStringLiteral("Comuni")), 2);
    EXPECT_EQ(test::valueOf(QStringLiteral("SELECT Denominazione FROM Comuni WHERE CodComune = '001001'")).toString(),
              QStringLiteral("MORLAN CENTRO"));
    // The key is bound rather than spliced into the SQL because it contains an apostrophe.
    EXPECT_EQ(
        test::valueOf(QStringLiteral("SELECT Denominazione FROM Comuni WHERE CodComune = ?"), {QStringLiteral("O'1")})
            .toString(),
        QStringLiteral("SANT'ILARIO AL COLLE"));
    EXPECT_EQ(test::valueOf(QStringLiteral("SELECT LOGO FROM ProvinceLoghiIndir WHERE Prov = '001'")).toByteArray(),
              QByteArray("PNG"));
    EXPECT_EQ(
        test::valueOf(QStringLiteral("SELECT Intestazione FROM ProvinceLoghiIndir WHERE Prov = '001'")).toString(),
        QStringLiteral("new"));
    EXPECT_TRUE(test::valueOf(QStringLiteral("SELECT LOGO FROM ProvinceLoghiIndir WHERE Prov = '002'")).isNull());
    EXPECT_EQ(test::count(QStringLiteral("AzioneDestin")), 2);
    EXPECT_FALSE(exists(QStringLiteral("AGGIORNA.TAB")));
}

TEST_F(ReferenceTablesTest, ModeLineOfAFileChangesTheMode)
{
    test::ScriptedMessages messages;
    // Asse.txt says AGGIORNAMENTO although installa.tab is present, so OLD survives: a file's mode
    // line overrides the flag's mode.
    shell::DE::CorsiDB().exec(QStringLiteral("INSERT INTO Asse VALUES ('OLD', 'kept')"));
    shell::DE::CorsiDB().exec(QStringLiteral("INSERT INTO Destin VALUES (9, 'kept')"));
    write(QStringLiteral("installa.tab"), {});
    write(QStringLiteral("Asse.txt"), {QStringLiteral("AGGIORNAMENTO"), QStringLiteral("#IV#,#ASSE#")});
    // No mode line: its first record is taken as one and lost; the mode stays "update".
    write(QStringLiteral("Destin.txt"), {QStringLiteral("#1#,#lost#"), QStringLiteral("#2#,#SECONDO#")});
    ReferenceTables::InstallaAggiornaTabelle();
    // OLD plus the new IV row.
    EXPECT_EQ(test::count(QStringLiteral("Asse")), 2);
    // The stored row 9 plus record 2.
    EXPECT_EQ(test::count(QStringLiteral("Destin")), 2);
    EXPECT_EQ(test::valueOf(QStringLiteral("SELECT count(*) FROM Destin WHERE CodDest = 1")).toInt(), 0);
}

TEST_F(ReferenceTablesTest, ErrorOnRecordThreeRollsTheTableBackAndEnds)
{
    test::ScriptedMessages messages;
    // Gives the critical message a reply so the run can go on to throw.
    messages.answer();
    // This row is still the only one after the failure, so the rollback undid both the clearing
    // and the two good records.
    shell::DE::CorsiDB().exec(QStringLiteral("INSERT INTO Comuni_Quartieri VALUES ('001001', 9, 'before')"));
    write(QStringLiteral("installa.tab"), {});
    write(QStringLiteral("Asse.txt"), {QStringLiteral("INSTALLAZIONE"), QStringLiteral("#IV#,#ASSE#")});
    // The third record puts "tre" in a numeric column, which raises the type-mismatch error.
    write(QStringLiteral("Comuni_Quartieri.txt"),
          {QStringLiteral("INSTALLAZIONE"), QStringLiteral("#001001#,#1#,#CENTRO#"),
           QStringLiteral("#001001#,#2#,#NORD#"), QStringLiteral("#001001#,#tre#,#SUD#"),
           QStringLiteral("#001001#,#4#,#EST#")});
    write(QStringLiteral("Destin.txt"), {QStringLiteral("INSTALLAZIONE"), QStringLiteral("#1#,#DIPENDENTI#")});
    EXPECT_THROW(ReferenceTables::InstallaAggiornaTabelle(), shell::ProgramEnded);

    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
    EXPECT_EQ(messages.last().title, Title);
    // The text names the error number, the table and the 1-based record number, and says where the
    // file was moved.
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Errore  13 --> Tipo non corrispondente\ndurante l'aggiornamento della "
                             "tabella Comuni_Quartieri, record 3.\nImpossibile continuare.\n\nIl file "
                             "Comuni_Quartieri.txt è stato spostato nella cartella BAD: al prossimo avvio le altre "
                             "tabelle saranno caricate senza di esso."));
    // The failing table is as it was; the tables before it are loaded and archived.
    EXPECT_EQ(test::count(QStringLiteral("Comuni_Quartieri")), 1);
    // Asse comes before Comuni_Quartieri in the list, so it was loaded and archived before the
    // failure.
    EXPECT_EQ(test::count(QStringLiteral("Asse")), 1);
    EXPECT_TRUE(exists(QStringLiteral("CAR/Asse.txt")));
    EXPECT_TRUE(exists(QStringLiteral("BAD/Comuni_Quartieri.txt")));
    EXPECT_FALSE(exists(QStringLiteral("Comuni_Quartieri.txt")));
    // Destin comes after the failing table and is never reached: its file stays and its table
    // stays empty.
    EXPECT_TRUE(exists(QStringLiteral("Destin.txt")));
    EXPECT_EQ(test::count(QStringLiteral("Destin")), 0);
    // The flag stays, so the next start takes the load up again, past the file set aside.
    EXPECT_TRUE(exists(QStringLiteral("installa.tab")));
    // The second run skips the file now in BAD, loads Destin, shows no new message and removes the
    // flag.
    ReferenceTables::InstallaAggiornaTabelle();
    EXPECT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(test::count(QStringLiteral("Destin")), 1);
    EXPECT_FALSE(exists(QStringLiteral("installa.tab")));
}

TEST_F(ReferenceTablesTest, OnlyAFileAtFaultIsSetAside)
{
    struct Case {
        const char* what;
        bool update;
        bool closed; // the database, not the file, fails
        const char* file;
        const char* lines;
    };
    // Two cases fail in the file, one in the database; only the former may move the file to BAD.
    const Case cases[] = {
        {"a table the database lacks, at start-up", false, false, "Operatori.txt", "#X#"},
        {"a duplicate key, in the update", true, false, "Asse.txt", "#IV#,#ASSE#\n#IV#,#ANCORA#"},
        {"a closed database at start-up", false, true, "Asse.txt", "#IV#,#ASSE#"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ScriptedMessages messages;
        messages.answer();
        const QString name = QString::fromLatin1(c.file);
        // The file's mode line is always INSTALLAZIONE, so even under aggiorna.tab the two IV
        // records are inserted and the second one clashes.
        write(c.update ? QStringLiteral("aggiorna.tab") : QStringLiteral("installa.tab"), {});
        write(name, QStringList{QStringLiteral("INSTALLAZIONE")} + QString::fromLatin1(c.lines).split(u'\n'));
        // Closing the connection makes the database, not the file, fail.
        if (c.closed)
            shell::DE::CorsiDB().close();
        EXPECT_THROW(c.update ? ReferenceTables::AggiornaTabelleDecodifica()
                              : ReferenceTables::InstallaAggiornaTabelle(),
                     shell::ProgramEnded);
        ASSERT_EQ(messages.shown().size(), 1);
        // The sentence about BAD appears only when the file is set aside.
        EXPECT_EQ(messages.last().text.contains(QStringLiteral("spostato nella cartella BAD")), !c.closed);
        // With the database closed the file stays where it was.
        EXPECT_EQ(exists(name), c.closed);
        EXPECT_EQ(exists(QStringLiteral("BAD/") + name), !c.closed);
        // All cases share one folder, so leftovers are removed before the next case runs.
        for (const QString& left : QStringList{name, QStringLiteral("BAD/") + name, QStringLiteral("installa.tab")})
            QFile::remove(folder.filePath(left));
        QFile::remove(folder.filePath(QStringLiteral("aggiorna.tab")));
        // Reopens the connection so later cases and the fixture have a database again.
        if (c.closed)
            shell::DE::ApriDB();
    }
}

TEST_F(ReferenceTablesTest, BothFlagsLoadNothing)
{
    test::ScriptedMessages messages;
    messages.answer();
    write(QStringLiteral("installa.tab"), {});
    write(QStringLiteral("Aggiorna.Tab"), {});
    write(QStringLiteral("Asse.txt"), {QStringLiteral("INSTALLAZIONE"), QStringLiteral("#IV#,#ASSE#")});
    ReferenceTables::InstallaAggiornaTabelle();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().icon, ui::Icon::Exclamation);
    EXPECT_EQ(messages.last().title, QStringLiteral("Installa/Aggiorna tabelle di decodifica"));
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Rilevata presenza di entrambi i files")));
    // With both flags the run only warns: no table is loaded and no file is moved or deleted.
    EXPECT_EQ(test::count(QStringLiteral("Asse")), 0);
    EXPECT_TRUE(exists(QStringLiteral("installa.tab")));
    EXPECT_TRUE(exists(QStringLiteral("Aggiorna.Tab")));
    EXPECT_TRUE(exists(QStringLiteral("Asse.txt")));
}

TEST_F(ReferenceTablesTest, EmptyFileQuestion)
{
    {
        test::ScriptedMessages messages;
        // Yes means go on with the other tables.
        messages.answer(ui::Button::Yes);
        shell::DE::CorsiDB().exec(QStringLiteral("INSERT INTO Asse VALUES ('OLD', 'kept')"));
        write(QStringLiteral("installa.tab"), {});
        // The file has zero bytes, not even a mode line.
        folder.writeFile(QStringLiteral("Asse.txt"), "");
        write(QStringLiteral("Destin.txt"), {QStringLiteral("INSTALLAZIONE"), QStringLiteral("#1#,#DIPENDENTI#")});
        ReferenceTables::InstallaAggiornaTabelle();
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.last().buttons, ui::Buttons::YesNo);
        EXPECT_EQ(messages.last().title, Title);
        EXPECT_EQ(messages.last().text,
                  QStringLiteral("ATTENZIONE: il file ") + folder.filePath(QStringLiteral("Asse.txt")) +
                      QStringLiteral(" è vuoto. Continuare l'operazione di aggiornamento sulle "
                                     "altre tabelle (scegliendo No il programma verrà chiuso) ?"));
        // Asse keeps its OLD row even in installation mode, yet the empty file is still archived
        // into CAR.
        EXPECT_EQ(test::count(QStringLiteral("Asse")), 1);
        EXPECT_TRUE(exists(QStringLiteral("CAR/Asse.txt")));
        EXPECT_EQ(test::count(QStringLiteral("Destin")), 1);
        EXPECT_FALSE(exists(QStringLiteral("installa.tab")));
    }
    {
        test::ScriptedMessages messages;
        // No ends the program, leaving the file and the flag in place so the next start asks
        // again.
        messages.answer(ui::Button::No);
        write(QStringLiteral("installa.tab"), {});
        folder.writeFile(QStringLiteral("Asse.txt"), "");
        EXPECT_THROW(ReferenceTables::InstallaAggiornaTabelle(), shell::ProgramEnded);
        EXPECT_TRUE(exists(QStringLiteral("Asse.txt")));
        EXPECT_TRUE(exists(QStringLiteral("installa.tab")));
    }
}

TEST_F(ReferenceTablesTest, EachDriverLoadsItsOwnList)
{
    test::ScriptedMessages messages;
    write(QStringLiteral("installa.tab"), {});
    // ParamPFA's file has the .tx1 extension, and its second field uses a decimal comma.
    write(QStringLiteral("ParamPFA.tx1"),
          {QStringLiteral("INSTALLAZIONE"), QStringLiteral("#MR#,#50000,50#,#250000.00#")});
    write(QStringLiteral("Qualifica.txt"), {QStringLiteral("INSTALLAZIONE"), QStringLiteral("#OPE#,#OPERAIO#")});
    // The installation driver skips ParamPFA and leaves its file in place, but it loads Qualifica.
    ReferenceTables::InstallaAggiornaTabelle();
    EXPECT_EQ(test::count(QStringLiteral("ParamPFA")), 0);
    EXPECT_TRUE(exists(QStringLiteral("ParamPFA.tx1")));
    EXPECT_EQ(test::count(QStringLiteral("Qualifica")), 1);

    // Qualifica.txt is written again to show that the update driver leaves it alone.
    write(QStringLiteral("aggiorna.tab"), {});
    write(QStringLiteral("Qualifica.txt"), {QStringLiteral("INSTALLAZIONE"), QStringLiteral("#IMP#,#IMPIEGATO#")});
    // The update driver loads ParamPFA but not Qualifica.
    ReferenceTables::AggiornaTabelleDecodifica();
    EXPECT_TRUE(messages.shown().isEmpty());
    // "50000,50" is read with the comma as the decimal separator, giving 50000.5.
    EXPECT_DOUBLE_EQ(
        test::valueOf(QStringLiteral("SELECT MinSpesaCorsi FROM ParamPFA WHERE SIGPROV = 'MR'")).toDouble(), 50000.5);
    // The .tx1 file is archived under a .txt name.
    EXPECT_TRUE(exists(QStringLiteral("CAR/ParamPFA.txt")));
    EXPECT_TRUE(exists(QStringLiteral("Qualifica.txt")));
    // Still only the OPE row from the installation run.
    EXPECT_EQ(test::count(QStringLiteral("Qualifica")), 1);
}

TEST_F(ReferenceTablesTest, UpdateReopensALostConnectionOnce)
{
    test::ScriptedMessages messages;
    write(QStringLiteral("aggiorna.tab"), {});
    write(QStringLiteral("Asse.txt"), {QStringLiteral("AGGIORNAMENTO"), QStringLiteral("#IV#,#ASSE#")});
    // The update driver is expected to reopen a closed connection and load normally, whereas the
    // installation driver fails on one.
    shell::DE::CorsiDB().close();
    ReferenceTables::AggiornaTabelleDecodifica();
    EXPECT_TRUE(messages.shown().isEmpty());
    ASSERT_TRUE(shell::DE::CorsiDB().isOpen());
    EXPECT_EQ(test::count(QStringLiteral("Asse")), 1);
}

TEST_F(ReferenceTablesTest, TheSampleTablesLoad)
{
    test::ScriptedMessages messages;
    test::copySample(folder, QStringLiteral("tabelle"));
    ReferenceTables::InstallaAggiornaTabelle();
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(test::valueOf(QStringLiteral("SELECT DESPROV FROM Province WHERE PROV = '001'")).toString(),
              QStringLiteral("MORLAN"));
    EXPECT_GE(test::count(QStringLiteral("Comuni")), 25);
    EXPECT_EQ(test::valueOf(QStringLiteral("SELECT count(*) FROM TipoCompo WHERE TipoCompo = 'SL'")).toInt(), 1);
    // No .txt file is left in the folder's root: every one was loaded and archived.
    EXPECT_EQ(test::filesIn(folder.path()).filter(QStringLiteral(".txt")), QStringList());
    // The .tx1 file belongs to the update driver, so the installation run leaves it.
    EXPECT_TRUE(exists(QStringLiteral("ParamPFA.tx1")));
    EXPECT_FALSE(exists(QStringLiteral("installa.tab")));
}

// Every column of a loaded table that has a width keeps its characters up to it, at the installation and
// at the update, key columns included: a key longer than its column finds the row its first characters
// name. A text column without a width keeps the file's 500 characters.
TEST_F(ReferenceTablesTest, EveryColumnWithAWidthIsCutToIt)
{
    // key marks a column that is part of its table's key, which keeps the same leading characters
    // in the update pass.
    const struct {
        const char* table;
        const char* column;
        int width;
        bool key;
    } widths[] = {
        {"Prov_Asse", "Prov", 3, true},
        {"Prov_Azione", "Prov", 3, true},
        {"Componenti", "GrupOpe", 1, true},
        {"Componenti", "TipoCompo", 2, false},
        {"Componenti", "Denominazione", 100, false},
        {"Componenti", "CodComune", 6, false},
        {"Componenti", "Indirizzo", 50, false},
        {"Comuni", "CodComune", 6, true},
        {"Comuni", "Prov", 3, false},
        {"Comuni", "Cap", 5, false},
        {"Comuni", "CodCatastale", 4, false},
        {"Comuni_Quartieri", "ComIstat", 6, true},
        {"Metadati", "Tipo", 1, false},
        {"Legami", "PROV", 3, true},
        {"Prov_Misura", "Prov", 3, true},
        {"Operatori", "GrupOpe", 1, true},
        {"Operatori", "Denominazione", 100, false},
        {"Operatori", "TipoOper", 2, false},
        {"Operatori", "CodFisc", 16, false},
        {"OreParamVoucher", "PROV", 3, true},
        {"Province", "PROV", 3, true},
        {"Province", "SIGPROV", 2, false},
        {"Province", "REGIONE", 2, false},
        {"ProvinceLoghiIndir", "Prov", 3, true},
        {"ProvinceLoghiIndir", "Cap", 5, false},
        {"Regioni", "Regione", 2, true},
        {"StatiEsteri", "CodCatastale", 4, false},
        {"TipoCompo", "TipoCompo", 2, true},
        {"TipoFormazioneParamAC", "Prov", 3, true},
        {"TipoOper", "GrupOpe", 1, true},
        {"TipoOper", "TipoOper", 2, true},
        {"ParamPFA", "SIGPROV", 2, true},
        {"Asse", "DesAsse", 500, false},
    };
    // Column names compare without regard to case; 0 means no width is listed for that column.
    const auto widthOf = [&](const QString& table, const QString& column) {
        for (const auto& w : widths) {
            if (table == QLatin1String(w.table) && column.compare(QLatin1String(w.column), Qt::CaseInsensitive) == 0)
                return w.width;
        }
        return 0;
    };
    // A field "wwK" + past (a width of 3): the update gives the key the same first characters, another
    // character past them, and the other columns other values.
    const auto field = [](int width, QChar filler, QChar past) -> QString {
        // The result is width + 1 characters long; for width 3 with 'w' and 'X' it is "wwKX", and
        // the load keeps "wwK".
        return QString(width - 1, filler) + QLatin1Char('K') + past;
    };
    // Builds one record for a table's leading n columns: a field of its listed width, otherwise
    // "T" or "NUOVO" for text and 1 or 2 for other kinds.
    const auto line = [&](const ReferenceTables::Table& table, bool update) -> QString {
        const QList<ColumnInfo> columns = TableColumns::of(shell::DE::CorsiDB(), table.name);
        QStringList fields;
        for (int i = 0; i < table.n; ++i) {
            const bool key = i < table.keys.size();
            const int width = widthOf(table.name, columns.at(i).name);
            // Key columns keep the 'w' filler in the update, so their cut values equal the
            // installed keys; only the past character changes from X to Y.
            if (width > 0)
                fields << field(width, update && !key ? u'v' : u'w', update ? u'Y' : u'X');
            else if (columns.at(i).kind == ColumnInfo::Kind::Text)
                fields << (update && !key ? QStringLiteral("NUOVO") : QStringLiteral("T"));
            else
                fields << (update && !key ? QStringLiteral("2") : QStringLiteral("1"));
        }
        return test::recordLine(fields);
    };
    // Only tables with a listed width get a file in this test.
    QList<ReferenceTables::Table> tables;
    for (const ReferenceTables::Table& table : ReferenceTables::list()) {
        for (const auto& w : widths) {
            if (table.name == QLatin1String(w.table)) {
                tables << table;
                break;
            }
        }
    }
    // Every column with a width that a load writes is in the table above.
    for (const ReferenceTables::Table& table : ReferenceTables::list()) {
        const QList<ColumnInfo> columns = TableColumns::of(shell::DE::CorsiDB(), table.name);
        // A width found in the database must match the one listed here, so no width a load writes
        // is left untested.
        for (int i = 0; i < table.n; ++i)
            EXPECT_TRUE(columns.at(i).width == 0 || widthOf(table.name, columns.at(i).name) == columns.at(i).width)
                << table.name.toStdString() << "." << columns.at(i).name.toStdString();
    }

    test::ScriptedMessages messages;
    // The installation runs first and the update second on the same rows, so the update's keys
    // must find the installed rows.
    for (const bool update : {false, true}) {
        SCOPED_TRACE(update ? "update" : "installation");
        write(update ? QStringLiteral("aggiorna.tab") : QStringLiteral("installa.tab"), {});
        for (const ReferenceTables::Table& table : tables)
            write(ReferenceTables::fileName(table),
                  {update ? QStringLiteral("AGGIORNAMENTO") : QStringLiteral("INSTALLAZIONE"), line(table, update)});
        if (update)
            ReferenceTables::AggiornaTabelleDecodifica();
        else
            ReferenceTables::InstallaAggiornaTabelle();
        EXPECT_TRUE(messages.shown().isEmpty());
        for (const auto& w : widths) {
            SCOPED_TRACE(std::string(w.table) + "." + w.column);
            // The update alone loads its own table's file.
            const bool loaded = update || QLatin1String(w.table) != QLatin1String("ParamPFA");
            // A count of 1 after the update shows the cut key found the installed row instead of
            // adding another; ParamPFA is first inserted by the update.
            EXPECT_EQ(test::count(QLatin1String(w.table)), loaded ? 1 : 0);
            if (!loaded)
                continue;
            // chopped(1) drops the past character; for an update of a non-key column of width 2
            // the field "vKY" is expected to be stored as "vK".
            EXPECT_EQ(test::valueOf(QStringLiteral("SELECT ") + QLatin1String(w.column) + QStringLiteral(" FROM ") +
                                    QLatin1String(w.table))
                          .toString(),
                      field(w.width, update && !w.key ? u'v' : u'w', u'X').chopped(1));
        }
    }
}

// The load list, table by table: the leading columns a file gives, how many of them make the key, and the
// drivers that load it. Three records in update mode: a second one differing only in the last key column
// is a row of its own, a third with the first one's key changes that row; the field past the leading
// columns is ignored.
TEST_F(ReferenceTablesTest, EachTableLoadsItsLeadingColumnsByItsWholeKey)
{
    // startup and update tell whether InstallaAggiornaTabelle and AggiornaTabelleDecodifica,
    // respectively, load the table.
    const struct {
        const char* name;
        int n;
        int keys;
        bool startup;
        bool update;
    } tables[] = {
        {"Asse", 2, 1, true, true},
        {"Prov_Asse", 2, 2, true, true},
        {"AttEcono", 2, 1, true, true},
        {"Azione", 4, 3, true, true},
        {"Prov_Azione", 4, 4, true, true},
        {"AzioneDestin", 4, 4, true, true},
        {"AzionePercorsi", 4, 4, true, true},
        {"AzioneScolari", 4, 4, true, true},
        {"CentroCosto", 2, 1, true, true},
        {"CentroCostoSpesa", 3, 2, true, true},
        {"Certif", 2, 1, true, true},
        {"Comparto", 3, 2, true, true},
        {"Componenti", 7, 3, true, true},
        {"Comuni", 6, 1, true, true},
        {"Comuni_Quartieri", 3, 2, true, true},
        {"Destin", 2, 1, true, true},
        {"Metadati", 3, 1, true, true},
        {"Legami", 5, 2, true, true},
        {"Misura", 3, 2, true, true},
        {"Prov_Misura", 3, 3, true, true},
        {"Operatori", 6, 2, true, true},
        {"Orari", 2, 1, true, true},
        {"OreParamVoucher", 4, 3, true, true},
        {"Percorsi", 3, 1, true, true},
        {"Province", 4, 1, true, true},
        {"ProvinceLoghiIndir", 7, 1, true, true},
        {"Qualifica", 2, 1, true, false},
        {"Regioni", 2, 1, true, true},
        {"Scolari", 2, 1, true, true},
        {"Settore", 2, 1, true, true},
        {"StatiEsteri", 3, 1, true, true},
        {"TipoCompo", 2, 1, true, true},
        {"TipoFormazione", 2, 1, true, true},
        {"TipoFormazioneParamAC", 6, 2, true, true},
        {"TipoOper", 3, 2, true, true},
        {"ParamPFA", 3, 1, false, true},
    };
    // This rows list must cover the whole load list, so a table added to ReferenceTables::list()
    // must be added here too.
    ASSERT_EQ(ReferenceTables::list().size(), qsizetype(std::size(tables)));
    // A field by the column's kind: the first record's value, another one, and one past the leading columns.
    enum Value { First, Other, Past };
    // Blob columns get text values too, so the LOGO check below compares the strings the test
    // helpers show.
    const auto value = [](const ColumnInfo& column, Value v) -> QString {
        const bool text = column.kind == ColumnInfo::Kind::Text || column.kind == ColumnInfo::Kind::Blob;
        switch (v) {
        case First: return text ? QStringLiteral("A") : QStringLiteral("1");
        case Other: return text ? QStringLiteral("B") : QStringLiteral("2");
        case Past: break;
        }
        return text ? QStringLiteral("Z") : QStringLiteral("999");
    };
    // Returns an empty string for a name not in the load list.
    const auto fileOf = [](const char* name) {
        for (const ReferenceTables::Table& table : ReferenceTables::list()) {
            if (table.name == QLatin1String(name))
                return ReferenceTables::fileName(table);
        }
        return QString();
    };
    test::ScriptedMessages messages;
    for (const bool update : {false, true}) {
        SCOPED_TRACE(update ? "update" : "start-up");
        // Both passes use aggiorna.tab, and every file says AGGIORNAMENTO, so each driver loads in
        // update mode here.
        write(QStringLiteral("aggiorna.tab"), {});
        for (const auto& t : tables) {
            const QList<ColumnInfo> columns = TableColumns::of(shell::DE::CorsiDB(), QLatin1String(t.name));
            // Clears the table first, so the counts below come from this file alone.
            shell::DE::CorsiDB().exec(QStringLiteral("DELETE FROM ") + QLatin1String(t.name));
            QStringList lines{QStringLiteral("AGGIORNAMENTO")};
            for (const int record : {0, 1, 2}) {
                QStringList fields;
                for (int i = 0; i < t.n; ++i) {
                    // A key column differs only in record 1 and only when it is the last key
                    // column; a non-key column differs only in record 2. For Azione (n 4, keys 3)
                    // record 1 changes column 3 and record 2 changes column 4.
                    const bool differs = i < t.keys ? record == 1 && i == t.keys - 1 : record == 2;
                    fields << value(columns.at(i), differs ? Other : First);
                }
                // The extra field takes the kind of column n, or of column 0 when the table has no
                // column past n.
                fields << value(columns.value(t.n, columns.at(0)), Past);
                lines << test::recordLine(fields);
            }
            write(fileOf(t.name), lines);
        }
        if (update)
            ReferenceTables::AggiornaTabelleDecodifica();
        else
            ReferenceTables::InstallaAggiornaTabelle();
        EXPECT_TRUE(messages.shown().isEmpty());
        for (const auto& t : tables) {
            SCOPED_TRACE(t.name);
            const bool loaded = update ? t.update : t.startup;
            // Records 0 and 2 share a key and make one row, record 1 makes the other.
            EXPECT_EQ(test::count(QLatin1String(t.name)), loaded ? 2 : 0);
            // A loaded file is moved away; a skipped one stays where it was written.
            EXPECT_EQ(exists(fileOf(t.name)), !loaded);
            if (!loaded)
                continue;
            // The first record's row, as the third one left it.
            const QList<ColumnInfo> columns = TableColumns::of(shell::DE::CorsiDB(), QLatin1String(t.name));
            QStringList where;
            QVariantList key;
            // Selects the row of record 0 by its whole key, every key column holding its First
            // value.
            for (int k = 0; k < t.keys; ++k) {
                where << db::quoteIdentifier(columns.at(k).name) + QStringLiteral(" = ?");
                key << value(columns.at(k), First);
            }
            const auto stored = [&](int i) {
                return test::shown(test::valueOf(QStringLiteral("SELECT ") + db::quoteIdentifier(columns.at(i).name) +
                                                     QStringLiteral(" FROM ") + QLatin1String(t.name) +
                                                     QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")),
                                                 key));
            };
            for (int i = t.keys; i < t.n; ++i) {
                // LOGO is never taken from the file, so it stays NULL even though the third record
                // gave it a value.
                const bool logo = columns.at(i).name == QLatin1String("LOGO");
                EXPECT_EQ(stored(i), logo ? QStringLiteral("<Null>") : value(columns.at(i), Other))
                    << columns.at(i).name.toStdString();
            }
            // The field past the leading columns must not reach column n when the table has one.
            if (t.n < columns.size()) {
                EXPECT_NE(stored(t.n), value(columns.at(t.n), Past)) << columns.at(t.n).name.toStdString();
            }
        }
    }
}
