// First installation of a generated register: 100,000 operators, 200,000 seats and the reference tables,
// loaded through the real loaders into a new encrypted database. Beside it, on the same run, the time of
// a plain bulk insert of the same rows into the same four tables of another new encrypted database (the
// operators and seats and their copies among the promoting entities): one transaction, one prepared
// statement per table, values bound, no reading of files and no checks. The ratio of the two is the
// figure to quote.

#include "BenchMain.h"

#include "db/Connection.h"
#include "db/Schema.h"
#include "maintenance/RegisterInstallation.h"
#include "maintenance/frmInstOper.h"
#include "shell/DE.h"
#include "shell/State.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Split over five groups at 277, this gives operator numbers 1..20000 in each group.
constexpr int Operators = 100000;
// Seat 1 is the legal seat (SL) and seat 2 another seat (SO), for 200,000 seats in all, the count
// checked at 446.
constexpr int SeatsPerOperator = 2;
// Number of generated communes written into Comuni.txt.
constexpr int Communes = 8000;
const QString Password = QStringLiteral("BENCH-PASSWORD");

// Wraps each field in '#', separates fields with ',' and ends the line with CRLF, in Latin-1:
// {"A", "1"} gives #A#,#1#\r\n.
QByteArray record(const QStringList& fields)
{
    return (QLatin1Char('#') + fields.join(QStringLiteral("#,#")) + QStringLiteral("#\r\n")).toLatin1();
}

// File name and content pairs, built once (static at 410) and written into each iteration's new
// folder.
struct Files {
    QList<std::pair<QString, QByteArray>> files;

    Files()
    {
        // i % 5 picks the group and i / 5 + 1 the number: i=0..4 give A1, B1, C1, D1, F1, and i=5
        // gives A2, so each group and number pair occurs once.
        const char groups[] = {'A', 'B', 'C', 'D', 'F'};
        QByteArray oper;
        QByteArray compo;
        for (int i = 0; i < Operators; ++i) {
            const QString g = QString(QLatin1Char(groups[i % 5]));
            const QString n = QString::number(i / 5 + 1);
            // The fifth field is the index padded to 11 digits (42 gives "00000000042"), unique
            // per operator; plainBulkInsert builds the same code.
            oper +=
                record({g, n, QStringLiteral("CENTRO DI FORMAZIONE PROFESSIONALE NUMERO ") + n, QStringLiteral("01"),
                        QStringLiteral("%1").arg(i, 11, 10, QLatin1Char('0')), QStringLiteral("ROSSI MARIO"),
                        QStringLiteral("MORLAN"), QStringLiteral("MR"), QStringLiteral("05031970"),
                        QStringLiteral("MR"), QStringLiteral("1234567"), QStringLiteral("1999"), QStringLiteral("1")});
            for (int s = 1; s <= SeatsPerOperator; ++s) {
                compo +=
                    record({g, n, QString::number(s), s == 1 ? QStringLiteral("SL") : QStringLiteral("SO"),
                            QStringLiteral("SEDE ") + QString::number(s) + QStringLiteral(" DEL CENTRO ") + n,
                            QStringLiteral("001001"), QStringLiteral("10901"), QStringLiteral("Via dei Tessitori, 14"),
                            QStringLiteral("0199"), QStringLiteral("0199/ 4551234"), QStringLiteral("0199"),
                            QStringLiteral("0199/ 4551235"), QStringLiteral("3"), QString(), QString(),
                            QStringLiteral("855")});
            }
        }
        // The two other register files are written empty.
        files << std::pair(QStringLiteral("oper.tx1"), oper) << std::pair(QStringLiteral("compo.tx1"), compo)
              << std::pair(QStringLiteral("sediocc.tx1"), QByteArray())
              << std::pair(QStringLiteral("sediutil.tx1"), QByteArray());

        // The communes file begins with a header line, then one record per commune: i=1 gives code
        // "000001", third field "001" (1 % 110) and last field "X001" (1 % 1000).
        QByteArray comuni = "INSTALLAZIONE\r\n";
        for (int i = 1; i <= Communes; ++i)
            comuni += record({QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')),
                              QStringLiteral("COMUNE ") + QString::number(i),
                              QStringLiteral("%1").arg(i % 110, 3, 10, QLatin1Char('0')), QStringLiteral("10901"),
                              QStringLiteral("6"), QStringLiteral("X%1").arg(i % 1000, 3, 10, QLatin1Char('0'))});
        // Every file of the sample tables folder is taken except Comuni.txt, which the generated
        // one replaces; a file that cannot be opened is left out without notice.
        const QDir sample(QStringLiteral(ORV_SAMPLE_DIR "/tabelle"));
        for (const QString& name : sample.entryList(QDir::Files)) {
            if (name == QLatin1String("Comuni.txt"))
                continue;
            QFile file(sample.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                files << std::pair(name, file.readAll());
        }
        files << std::pair(QStringLiteral("Comuni.txt"), comuni);
    }
};

// The rows the installation writes for the generated operators and seats (the operators, their seats and
// the copies of both among the promoting entities, every seat's operator with its legal seat for
// correspondence), inserted straight into a new encrypted database.
void plainBulkInsert(const QString& path)
{
    // A new database with the same password, opened Exclusive for the bulk load.
    db::Schema::createDatabase(path, Password);
    db::Connection connection;
    connection.open(path, Password, db::OpenMode::Exclusive);
    // The constant values must equal what the installation stores for the generated records, or
    // the comparison at 458 aborts: the record's "05031970" appears here as '05', '03', '1970'.
    db::PreparedStatement oper(
        connection,
        QStringLiteral(
            "INSERT INTO CorsiOper (GrupOpe, Operatore, Denominazione, TipoOper, CodFisc, LegNome, LegComNasc,"
            " LegProvNasc, LegGGNasc, LegMMNasc, LegAAAANasc, ProvCCIAA, CodCCIAA, AnnoCCIAA, AttEcono, Corrispondenza,"
            " ContIBAN, ContDesBanca, ContAge, ContIndirAge, ContNumCC, ContIntCC) VALUES (?, ?, ?, '01', ?,"
            " 'ROSSI MARIO', 'MORLAN', 'MR', '05', '03', '1970', 'MR', '1234567', '1999', 1, 1, '', '', '', '', '', "
            "'')"));
    // The promoting entities' copy of each operator, bound with the same four values as CorsiOper.
    db::PreparedStatement promotoriOper(
        connection, QStringLiteral("INSERT INTO PromotoriSostenitori_Oper (GrupOpe, Operatore, Denominazione, TipoOper,"
                                   " CodFisc, Corrispondenza) VALUES (?, ?, ?, '01', ?, 1)"));
    db::PreparedStatement compo(
        connection,
        QStringLiteral("INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo, Denominazione, CodComune,"
                       " Cap, Indirizzo, Tel, Fax, Cod_Quartiere, StatoEstero, CittaEstero, Email, Riferimento,"
                       " ID_ATECO_2007) VALUES (?, ?, ?, ?, ?, '001001', '10901', 'Via dei Tessitori, 14', '4551234',"
                       " '4551235', 3, '', '', '', '', 855)"));
    db::PreparedStatement promotoriCompo(
        connection, QStringLiteral("INSERT INTO PromotoriSostenitori_Compo (GrupOpe, Operatore, Componente, TipoCompo,"
                                   " Denominazione, CodComune, Cap, Indirizzo, Pref, Tel, PrefFax, Fax, StatoEstero,"
                                   " CittaEstero, Riferimento, ID_ATECO_2007) VALUES (?, ?, ?, ?, ?, '001001', '10901',"
                                   " 'Via dei Tessitori, 14', '0199', '4551234', '0199', '4551235', '', '', '', 855)"));
    // The same group and number scheme as Files, so both ways produce the same keys.
    const char groups[] = {'A', 'B', 'C', 'D', 'F'};
    // All 600,000 inserts (two per operator, two per seat) run in one transaction, committed at
    // 364.
    db::Transaction transaction(connection);
    for (int i = 0; i < Operators; ++i) {
        const QString g = QString(QLatin1Char(groups[i % 5]));
        // The operator number is bound as an integer here.
        const qint64 n = i / 5 + 1;
        const QString number = QString::number(n);
        const QString name = QStringLiteral("CENTRO DI FORMAZIONE PROFESSIONALE NUMERO ") + number;
        const QString code = QStringLiteral("%1").arg(i, 11, 10, QLatin1Char('0'));
        oper.run(g, n, name, code);
        promotoriOper.run(g, n, name, code);
        for (int seat = 1; seat <= SeatsPerOperator; ++seat) {
            const QString type = seat == 1 ? QStringLiteral("SL") : QStringLiteral("SO");
            const QString seatName =
                QStringLiteral("SEDE ") + QString::number(seat) + QStringLiteral(" DEL CENTRO ") + number;
            compo.run(g, n, qint64(seat), type, seatName);
            promotoriCompo.run(g, n, qint64(seat), type, seatName);
        }
    }
    transaction.commit();
    // Closed so compareWithInstallation can open the file again on its own connection.
    connection.close();
}

// The four tables both ways fill, in key order.
const QStringList RegisterTables = {QStringLiteral("CorsiOper"), QStringLiteral("CorsiCompo"),
                                    QStringLiteral("PromotoriSostenitori_Oper"),
                                    QStringLiteral("PromotoriSostenitori_Compo")};

// The operator tables are ordered by group and operator, and the seat tables also by Componente,
// so both databases return rows in the same order and the row lists can be compared whole.
db::Rows tableRows(db::Connection& connection, const QString& table)
{
    const QString key = table.endsWith(QLatin1String("Oper")) ? QStringLiteral("GrupOpe, Operatore")
                                                              : QStringLiteral("GrupOpe, Operatore, Componente");
    // The table name is concatenated into the SQL; only names from RegisterTables are passed.
    return connection.query(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY ") + key);
}

// Ends the run unless the baseline wrote exactly the rows the installation wrote.
void compareWithInstallation(db::Connection& installed, const QString& bulkPath)
{
    db::Connection bulk;
    bulk.open(bulkPath, Password, db::OpenMode::Shared);
    for (const QString& table : RegisterTables) {
        const db::Rows expected = tableRows(installed, table);
        const db::Rows actual = tableRows(bulk, table);
        // An empty installed table also aborts, so two empty tables never count as a match.
        if (expected.size() == 0 || expected.columns != actual.columns || expected.rows != actual.rows) {
            std::fprintf(stderr, "The plain insert wrote other rows into %s than the installation\n",
                         qPrintable(table));
            std::abort();
        }
    }
}

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Aborts if the file cannot be opened or fewer bytes are written than given.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
}

void BM_FirstInstallation(benchmark::State& state)
{
    // Generated once per process and before the loop, so building 300,000 records is never timed.
    static const Files files;
    double installMs = 0;
    double bulkMs = 0;
    // The comparison runs on the first iteration only.
    bool compared = false;
    for (auto _ : state) {
        // Setup is untimed: a new folder, an INI with the database key, a reset state, a new empty
        // database opened through ApriDB, and the register files.
        state.PauseTiming();
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        writeFile(folder + QStringLiteral("ORVANTESKAL.INI"),
                  (QStringLiteral("[BaseDati]\r\nChiaveDB=") + Password + QStringLiteral("\r\n")).toLatin1());
        shell::resetState();
        shell::State& s = shell::state();
        s.gPathApp = folder;
        s.gIni.setNomeFile(folder + QStringLiteral("ORVANTESKAL.INI"));
        s.gDatabase = folder + QStringLiteral("ORVANTESKAL.db");
        s.gTipoInstallazione = QStringLiteral("StandAlone");
        s.gVersione = QStringLiteral("SERVER");
        db::Schema::createDatabase(s.gDatabase, Password);
        shell::DE::ApriDB();
        // The register files are written only after the database exists and is open.
        for (const auto& [name, bytes] : files.files)
            writeFile(folder + name, bytes);
        state.ResumeTiming();

        // Timed separately with steady_clock for the install_ms counter, besides the library's own
        // timer, which runs over the same call.
        const auto started = std::chrono::steady_clock::now();
        // During installation the download window opens and the modal hook cancels it (registered
        // in main at 482).
        maintenance::RegisterInstallation::InstallaBaseDati();
        const double installed = millisecondsSince(started);

        state.PauseTiming();
        installMs += installed;
        const qlonglong operators =
            shell::DE::CorsiDB().scalar(QStringLiteral("SELECT count(*) FROM CorsiOper")).toLongLong();
        const qlonglong seats =
            shell::DE::CorsiDB().scalar(QStringLiteral("SELECT count(*) FROM CorsiCompo")).toLongLong();
        const qlonglong unset = shell::DE::CorsiDB()
                                    .scalar(QStringLiteral("SELECT count(*) FROM CorsiOper WHERE Corrispondenza <> 1"))
                                    .toLongLong();
        // Aborts unless exactly 100,000 operators and 200,000 seats were written and every
        // operator has Corrispondenza = 1.
        if (operators != Operators || seats != Operators * SeatsPerOperator || unset != 0) {
            std::fprintf(stderr, "Wrong result: %lld operators, %lld seats, %lld without correspondence seat\n",
                         operators, seats, unset);
            std::abort();
        }
        // Database size in MiB, as of the last iteration.
        state.counters["database_MB"] = double(QFileInfo(s.gDatabase).size()) / (1024.0 * 1024.0);

        const QString bulk = folder + QStringLiteral("bulk.db");
        const auto bulkStarted = std::chrono::steady_clock::now();
        // The bulk insert runs while the library timer is paused, so it appears only in
        // bulk_insert_ms.
        plainBulkInsert(bulk);
        bulkMs += millisecondsSince(bulkStarted);
        if (!compared) {
            compareWithInstallation(shell::DE::CorsiDB(), bulk);
            compared = true;
        }
        // Closes the installed database before the folder is removed at the end of the loop body.
        shell::DE::CorsiDB().close();
        state.ResumeTiming();
    }
    state.counters["operators"] = Operators;
    state.counters["seats"] = Operators * SeatsPerOperator;
    const double iterations = double(state.iterations());
    // Per-iteration averages over all iterations; the ratio guards against a zero bulk time.
    state.counters["install_ms"] = installMs / iterations;
    state.counters["bulk_insert_ms"] = bulkMs / iterations;
    state.counters["ratio"] = bulkMs > 0 ? installMs / bulkMs : 0;
}

} // namespace

// Three iterations, one with --quick.
ORV_BENCHMARK(BM_FirstInstallation, 3);

int main(int argc, char** argv)
{
    // The installation first offers to download the register; the files are already in the folder, so
    // the user cancels, as with a register placed by hand.
    ui::registerWindow(QStringLiteral("frmInstOper"),
                       [](QWidget* parent) { return new maintenance::frmInstOper(parent); });
    // Lets the modal hook cancel this window instead of aborting the run.
    bench::cancelWindow(QStringLiteral("frmInstOper"));
    return bench::main(argc, argv);
}
