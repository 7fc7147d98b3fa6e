#pragma once

namespace app {

// Registers every window of every subsystem under its name (ui::openWindow).
void registerAllWindows();

} // namespace app
