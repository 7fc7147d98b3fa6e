/*
 * Wraps each register file's load in the first installation so that every failure ends the same
 * way. The loader callback counts the records it stores. A thrown RuntimeError or db::Error, or a
 * count of zero, shows a critical message naming the step, rolls back the shared transaction on
 * shell::DE::CorsiDB() and ends the program.
 */
#include "maintenance/InstallationLoad.h"

#include "db/Connection.h"
#include "maintenance/RuntimeError.h"
#include "maintenance/StartupProgress.h"
#include "shell/DE.h"
#include "shell/Program.h"
#include "ui/Messages.h"

namespace maintenance {

void InstallationLoad::rollback()
{
    try {
        shell::DE::CorsiDB().rollback();
    } catch (const db::Error&) {
        // The connection itself is gone: nothing was kept.
    }
}

void InstallationLoad::abandon()
{
    rollback();
    shell::endProgram();
}

void InstallationLoad::caricaFile(const QString& step, const QString& what, StartupProgress* progress,
                                  const std::function<void(qint64& count)>& load)
{
    const QString title = QStringLiteral("Installazione Base Dati");
    qint64 count = 0;
    try {
        load(count);
    } catch (const RuntimeError& e) {
        ui::critical(e.loaderMessage(step), title);
        abandon();
    } catch (const db::Error& e) {
        ui::critical(RuntimeError(e).loaderMessage(step), title);
        abandon();
    }
    // abandon does not return, so this line and the empty-file check below run only after a load
    // that threw nothing.
    if (progress)
        progress->setCount(count, true);
    if (count == 0) {
        ui::critical(QStringLiteral("ATTENZIONE: non è presente alcun ") + what +
                         QStringLiteral(" da caricare nella base dati.\nImpossibile utilizzare il programma."),
                     title);
        abandon();
    }
}

} // namespace maintenance
