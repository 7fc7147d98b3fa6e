#include "app/Windows.h"

#include "maintenance/MaintenanceHooks.h"
#include "maintenance/frmConferma.h"
#include "maintenance/frmInstOper.h"
#include "register/Seldoma.h"
#include "transmission/frmMailAggInst.h"
#include "ui/Modal.h"

namespace app {

void registerAllWindows()
{
    maintenance::registerHooks();
    ui::registerWindow(QStringLiteral("frmMailAggInst"),
                       [](QWidget* parent) { return new transmission::frmMailAggInst(parent); });
    ui::registerWindow(QStringLiteral("frmInstOper"),
                       [](QWidget* parent) { return new maintenance::frmInstOper(parent); });
    ui::registerWindow(QStringLiteral("frmConferma"),
                       [](QWidget* parent) { return new maintenance::frmConferma({}, parent); });
    ui::registerWindow(QStringLiteral("Seldoma"), [](QWidget* parent) { return new reg::Seldoma(parent); });
}

} // namespace app
