#include "maintenance/RegisterUpdate.h"
#include "MaintenanceFixture.h"
#include "ModalDriver.h"
#include "ScriptedMessages.h"
#include "maintenance/LogViewer.h"
#include "maintenance/RegisterInstallation.h"
#include "shell/ProgramFiles.h"
#include "shell/State.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace maintenance;

namespace {

const QString UpdateTitle = QStringLiteral("Aggiornamento Base Dati");

// A register installed from two operators, A 1 (legal seat 1) and A 2 (legal seat 2, correspondence seat
// chosen by the user: 3).
class RegisterUpdateTest : public ::testing::Test {
protected:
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
        RegisterInstallation::InstallaBaseDati();
        shell::DE::CorsiDB().exec(QStringLiteral("UPDATE CorsiOper SET Corrispondenza = 3 WHERE Operatore = 2"));
        RegisterUpdate::setAggDomande({});
    }
    void TearDown() override { RegisterUpdate::setAggDomande({}); }

    void write(const QString& name, const QStringList& lines) { test::writeLines(folder, name, lines); }
    bool exists(const QString& name) const { return test::fileExists(folder, name); }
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
        write(QStringLiteral("oper.tx1"), {QStringLiteral("#A#,#1#,#UNO NUOVO SRL#,#02#,#CF9#,##,##,##,##,##,##,##,##"),
                                           QStringLiteral("#A#,#3#,#TRE SRL#,#01#,#CF3#,##,##,##,##,##,##,##,#4#")});
        write(QStringLiteral("compo.tx1"),
              {seatOfA1, QStringLiteral("#A#,#3#,#1#,#SO#,#TRE#,#001001#,#10901#,#Via Tre#,"
                                        "##,#0199/ 1234567890123#,##,##,##,##,##,#855#")});
    }

    test::ProgramFolder folder;
};

} // namespace

TEST_F(RegisterUpdateTest, SuccessfulUpdateKeepsWhatTheRecordsDoNotGiveAndOffersTheLog)
{
    writeUpdate();
    write(QStringLiteral("aggiorna.tab"), {});
    write(QStringLiteral("Asse.txt"), {QStringLiteral("AGGIORNAMENTO"), QStringLiteral("#IV#,#ASSE#")});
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
    EXPECT_EQ(oper("Corrispondenza", 3).toInt(), 0);
    EXPECT_EQ(oper("AttEcono", 3).toInt(), 4);
    // Seats: an existing row keeps its postal code and fax; "02/" empties the telephone.
    const db::Rows seat = shell::DE::CorsiDB().query(
        QStringLiteral("SELECT * FROM CorsiCompo WHERE GrupOpe = 'A' AND Operatore = 1 AND Componente = 1"));
    EXPECT_EQ(seat.value(0, QStringLiteral("Denominazione")).toString(), QStringLiteral("UNO NUOVA"));
    EXPECT_EQ(seat.value(0, QStringLiteral("Cap")).toString(), QStringLiteral("10901"));
    EXPECT_EQ(seat.value(0, QStringLiteral("Tel")).toString(), QString());
    EXPECT_EQ(seat.value(0, QStringLiteral("Fax")).toString(), QStringLiteral("112"));
    EXPECT_EQ(seat.value(0, QStringLiteral("Cod_Quartiere")).toInt(), 3);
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
    EXPECT_EQ(test::count(QStringLiteral("Asse")), 1);
    EXPECT_TRUE(exists(QStringLiteral("CAR/oper.car")));
    EXPECT_TRUE(exists(QStringLiteral("CAR/compo.car")));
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
        shown = static_cast<LogViewer&>(dialog).text();
        dialog.reject();
    });
    EXPECT_TRUE(RegisterUpdate::AggiornaBaseDati());
    EXPECT_EQ(shown, QStringLiteral("Domanda 5: non aggiornata."));

    writeUpdate();
    RegisterUpdate::setAggDomande([](const QString& log) {
        TextFile::writeLines(log, {});
        return true;
    });
    EXPECT_TRUE(RegisterUpdate::AggiornaBaseDati());
    EXPECT_FALSE(exists(QStringLiteral("AggiornaDB.LOG")));
}

// A failed update leaves the database as it was: the safety copy is put back, and should that copy be gone
// too, the update's own transaction has already kept its changes out.
TEST_F(RegisterUpdateTest, FailedUpdatePutsTheDatabaseBack)
{
    struct Caso {
        const char* name;
        QString seatOfA1;
        bool copiaPersa; // the applications' step fails and the safety copy is gone
        QString primo;   // text of the first box
        QString ripristino;
        ui::Icon icona;
    };
    const QString copia = shell::DE::backupPath(shell::state().gDatabase);
    const Caso casi[] = {
        {"a seat record that breaks", QStringLiteral("#A#,#1#,#uno#,#SL#"), false,
         QStringLiteral("Errore  13 --> Tipo non corrispondente\ndurante il caricamento dei dati anagrafici del "
                        "COMPONENTE/I"),
         QStringLiteral("Ripristino della base dati riuscito"), ui::Icon::Information},
        {"the applications' step failing without a safety copy",
         QStringLiteral("#A#,#1#,#1#,#SL#,#UNO NUOVA#,#001002#,##,#Via Nuova#,##,#02/#,##,##,##,##,##,#856#"), true,
         QStringLiteral("Ripristina_DB_Backup - 2 - Copia di sicurezza non trovata: ") + copia,
         QStringLiteral("Ripristino della base dati non riuscito."), ui::Icon::Critical},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.name);
        writeUpdate(caso.seatOfA1);
        test::ScriptedMessages messages;
        messages.answer().answer();
        RegisterUpdate::setAggDomande([&](const QString& log) {
            TextFile::appendLine(log, QStringLiteral("never"));
            if (caso.copiaPersa) {
                EXPECT_TRUE(QFile::remove(copia));
                return false;
            }
            return true;
        });
        EXPECT_FALSE(RegisterUpdate::AggiornaBaseDati());

        ASSERT_EQ(messages.shown().size(), 2);
        EXPECT_EQ(messages.shown().at(0).text, caso.primo);
        EXPECT_EQ(messages.shown().at(1).icon, caso.icona);
        EXPECT_EQ(messages.shown().at(1).text, caso.ripristino);
        EXPECT_EQ(oper("Denominazione", 1).toString(), QStringLiteral("UNO SRL"));
        EXPECT_TRUE(oper("Denominazione", 3).isNull());
        EXPECT_EQ(test::valueOf(QStringLiteral("SELECT count(*) FROM CorsiCompo WHERE Denominazione = 'UNO NUOVA'"))
                      .toLongLong(),
                  0);
        EXPECT_FALSE(exists(QStringLiteral("AggiornaDB.LOG")));
        EXPECT_TRUE(exists(QStringLiteral("BAD/oper.car")));
        EXPECT_TRUE(exists(QStringLiteral("BAD/compo.car")));
        EXPECT_TRUE(folder.readFile(QStringLiteral("BAD/oper.car")).contains("TRE SRL"));
        EXPECT_TRUE(shell::DE::CorsiDB().isOpen());
        QDir(folder.filePath(QStringLiteral("BAD"))).removeRecursively();
    }
}

TEST_F(RegisterUpdateTest, RefusalsChangeNothing)
{
    writeUpdate();
    {
        test::ScriptedMessages messages;
        messages.answer();
        shell::state().gVersione = QStringLiteral("CLIENT");
        EXPECT_FALSE(RegisterUpdate::AggiornaBaseDati());
        EXPECT_EQ(messages.last().title, QStringLiteral("Funzione non disponibile"));
        shell::state().gVersione.clear();
        messages.answer();
        EXPECT_FALSE(RegisterUpdate::AggiornaBaseDati());
        EXPECT_EQ(messages.last().title, QStringLiteral("Anomalia"));
        EXPECT_TRUE(exists(QStringLiteral("oper.tx1")));
        shell::state().gVersione = QStringLiteral("SERVER");
    }
    {
        // sediocc.tx1 without sediutil.tx1: refused before the safety copy, files to BAD.
        test::ScriptedMessages messages;
        messages.answer();
        write(QStringLiteral("sediocc.tx1"), {});
        EXPECT_FALSE(RegisterUpdate::AggiornaBaseDati());
        EXPECT_EQ(messages.last().title, QStringLiteral("Installazione Base Dati"));
        EXPECT_EQ(messages.last().text,
                  QStringLiteral("ATTENZIONE: la base dati è incompleta. Mancano uno o più files di testo necessari."));
        EXPECT_EQ(oper("Denominazione", 1).toString(), QStringLiteral("UNO SRL"));
        EXPECT_TRUE(exists(QStringLiteral("BAD/sediocc.car")));
    }
}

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
    write(QStringLiteral("SEDIUTIL.TX1"), {});
    db::Connection other;
    other.open(folder.databasePath(), test::ProgramFolder::testPassword(), db::OpenMode::Shared);
    shell::DE::CorsiDB().close();
    shell::state().gTipoInstallazione = QStringLiteral("Multiutenza");
    shell::DE::ApriDB();
    test::ScriptedMessages messages;
    messages.answer();
    EXPECT_FALSE(RegisterUpdate::AggiornaBaseDati());
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().title, QStringLiteral("Quintavel Direttiva NUVESTA 2002"));
    EXPECT_TRUE(shell::ProgramFiles::filesWithSuffix(folder.path(), QStringLiteral(".tx1")).isEmpty());
    EXPECT_TRUE(shell::DE::CorsiDB().isOpen());
    // No register file left: still no error.
    messages.answer();
    EXPECT_FALSE(RegisterUpdate::AggiornaBaseDati());
    EXPECT_EQ(messages.shown().size(), 2);
}

TEST(VisLog, UnreadableLogIsReported)
{
    test::ProgramFolder folder;
    test::ScriptedMessages messages;
    messages.answer();
    const QString path = folder.filePath(QStringLiteral("AggiornaDB.LOG"));
    VisLog(path);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().title, QStringLiteral("ORVANTESKAL"));
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("VisLog - 53 - ")));
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("Impossibile visualizzare il file di log.")));
    EXPECT_TRUE(messages.last().text.contains(path));
}
