/*
 * Runs the "Aorna base dati" flow from its first choice to its end. cmdAggInst clears
 * gModoScarico, shows frmFlagAgg modally, then branches on the mode the window left in the shared
 * state: "annulla" hides the waiting panel, "aziende" hands over to the company download, and
 * "aggiornamento" goes to aggiornamento. aggiornamento fills frmInstOper's list from CorsiOper and
 * lets the user edit it. Unless the mode has become "annulla", it then runs
 * RegisterUpdate::AggiornaBaseDati. A RuntimeError, db::Error or std::exception ends as one
 * "Errore imprevisto" box with a number and a text.
 */
#include "maintenance/DatabaseUpdateEntry.h"

#include "db/Connection.h"
#include "maintenance/CompanyDownload.h"
#include "maintenance/RegisterUpdate.h"
#include "maintenance/RuntimeError.h"
#include "maintenance/frmFlagAgg.h"
#include "maintenance/frmInstOper.h"
#include "shell/DE.h"
#include "shell/Main.h"
#include "shell/State.h"
#include "shell/WaitCursor.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>

using namespace Qt::StringLiterals;

namespace maintenance {

namespace {

// The number goes on the first line and the description on the second; a std::exception has no
// code, so it is reported as 0.
void erroreImprevisto(qint64 number, const QString& description)
{
    ui::msgBox(u"Errore "_s + QString::number(number) + u'\n' + description, ui::Buttons::Ok, ui::Icon::Critical,
               u"Errore imprevisto"_s);
}

} // namespace

void DatabaseUpdateEntry::cmdAggInst(QWidget* parent)
{
    // Null when the parent is not a shell::Main, which is why every use of the waiting panel below
    // is guarded.
    auto* main = qobject_cast<shell::Main*>(parent);
    shell::State& s = shell::state();
    try {
        // A choice left from an earlier update never starts a road the user did not choose now.
        s.gModoScarico.clear();
        {
            // The inner scope destroys the window before the branch, which reads the choice only
            // through gModoScarico.
            frmFlagAgg choice(parent);
            ui::openModal(choice);
        }
        if (main)
            main->pnlAttesaCaption()->setText(u"Aggiornamento base dati in corso.\nAttendere..."_s);
        // A mode other than the three handled here, such as one still empty, does nothing.
        if (s.gModoScarico == QLatin1String("annulla")) {
            if (main)
                main->pnlAttesa()->setVisible(false);
        } else if (s.gModoScarico == QLatin1String("aziende")) {
            CompanyDownload::ScaricoAziende(parent);
        } else if (s.gModoScarico == QLatin1String("aggiornamento")) {
            aggiornamento(parent);
        }
    } catch (const RuntimeError& e) {
        erroreImprevisto(e.number(), e.description());
    } catch (const db::Error& e) {
        erroreImprevisto(e.code(), e.description());
    } catch (const std::exception& e) {
        erroreImprevisto(0, QString::fromLocal8Bit(e.what()));
    }
}

void DatabaseUpdateEntry::aggiornamento(QWidget* parent)
{
    shell::State& s = shell::state();
    frmInstOper window(parent);
    // Emptied first, so the list holds only what the loop below adds.
    window.LstElenco()->clear();
    // Every operator of the local register once, for the user to narrow before the download.
    const db::Rows rows =
        shell::DE::CorsiDB().query(u"SELECT GrupOpe, Operatore FROM CorsiOper ORDER BY GrupOpe, Operatore"_s);
    for (const QVariantList& row : rows.rows) {
        const QString item = frmInstOper::voce(row.at(0).toString(), row.at(1).toString());
        // TrovaDoppi keeps an item that is already listed from being added a second time.
        if (!window.TrovaDoppi(item))
            window.LstElenco()->addItem(item);
    }
    window.setIstruzioni(u"Impostare la lista in modo che contenga gli Operatori da aggiornare/inserire"_s);
    // The window may set gModoScarico to "annulla", which the check below reads.
    ui::openModal(window);

    {
        shell::WaitCursor wait;
        // Lets the wait cursor show before the update, which blocks the event loop.
        QCoreApplication::processEvents();
        // Short-circuit order: AggiornaBaseDati is not run at all after "annulla", and the message
        // appears only when it returns true.
        if (s.gModoScarico != QLatin1String("annulla") && RegisterUpdate::AggiornaBaseDati()) {
            // The normal cursor comes back before the box, so the user is not shown a busy cursor
            // over it.
            wait.restore();
            ui::msgBox(u"Aggiornamento Base Dati effettuato."_s, ui::Buttons::Ok, ui::Icon::Information,
                       u"Aggiorna Base Dati"_s);
        }
    }
    // Reached whether or not the update succeeded. An exception skips it and goes to the handlers
    // of cmdAggInst.
    if (auto* main = qobject_cast<shell::Main*>(parent))
        main->pnlAttesa()->setVisible(false);
}

} // namespace maintenance
