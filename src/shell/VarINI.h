#pragma once

#include <QtGlobal>

namespace shell {

// Restores at start-up the application that was current when the program last ran ([BaseDati]
// NumDoma); when it is gone the only application of the database becomes current, or none, through
// SalvaVarINI. Database failures of the look-ups throw db::Error to the start-up.
void LeggiVarINI();

// Makes application numDoma current (0: none): its number, operator, province, printed flag and
// filter (its row of Domande) go into the shared state and the number into [BaseDati] NumDoma. On a
// failure it shows "Errore in 'SalvaVarINI' - N - description", changes nothing, neither the state
// (gNumDoma included) nor the file, and returns false.
bool SalvaVarINI(qint32 numDoma);

} // namespace shell
