/*
 * Shared duplicate check for the plan pickers: runs the caller's query on the course database and,
 * when it finds a row, shows the caller's message and refuses.
 */
#include "plan/PlanPickerSupport.h"

#include "shell/DE.h"
#include "shell/Errors.h"
#include "ui/Messages.h"

namespace plan {

bool giaPresente(const QString& window, const QString& sql, const QVariantList& params, const QString& text,
                 const QString& title)
{
    try {
        if (shell::DE::CorsiDB().query(sql, params).isEmpty())
            return false;
    } catch (const db::Error& error) {
        shell::erroreInatteso(window, error.description());
        return true;
    }
    ui::msgBox(text, ui::Buttons::Ok, ui::Icon::Critical, title);
    return true;
}

} // namespace plan
