#include "maintenance/ApplicationRefresh.h"
#include "MaintenanceFixture.h"
#include "ModalDriver.h"
#include "ScriptedMessages.h"
#include "maintenance/MaintenanceHooks.h"
#include "maintenance/RegisterInstallation.h"
#include "maintenance/RegisterUpdate.h"
#include "shell/InstallHooks.h"
#include "shell/MainHooks.h"
#include "shell/State.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using maintenance::ApplicationRefresh;

namespace {

// Applications of operator A 1 (legal seat 1): 10 open, 11 printed in final, 12 open with another seat,
// 13 open with its economic activity missing; 14 of operator B 9, whom the files do not name.
class ApplicationRefreshTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.createDatabase();
        domanda(10, u"A"_s, 1, 1, false);
        domanda(11, u"A"_s, 1, 1, true);
        domanda(12, u"A"_s, 1, 2, false);
        domanda(13, u"A"_s, 1, 1, false, true);
        domanda(14, u"B"_s, 9, 1, false);
    }
    void TearDown() override
    {
        maintenance::RegisterUpdate::setAggDomande({});
        shell::installHooks() = {};
        shell::mainHooks() = {};
    }

    static void domanda(int numDoma, const QString& grup, int operatore, int componente, bool stampata,
                        bool senzaAttivita = false)
    {
        shell::DE::CorsiDB().exec(
            u"INSERT INTO Domande (NumDoma, GrupOpe, Operatore, PROV, Domanda, DenominazioneOp, TipoOper, CodFisc, "
            "LegNome, LegComNasc, LegGGNasc, AttEcono, ContIBAN, Componente, TipoCompo, DenominazioneSL, CodComune, "
            "Cap, Indirizzo, Tel, Fax, Cod_Quartiere, StatoEstero, CittaEstero, Email, DomandaStampata) "
            "VALUES (?, ?, ?, '001', 1, 'VECCHIO NOME', '01', 'CFOLD', 'LEGALE PRESENTE', '', NULL, ?, 'IBAN', ?, "
            "'SL', 'SEDE VECCHIA', 'L424', '34100', 'VIA VECCHIA', '', NULL, 0, 'STATO', 'CITTA', 'a@b.it', ?)"_s,
            {numDoma, grup, operatore, senzaAttivita ? QVariant() : QVariant(0), componente, stampata ? 1 : 0});
    }

    void write(const QString& name, const QStringList& lines) { test::writeLines(folder, name, lines); }

    static db::Rows row(int numDoma)
    {
        return shell::DE::CorsiDB().query(u"SELECT * FROM Domande WHERE NumDoma = ?"_s, {numDoma});
    }
    static QVariant value(int numDoma, const QString& column) { return row(numDoma).value(0, column); }

    QString log() const { return folder.filePath(u"AggiornaDB.LOG"_s); }

    void writeRegister()
    {
        // Operator field 1 as the file writes it ("001") names the operator in the log.
        write(u"oper.tx1"_s, {u"#A#,#001#,#NUOVO NOME#,#02#,#CFNEW#,#ALTRO LEGALE#,#ROMA#,#RM#,#05031970#,#MI#,"
                              "#7777777#,#2001#,#42#"_s});
        write(u"compo.tx1"_s, {u"#A#,#1#,#1#,#SO#,#SEDE NUOVA#,#001002#,#20100#,#VIA NUOVA 1#,#02#,"
                               "#02/12345678901#,#02#,#02/999#,#7.6#,##,#MILANO#,#855#"_s,
                               u"#A#,#1#,#3#,#SL#,#SEDE TRE#,#001003#,#20100#,#VIA TRE#,##,##,##,##,##,##,##,#855#"_s});
    }

    test::ProgramFolder folder;
};

} // namespace

TEST_F(ApplicationRefreshTest, OpenApplicationsTakeTheRegisterAndPrintedOnesAreOnlyLogged)
{
    writeRegister();
    const db::Rows printedBefore = row(11);
    const db::Rows otherBefore = row(14);
    test::ScriptedMessages messages;
    EXPECT_TRUE(ApplicationRefresh::AggDomande(log()));

    // Operator data: name, type and tax code always; the legal representative only where empty.
    EXPECT_EQ(value(10, u"DenominazioneOp"_s).toString(), u"NUOVO NOME"_s);
    EXPECT_EQ(value(10, u"TipoOper"_s).toString(), u"02"_s);
    EXPECT_EQ(value(10, u"CodFisc"_s).toString(), u"CFNEW"_s);
    EXPECT_EQ(value(10, u"LegNome"_s).toString(), u"LEGALE PRESENTE"_s);
    EXPECT_EQ(value(10, u"LegComNasc"_s).toString(), u"ROMA"_s);
    EXPECT_EQ(value(10, u"LegGGNasc"_s).toString(), u"05"_s);
    EXPECT_EQ(value(10, u"LegAAAANasc"_s).toString(), u"1970"_s);
    EXPECT_EQ(value(10, u"CodCCIAA"_s).toString(), u"7777777"_s);
    EXPECT_EQ(value(10, u"AttEcono"_s).toLongLong(), 0); // a stored 0 stays
    EXPECT_EQ(value(13, u"AttEcono"_s).toLongLong(), 42);
    EXPECT_EQ(value(10, u"ContIBAN"_s).toString(), u"IBAN"_s);
    // Seat data of the stored seat: type and name always, others when the record gives them, postal code,
    // telephone and fax only where empty (the telephone whole, cut to 10).
    EXPECT_EQ(value(10, u"TipoCompo"_s).toString(), u"SO"_s);
    EXPECT_EQ(value(10, u"DenominazioneSL"_s).toString(), u"SEDE NUOVA"_s);
    EXPECT_EQ(value(10, u"CodComune"_s).toString(), u"001002"_s);
    EXPECT_EQ(value(10, u"Cap"_s).toString(), u"34100"_s);
    EXPECT_EQ(value(10, u"Indirizzo"_s).toString(), u"VIA NUOVA 1"_s);
    EXPECT_EQ(value(10, u"Tel"_s).toString(), u"02/1234567"_s);
    EXPECT_EQ(value(10, u"Fax"_s).toString(), u"02/999"_s);
    EXPECT_EQ(value(10, u"Cod_Quartiere"_s).toLongLong(), 8);
    EXPECT_EQ(value(10, u"StatoEstero"_s).toString(), u"STATO"_s);
    EXPECT_EQ(value(10, u"CittaEstero"_s).toString(), u"MILANO"_s);
    EXPECT_EQ(value(10, u"Email"_s).toString(), u"a@b.it"_s);
    // Another stored seat keeps its seat data; the operator data are still refreshed.
    EXPECT_EQ(value(12, u"DenominazioneOp"_s).toString(), u"NUOVO NOME"_s);
    EXPECT_EQ(value(12, u"DenominazioneSL"_s).toString(), u"SEDE VECCHIA"_s);
    EXPECT_EQ(value(12, u"Componente"_s).toLongLong(), 2);
    // The printed application and the operator the files do not name are untouched.
    EXPECT_EQ(row(11).rows, printedBefore.rows);
    EXPECT_EQ(row(14).rows, otherBefore.rows);

    EXPECT_EQ(folder.readFile(u"AggiornaDB.LOG"_s),
              "- Proposta N. 11 dell'Operatore A-001 non aggiornata perch\xe8 bloccata (stampata in definitivo)\r\n"
              "- Dati relativi alla sede legale della Proposta N. 11 dell'Operatore A-1 non aggiornati perch\xe8 "
              "bloccati (proposta sostituita o stampata in definitivo)\r\n");
}

TEST_F(ApplicationRefreshTest, EmptyFilesChangeNothing)
{
    write(u"oper.tx1"_s, {});
    write(u"compo.tx1"_s, {});
    const db::Rows before = shell::DE::CorsiDB().query(u"SELECT * FROM Domande ORDER BY NumDoma"_s);
    test::ScriptedMessages messages;
    EXPECT_TRUE(ApplicationRefresh::AggDomande(log()));
    EXPECT_EQ(shell::DE::CorsiDB().query(u"SELECT * FROM Domande ORDER BY NumDoma"_s).rows, before.rows);
    EXPECT_FALSE(test::fileExists(folder, u"AggiornaDB.LOG"_s));
}

// A record that cannot be read ends the refresh on its error path; what it wrote is undone with its
// transaction (its own when called alone).
TEST_F(ApplicationRefreshTest, BadRecordUndoesTheRefresh)
{
    writeRegister();
    write(u"compo.tx1"_s, {u"#A#,#1#,#1#,#SO#,#SEDE NUOVA#"_s, QString()});
    test::ScriptedMessages messages;
    messages.answer();
    EXPECT_FALSE(ApplicationRefresh::AggDomande(log()));
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().title, u"Aggiornamento Base Dati - AggDomande"_s);
    EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
    EXPECT_EQ(messages.last().text, u"Errore  13 --> Tipo non corrispondente\ndurante il caricamento dei dati "
                                    "anagrafici dell' OPERATORE/I"_s);
    EXPECT_EQ(value(10, u"DenominazioneOp"_s).toString(), u"VECCHIO NOME"_s);
    EXPECT_EQ(value(10, u"DenominazioneSL"_s).toString(), u"SEDE VECCHIA"_s);
    EXPECT_FALSE(shell::DE::CorsiDB().inTransaction());

    // Inside the caller's transaction the step neither commits nor rolls back on its own.
    writeRegister();
    shell::DE::CorsiDB().beginTransaction();
    EXPECT_TRUE(ApplicationRefresh::AggDomande(log()));
    EXPECT_TRUE(shell::DE::CorsiDB().inTransaction());
    shell::DE::CorsiDB().rollback();
    EXPECT_EQ(value(10, u"DenominazioneOp"_s).toString(), u"VECCHIO NOME"_s);
}

// The refresh is the register update's last step once the hooks are registered: the update carries the
// new register into the open application and offers the log that names the printed one.
TEST_F(ApplicationRefreshTest, RegisterUpdateRefreshesTheApplications)
{
    maintenance::registerHooks();
    shell::DE::CorsiDB().exec(u"DELETE FROM Domande WHERE NumDoma <> 10 AND NumDoma <> 11"_s);
    write(u"oper.tx1"_s, {u"#A#,#1#,#UNO SRL#,#01#,#CF1#,#ROSSI#,#ROMA#,#RM#,#05031970#,#MI#,#111#,#1999#,#1#"_s});
    write(u"compo.tx1"_s, {u"#A#,#1#,#1#,#SL#,#UNO#,#001001#,#10901#,#Via Uno#,##,##,##,##,##,##,##,#855#"_s});
    {
        test::ModalDriver modals;
        test::registerStandIns({u"frmInstOper"_s});
        modals.dismiss(u"frmInstOper"_s);
        test::ScriptedMessages messages;
        maintenance::RegisterInstallation::InstallaBaseDati();
    }
    writeRegister();
    test::ScriptedMessages messages;
    messages.answer(ui::Button::No);
    EXPECT_TRUE(maintenance::RegisterUpdate::AggiornaBaseDati());
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().buttons, ui::Buttons::YesNo);
    EXPECT_EQ(value(10, u"DenominazioneOp"_s).toString(), u"NUOVO NOME"_s);
    EXPECT_EQ(value(11, u"DenominazioneOp"_s).toString(), u"VECCHIO NOME"_s);
    EXPECT_TRUE(folder.readFile(u"AggiornaDB.LOG"_s).startsWith("- Proposta N. 11 dell'Operatore A-001"));
}
