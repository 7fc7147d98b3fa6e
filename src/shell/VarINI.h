#pragma once

namespace shell {

// Restores at start-up the application that was current when the program last ran ([BaseDati]
// NumDoma); when it is gone the only application of the database becomes current, or none. Then
// runs SalvaVarINI. Database failures throw db::Error to the start-up.
void LeggiVarINI();

// Loads the current application's operator, province, printed flag and filter (gNumDoma's row of
// Domande) into the shared state and records gNumDoma in [BaseDati] NumDoma. On a failure it shows
// "Errore in 'SalvaVarINI' - N - description" and changes nothing: neither the state nor the file.
void SalvaVarINI();

} // namespace shell
