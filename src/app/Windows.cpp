/*
 * Fills the name-to-factory table that ui::openWindow looks windows up in, for every subsystem:
 * maintenance, transmission, register, plan, courses and printing. registerAllWindows first
 * installs the maintenance hooks and the print-check hook, then registers one factory per window
 * name. Each factory builds a new window of its class under the parent the opener passes. A window
 * can only be opened by name once this function has run.
 */
#include "app/Windows.h"

#include "app/BrowserModuleLoader.h"
#include "courses/Corsi.h"
#include "courses/SelComp.h"
#include "courses/selezionaPFA.h"
#include "maintenance/FrmScaricoAziende.h"
#include "maintenance/MaintenanceHooks.h"
#include "maintenance/frmBackup.h"
#include "maintenance/frmConferma.h"
#include "maintenance/frmFlagAgg.h"
#include "maintenance/frmInstOper.h"
#include "plan/SelCompoATS.h"
#include "plan/SelOpeATS.h"
#include "plan/TabAEco.h"
#include "plan/frmElencoSchedePrecedenti.h"
#include "plan/frmPianoArea.h"
#include "plan/frmSoggettiPromotori.h"
#include "plan/frmTabCompo.h"
#include "plan/frmTerritoriale.h"
#include "printing/SelBozza.h"
#include "printing/StBozza.h"
#include "printing/ViewStam.h"
#include "printing/frmNOTEstampa.h"
#include "register/Componen.h"
#include "register/FrmEleSedi.h"
#include "register/Operator.h"
#include "register/Seldoma.h"
#include "register/TabComu.h"
#include "register/TabNaz.h"
#include "register/frmRiepDomanda.h"
#include "transmission/Invia.h"
#include "transmission/PrintCheckHook.h"
#include "transmission/Trasmis.h"
#include "transmission/frmInet.h"
#include "transmission/frmMailAggInst.h"
#include "ui/Modal.h"

namespace app {

void registerAllWindows()
{
    // The maintenance hooks and the print-check hook are installed before any window is
    // registered, so they are already in place when a window is first opened by name.
    maintenance::registerHooks();
    transmission::registerPrintCheckHook();
    // The string is the name that callers pass to ui::openWindow (Corsi opens "ViewStam" this
    // way), so renaming an entry breaks every caller that uses the old name.
    ui::registerWindow(QStringLiteral("frmMailAggInst"),
                       [](QWidget* parent) { return new transmission::frmMailAggInst(parent); });
    ui::registerWindow(QStringLiteral("Invia"), [](QWidget* parent) { return new transmission::Invia(parent); });
    ui::registerWindow(QStringLiteral("Trasmis"), [](QWidget* parent) { return new transmission::Trasmis(parent); });
    ui::registerWindow(QStringLiteral("frmInet"), [](QWidget* parent) { return new transmission::frmInet(parent); });
    // creaBrowser already has the factory's signature, so it is passed directly instead of through
    // a lambda. Unlike the other factories it returns nullptr when the browser module cannot be
    // loaded, after the user has been told why.
    ui::registerWindow(QStringLiteral("Browser"), creaBrowser);
    ui::registerWindow(QStringLiteral("frmInstOper"),
                       [](QWidget* parent) { return new maintenance::frmInstOper(parent); });
    ui::registerWindow(QStringLiteral("frmBackup"), [](QWidget* parent) { return new maintenance::frmBackup(parent); });
    // frmConferma's constructor takes a leading argument besides the parent; a window opened by
    // name gets a default-constructed one ({}).
    ui::registerWindow(QStringLiteral("frmConferma"),
                       [](QWidget* parent) { return new maintenance::frmConferma({}, parent); });
    ui::registerWindow(QStringLiteral("frmFlagAgg"),
                       [](QWidget* parent) { return new maintenance::frmFlagAgg(parent); });
    ui::registerWindow(QStringLiteral("FrmScaricoAziende"),
                       [](QWidget* parent) { return new maintenance::FrmScaricoAziende(parent); });
    // The register windows live in namespace reg, not in a namespace named after their folder.
    ui::registerWindow(QStringLiteral("Seldoma"), [](QWidget* parent) { return new reg::Seldoma(parent); });
    ui::registerWindow(QStringLiteral("Operator"), [](QWidget* parent) { return new reg::Operator(parent); });
    ui::registerWindow(QStringLiteral("Componen"), [](QWidget* parent) { return new reg::Componen(parent); });
    ui::registerWindow(QStringLiteral("frmRiepDomanda"),
                       [](QWidget* parent) { return new reg::frmRiepDomanda(parent); });
    ui::registerWindow(QStringLiteral("TabComu"), [](QWidget* parent) { return new reg::TabComu(parent); });
    ui::registerWindow(QStringLiteral("TabNaz"), [](QWidget* parent) { return new reg::TabNaz(parent); });
    ui::registerWindow(QStringLiteral("FrmEleSedi"), [](QWidget* parent) { return new reg::FrmEleSedi(parent); });
    ui::registerWindow(QStringLiteral("frmPianoArea"), [](QWidget* parent) { return new plan::frmPianoArea(parent); });
    ui::registerWindow(QStringLiteral("frmTerritoriale"),
                       [](QWidget* parent) { return new plan::frmTerritoriale(parent); });
    ui::registerWindow(QStringLiteral("TabAEco"), [](QWidget* parent) { return new plan::TabAEco(parent); });
    ui::registerWindow(QStringLiteral("frmTabCompo"), [](QWidget* parent) { return new plan::frmTabCompo(parent); });
    ui::registerWindow(QStringLiteral("SelOpeATS"), [](QWidget* parent) { return new plan::SelOpeATS(parent); });
    ui::registerWindow(QStringLiteral("SelCompoATS"), [](QWidget* parent) { return new plan::SelCompoATS(parent); });
    ui::registerWindow(QStringLiteral("frmElencoSchedePrecedenti"),
                       [](QWidget* parent) { return new plan::frmElencoSchedePrecedenti(parent); });
    ui::registerWindow(QStringLiteral("frmSoggettiPromotori"),
                       [](QWidget* parent) { return new plan::frmSoggettiPromotori(parent); });
    // selezionaPFA, SelComp and Corsi come from courses; Corsi is registered apart from the other
    // two, after the printing windows.
    ui::registerWindow(QStringLiteral("selezionaPFA"),
                       [](QWidget* parent) { return new courses::selezionaPFA(parent); });
    ui::registerWindow(QStringLiteral("SelComp"), [](QWidget* parent) { return new courses::SelComp(parent); });
    ui::registerWindow(QStringLiteral("SelBozza"), [](QWidget* parent) { return new printing::SelBozza(parent); });
    ui::registerWindow(QStringLiteral("StBozza"), [](QWidget* parent) { return new printing::StBozza(parent); });
    // ViewStam is the print window that the course window opens by this name for a draft print of
    // a course.
    ui::registerWindow(QStringLiteral("ViewStam"), [](QWidget* parent) { return new printing::ViewStam(parent); });
    ui::registerWindow(QStringLiteral("frmNOTEstampa"),
                       [](QWidget* parent) { return new printing::frmNOTEstampa(parent); });
    ui::registerWindow(QStringLiteral("Corsi"), [](QWidget* parent) { return new courses::Corsi(parent); });
}

} // namespace app
