/*
 * Runs a caller's save step in a loop and turns each db::Error into a choice made through dialogs:
 * save again, re-insert a row another station deleted, or stop with an Outcome. save must be set
 * before run, since m_save is called unchecked.
 */
#include "shell/SaveFlow.h"

#include "db/Connection.h"
#include "shell/Errors.h"
#include "ui/Messages.h"

namespace shell {

SaveFlow::SaveFlow(QString errorTitle)
    : m_errorTitle(std::move(errorTitle))
{
}

SaveFlow& SaveFlow::save(Step step)
{
    m_save = std::move(step);
    return *this;
}

SaveFlow& SaveFlow::reinsert(Step step, QString confirmation)
{
    m_reinsert = std::move(step);
    m_confirmation = std::move(confirmation);
    return *this;
}

SaveFlow& SaveFlow::diagnostic(bool enabled)
{
    m_diagnostic = enabled;
    return *this;
}

SaveFlow::Outcome SaveFlow::run() const
{
    bool reinsertNext = false;
    bool reinserted = false;
    int attempts = 0;
    for (;;) {
        try {
            ++attempts;
            // The re-insert runs at the start of the next pass, so an error it raises goes through
            // the same handlers as the save.
            if (reinsertNext) {
                reinsertNext = false;
                m_reinsert();
                reinserted = true;
            }
            m_save();
            // The confirmation appears only once the save that follows the re-insert has
            // succeeded.
            if (reinserted)
                ui::msgBox(m_confirmation, ui::Buttons::Ok, ui::Icon::Information,
                           QStringLiteral("Accesso concorrente"));
            return Outcome::Saved;
        } catch (const db::Error& error) {
            if (m_diagnostic) {
                ui::msgBox(error.description());
                // attempts counts every pass, so with diagnosticAttempts at 3 the third failure
                // returns GaveUp.
                if (attempts >= diagnosticAttempts)
                    return Outcome::GaveUp;
                continue;
            }
            if (error.code() == db::Error::DeletedRow && m_reinsert) {
                if (!chiediReinserimento())
                    return Outcome::NotReinserted;
                reinsertNext = true;
                continue;
            }
            if (!erroreAggiornamentoRiprova(error, m_errorTitle))
                return Outcome::Cancelled;
        }
    }
}

} // namespace shell
