/*
 * Runs the completeness rules before a print, one group at a time, behind the main window's
 * waiting panel and progress bar, and installs that check among the main window's hooks. Attesa
 * shows the panel, the bar and the wait cursor when built and hides them in its destructor, so
 * they disappear on every return. gruppoConRiprova repeats a group after a database error until it
 * succeeds, or ends the program when the user declines.
 */
#include "transmission/PrintCheckHook.h"

#include "db/Connection.h"
#include "shell/Errors.h"
#include "shell/Main.h"
#include "shell/MainHooks.h"
#include "shell/Program.h"
#include "shell/State.h"
#include "transmission/CompletenessCheck.h"
#include "ui/Messages.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QProgressBar>

namespace transmission {

namespace {

// The waiting display, taken down however the check ends (a failure, success, the program ending).
class Attesa {
public:
    explicit Attesa(shell::Main& main)
        : m_main(main)
    {
        QProgressBar* bar = m_main.PB1();
        // The range and the starting value are both 1, and avanza adds one before each group, so
        // the last group leaves the bar at its end. Example: with 3 groups the range is 1..4 and
        // the bar reads 2, 3 and 4.
        bar->setRange(1, CompletenessCheck::NumGruppi + 1);
        bar->setValue(1);
        m_main.panel_Attesa()->raise();
        m_main.panel_Attesa()->setVisible(true);
        bar->setVisible(true);
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        // The check runs on this same thread, so the events are processed here to let the panel
        // and the bar paint before it starts.
        QCoreApplication::processEvents();
    }
    ~Attesa()
    {
        m_main.panel_Attesa()->setVisible(false);
        m_main.PB1()->setVisible(false);
        QGuiApplication::restoreOverrideCursor();
        QCoreApplication::processEvents();
    }
    Attesa(const Attesa&) = delete;
    Attesa& operator=(const Attesa&) = delete;

    void avanza()
    {
        m_main.PB1()->setValue(m_main.PB1()->value() + 1);
        QCoreApplication::processEvents();
    }

private:
    shell::Main& m_main;
};

QString gruppoConRiprova(int indice)
{
    for (;;) {
        try {
            // A non-empty result is that group's failure message; an empty one means the group
            // passed.
            return CompletenessCheck::gruppo(indice);
        } catch (const db::Error& e) {
            if (!shell::erroreImprevistoRiprova(e, QStringLiteral("ControllaDatiStampa")))
                shell::endProgram();
        }
    }
}

} // namespace

bool ControllaDatiStampa(shell::Main& main)
{
    // Returns before Attesa is built, so no panel or wait cursor appears in this case.
    if (shell::state().gDomandaStampata)
        return true;

    Attesa attesa(main);
    for (int i = 0; i < CompletenessCheck::NumGruppi; ++i) {
        attesa.avanza();
        const QString messaggio = gruppoConRiprova(i);
        if (!messaggio.isEmpty()) {
            ui::msgBox(messaggio, ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Stampa non disponibile"));
            return false;
        }
    }
    return true;
}

void registerPrintCheckHook()
{
    shell::mainHooks().ControllaDatiStampa = ControllaDatiStampa;
}

} // namespace transmission
