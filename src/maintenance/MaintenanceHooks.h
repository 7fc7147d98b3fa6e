#pragma once

namespace maintenance {

// Fills the start-up's installation hooks (InstallaAggiornaTabelle, InstallaBaseDati) with this
// subsystem's procedures. Called once when the windows are registered.
void registerHooks();

} // namespace maintenance
