#include "maintenance/RegisterInstallation.h"
#include "MaintenanceFixture.h"
#include "ModalDriver.h"
#include "ScriptedMessages.h"
#include "shell/Program.h"
#include "shell/State.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace maintenance;

namespace {

const QString InstallTitle = QStringLiteral("Installazione Base Dati");

class RegisterInstallationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.createDatabase();
        test::registerStandIns({QStringLiteral("frmInstOper")});
        modals.dismiss(QStringLiteral("frmInstOper"));
    }

    void write(const QString& name, const QStringList& lines) { test::writeLines(folder, name, lines); }
    bool exists(const QString& name) const { return test::fileExists(folder, name); }

    void writeRegister(const QStringList& oper, const QStringList& compo)
    {
        write(QStringLiteral("oper.tx1"), oper);
        write(QStringLiteral("compo.tx1"), compo);
    }

    static QString oper(const char* group, int number, const char* name)
    {
        return QStringLiteral("#%1#,#%2#,#%3#,#01#,#01234567890#,#ROSSI MARIO#,#MORLAN#,#MR#,#05031970#,#MR#,"
                              "#1234567#,#1999#,#1#")
            .arg(QLatin1String(group))
            .arg(number)
            .arg(QLatin1String(name));
    }
    static QString seat(const char* group, int number, int seat, const char* type)
    {
        return QStringLiteral("#%1#,#%2#,#%3#,#%4#,#SEDE %3#,#001001#,#10901#,#Via Roma, 1#,#0199#,#0199/ 4551234#,"
                              "##,##,#3#,##,##,#855#")
            .arg(QLatin1String(group))
            .arg(number)
            .arg(seat)
            .arg(QLatin1String(type));
    }

    test::ProgramFolder folder;
    test::ModalDriver modals;
};

} // namespace

TEST_F(RegisterInstallationTest, HandPlacedSampleRegisterLoadsWithTheDownloadCancelled)
{
    test::ScriptedMessages messages;
    test::copySample(folder, QStringLiteral("registro"));
    test::copySample(folder, QStringLiteral("tabelle"));
    RegisterInstallation::InstallaBaseDati();

    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(modals.opened(), QStringList{QStringLiteral("frmInstOper")});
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
    EXPECT_EQ(test::valueOf(QStringLiteral("SELECT count(*) FROM CorsiOper o JOIN PromotoriSostenitori_Oper p ON "
                                           "p.GrupOpe = o.GrupOpe AND p.Operatore = o.Operatore AND p.Corrispondenza = "
                                           "o.Corrispondenza"))
                  .toInt(),
              36);
    // The reference tables that came with the files loaded first.
    EXPECT_GE(test::count(QStringLiteral("Comuni")), 25);
    for (const char* name : {"oper", "compo", "sediocc", "sediutil"}) {
        EXPECT_FALSE(exists(QLatin1String(name) + QStringLiteral(".tx1"))) << name;
        EXPECT_TRUE(exists(QStringLiteral("CAR/") + QLatin1String(name) + QStringLiteral(".car"))) << name;
    }
}

TEST_F(RegisterInstallationTest, ProgressInTheStartUpWindow)
{
    test::ScriptedMessages messages;
    QWidget avvio;
    avvio.setObjectName(QStringLiteral("Avvio"));
    for (const char* name : {"lblTitolo", "Label4", "lblFile", "lblTabe", "lblNRec"})
        (new QLabel(&avvio))->setObjectName(QLatin1String(name));
    auto text = [&avvio](const char* name) { return avvio.findChild<QLabel*>(QLatin1String(name))->text(); };
    QString titleWhileDownloading;
    modals.on(QStringLiteral("frmInstOper"), [&](QDialog& dialog) {
        titleWhileDownloading = text("lblTitolo") + QLatin1Char('|') + text("Label4");
        dialog.reject();
    });
    test::copySample(folder, QStringLiteral("registro"));
    write(QStringLiteral("installa.tab"), {});
    write(QStringLiteral("Asse.txt"), {QStringLiteral("INSTALLAZIONE"), QStringLiteral("#IV#,#ASSE#")});
    RegisterInstallation::InstallaBaseDati();

    EXPECT_TRUE(avvio.isVisible());
    EXPECT_EQ(titleWhileDownloading, QStringLiteral("INSTALLAZIONE|Attendere..."));
    EXPECT_EQ(text("lblTitolo"), QStringLiteral("INSTALLAZIONE TABELLE"));
    EXPECT_EQ(text("Label4"), QStringLiteral("Attendere ...."));
    EXPECT_EQ(text("lblFile"), folder.filePath(QStringLiteral("compo.tx1")));
    EXPECT_EQ(text("lblTabe"), QStringLiteral("CorsiCompo"));
    EXPECT_EQ(text("lblNRec"), QStringLiteral("70"));
}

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

TEST_F(RegisterInstallationTest, MissingFilesEndTheProgram)
{
    const QString folderText = folder.path().chopped(1);
    {
        test::ScriptedMessages messages;
        messages.answer();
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
        shell::DE::ApriDB();
        test::ScriptedMessages messages;
        messages.answer();
        writeRegister({oper("A", 1, "UNO")}, {seat("A", 1, 1, "SL")});
        write(QStringLiteral("SEDIOCC.TX1"), {});
        EXPECT_THROW(RegisterInstallation::InstallaBaseDati(), shell::ProgramEnded);
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_TRUE(messages.last().text.contains(QStringLiteral("In tal caso, spostate da tale cartella")));
        shell::DE::ApriDB();
        EXPECT_EQ(test::count(QStringLiteral("CorsiOper")), 0);
    }
}

TEST_F(RegisterInstallationTest, OperatorWithoutLegalSeatUndoesEverythingAndASecondAttemptSucceeds)
{
    {
        test::ScriptedMessages messages;
        messages.answer();
        writeRegister({oper("A", 1, "UNO"), oper("A", 2, "DUE"), oper("B", 12, "TRE")},
                      {seat("A", 1, 1, "SL"), seat("A", 2, 1, "SL"), seat("B", 12, 1, "SO"), seat("B", 12, 2, "SO")});
        EXPECT_THROW(RegisterInstallation::InstallaBaseDati(), shell::ProgramEnded);
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
        EXPECT_EQ(messages.last().title, QStringLiteral("Installazione/Aggiornamento Base Dati"));
        EXPECT_EQ(messages.last().text,
                  QStringLiteral("Manca la sede legale dell'Operatore B - 12. Impossibile utilizzare il programma."));
        for (const char* table : {"CorsiOper", "CorsiCompo", "PromotoriSostenitori_Oper", "PromotoriSostenitori_Compo"})
            EXPECT_EQ(test::count(QLatin1String(table)), 0) << table;
        EXPECT_TRUE(exists(QStringLiteral("oper.tx1")));
        EXPECT_TRUE(exists(QStringLiteral("compo.tx1")));
    }
    {
        test::ScriptedMessages messages;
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
    shell::DE::CorsiDB().exec(QStringLiteral("DELETE FROM CorsiOper"));
    shell::DE::CorsiDB().exec(QStringLiteral("DELETE FROM CorsiCompo"));
    {
        // A seat number that is no number ends the installation with the seat loader's message.
        test::ScriptedMessages messages;
        messages.answer();
        writeRegister({oper("A", 5, "CINQUE")}, {seat("A", 5, 1, "SL"), QStringLiteral("#A#,#5#,#x#,#SO#")});
        EXPECT_THROW(RegisterInstallation::InstallaBaseDati(), shell::ProgramEnded);
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.last().title, InstallTitle);
        EXPECT_EQ(messages.last().text, QStringLiteral("Errore  13 --> Tipo non corrispondente\ndurante il caricamento "
                                                       "dei dati anagrafici dei COMPONENTI"));
        EXPECT_EQ(test::count(QStringLiteral("CorsiOper")), 0);
        EXPECT_EQ(test::count(QStringLiteral("CorsiCompo")), 0);
    }
    {
        test::ScriptedMessages messages;
        messages.answer();
        writeRegister({}, {seat("A", 5, 1, "SL")});
        EXPECT_THROW(RegisterInstallation::InstallaBaseDati(), shell::ProgramEnded);
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.last().text, QStringLiteral("ATTENZIONE: non è presente alcun OPERATORE da caricare nella "
                                                       "base dati.\nImpossibile utilizzare il programma."));
    }
}
