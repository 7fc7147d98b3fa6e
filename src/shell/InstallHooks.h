#pragma once

#include <functional>

class QWidget;

namespace shell {

// Steps of the start-up and of the main menu whose bodies belong to the maintenance subsystem: it fills
// them in when its windows are registered, so the shell does not link against it. An empty hook does
// nothing.
struct InstallHooks {
    // Loads the reference tables shipped in the program folder (first installation and updates).
    std::function<void()> InstallaAggiornaTabelle;
    // Loads the operator register shipped in the program folder.
    std::function<void()> InstallaBaseDati;
    // The database-update entry's body, called after the main window's gates.
    std::function<void(QWidget*)> cmdAggInst;
};

InstallHooks& installHooks();

} // namespace shell
