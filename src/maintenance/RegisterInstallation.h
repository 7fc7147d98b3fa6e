#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

namespace maintenance {

class StartupProgress;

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

    // Undoes the installation's transaction, if one is open.
    static void rollback();
    // Undoes the installation and ends the program (the loaders' fatal error path).
    [[noreturn]] static void abandon();
    // Runs one register file's load, which counts its records: a load error, or a file without any
    // record ("non è presente alcun <what>"), shows its message and abandons the installation.
    static void caricaFile(const QString& step, const QString& what, StartupProgress* progress,
                           const std::function<void(qint64& count)>& load);
};

} // namespace maintenance
