/*
 * Runs the database update of the operator register on a server installation. AggiornaBaseDati
 * checks the installation type, reopens the database exclusively and clears the log. It then
 * updates the reference tables and, when oper.tx1 is present, calls AggiornaOperatori; by that
 * result it moves the register files to the archive folder or to BAD. AggiornaOperatori takes a
 * safety copy, runs the register steps in one transaction, and either keeps the result or restores
 * the copy. The log path and the optional refresh step live in function-local statics that both
 * methods share; setAggDomande must run before the update for that step to take part.
 */
#include "maintenance/RegisterUpdate.h"

#include "db/Connection.h"
#include "maintenance/BusyCursor.h"
#include "maintenance/CorrespondenceSeat.h"
#include "maintenance/FileProcedures.h"
#include "maintenance/LogViewer.h"
#include "maintenance/OperatorRecords.h"
#include "maintenance/PackageFiles.h"
#include "maintenance/ReferenceTables.h"
#include "maintenance/RuntimeError.h"
#include "maintenance/SeatRecords.h"
#include "shell/DE.h"
#include "shell/ProgramFiles.h"
#include "shell/State.h"
#include "ui/Messages.h"

#include <QFile>
#include <QFileInfo>

namespace maintenance {

namespace {

const QString UpdateTitle = QStringLiteral("Aggiornamento Base Dati");

RegisterUpdate::AggDomandeStep& aggDomande()
{
    // A function-local static is built on first use, so setAggDomande works whatever the order of
    // static initialisation; the step stays an empty function until it is set.
    static RegisterUpdate::AggDomandeStep step;
    return step;
}

QString& fileLog()
{
    // Set by AggiornaBaseDati, or by AggiornaOperatori when that runs without it; empty until
    // then.
    static QString path;
    return path;
}

void removeFile(const QString& path)
{
    // A missing file is no error. A file that exists but cannot be removed throws error 70, naming
    // the path.
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw RuntimeError(RuntimeError::PermissionDenied, QStringLiteral("Impossibile cancellare ") + path);
}

} // namespace

void RegisterUpdate::setAggDomande(AggDomandeStep step)
{
    aggDomande() = std::move(step);
}

QString RegisterUpdate::gFileLog()
{
    return fileLog();
}

bool RegisterUpdate::AggiornaBaseDati()
{
    shell::State& s = shell::state();
    // The installation type is the one the main window's caption is built from.
    if (s.gVersione.contains(QLatin1String("CLIENT"))) {
        ui::critical(QStringLiteral("La funzione di Aggiornamento Base Dati è disponibile solo dalle installazioni di "
                                    "tipo SERVER."),
                     QStringLiteral("Funzione non disponibile"));
        return false;
    }
    if (!s.gVersione.contains(QLatin1String("SERVER"))) {
        ui::critical(QStringLiteral("ATTENZIONE: impossibile rilevare tipo di installazione in uso (SERVER/CLIENT). "
                                    "\n\nContattare il servizio di assistenza Z.A.L. riportando questo messaggio."),
                     QStringLiteral("Anomalia"));
        return false;
    }
    const QString folder = s.gPathApp;
    // When exclusive opening fails, every downloaded .tx1 file in the program folder is deleted
    // and the update ends without touching the database.
    if (!shell::DE::ApriDBEsclusivo(true)) {
        // The download is discarded; finding no file is no error.
        for (const QString& path : shell::ProgramFiles::filesWithSuffix(folder, QStringLiteral(".tx1")))
            QFile::remove(path);
        return false;
    }
    fileLog() = shell::ProgramFiles::resolve(folder, QStringLiteral("AggiornaDB.LOG"));
    // The previous run's log is removed so the log holds only this update's notes. A failed
    // removal throws to the caller.
    removeFile(fileLog());

    BusyCursor cursor;
    ReferenceTables::AggiornaTabelleDecodifica();

    // Without oper.tx1 the result is false even though the reference tables were already processed
    // above.
    if (!shell::ProgramFiles::exists(folder, QStringLiteral("oper.tx1")))
        return false;
    const bool result = AggiornaOperatori();
    // Files of a failed update go to BAD, which takes them out of the program folder where find
    // looks for them.
    const QString archive = result ? ReferenceTables::archiveFolder() : ReferenceTables::badFolder();
    for (const QString& name : PackageFiles::registerFileNames()) {
        const QString path = shell::ProgramFiles::find(folder, name);
        if (!path.isEmpty())
            SpostaFile(path, folder + archive + QLatin1Char('/') + QFileInfo(name).completeBaseName() +
                                 QStringLiteral(".car"));
    }
    return result;
}

bool RegisterUpdate::AggiornaOperatori()
{
    shell::State& s = shell::state();
    const QString folder = s.gPathApp;
    const QString oper = shell::ProgramFiles::find(folder, QStringLiteral("oper.tx1"));
    const QString compo = shell::ProgramFiles::find(folder, QStringLiteral("compo.tx1"));
    const QString incomplete = QStringLiteral("ATTENZIONE: la base dati è incompleta. Mancano uno o più files di testo "
                                              "necessari.");
    if (oper.isEmpty() || compo.isEmpty()) {
        ui::critical(incomplete, UpdateTitle);
        return false;
    }
    if (shell::ProgramFiles::exists(folder, QStringLiteral("sediocc.tx1")) !=
        shell::ProgramFiles::exists(folder, QStringLiteral("sediutil.tx1"))) {
        ui::critical(incomplete, QStringLiteral("Installazione Base Dati"));
        return false;
    }
    if (!shell::DE::Crea_DB_Backup(s.gDatabase)) {
        ui::critical(QStringLiteral("Copia di sicurezza della base dati non riuscita. Impossibile continuare "
                                    "l'operazione di aggiornamento."),
                     UpdateTitle);
        return false;
    }
    // AggiornaOperatori can be called without AggiornaBaseDati, so the log path is resolved here
    // if it is still empty.
    if (fileLog().isEmpty())
        fileLog() = shell::ProgramFiles::resolve(folder, QStringLiteral("AggiornaDB.LOG"));
    const QString log = fileLog();

    bool ok = false;
    db::Connection& connection = shell::DE::CorsiDB();
    try {
        db::Transaction transaction(connection);
        // The && chain stops at the first step that returns false, so later steps never run on a
        // partial result. An unset refresh step counts as success.
        ok = OperatorRecords::AggCorsiOper(oper, QStringLiteral("CorsiOper"), log) &&
             SeatRecords::AggCorsiCompo(compo, QStringLiteral("CorsiCompo")) &&
             CorrespondenceSeat::AggCorsiOperCorrisp(oper, QStringLiteral("CorsiOper"), log) &&
             (!aggDomande() || aggDomande()(log));
        // Only a full success is committed; on failure the backup restore below puts the database
        // back.
        if (ok)
            transaction.commit();
    } catch (const db::Error& e) {
        ui::critical(RuntimeError(e).loaderMessage(QStringLiteral("durante l'aggiornamento della base dati")),
                     UpdateTitle);
        ok = false;
    }

    if (ok) {
        // On success the safety copy is deleted. A non-empty log is offered for viewing, and an
        // empty one is deleted.
        removeFile(shell::DE::backupPath(s.gDatabase));
        if (QFileInfo::exists(log)) {
            if (!FileVuoto(log)) {
                if (ui::msgBox(QStringLiteral("E' stato creato un file di log con nome: ") + log +
                                   QStringLiteral(", contenente alcune note all'aggiornamento. E' possibile leggerlo "
                                                  "con un editor di testo.\n\nVisualizzare subito il file di log?"),
                               ui::Buttons::YesNo, ui::Icon::None, UpdateTitle) == ui::Button::Yes)
                    VisLog(log);
            } else {
                removeFile(log);
            }
        }
        return true;
    }

    // On failure the database is restored from the copy taken above, and the failed run's log is
    // removed.
    if (shell::DE::Ripristina_DB_Backup(s.gDatabase))
        ui::inform(QStringLiteral("Ripristino della base dati riuscito"), UpdateTitle);
    else
        ui::critical(QStringLiteral("Ripristino della base dati non riuscito."), UpdateTitle);
    removeFile(log);
    return false;
}

} // namespace maintenance
