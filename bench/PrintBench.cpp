// Final print of a generated application: 2 plans (communes and sectors), 50 courses, 40 association
// members and 20 promoting entities, through the real print job into a PDF, with the shipped templates.

#include "BenchMain.h"

#include "db/Connection.h"
#include "db/Schema.h"
#include "printing/LavoroStampa.h"
#include "shell/DE.h"
#include "shell/State.h"
#include "ui/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// The same password creates the database and opens it at 606.
const QString Password = QStringLiteral("BENCH-PASSWORD");
constexpr int Courses = 50;
constexpr int Members = 40;
constexpr int Promoters = 20;

// Only the job's final message is expected; anything else means a sheet failed.
class OnlyTheFinalMessage final : public ui::Messages {
public:
    // Accepts only an Information box whose text starts with the PDF-created prefix and answers
    // Ok; any other box aborts through unexpectedMessage.
    ui::Button show(ui::Icon icon, const QString& title, const QString& text, ui::Buttons, ui::Button) override
    {
        if (icon != ui::Icon::Information || !text.startsWith(QStringLiteral("E' stato creato il file "))) {
            bench::unexpectedMessage(title, text);
        }
        return ui::Button::Ok;
    }
};

// Runs on shell::DE::CorsiDB, so the database must be open first, as at 606 before 607.
void exec(const QString& sql, const QVariantList& values = {})
{
    shell::DE::CorsiDB().exec(sql, values);
}

// The application 1001 of operator A 118 in province 001, with every table its print reads.
void application()
{
    // All inserts run in one transaction, committed at 583.
    db::Transaction all(shell::DE::CorsiDB());
    exec(QStringLiteral("INSERT INTO Province (PROV, SIGPROV, DESPROV, REGIONE) VALUES ('001', 'MR', 'MORLAN', '01')"));
    // Operator A 118 and province 001 match the current state set at 609-611.
    exec(
        QStringLiteral("INSERT INTO Domande (NumDoma, GrupOpe, Operatore, PROV, DenominazioneOp, CodFisc, LegNome, "
                       "Componente, ATS, Allega_1, Allega_3) VALUES (1001, 'A', 118, '001', "
                       "'ISTITUTO DI FORMAZIONE PROFESSIONALE DI MORLAN', '01234567890', 'BIANCHI ANNA', 1, 1, 1, 1)"));
    // Plan 0001 takes communes at 545 and plan 0002 takes sectors at 551.
    exec(QStringLiteral("INSERT INTO SchedePFA (NumDoma, PFA, DenPFA, COD_AREA, AmbitoTerr, CodAsse, CodMisura, "
                        "CodAzione, chkPOC) VALUES (1001, '0001', 'PIANO TERRITORIALE', 1, 'AREA NORD', 'IV', '12', "
                        "'01', 1), (1001, '0002', 'PIANO SETTORIALE', 2, NULL, 'IV', '12', '02', 0)"));
    for (int i = 1; i <= 25; ++i) {
        // Commune codes are "001" followed by the index padded to three digits: i=7 gives
        // "001007".
        const QString code = QStringLiteral("001%1").arg(i, 3, 10, QLatin1Char('0'));
        exec(QStringLiteral("INSERT INTO Comuni (CodComune, Denominazione, Prov) VALUES (?, ?, '001')"),
             {code, QStringLiteral("COMUNE DI MORLAN %1").arg(i)});
        exec(QStringLiteral("INSERT INTO SchedePFA_Comuni (NumDoma, PFA, CodComune) VALUES (1001, '0001', ?)"), {code});
    }
    for (int i = 1; i <= 10; ++i) {
        // INSERT OR IGNORE leaves any sector with an ID from 9001 to 9010 already present as it
        // is, instead of failing.
        exec(QStringLiteral("INSERT OR IGNORE INTO DB_T_ATECO_2007 (ID_ATECO, COD_GRUPPO, DESCR_GRUPPO) "
                            "VALUES (?, ?, ?)"),
             {9000 + i, QStringLiteral("13.%1").arg(i), QStringLiteral("INDUSTRIE TESSILI, GRUPPO %1").arg(i)});
        exec(QStringLiteral("INSERT INTO SchedePFA_ATECO (NumDoma, PFA, ID_ATECO) VALUES (1001, '0002', ?)"),
             {9000 + i});
    }
    for (int i = 1; i <= Members; ++i) {
        exec(QStringLiteral("INSERT INTO CorsiOper (GrupOpe, Operatore, Denominazione) VALUES ('B', ?, ?)"),
             {i, QStringLiteral("CENTRO DI FORMAZIONE PROFESSIONALE NUMERO %1").arg(i)});
        // Only member 1 is lead; odd members get delivery type F and even ones N.
        exec(QStringLiteral("INSERT INTO CorsiOperAtt (NumDoma, GrupOpe, Operatore, Componente, Capofila, "
                            "TipoErogazione) VALUES (1001, 'B', ?, 1, ?, ?)"),
             {i, i == 1, i % 2 ? QStringLiteral("F") : QStringLiteral("N")});
    }
    for (int i = 1; i <= Promoters; ++i) {
        exec(QStringLiteral("INSERT INTO PromotoriSostenitori_Oper (GrupOpe, Operatore, Denominazione) "
                            "VALUES ('E', ?, ?)"),
             {i, QStringLiteral("IMPRESA PROMOTRICE %1 S.R.L.").arg(i)});
        exec(QStringLiteral("INSERT INTO SchedePromotoriSostenitori (NumDoma, GrupOpe, Operatore, Promotore) "
                            "VALUES (1001, 'E', ?, 1)"),
             {i});
    }
    for (int i = 1; i <= Courses; ++i) {
        // Courses 1..25 go to plan 0001 and 26..50 to 0002; all use seat 1, with codes such as 7
        // giving "0007".
        const QString pfa = i <= Courses / 2 ? QStringLiteral("0001") : QStringLiteral("0002");
        exec(QStringLiteral("INSERT INTO CorsiProp (NumDoma, PFA, SedeInteressata, Corso, GrupOpe, Operatore, "
                            "DenCorso, CodAsse, CodMisura, CodAzione, CodDest, CodScol, CodCert, Area, SottoArea, "
                            "Finalita, NumAll, DurataAnnOre, DurataAnnOreFAD, a11_ParamA1, a11_Ore, a11_ParamC1, "
                            "Spesa1_10euro, chkPOC_0) VALUES (1001, ?, 1, ?, 'A', 118, ?, 'IV', '12', '01', 1, 2, "
                            "1, '01  TESSILE', '02  CONFEZIONE', 'AGGIORNAMENTO', 12, 40, 0, 10.5, 40, 12, 150, 1)"),
             {pfa, QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')),
              QStringLiteral("TECNICHE DI CONFEZIONE, CORSO %1").arg(i)});
    }
    all.commit();
}

// A program folder in dir with the templates and the province picture, and a clean shared state.
QString programFolder(const QTemporaryDir& dir)
{
    const QString folder = dir.path() + QLatin1Char('/');
    // Copies every template file into the folder; copy results are not checked.
    const QDir templates(QStringLiteral(ORV_RESOURCES_DIR "/modelli"));
    for (const QString& name : templates.entryList(QDir::Files))
        QFile::copy(templates.filePath(name), folder + name);
    // The province picture is named by the province code, 001 as in the application.
    QFile::copy(QStringLiteral(ORV_RESOURCES_DIR "/province/001"), folder + QStringLiteral("001"));
    // Resets the state after copying, then sets only the program path; callers set the rest.
    shell::resetState();
    shell::state().gPathApp = folder;
    return folder;
}

void BM_FinalPrint(benchmark::State& state)
{
    // The folder holds database, templates and PDFs for the whole benchmark.
    QTemporaryDir dir;
    const QString folder = programFolder(dir);
    shell::State& s = shell::state();
    s.gDatabase = folder + QStringLiteral("ORVANTESKAL.db");
    db::Schema::createDatabase(s.gDatabase, Password);
    shell::DE::CorsiDB().open(s.gDatabase, Password, db::OpenMode::Shared);
    application();
    s.gNumDoma = 1001;
    s.gGrupOpe = QStringLiteral("A");
    s.gOperatore = QStringLiteral("118");
    s.gProv = QStringLiteral("001");
    s.gTipoStampa = printing::LavoroStampa::originale();

    qint64 bytes = 0;
    int pages = 0;
    for (auto _ : state) {
        // A new job each iteration; esegui returning false aborts the run.
        printing::LavoroStampa job(printing::LavoroStampa::originale());
        if (!job.esegui()) {
            std::fprintf(stderr, "The job made no PDF\n");
            std::abort();
        }
        // Untimed: reads the PDF size and, when ORV_BENCH_PDF is set, copies the PDF to that path.
        state.PauseTiming();
        bytes = QFileInfo(job.objCreaPDF.FilePDF).size();
        if (!qEnvironmentVariableIsEmpty("ORV_BENCH_PDF"))
            QFile::copy(job.objCreaPDF.FilePDF, qEnvironmentVariable("ORV_BENCH_PDF"));
        // Size and page count are those of the last iteration.
        pages = job.objCreaPDF.TotPagine;
        state.ResumeTiming();
    }
    shell::DE::CorsiDB().close();
    state.counters["pdf_KiB"] = double(bytes) / 1024.0;
    state.counters["pages"] = pages;
}

// The same on the empty templates' test print: four one-page sheets, the cost of a sheet alone.
void BM_TemplateTest(benchmark::State& state)
{
    // No database is opened here; only the templates and the reset state are used.
    QTemporaryDir dir;
    programFolder(dir);
    shell::state().gTipoStampa = printing::LavoroStampa::provaVuota();
    for (auto _ : state) {
        printing::LavoroStampa job(printing::LavoroStampa::provaVuota());
        if (!job.esegui())
            std::abort();
    }
    // The page count is fixed at four, not read from the job.
    state.counters["pages"] = 4;
}

} // namespace

// Ten iterations for the test print, five for the final print, one each with --quick.
ORV_BENCHMARK(BM_TemplateTest, 10);
ORV_BENCHMARK(BM_FinalPrint, 5);

int main(int argc, char** argv)
{
    // Replaces NoMessages so the job's final information box passes.
    return bench::main(argc, argv, std::make_unique<OnlyTheFinalMessage>());
}
