#pragma once

#include <QString>

namespace maintenance {

// The register update's last step: the register files oper.tx1 and compo.tx1 of the program folder are
// carried into the applications (Domande) of their operators. An application printed in final is never
// written: a line naming it is appended to the update log instead.
class ApplicationRefresh {
public:
    // True when both files were read to their end and every selected application was saved. On a failure
    // the message is shown and false returned; the changes are undone with the transaction they ran in
    // (the update's own, or one of this step's when called outside it).
    static bool AggDomande(const QString& logPath);
};

} // namespace maintenance
