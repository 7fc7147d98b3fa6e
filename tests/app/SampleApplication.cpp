/*
 * Builds a program folder in the state a user has after the first installation, using the
 * program's own loaders, and adds a course, topics, seats and members on request. The constructor
 * sets the folder as the program folder and copies each sample part just before its loader reads
 * it. It then creates applications 1001 and 1002, saves 1001 with SalvaVarINI and records plan
 * "0001" in the shared state. aggiungiCorso and aggiungiArgomento read gNumDoma and gPFA from that
 * state, so they need the constructor to have run. The destructor clears the program folder again.
 */
#include "SampleApplication.h"

#include "ModalDriver.h"
#include "ScriptedMessages.h"

#include "maintenance/CompanyDownload.h"
#include "maintenance/ReferenceTables.h"
#include "maintenance/RegisterInstallation.h"
#include "plan/AssociationStore.h"
#include "plan/PlanStore.h"
#include "register/ApplicationStore.h"
#include "shell/Avvio.h"
#include "shell/DE.h"
#include "shell/State.h"
#include "shell/VarINI.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace test {

SampleApplication::SampleApplication()
{
    // Set before any loader runs, and cleared again by the destructor.
    shell::setCartellaProgramma(folder.path());
    QFile::copy(QStringLiteral(ORV_SOURCE_DIR "/resources/ORVANTESKAL.html"),
                folder.filePath(QStringLiteral("ORVANTESKAL.html")));
    shell::state().gFileHelp = folder.filePath(QStringLiteral("ORVANTESKAL.html"));
    folder.createShippedDatabase();

    // The first installation: reference tables, then the register placed by hand (the download
    // window closed without a download), then the companies and the province's spending range.
    copySample(QStringLiteral("tabelle"));
    // The register files are copied before InstallaBaseDati, so that it finds them in place of a
    // download.
    copySample(QStringLiteral("registro"));
    {
        ModalDriver windows;
        // The operator selection window that the installation opens is set up to be dismissed
        // while these loaders run.
        registerStandIns({QStringLiteral("frmInstOper")});
        windows.dismiss(QStringLiteral("frmInstOper"));
        maintenance::ReferenceTables::InstallaAggiornaTabelle();
        maintenance::RegisterInstallation::InstallaBaseDati();
    }
    copySample(QStringLiteral("aziende"));
    {
        ScriptedMessages messages;
        messages.answer(); // "... effettuato con successo."
        EXPECT_TRUE(maintenance::CompanyDownload::CaricaAziende(nullptr));
    }
    // The empty file named by flagAggiorna is written just before AggiornaTabelleDecodifica runs.
    folder.writeFile(maintenance::ReferenceTables::flagAggiorna(), QByteArray());
    maintenance::ReferenceTables::AggiornaTabelleDecodifica();

    db::Connection& c = shell::DE::CorsiDB();
    // Both applications belong to operator A 118 in province 001, and each must be reported as
    // Created.
    for (const qint32 numDoma : {NumDoma, NumDomaPrecedente})
        EXPECT_EQ(reg::ApplicationStore::creaDomanda(c, numDoma, QStringLiteral("A"), 118, QStringLiteral("001")),
                  reg::ApplicationStore::CreateResult::Created);
    shell::State& s = shell::state();
    EXPECT_TRUE(shell::SalvaVarINI(NumDoma));
    s.gPFA = QStringLiteral("0001");
    plan::SchedaPFA scheda;
    scheda.denPFA = QStringLiteral("PIANO DI AREA DI PROVA");
    scheda.codArea = 1;
    plan::salvaScheda(NumDoma, s.gPFA, scheda);
    // Both installation flags are cleared last, after every installation step above has run.
    s.gInstallazione = false;
    s.gPrimaInstallazione = false;
}

SampleApplication::~SampleApplication()
{
    shell::setCartellaProgramma({});
    QDir::setCurrent(QDir::tempPath());
}

void SampleApplication::aggiungiCorso()
{
    shell::State& s = shell::state();
    s.gComponente = QStringLiteral("1");
    // For application 1001 the filter reads "NumDoma=1001 AND SedeInteressata=1", which picks seat
    // 1.
    s.gFiltroSede = QStringLiteral("NumDoma=%1 AND SedeInteressata=1").arg(s.gNumDoma);
    db::Connection& c = shell::DE::CorsiDB();
    // A 48-character sentence repeated 8 times gives 384 characters, used for Motivaz_Corso,
    // Cont_Azio and Profilo_In.
    const QString lungo = QStringLiteral("TESTO DESCRITTIVO DEL CORSO, SCRITTO PER ESTESO ").repeated(8);
    c.exec(QStringLiteral(
               "INSERT INTO CorsiProp (NumDoma, PFA, SedeInteressata, Corso, GrupOpe, Operatore, DenCorso, IF_1, "
               "PresenzaMinimaOre, CodAsse, CodMisura, CodAzione, CodDest, CodScol, CodCert, CodQualif, Area, "
               "SottoArea, Finalita, GI, SL, NumAll, DurataAnnOre, DurataAnnOreFAD, a11_ParamA1, a11_Ore, "
               "a11_ParamC1, Spesa1_10euro, Spesa1_10allievi, chkPOC_0, chkPOC_1, chkPOC_2, chkPOC_3, chkPOC_4, "
               "Motivaz_Corso, Cont_Azio, Profilo_In) VALUES (?, ?, 1, '0001', 'A', 118, "
               "'TECNICHE DI CUCINA REGIONALE E PASTICCERIA DA FORNO PER ADDETTI ALLA RISTORAZIONE', 0, '', 'IV', "
               "'12', '01', 1, 4, 1, '', '1  AGRO-ALIMENTARE', '1  PRODUZIONI AGRICOLE E ZOOTECNICHE', "
               "'SVILUPPO DELLE AREE PROFESSIONALI STRATEGICHE PER L''ECONOMIA REGIONALE', 0, 1, 12, 40, 0, "
               "10.5, 40, 12, 0, 0, 0, 0, 0, 0, 0, ?, ?, ?)"),
           {s.gNumDoma, s.gPFA, lungo, lungo, lungo});
    // Theory hours of 10, 10 and 8 plus 4 practice hours per row add up to 14 + 14 + 12 = 40, the
    // same as DurataAnnOre.
    for (int i = 1; i <= 3; ++i) {
        c.exec(QStringLiteral("INSERT INTO CorsiIter (NumDoma, PFA, SedeInteressata, Corso, GrupOpe, Operatore, "
                              "Argomento, Ore_Teo, Ore_Pra, Ore_FAD) VALUES (?, ?, 1, '0001', 'A', 118, ?, ?, 4, 0)"),
               {s.gNumDoma, s.gPFA,
                QStringLiteral("MODULO %1: IGIENE, SICUREZZA E NORMATIVA HACCP NELLA PREPARAZIONE DEI PASTI").arg(i),
                i < 3 ? 10 : 8});
        c.exec(QStringLiteral("INSERT INTO CorsiStrum (NumDoma, PFA, SedeInteressata, Corso, GrupOpe, Operatore, "
                              "Descrizione, Quant) VALUES (?, ?, 1, '0001', 'A', 118, ?, 2)"),
               {s.gNumDoma, s.gPFA,
                QStringLiteral("ATTREZZATURA %1: FORNO PROFESSIONALE A CONVEZIONE CON ABBATTITORE DI TEMPERATURA")
                    .arg(i)});
    }
}

void SampleApplication::aggiungiArgomento(const QString& argomento)
{
    // All three hour columns are 0, so the itinerary's total stays at 40.
    shell::DE::CorsiDB().exec(
        QStringLiteral("INSERT INTO CorsiIter (NumDoma, PFA, SedeInteressata, Corso, GrupOpe, Operatore, Argomento, "
                       "Ore_Teo, Ore_Pra, Ore_FAD) VALUES (?, ?, 1, '0001', 'A', 118, ?, 0, 0, 0)"),
        {NumDoma, shell::state().gPFA, argomento});
}

void SampleApplication::aggiungiSediEMembri()
{
    // Members 130 and 185 join association A. Then seat 2 of operator 118 and seat 1 of member 185
    // are added to plan "0001".
    for (const qint64 membro : {130, 185})
        plan::aggiungiMembro(NumDoma, QStringLiteral("A"), membro);
    EXPECT_TRUE(plan::aggiungiSede(NumDoma, QStringLiteral("0001"), QStringLiteral("A"), 118, 2));
    EXPECT_TRUE(plan::aggiungiSede(NumDoma, QStringLiteral("0001"), QStringLiteral("A"), 185, 1));
}

void SampleApplication::copySample(const QString& part)
{
    // Copies only the files directly inside the sample part, into the top of the program folder.
    const QDir source(QStringLiteral(ORV_SOURCE_DIR "/resources/sample/") + part);
    for (const QString& name : source.entryList(QDir::Files))
        QFile::copy(source.filePath(name), folder.filePath(name));
}

} // namespace test
