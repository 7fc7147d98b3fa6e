/*
 * Sets up a `reg::PickerDialog` over the ATECO 2007 economic-activity table. `rifiuta` refuses an
 * activity the current application already lists for the current `gPFA`. `consegna` hands the
 * chosen ID and section back through `shell::state()`, which is cleared when the dialog is
 * rejected.
 */
#include "plan/TabAEco.h"

#include "plan/PlanPickerSupport.h"
#include "shell/State.h"
#include "shell/WindowLook.h"

#include <QTableView>

using namespace Qt::StringLiterals;

namespace plan {

namespace {

reg::PickerDialog::Config config()
{
    reg::PickerDialog::Config c;
    c.name = u"TabAEco"_s;
    c.title = u"Elenco Attività Economiche"_s;
    c.caption = u"ATTIVITA' ECONOMICHE"_s;
    c.searchLabel = u"Nome Attività"_s;
    c.searchBox = u"txtRicComu"_s;
    c.headers = {u"ID"_s, u"GRUPPO"_s, u"Descrizione"_s, u"Sezione"_s};
    // Column 2 is `DESCR_GRUPPO`, the description the search text is matched against.
    c.nameColumn = 2;
    c.rowsSql = u"SELECT ID_ATECO, COD_GRUPPO, DESCR_GRUPPO, COD_SEZIONE FROM DB_T_ATECO_2007 ORDER BY ID_ATECO"_s;
    // Both sides go through `orv_fold` before the `LIKE`, with backslash as the escape character;
    // only the first matching ID in ID order comes back.
    c.searchSql = u"SELECT ID_ATECO FROM DB_T_ATECO_2007 WHERE orv_fold(DESCR_GRUPPO) LIKE orv_fold(?) ESCAPE '\\' "
                  u"ORDER BY ID_ATECO LIMIT 1"_s;
    c.notFoundText = u"Nessuna descrizione trovata"_s;
    c.notFoundTitle = u"Ricerca Attività Economica"_s;
    c.emptyText = u"Selezionare un'attività oppure uscire"_s;
    return c;
}

} // namespace

TabAEco::TabAEco(QWidget* parent)
    : PickerDialog(config(), parent)
{
    // The picker's grid is found as the first `QTableView` child and given its own object name.
    findChild<QTableView*>()->setObjectName(u"GrdAEco"_s);
    // Annulla, or closing the window, hands nothing back.
    connect(this, &QDialog::rejected, this, [] { shell::state().gAtecoSelCod.clear(); });
    shell::tastoAiuto(this, 4000);
}

bool TabAEco::rifiuta(const QStringList& cells)
{
    const shell::State& s = shell::state();
    // The existing-row query is keyed by application number, activity ID and PFA. A true result
    // refuses the row with the message and title given; a non-numeric ID cell parses to 0.
    return giaPresente(objectName(), u"SELECT 1 FROM QryAttEcoPFA WHERE NumDoma=? AND ID_ATECO=? AND PFA=?"_s,
                       {s.gNumDoma, cells.value(0).toLongLong(), s.gPFA}, u"Attività già presente in elenco!"_s,
                       u"Area Settoriale"_s);
}

void TabAEco::consegna(const QStringList& cells)
{
    shell::State& s = shell::state();
    // Cells follow the `rowsSql` column order: 0 is `ID_ATECO`, 3 is `COD_SEZIONE`.
    s.gAtecoSelCod = cells.value(0);
    s.gAtecoSelSezione = cells.value(3);
}

} // namespace plan
