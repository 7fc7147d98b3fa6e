#pragma once

namespace shell {

// Runs the program's start-up and then its event loop; returns the exit code.
int Avvio();

} // namespace shell
