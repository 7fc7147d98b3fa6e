// The completeness check of a generated application of 100 courses in two plans, made by a temporary
// association, on an encrypted database: every rule runs, since the application passes them all.

#include "BenchMain.h"

#include "db/Connection.h"
#include "db/Schema.h"
#include "shell/DE.h"
#include "shell/State.h"
#include "transmission/CompletenessCheck.h"
#include "ui/Messages.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Seeded course count, also reported in the "courses" counter at the end.
constexpr int Courses = 100;
// Matches the NumDoma of the scripted Domande row, is bound into every generated course, itinerary
// and tools row, and becomes the current application at 200.
constexpr qint32 NumDoma = 10;
// The same password creates the database at 197 and opens it at 198.
const QString Password = QStringLiteral("BENCH-PASSWORD");

// Application 10 of operator A 1, complete: section 1.2 and the legal seat filled, an association of
// a lead member and two partners, two plans with communes and sectors, 100 courses with their
// itinerary and tools rows, promoting and supporting entities.
void seed(db::Connection& c)
{
    // The header rows every course refers to: province parameters, application 10 of operator A 1
    // in province 001 (the same values set as current state at 200-203), plan 0001 with two
    // communes, plan 0002 with two sectors, the three association rows with A 1 as lead, and two
    // promoting entities.
    c.execScript(QStringLiteral(R"(
INSERT INTO ParamPFA (SIGPROV, MinSpesaCorsi, MaxSpesaCorsi) VALUES ('MR', 1000, 10000000);
INSERT INTO Domande (NumDoma, GrupOpe, Operatore, PROV, Domanda, DenominazioneOp, Corrispondenza, LegNome,
  LegComNasc, LegGGNasc, LegMMNasc, LegAAAANasc, ProvCCIAA, CodCCIAA, AnnoCCIAA, DenominazioneSL, Cap, CodComune,
  Indirizzo, Email, Riferimento, Tel, ATS, DomandaStampata)
VALUES (10, 'A', 1, '001', 1, 'ALFA FORMAZIONE', 1, 'MARIO ROSSI', 'MORLAN', '05', '03', '1970', 'MR', '123456',
  '1999', 'ALFA SEDE LEGALE', '10901', '001001', 'VIA ROMA 1', 'sede@example.org', 'ROSSI', '0199 123', 1, 0);
INSERT INTO SchedePFA (NumDoma, PFA, DenPFA, COD_AREA) VALUES (10, '0001', 'PIANO UNO', 1), (10, '0002', 'PIANO DUE', 2);
INSERT INTO SchedePFA_Comuni (NumDoma, PFA, CodComune) VALUES (10, '0001', '001001'), (10, '0001', '001002');
INSERT INTO SchedePFA_ATECO (NumDoma, PFA, ID_ATECO, COD_SEZIONE) VALUES (10, '0002', 855, 'P'), (10, '0002', 856, 'P');
INSERT INTO CorsiOperAtt (NumDoma, GrupOpe, Operatore, Componente, Capofila, TipoErogazione) VALUES
  (10, 'A', 1, 1, 1, 'F'), (10, 'A', 2, 1, 0, 'F'), (10, 'B', 7, 0, 0, 'N');
INSERT INTO SchedePromotoriSostenitori (NumDoma, GrupOpe, Operatore, Promotore) VALUES
  (10, 'E', 10007, 1), (10, 'E', 10014, 0);
)"));
    // Only the key and the course name vary per course; every other column has the same fixed
    // value for all 100 courses.
    db::PreparedStatement course(
        c, QStringLiteral("INSERT INTO CorsiProp (NumDoma, PFA, SedeInteressata, Corso, GrupOpe, Operatore, DenCorso,"
                          " NumAll, DurataAnnOre, a11_ParamA1, a11_Ore, a11_ParamC1, Spesa1_10euro)"
                          " VALUES (?, ?, ?, ?, 'A', 1, ?, 12, 40, 10.5, 40, 12, 99.415)"));
    // Itinerary rows take the course key plus Progre, filled as 1 and 2 at 182.
    db::PreparedStatement iter(c, QStringLiteral("INSERT INTO CorsiIter (NumDoma, PFA, SedeInteressata, Corso, GrupOpe,"
                                                 " Operatore, Progre, Argomento, Ore_Teo, Ore_Pra, Ore_FAD)"
                                                 " VALUES (?, ?, ?, ?, 'A', 1, ?, 'MODULO', 10, 10, 0)"));
    db::PreparedStatement tool(c, QStringLiteral("INSERT INTO CorsiStrum (NumDoma, PFA, SedeInteressata, Corso,"
                                                 " GrupOpe, Operatore, Progre, Descrizione, Quant)"
                                                 " VALUES (?, ?, ?, ?, 'A', 1, ?, 'AULA ATTREZZATA', 1)"));
    // One transaction around all 500 inserts (100 courses, each with one course row, two itinerary
    // rows and two tools rows), committed at 187.
    db::Transaction transaction(c);
    for (int i = 0; i < Courses; ++i) {
        // Even indices go to plan 0001 and odd ones to 0002, so each plan gets 50 courses.
        const QString pfa = i % 2 == 0 ? QStringLiteral("0001") : QStringLiteral("0002");
        // The seat changes every two courses and cycles through 1..3: i=0,1 give 1; i=2,3 give 2;
        // i=4,5 give 3; i=6 starts again at 1.
        const qint64 seat = 1 + (i / 2) % 3;
        // Six consecutive courses share a code: i=0..5 give "0001", i=6..11 give "0002". Within a
        // block of six the (plan, seat) pairs are (0001,1), (0002,1), (0001,2), (0002,2),
        // (0001,3), (0002,3), all distinct, so plan, seat and code never repeat together.
        const QString code = QStringLiteral("%1").arg(i / 6 + 1, 4, 10, QLatin1Char('0'));
        // Names run from "CORSO 1" to "CORSO 100".
        course.run(NumDoma, pfa, seat, code, QStringLiteral("CORSO ") + QString::number(i + 1));
        for (int row = 1; row <= 2; ++row) {
            iter.run(NumDoma, pfa, seat, code, row);
            tool.run(NumDoma, pfa, seat, code, row);
        }
    }
    transaction.commit();
}

void BM_CompletenessCheck100Courses(benchmark::State& state)
{
    // The temporary folder holds the database and lives until the function returns, after the
    // close at 212.
    QTemporaryDir dir;
    // Clears the shared state before this benchmark fills the fields it needs.
    shell::resetState();
    shell::State& s = shell::state();
    s.gPathApp = dir.path() + QLatin1Char('/');
    s.gDatabase = dir.filePath(QStringLiteral("ORVANTESKAL.db"));
    db::Schema::createDatabase(s.gDatabase, Password);
    shell::DE::CorsiDB().open(s.gDatabase, Password, db::OpenMode::Shared);
    seed(shell::DE::CorsiDB());
    s.gNumDoma = NumDoma;
    s.gGrupOpe = QStringLiteral("A");
    s.gOperatore = QStringLiteral("1");
    s.gProv = QStringLiteral("001");

    // One untimed run first: an empty result means the application passed, and any other text ends
    // the program, so the timed loop measures only the path where every rule passes.
    const QString outcome = transmission::CompletenessCheck::verifica();
    if (!outcome.isEmpty()) {
        std::fprintf(stderr, "The generated application fails the check: %s\n", qPrintable(outcome));
        std::abort();
    }
    // Each iteration reruns the whole check on the unchanged database; DoNotOptimize keeps the
    // returned string from being discarded.
    for (auto _ : state)
        benchmark::DoNotOptimize(transmission::CompletenessCheck::verifica());
    shell::DE::CorsiDB().close();
    state.counters["courses"] = Courses;
}

} // namespace

// Zero leaves the iteration count to the library; --quick still forces one.
ORV_BENCHMARK(BM_CompletenessCheck100Courses, 0);

int main(int argc, char** argv)
{
    // Uses the default NoMessages, so any message box during the check aborts the run.
    return bench::main(argc, argv);
}
