/*
 * Keeps the program's one database connection and the procedures that open it and copy it. CorsiDB
 * is a function-local static, so every open, close and reopen below acts on the same object. The
 * password comes from the INI file and the mode from gTipoInstallazione. Both backup procedures
 * catch db::Error, report it under the backup title and return a plain bool.
 */
#include "shell/DE.h"

#include "shell/State.h"
#include "ui/Messages.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace shell {

namespace {

const QString BackupTitle = QStringLiteral("Installazione/Aggiornamento Base Dati");

void reportBackupError(const QString& procedure, const db::Error& e)
{
    ui::critical(procedure + QStringLiteral(" - ") + QString::number(e.code()) + QStringLiteral(" - ") +
                     e.description(),
                 BackupTitle);
}

} // namespace

db::Connection& DE::CorsiDB()
{
    static db::Connection connection;
    return connection;
}

QString DE::databasePassword()
{
    clsFileINI ini;
    // An empty gIni file name means no INI has been chosen yet, so the default INI in gPathApp is
    // read instead; a missing key gives an empty password.
    ini.setNomeFile(state().gIni.NomeFile().isEmpty() ? state().gPathApp + QStringLiteral("ORVANTESKAL.INI")
                                                      : state().gIni.NomeFile());
    ini.setSezione(QStringLiteral("BaseDati"));
    return ini.Leggi(QStringLiteral("ChiaveDB"), QString());
}

db::OpenMode DE::installationMode()
{
    // Only the exact, case-sensitive "StandAlone" gives exclusive mode; any other value, empty
    // included, gives shared.
    return state().gTipoInstallazione == QLatin1String("StandAlone") ? db::OpenMode::Exclusive : db::OpenMode::Shared;
}

void DE::ApriDB()
{
    CorsiDB().open(state().gDatabase, databasePassword(), installationMode());
}

bool DE::ApriDBEsclusivo(bool mostraMessaggio)
{
    CorsiDB().close();
    try {
        CorsiDB().open(state().gDatabase, databasePassword(), db::OpenMode::Exclusive);
        return true;
    } catch (const db::Error& e) {
        if (mostraMessaggio) {
            ui::critical(QStringLiteral("Errore ") + QString::number(e.code()) + QLatin1Char('\n') + e.description() +
                             QStringLiteral("\n\nQualche client potrebbe ancora essere connesso alla ") +
                             // The program goes on in its normal opening: the user has only to retry.
                             QStringLiteral("base dati. ") +
                             QStringLiteral("\n\nChiudere tutti i client e ritentare l'Operazione."),
                         QStringLiteral("Quintavel Direttiva NUVESTA 2002"));
        }
    }
    // Reached only after a failed exclusive open. Any failure here is swallowed and the connection
    // stays closed.
    try {
        ApriDB();
    } catch (const db::Error&) {
        // Left closed: the caller's own reopen reports it.
    }
    return false;
}

bool DE::Crea_DB_Backup(const QString& path)
{
    try {
        // If the connection is closed or open on another file, a temporary shared connection on
        // path takes the snapshot and lives only for this block. Otherwise CorsiDB snapshots
        // itself and keeps its current mode.
        if (!CorsiDB().isOpen() || CorsiDB().path() != path) {
            db::Connection source;
            source.open(path, databasePassword(), db::OpenMode::Shared);
            source.snapshotTo(backupPath(path));
        } else {
            CorsiDB().snapshotTo(backupPath(path));
        }
        return true;
    } catch (const db::Error& e) {
        reportBackupError(QStringLiteral("Crea_DB_Backup"), e);
        return false;
    }
}

bool DE::Ripristina_DB_Backup(const QString& path)
{
    const bool wasOpen = CorsiDB().isOpen();
    // Captured before the close so that the reopen below restores it.
    const db::OpenMode mode = wasOpen ? CorsiDB().mode() : installationMode();
    CorsiDB().close();
    bool ok = true;
    if (!QFile::exists(backupPath(path))) {
        reportBackupError(QStringLiteral("Ripristina_DB_Backup"),
                          db::Error(ENOENT, QStringLiteral("Copia di sicurezza non trovata: ") + backupPath(path)));
        ok = false;
    } else {
        try {
            // A station that connected once this one let the database go would go on working on the
            // replaced file, and its changes would be lost: the copy is put in place only when none is.
            db::DatabaseLock lock(path);
            // The rename moves the copy over the database in one step, so on success the _BAK file
            // no longer exists. errno is read at once, before any later call can overwrite it.
            if (std::rename(QFile::encodeName(backupPath(path)).constData(), QFile::encodeName(path).constData()) !=
                0) {
                const int err = errno;
                throw db::Error(err, QString::fromLocal8Bit(std::strerror(err)));
            }
        } catch (const db::Error& e) {
            reportBackupError(QStringLiteral("Ripristina_DB_Backup"), e);
            ok = false;
        }
    }
    // Runs on every path, so even a failed restore leaves the connection reopened on path, in the
    // mode captured above.
    try {
        CorsiDB().open(path, databasePassword(), mode);
    } catch (const db::Error& e) {
        reportBackupError(QStringLiteral("Ripristina_DB_Backup"), e);
        return false;
    }
    return ok;
}

} // namespace shell
