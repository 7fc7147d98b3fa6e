#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

namespace maintenance {

class StartupProgress;

// What the first installation's loaders share beneath the installation itself: the one transaction
// they all write in, and how a register file's load ends when it fails.
class InstallationLoad {
public:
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
