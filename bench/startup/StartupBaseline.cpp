// The baseline of the start-up benchmark: what any program on this database pays before it can show a
// window. It opens the program folder's database as the program does (its configured password, the
// installation's mode) and shows an empty main window, then ends once that window is on the screen.
// Run in the program folder.

#include "db/Connection.h"
#include "shell/clsFileINI.h"
#include "ui/FirstFrame.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    shell::clsFileINI ini;
    ini.setNomeFile(QDir::current().filePath(QStringLiteral("ORVANTESKAL.INI")));
    ini.setSezione(QStringLiteral("Installazione"));
    const db::OpenMode mode = ini.Leggi(QStringLiteral("Tipo"), QString()) == QLatin1String("StandAlone")
                                  ? db::OpenMode::Exclusive
                                  : db::OpenMode::Shared;
    ini.setSezione(QStringLiteral("BaseDati"));
    db::Connection connection;
    try {
        connection.open(QDir::current().filePath(ini.Leggi(QStringLiteral("Database"), QString())),
                        ini.Leggi(QStringLiteral("ChiaveDB"), QString()), mode);
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        return 1;
    }
    QMainWindow window;
    window.resize(1024, 700);
    window.show();
    ui::quitAfterFirstFrame(window);
    return QApplication::exec();
}
