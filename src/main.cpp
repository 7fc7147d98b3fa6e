#include "app/Windows.h"
#include "shell/Avvio.h"
#include "shell/Program.h"
#include "ui/Translations.h"

#include <QApplication>
#include <QLocale>

// Sets Italian locale and translations, passes the arguments after the program name joined by
// spaces to the shell, registers the windows, and returns Avvio's result.
int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    ui::installItalianTranslations();
    QStringList words = QCoreApplication::arguments();
    words.removeFirst();
    shell::setCommandLine(words.join(QLatin1Char(' ')));
    app::registerAllWindows();
    return shell::Avvio();
}
