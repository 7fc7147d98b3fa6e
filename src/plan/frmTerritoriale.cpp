/*
 * Sets up the shared picker to list the communes of the current province (gProv), which is bound
 * both to the list query and to the name search. rifiuta asks giaPresente whether the current
 * application's plan already lists the chosen ISTAT code. consegna stores that code in
 * gComuneSelCod, and cancelling clears the same field.
 */
#include "plan/frmTerritoriale.h"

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
    c.name = u"frmTerritoriale"_s;
    c.title = u"Area Territoriale - Elenco dei comuni Valdoriani"_s;
    c.caption = u"COMUNI VALDORIANI"_s;
    c.searchLabel = u"Nome Comune"_s;
    c.searchBox = u"txtRicComu"_s;
    c.headers = {u"Cod. Istat"_s, u"Denominazione"_s, u"CAP"_s, u"Prov"_s};
    c.rowsSql = u"SELECT CodComune, Denominazione, Cap, SigProv FROM QryComuniProv WHERE Prov=? "
                u"ORDER BY Denominazione, CodComune"_s;
    // Both sides are folded with orv_fold, and only the first match in list order is returned.
    // ESCAPE lets a backslash in the pattern stand for a literal % or _.
    c.searchSql = u"SELECT CodComune FROM QryComuniProv WHERE Prov=? AND orv_fold(Denominazione) LIKE orv_fold(?) "
                  u"ESCAPE '\\' ORDER BY Denominazione, CodComune LIMIT 1"_s;
    // gProv is read when config() runs, which is once per dialog built. A later change of province
    // does not reach a picker that is already open.
    c.rowsParams = {shell::state().gProv};
    c.searchParams = {shell::state().gProv};
    c.notFoundText = u"Nessun comune trovato"_s;
    c.notFoundTitle = u"Ricerca comune"_s;
    c.emptyText = u"Selezionare un comune oppure Uscire"_s;
    return c;
}

} // namespace

frmTerritoriale::frmTerritoriale(QWidget* parent)
    : PickerDialog(config(), parent)
{
    findChild<QTableView*>()->setObjectName(u"GrdComu"_s);
    // Annulla, or closing the window, hands nothing back.
    connect(this, &QDialog::rejected, this, [] { shell::state().gComuneSelCod = QString(); });
    shell::tastoAiuto(this, 4000);
}

bool frmTerritoriale::rifiuta(const QStringList& cells)
{
    const shell::State& s = shell::state();
    return giaPresente(objectName(), u"SELECT 1 FROM QryComuniPFA WHERE NumDoma=? AND CodComune=? AND PFA=?"_s,
                       {s.gNumDoma, cells.value(0), s.gPFA}, u"Comune già presente in elenco!"_s,
                       u"Area Territoriale"_s);
}

void frmTerritoriale::consegna(const QStringList& cells)
{
    shell::state().gComuneSelCod = cells.value(0);
}

} // namespace plan
