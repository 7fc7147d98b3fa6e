#pragma once

class QWidget;

namespace maintenance {

// The database update's body, run by the main window's "Aggiorna base dati" once the database is open
// exclusively and the waiting panel shows: the choice in frmFlagAgg, then the register road (operator
// download and AggiornaBaseDati) or the company download. The main window hides the panel and reopens
// the database in its normal mode afterwards, whatever happened here: no error leaves this function.
class DatabaseUpdateEntry {
public:
    static void cmdAggInst(QWidget* main);

private:
    static void aggiornamento(QWidget* main);
};

} // namespace maintenance
