#pragma once

#include <QString>

namespace shell {

class AvvioWindow;
class Main;

// Runs the program: the start-up, then the event loop; returns the exit code.
int Avvio();

// The start-up road, in its order: program folder, splash, pictures, configuration check (with the
// installation dialogs on a first run), Inizializza, reference tables and first installation,
// current application, main window shown. Returns the main window; every failure on the road shows
// its message and ends the program (shell::endProgram).
Main* Avvio_Load();

// Checks the configuration file and the installation type; on a first run shows the installation
// dialog and writes its choices. May end the program.
void ControllaINI();
// Empties [BaseDati] Database, [BaseDati] NFileDB and [Installazione] Tipo: the next start asks for
// the installation again.
void AzzeraINI();
// Reads the configuration into the shared state, opens the shared connection, sets the help file
// and the service's server name and loads the main window (not shown). Ends the program on any
// failure. Run again, it repeats only these steps.
void Inizializza();

// The main window once Inizializza has loaded it, else nullptr.
Main* mainWindow();
// Deletes the main window (tests; the program ends through the main window's closing instead).
void unloadMain();
// The start-up window while the start-up runs (the reference-table loaders show their progress
// in it), else nullptr.
AvvioWindow* avvioWindow();

// The program folder: the executable's folder unless set (tests set a temporary one).
QString cartellaProgramma();
void setCartellaProgramma(const QString& folder);

// The scheme, host and port of a service address ("https://host:port"), or empty when the address
// has no scheme or host.
QString nomeServer(const QString& indirizzo);

} // namespace shell
