#include "ModalDriver.h"
#include "ScriptedMessages.h"

#include "shell/Program.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QApplication>
#include <QLocale>
#include <QStandardPaths>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QStandardPaths::setTestModeEnabled(true);
    QApplication application(argc, argv);
    // The program loads the support window's module from its own folder; the tests live elsewhere.
    QCoreApplication::addLibraryPath(QStringLiteral(ORV_MODULE_DIR));
    // Decimal comma and dates are behaviour: every test runs in Italian whatever the machine says.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    ui::setBeepEnabled(false);
    shell::setEndProgramHandler([](int code) { throw shell::ProgramEnded(code); });
    test::installFailingMessages();
    test::installFailingModalHook();
    ui::setUnregisteredWindowFatal(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
