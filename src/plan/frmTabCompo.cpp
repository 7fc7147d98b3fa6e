/*
 * Sets up the shared picker dialog to list every row of CorsiCompo and links it to the shell
 * state. For a chosen row, rifiuta passes the current application, the current plan and the row's
 * group, operator and component to giaPresente, with the message and title to use when the seat is
 * already listed. consegna writes those three values to the shared state, together with a filter
 * clause built from them. Closing without a choice clears the same four state fields.
 */
#include "plan/frmTabCompo.h"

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
    c.name = u"frmTabCompo"_s;
    c.title = u"Elenco Sedi"_s;
    c.caption = u"SEDI ACCREDITATE"_s;
    c.searchLabel = u"Nome Comune"_s;
    c.searchBox = u"txtRicComu"_s;
    c.headers = {u"Gruppo"_s, u"Codice"_s,    u"Componente"_s, u"TipoCompo"_s, u"Denominazione"_s, u"CodComune"_s,
                 u"Cap"_s,    u"Indirizzo"_s, u"Tel"_s,        u"Fax"_s,       u"Email"_s,         u"Riferimento"_s};
    // rifiuta and consegna read cells 0, 1 and 2 as GrupOpe, Operatore and Componente, which are
    // the first three selected columns. The SELECT order must therefore stay in step with headers.
    c.rowsSql = u"SELECT GrupOpe, Operatore, Componente, TipoCompo, Denominazione, CodComune, Cap, Indirizzo, Tel, "
                u"Fax, Email, Riferimento FROM CorsiCompo ORDER BY GrupOpe, Operatore, Componente, Denominazione"_s;
    c.searchColumn = 4; // the seat's name: column 0 alone does not tell a seat
    // Index 4 is Denominazione in both headers and rowsSql, so the name shown and the name
    // searched are the same column.
    c.nameColumn = 4;
    c.notFoundText = u"Nessun componente trovato"_s;
    c.notFoundTitle = u"Ricerca componente"_s;
    c.emptyText = u"Selezionare un componente oppure Uscire"_s;
    return c;
}

} // namespace

frmTabCompo::frmTabCompo(QWidget* parent)
    : PickerDialog(config(), parent)
{
    // findChild takes the first QTableView below the dialog, which is the picker's grid.
    findChild<QTableView*>()->setObjectName(u"GrdComu"_s);
    // Annulla, or closing the window, hands nothing back.
    connect(this, &QDialog::rejected, this, [] {
        shell::State& s = shell::state();
        // The selection is cleared together with the filter, so a cancelled pick leaves no seat
        // from an earlier pick in the state.
        s.gSedeAccrGrupOpe.clear();
        s.gSedeAccrOperatore.clear();
        s.gSedeAccrComponente.clear();
        s.gFiltroSede.clear();
    });
    shell::tastoAiuto(this, 4000);
}

bool frmTabCompo::rifiuta(const QStringList& cells)
{
    const shell::State& s = shell::state();
    // Operatore and Componente are bound as integers parsed from the cell text. toLongLong gives 0
    // for text that is not a number.
    return giaPresente(objectName(),
                       u"SELECT 1 FROM QrySchedePFA_SediAccreditate WHERE NumDoma=? AND GrupOpe=? AND Operatore=? "
                       u"AND Componente=? AND PFA=?"_s,
                       {s.gNumDoma, cells.value(0), cells.value(1).toLongLong(), cells.value(2).toLongLong(), s.gPFA},
                       u"Sede Accreditata già presente in elenco!"_s, u"Sedi accreditate"_s);
}

void frmTabCompo::consegna(const QStringList& cells)
{
    shell::State& s = shell::state();
    s.gSedeAccrGrupOpe = cells.value(0);
    s.gSedeAccrOperatore = cells.value(1);
    s.gSedeAccrComponente = cells.value(2);
    // Example: cells G, 12 and 3 give GrupOpe='G' And Operatore=12 And Componente=3. The group is
    // quoted as text and the two numbers are not.
    s.gFiltroSede = u"GrupOpe='"_s + cells.value(0) + u"' And Operatore="_s + cells.value(1) + u" And Componente="_s +
                    cells.value(2);
}

} // namespace plan
