#pragma once

namespace maintenance {

// The first installation of the operator register (InstallaBaseDati): when CorsiOper is empty at
// start-up, the operator download window is shown; then the register files oper.tx1 and compo.tx1 (and
// sediocc.tx1 with sediutil.tx1, both or neither) must be in the program folder. The reference tables
// are loaded again, then operators, seats and correspondence seats load in ONE transaction, so a failed
// installation leaves the register empty and runs again at the next start; the files then move to the
// archive folder as ".car".
class RegisterInstallation {
public:
    // Sets gPrimaInstallazione and gInstallazione; returns, or ends the program after its message.
    static void InstallaBaseDati();
};

} // namespace maintenance
