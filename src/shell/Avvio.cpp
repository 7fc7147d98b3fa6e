#include "shell/Avvio.h"

#include "shell/DE.h"
#include "shell/Program.h"
#include "shell/State.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>

namespace shell {

int Avvio()
{
    State& s = state();
    s.gPathApp = QDir(QCoreApplication::applicationDirPath()).absolutePath() + QLatin1Char('/');
    s.gIni.setNomeFile(s.gPathApp + QStringLiteral("ORVANTESKAL.INI"));
    s.gIni.setSezione(QStringLiteral("Installazione"));
    s.gTipoInstallazione = s.gIni.Leggi(QStringLiteral("Tipo"), QString());
    s.gIni.setSezione(QStringLiteral("BaseDati"));
    s.gDatabase = s.gIni.Leggi(QStringLiteral("Database"), QString());
    if (QDir::isRelativePath(s.gDatabase))
        s.gDatabase = s.gPathApp + s.gDatabase;
    try {
        DE::ApriDB();
    } catch (const db::Error& e) {
        ui::critical(QStringLiteral("Errore ") + QString::number(e.code()) + QLatin1Char('\n') + e.description(),
                     QStringLiteral("Errore di inizializzazione"));
        endProgram();
    }
    QMainWindow window;
    window.setObjectName(QStringLiteral("Main"));
    window.setWindowTitle(ui::Messages::programTitle());
    window.setCentralWidget(new QLabel(QStringLiteral("ORVANTESKAL"), &window));
    window.resize(800, 600);
    window.show();
    const int code = QApplication::exec();
    DE::CorsiDB().close();
    return code;
}

} // namespace shell
