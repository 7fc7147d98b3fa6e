/*
 * A test fixture for print jobs. SetUp gives each test a new database in a program folder, with
 * the print templates and province pictures copied beside it. A test then fills the tables it
 * needs: riferimenti for provinces, a commune and an activity code, domanda for the application
 * row and the matching shared state, and tabelleCampione for the reference tables. Last, it calls
 * esegui to run a job of one kind. domanda must come before esegui, because the job is built after
 * the application's number, operator and province are in the shared state.
 */
#pragma once

#include "PdfLetto.h"
#include "ProgramFolder.h"
#include "ScriptedMessages.h"
#include "db/Connection.h"
#include "maintenance/ReferenceTables.h"
#include "printing/LavoroStampa.h"
#include "shell/DE.h"
#include "shell/State.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace test {

// Turns a UTF-8 literal into a QString. It is used for table names, column names and values alike.
inline QString t(const char* text)
{
    return QString::fromUtf8(text);
}

// A program folder with the database, the print templates and the province pictures, and an
// application 567 of operator B 4711 in province 001 (MR) as the current application.
class StampaFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.createDatabase();
        // Both folders are copied flat into the same program folder. QFile::copy does not
        // overwrite an existing file, so if a name is in both folders, the copy from "modelli"
        // stays.
        for (const char* part : {"modelli", "province"}) {
            // ORV_RESOURCES_DIR is joined to "/" by literal concatenation, so it must expand to a
            // string literal.
            const QDir source(t(ORV_RESOURCES_DIR "/") + t(part));
            for (const QString& name : source.entryList(QDir::Files))
                QFile::copy(source.filePath(name), folder.filePath(name));
        }
    }

    // The sample reference tables, loaded by the start-up's loader.
    void tabelleCampione()
    {
        // The files are copied into the program folder before the loader runs, so the loader finds
        // them there.
        const QDir source(t(ORV_SAMPLE_DIR "/tabelle"));
        for (const QString& name : source.entryList(QDir::Files))
            QFile::copy(source.filePath(name), folder.filePath(name));
        maintenance::ReferenceTables::InstallaAggiornaTabelle();
    }

    // Every helper writes through this one shared connection, the same one the job under test
    // reads.
    static db::Connection& c() { return shell::DE::CorsiDB(); }
    static void riga(const char* table, const db::Fields& fields) { db::insertRow(c(), t(table), fields); }

    static void riferimenti()
    {
        // Province 002 with sign CS is the one the application names as its legal representative's
        // birth province (LegProvNasc) and as A_DomPROV.
        riga("Province",
             {{t("PROV"), t("001")}, {t("SIGPROV"), t("MR")}, {t("DESPROV"), t("MORLAN")}, {t("REGIONE"), t("01")}});
        riga("Province", {{t("PROV"), t("002")},
                          {t("SIGPROV"), t("CS")},
                          {t("DESPROV"), t("CASTELSERRA")},
                          {t("REGIONE"), t("01")}});
        riga("Comuni", {{t("CodComune"), t("M001")},
                        {t("Denominazione"), t("MORLAN")},
                        {t("Prov"), t("001")},
                        {t("Cap"), t("10901")}});
        // ID_ATECO 801 is the value domanda stores in AttEcono. The group description is stored
        // with its leading and trailing blanks as they are.
        riga("DB_T_ATECO_2007", {{t("ID_ATECO"), 801},
                                 {t("COD_GRUPPO"), t("85.5")},
                                 {t("DESCR_GRUPPO"), t("  ALTRI SERVIZI DI ISTRUZIONE  ")}});
    }

    // Application 567 with every field of its first pages filled.
    static void domanda(qint32 numero = 567)
    {
        // DenominazioneOp keeps its surrounding blanks here, while the shared state below gets the
        // trimmed name. A_MMPrece is an empty string and A_AnnoDirettiva is null, so both kinds of
        // empty value appear. The attachment flags are 1, 0, 1, 0, 0, 1, 0.
        riga("Domande", {{t("NumDoma"), numero},
                         {t("GrupOpe"), t("B")},
                         {t("Operatore"), 4711},
                         {t("PROV"), t("001")},
                         {t("Domanda"), 1},
                         {t("DenominazioneOp"), t("  ISTITUTO TESSILE DI MORLAN ")},
                         {t("TipoOper"), t("01")},
                         {t("CodFisc"), t("01234567890")},
                         {t("LegNome"), t("BIANCHI ANNA")},
                         {t("LegComNasc"), t("CASTELSERRA")},
                         {t("LegProvNasc"), t("CS")},
                         {t("LegGGNasc"), t("05")},
                         {t("LegMMNasc"), t("03")},
                         {t("LegAAAANasc"), t("1961")},
                         {t("ProvCCIAA"), t("MR")},
                         {t("CodCCIAA"), t("998877")},
                         {t("AnnoCCIAA"), t("1998")},
                         {t("AttEcono"), 801},
                         {t("Corrispondenza"), 2},
                         {t("ContIBAN"), t("IT60X0542811101000000123456")},
                         {t("ContDesBanca"), t("BANCA DI MORLAN")},
                         {t("ContAge"), t("12")},
                         {t("ContIndirAge"), t("VIA ROMA 3")},
                         {t("ContNumCC"), t("000123456")},
                         {t("ContIntCC"), t("ISTITUTO TESSILE")},
                         {t("Componente"), 2},
                         {t("CodComune"), t("M001")},
                         {t("Cap"), t("10901")},
                         {t("Indirizzo"), t("VIA DEI TESSITORI 14")},
                         {t("Tel"), t("0199 455100")},
                         {t("Fax"), t("0199 455101")},
                         {t("Email"), t("info@tessile.example")},
                         {t("PECSL"), t("tessile@pec.example")},
                         {t("Riferimento"), t("VERDI LUCA")},
                         {t("ATS"), 1},
                         {t("Allega_1"), 1},
                         {t("Allega_2"), 0},
                         {t("Allega_3"), 1},
                         {t("Allega_4"), 0},
                         {t("Allega_5"), 0},
                         {t("Allega_6"), 1},
                         {t("Allega_7"), 0},
                         {t("A_DomPrece"), t("4410")},
                         {t("A_GGPrece"), t("5")},
                         {t("A_MMPrece"), t("")},
                         {t("A_AAAAPrece"), t("2015")},
                         {t("A_DomPROV"), t("002")},
                         {t("A_Direttiva"), t("AVVISO 2014")},
                         {t("A_AnnoDirettiva"), QVariant()}});
        // The shared state repeats the row's keys. The operator is text "4711" here and the
        // integer 4711 in the row.
        shell::State& s = shell::state();
        s.gNumDoma = numero;
        s.gGrupOpe = t("B");
        s.gOperatore = t("4711");
        s.gDenominazioneOP = t("ISTITUTO TESSILE DI MORLAN");
        s.gProv = t("001");
    }

    // Runs a job of the kind without a window.
    static printing::LavoroStampa esegui(const QString& tipo)
    {
        // The kind is written to the shared state before the job is built, so the state and the
        // job's argument name the same kind.
        shell::state().gTipoStampa = tipo;
        printing::LavoroStampa lavoro(tipo);
        lavoro.esegui();
        // The job is returned after it has run, so the test can inspect its result.
        return lavoro;
    }

    ProgramFolder folder;
    ScriptedMessages messages;
};

} // namespace test
