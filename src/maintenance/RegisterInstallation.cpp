/*
 * Installs the operator register on the first start, when CorsiOper holds no row. InstallaBaseDati
 * opens the operator download window over a start-up progress window and checks that the register
 * files are present. It then reloads the reference tables and loads operators, seats and
 * correspondence seats in one transaction, under an enlarged page cache (LoadCache). The register
 * files then move to the archive folder. Every failure shows a message, closes the database and
 * ends the program: missingFiles handles absent files, and unexpected handles a RuntimeError or
 * db::Error after calling InstallationLoad::rollback.
 */
#include "maintenance/RegisterInstallation.h"

#include "db/Connection.h"
#include "maintenance/BusyCursor.h"
#include "maintenance/CorrespondenceSeat.h"
#include "maintenance/FileProcedures.h"
#include "maintenance/InstallationLoad.h"
#include "maintenance/OperatorRecords.h"
#include "maintenance/PackageFiles.h"
#include "maintenance/ReferenceTables.h"
#include "maintenance/RuntimeError.h"
#include "maintenance/SeatRecords.h"
#include "maintenance/StartupProgress.h"
#include "shell/DE.h"
#include "shell/Program.h"
#include "shell/ProgramFiles.h"
#include "shell/State.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QFileInfo>

namespace maintenance {

namespace {

const QString InstallTitle = QStringLiteral("Installazione Base Dati");

// A page cache big enough for the whole register while it loads, so no page is written out and
// encrypted more than once; the connection's own size comes back afterwards.
class LoadCache {
public:
    explicit LoadCache(db::Connection& connection)
        : m_connection(connection)
        , m_previous(connection.scalar(QStringLiteral("PRAGMA cache_size")))
    {
        // SQLite reads a negative cache_size as kibibytes, so -262144 asks for 256 MiB whatever
        // the page size; the value read before is kept so the destructor can set it back.
        m_connection.exec(QStringLiteral("PRAGMA cache_size = -262144"));
    }
    ~LoadCache()
    {
        // A destructor must not throw, so a failed restore is swallowed, and a closed connection
        // is left alone.
        try {
            if (m_connection.isOpen())
                m_connection.exec(QStringLiteral("PRAGMA cache_size = ") + QString::number(m_previous.toLongLong()));
        } catch (const db::Error&) {
        }
    }
    LoadCache(const LoadCache&) = delete;
    LoadCache& operator=(const LoadCache&) = delete;

private:
    db::Connection& m_connection;
    QVariant m_previous;
};

[[noreturn]] void missingFiles(const QString& verb)
{
    // A folder ending in "/" is shown in the message without it.
    QString folder = shell::state().gPathApp;
    if (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    ui::critical(QStringLiteral("ATTENZIONE: la base dati è incompleta. Mancano uno o più files di testo necessari (è "
                                "possibile che si trovino ancora nella cartella temporanea dove è stato scaricato il "
                                "pacchetto di installazione da Internet. In tal caso, ") +
                     verb + QStringLiteral(" da tale cartella tutti i files .TX1 nella cartella ") + folder +
                     QStringLiteral(")."),
                 InstallTitle);
    shell::DE::CorsiDB().close();
    shell::endProgram();
}

[[noreturn]] void unexpected(int number, const QString& description)
{
    InstallationLoad::rollback();
    ui::critical(QStringLiteral("Errore ") + QString::number(number) + QLatin1Char('\n') + description +
                     QStringLiteral("\n\nSi è verificato un errore imprevisto.\nRiavviare l'applicativo. Se il "
                                    "problema dovesse persistere, contattare ") +
                     QStringLiteral("l'assistenza tecnica."),
                 QStringLiteral("Errore di installazione/aggiornameto"));
    shell::DE::CorsiDB().close();
    shell::endProgram();
}

} // namespace

void RegisterInstallation::InstallaBaseDati()
{
    shell::State& s = shell::state();
    try {
        db::Connection& connection = shell::DE::CorsiDB();
        // Any operator row means the register is already installed: both flags are cleared and
        // nothing else runs.
        if (connection.scalar(QStringLiteral("SELECT count(*) FROM CorsiOper")).toLongLong() > 0) {
            s.gInstallazione = false;
            s.gPrimaInstallazione = false;
            return;
        }
        s.gPrimaInstallazione = true;
        StartupProgress progress;
        progress.show(QStringLiteral("INSTALLAZIONE"), QStringLiteral("Attendere..."));
        s.gInstallazione = true;

        ui::openWindow(QStringLiteral("frmInstOper"), progress.window());

        const QString folder = s.gPathApp;
        const QString oper = shell::ProgramFiles::find(folder, QStringLiteral("oper.tx1"));
        const QString compo = shell::ProgramFiles::find(folder, QStringLiteral("compo.tx1"));
        if (oper.isEmpty() || compo.isEmpty())
            missingFiles(QStringLiteral("spostare"));
        // sediocc.tx1 and sediutil.tx1 must come together; one without the other counts as missing
        // files.
        if (shell::ProgramFiles::exists(folder, QStringLiteral("sediocc.tx1")) !=
            shell::ProgramFiles::exists(folder, QStringLiteral("sediutil.tx1")))
            missingFiles(QStringLiteral("spostate"));

        BusyCursor cursor;
        // The reference tables load before the register transaction opens, outside it.
        ReferenceTables::InstallaAggiornaTabelle();
        {
            // The cache is declared before the transaction, so at the block's end the transaction
            // is destroyed first and the cache size is restored after it.
            LoadCache cache(connection);
            db::Transaction transaction(connection);
            OperatorRecords::CaricaOperatori(oper, QStringLiteral("CorsiOper"), &progress);
            SeatRecords::CaricaComponenti(compo, QStringLiteral("CorsiCompo"), &progress);
            CorrespondenceSeat::AggiornaCorrispondenza(QStringLiteral("Installazione"));
            transaction.commit();
        }
        // Each register file found moves under its base name with ".car". For example, with
        // gPathApp "/app/", "oper.tx1" goes to "/app/CAR/oper.car"; the folder and the archive
        // name are joined as they are.
        for (const QString& name : PackageFiles::registerFileNames()) {
            const QString path = shell::ProgramFiles::find(folder, name);
            if (!path.isEmpty())
                SpostaFile(path, folder + ReferenceTables::archiveFolder() + QLatin1Char('/') +
                                     QFileInfo(name).completeBaseName() + QStringLiteral(".car"));
        }
    } catch (const RuntimeError& e) {
        // Both error kinds end the program the same way. Other exceptions pass to the caller.
        unexpected(e.number(), e.description());
    } catch (const db::Error& e) {
        unexpected(e.code(), e.description());
    }
}

} // namespace maintenance
