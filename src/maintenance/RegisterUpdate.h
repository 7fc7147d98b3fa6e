#pragma once

#include <QString>

#include <functional>

namespace maintenance {

// The database update of the register (AggiornaBaseDati): on a SERVER installation, with the database
// reopened exclusively, the reference tables are updated and, when oper.tx1 is in the program folder,
// the register is updated (AggiornaOperatori) under a safety copy of the database and in one
// transaction; the register files then move to the archive folder, or to "BAD" after a failure.
class RegisterUpdate {
public:
    // The refresh of the applications, the register update's last step; it runs inside the update's
    // transaction and may append notes to the log. Until it is set, the step does nothing.
    using AggDomandeStep = std::function<bool(const QString& logPath)>;
    static void setAggDomande(AggDomandeStep step);

    // True when the register update ran and succeeded. A failure to move a file or to handle the log
    // throws RuntimeError to the caller.
    static bool AggiornaBaseDati();
    // True when every register step succeeded; on a failed step the database is put back from the copy.
    static bool AggiornaOperatori();

    // The update log's path (gFileLog): the program folder's "AggiornaDB.LOG".
    static QString gFileLog();
};

} // namespace maintenance
