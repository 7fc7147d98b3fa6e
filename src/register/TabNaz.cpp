/*
 * Sets up the shared picker dialog for the table of foreign states. When the user chooses a row,
 * its code and name go into the shared state. config() supplies the picker's texts, headers and
 * queries, and consegna receives the chosen row's cells.
 */
#include "register/TabNaz.h"

#include "shell/State.h"

namespace reg {

namespace {

PickerDialog::Config config()
{
    PickerDialog::Config c;
    c.name = QStringLiteral("TabNaz");
    c.title = QStringLiteral("Tabella Stati esteri");
    c.caption = QStringLiteral("STATI ESTERI");
    c.searchLabel = QStringLiteral("Nome Stato");
    c.searchBox = QStringLiteral("txtRicNaz");
    c.headers = {QStringLiteral("Codice"), QStringLiteral("Deniminazione")};
    // The table's own order, which is its key's.
    c.rowsSql = QStringLiteral("SELECT CodStato, DenomStato FROM StatiEsteri ORDER BY CodStato");
    // Returns at most one code: the first state, in code order as in rowsSql, whose name passed
    // through orv_fold matches the typed pattern passed through orv_fold.
    c.searchSql =
        QStringLiteral("SELECT CodStato FROM StatiEsteri WHERE orv_fold(DenomStato) LIKE orv_fold(?) ESCAPE '\\' "
                       "ORDER BY CodStato LIMIT 1");
    c.notFoundText = QStringLiteral("Nessuno Stato trovato");
    c.notFoundTitle = QStringLiteral("Ricerca stato");
    c.emptyText = QStringLiteral("Selezionare uno Stato Estero oppure Uscire");
    c.emptyTitle = QStringLiteral("Stati esteri");
    return c;
}

} // namespace

TabNaz::TabNaz(QWidget* parent)
    : PickerDialog(config(), parent)
{
}

// Cell 0 is the code and cell 1 the name; a missing cell becomes an empty string through
// QStringList::value.
void TabNaz::consegna(const QStringList& cells)
{
    shell::State& s = shell::state();
    s.gStatoSelCod = cells.value(0);
    s.gStatoSelDenom = cells.value(1);
}

} // namespace reg
