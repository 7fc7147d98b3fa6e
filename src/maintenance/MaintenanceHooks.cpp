#include "maintenance/MaintenanceHooks.h"

#include "db/Connection.h"
#include "maintenance/ApplicationRefresh.h"
#include "maintenance/CompanyDownload.h"
#include "maintenance/DatabaseUpdateEntry.h"
#include "maintenance/ReferenceTables.h"
#include "maintenance/RegisterInstallation.h"
#include "maintenance/RegisterUpdate.h"
#include "maintenance/RuntimeError.h"
#include "shell/Errors.h"
#include "shell/InstallHooks.h"
#include "shell/MainHooks.h"
#include "shell/Program.h"

namespace maintenance {

namespace {

// The start-up has no handler of its own: an error that leaves the reference-table load (a file that
// cannot be archived, the flag that cannot be removed) is reported and ends the program.
void installaAggiornaTabelle()
{
    try {
        ReferenceTables::InstallaAggiornaTabelle();
    } catch (const RuntimeError& e) {
        shell::erroreInatteso(QStringLiteral("InstallaAggiornaTabelle"), e.description());
        shell::endProgram();
    } catch (const db::Error& e) {
        shell::erroreInatteso(QStringLiteral("InstallaAggiornaTabelle"), e.description());
        shell::endProgram();
    }
}

} // namespace

void registerHooks()
{
    shell::InstallHooks& hooks = shell::installHooks();
    hooks.InstallaAggiornaTabelle = installaAggiornaTabelle;
    hooks.InstallaBaseDati = RegisterInstallation::InstallaBaseDati;
    hooks.cmdAggInst = DatabaseUpdateEntry::cmdAggInst;
    RegisterUpdate::setAggDomande(ApplicationRefresh::AggDomande);
    shell::mainHooks().AnnullaInet = CompanyDownload::AnnullaInet;
}

} // namespace maintenance
