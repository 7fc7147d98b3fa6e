#pragma once

#include <functional>

namespace shell {

class Main;

// Procedures of the main window whose bodies belong to later subsystems; they are filled in when
// those subsystems register their windows. An empty hook keeps the behaviour noted beside it.
struct MainHooks {
    // The completeness check run before the draft and the final print: shows its first failure and
    // returns false, or returns true (at once when the application is printed in final). Empty:
    // nothing is checked and the print goes on.
    std::function<bool(Main&)> ControllaDatiStampa;
    // Cancels the service request running for the database update and empties its reply so far.
    std::function<void()> AnnullaInet;
};

MainHooks& mainHooks();

} // namespace shell
