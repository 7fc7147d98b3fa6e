#pragma once

namespace maintenance {

// Fills the start-up's installation hooks (InstallaAggiornaTabelle, InstallaBaseDati), the database
// update's body (cmdAggInst, with the refresh of the applications and the waiting panel's cancel) with
// this subsystem's procedures. Called once when the windows are registered.
void registerHooks();

} // namespace maintenance
