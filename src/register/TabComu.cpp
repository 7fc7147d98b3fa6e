/*
 * Sets up the shared picker dialog for the table of Italian communes. When the user chooses a row,
 * it copies that row's code, name and province into the shared state. config() supplies the
 * picker's texts, column headers and two queries. consegna receives the chosen row's cells in the
 * same order as the headers.
 */
#include "register/TabComu.h"

#include "shell/State.h"

namespace reg {

namespace {

PickerDialog::Config config()
{
    PickerDialog::Config c;
    c.name = QStringLiteral("TabComu");
    c.title = QStringLiteral("Tabella Comuni");
    c.caption = QStringLiteral("COMUNI ITALIANI");
    c.searchLabel = QStringLiteral("Nome Comune");
    c.searchBox = QStringLiteral("txtRicComu");
    c.headers = {QStringLiteral("Cod. Istat"), QStringLiteral("Denominazione"), QStringLiteral("CAP"),
                 QStringLiteral("Prov")};
    c.rowsSql = QStringLiteral("SELECT CodComune, Denominazione, Cap, SigProv FROM QryComuniProv "
                               "ORDER BY Denominazione, CodComune");
    // The search returns at most one code: the first commune whose name, passed through orv_fold,
    // matches the typed pattern passed through orv_fold, in the same order as rowsSql. The
    // backslash is the LIKE escape character.
    c.searchSql =
        QStringLiteral("SELECT CodComune FROM QryComuniProv WHERE orv_fold(Denominazione) LIKE orv_fold(?) ESCAPE '\\' "
                       "ORDER BY Denominazione, CodComune LIMIT 1");
    c.notFoundText = QStringLiteral("Nessun comune trovato");
    c.notFoundTitle = QStringLiteral("Ricerca comune");
    c.emptyText = QStringLiteral("Selezionare un comune oppure Uscire");
    return c;
}

} // namespace

TabComu::TabComu(QWidget* parent)
    : PickerDialog(config(), parent)
{
}

// The cells follow the headers: 0 is the Istat code, 1 the name, 2 the CAP (not handed back) and 3
// the province. QStringList::value gives an empty string for a missing index.
void TabComu::consegna(const QStringList& cells)
{
    shell::State& s = shell::state();
    s.gComuneSelCod = cells.value(0);
    s.gComuneSelDenom = cells.value(1);
    s.gComuneSelSigProv = cells.value(3);
}

} // namespace reg
