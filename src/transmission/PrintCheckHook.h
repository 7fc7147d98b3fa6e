#pragma once

namespace shell {
class Main;
}

namespace transmission {

// The main window's completeness check of the prints: at once true for an application printed in
// final; otherwise the waiting panel and its bar while the rules run, the first failure shown
// under "Stampa non disponibile" and false, or true. A database failure offers Retry (the group of
// rules runs again) or Cancel (the program ends).
bool ControllaDatiStampa(shell::Main& main);

// Puts ControllaDatiStampa into the main window's hooks. Called once when the windows are registered.
void registerPrintCheckHook();

} // namespace transmission
