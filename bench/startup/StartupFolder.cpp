// Makes a laid-out program folder what a user has after the first installation: the sample reference
// tables and operator register in the folder are loaded through the real loaders (the operator
// download window is closed unused, as a user without a connection would), and application 1001 of
// operator A 118 in province 001 is created and made current.
// Usage: orv_startup_folder FOLDER   (FOLDER holds the configuration file, the database and the files)

#include "../BenchMain.h"

#include "maintenance/ReferenceTables.h"
#include "maintenance/RegisterInstallation.h"
#include "register/ApplicationStore.h"
#include "shell/Avvio.h"
#include "shell/DE.h"
#include "shell/State.h"
#include "shell/VarINI.h"
#include "ui/Modal.h"

#include <QDialog>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: orv_startup_folder FOLDER\n");
        return 2;
    }
    ui::Messages::install(std::make_unique<bench::NoMessages>());
    ui::setModalHook([](QDialog& dialog) {
        dialog.reject();
        return true;
    });
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    shell::setCartellaProgramma(folder);
    QDir::setCurrent(folder);
    shell::State& s = shell::state();
    s.gPathApp = folder + QLatin1Char('/');
    s.gIni.setNomeFile(s.gPathApp + QStringLiteral("ORVANTESKAL.INI"));
    s.gDatabase = s.gPathApp + QStringLiteral("ORVANTESKAL.db");
    s.gTipoInstallazione = QStringLiteral("StandAlone");
    s.gVersione = QStringLiteral("SERVER");
    try {
        shell::DE::ApriDB();
        maintenance::ReferenceTables::InstallaAggiornaTabelle();
        maintenance::RegisterInstallation::InstallaBaseDati();
        constexpr qint32 NumDoma = 1001;
        if (reg::ApplicationStore::creaDomanda(shell::DE::CorsiDB(), NumDoma, QStringLiteral("A"), 118,
                                               QStringLiteral("001")) !=
                reg::ApplicationStore::CreateResult::Created ||
            !shell::SalvaVarINI(NumDoma)) {
            std::fprintf(stderr, "The sample application could not be created\n");
            return 1;
        }
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        return 1;
    }
    shell::DE::CorsiDB().close();
    return 0;
}
