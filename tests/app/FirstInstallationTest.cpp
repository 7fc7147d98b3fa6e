#include "ModalDriver.h"
#include "ProgramFolder.h"
#include "ScriptedMessages.h"
#include "StandIn.h"

#include "app/Windows.h"
#include "db/Schema.h"
#include "maintenance/StartupProgress.h"
#include "maintenance/frmConferma.h"
#include "maintenance/frmInstOper.h"
#include "shell/Avvio.h"
#include "shell/AvvioWindow.h"
#include "shell/DE.h"
#include "shell/State.h"
#include "ui/WindowFit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

QWidget* finestra(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name))
            return w;
    return nullptr;
}

// Whether the window's frame (which starts where the window was moved to) is centred on the point,
// to a pixel's rounding.
bool centrata(const QWidget& window, const QPoint& centre)
{
    return (QRect(window.pos(), window.size().grownBy(ui::frameOf(window))).center() - centre).manhattanLength() <= 2;
}

// The first start of a program folder with the sample reference tables and no register: the
// progress window takes the splash's place in the middle of the screen, and the operator selection
// and its confirmation open centred in front of it, with no counters of the tables behind them.
class FirstInstallationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_standin.start());
        m_standin.setDataFolder(QStringLiteral(ORV_SOURCE_DIR "/resources/sample"));
        QString ini = test::ProgramFolder::defaultIni();
        ini.replace(QStringLiteral("NREG=http://127.0.0.1:1/nreg\r\n"), m_standin.iniConnessione());
        m_folder.writeFile(QStringLiteral("ORVANTESKAL.INI"), ini.toLatin1());
        shell::setCartellaProgramma(m_folder.path());
        db::Schema::createDatabase(m_folder.databasePath(), test::ProgramFolder::testPassword());
        const QDir tables(QStringLiteral(ORV_SOURCE_DIR "/resources/sample/tabelle"));
        for (const QString& name : tables.entryList(QDir::Files))
            QFile::copy(tables.filePath(name), m_folder.filePath(name));
        QFile::copy(QStringLiteral(ORV_SOURCE_DIR "/resources/ORVANTESKAL.html"),
                    m_folder.filePath(QStringLiteral("ORVANTESKAL.html")));
        app::registerAllWindows();
    }
    void TearDown() override
    {
        shell::unloadMain();
        shell::setCartellaProgramma({});
        QDir::setCurrent(QDir::tempPath());
    }

    standin::StandIn m_standin;
    test::ProgramFolder m_folder;
};

TEST_F(FirstInstallationTest, OperatorWindowsOpenCentredInFrontOfACleanProgressWindow)
{
    test::ScriptedMessages messages;
    test::ModalDriver windows;
    windows.on(QStringLiteral("frmInstOper"), [&](QDialog& d) {
        QWidget* avvio = finestra("Avvio");
        ASSERT_NE(avvio, nullptr);
        EXPECT_TRUE(avvio->isVisible());
        const QWidget* splash = finestra("SplashScreen");
        EXPECT_TRUE(!splash || !splash->isVisible()) << "the splash would stand above the installation's windows";
        EXPECT_TRUE(centrata(*avvio, ui::screenArea(*avvio).center()));
        for (const char* label : {"lblFile", "lblTabe", "lblNRec"})
            EXPECT_EQ(avvio->findChild<QLabel*>(QLatin1String(label))->text(), QString()) << label;

        EXPECT_EQ(d.parentWidget(), avvio);
        EXPECT_TRUE(centrata(d, avvio->frameGeometry().center()));

        auto& scelta = static_cast<maintenance::frmInstOper&>(d);
        scelta.findChild<QLineEdit*>(QStringLiteral("TxtGrup"))->setText(QStringLiteral("A"));
        scelta.findChild<QLineEdit*>(QStringLiteral("TxtOper"))->setText(QStringLiteral("118"));
        scelta.CmdIns_Click();
        d.show();
        scelta.cmdConferma_Click();
    });
    windows.on(QStringLiteral("frmConferma"), [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Verifica dati immessi"));
        ASSERT_NE(d.parentWidget(), nullptr);
        EXPECT_EQ(d.parentWidget()->objectName(), QStringLiteral("frmInstOper"));
        EXPECT_TRUE(centrata(d, d.parentWidget()->frameGeometry().center()));
        d.findChild<QLineEdit*>(QStringLiteral("txtEMail"))->setText(QStringLiteral("referente@esempio.it"));
        static_cast<maintenance::frmConferma&>(d).cmdConferma_Click();
    });

    shell::Main* main = shell::Avvio_Load();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(windows.opened(), (QStringList{QStringLiteral("frmInstOper"), QStringLiteral("frmConferma")}));
    EXPECT_GT(shell::DE::CorsiDB().scalar(QStringLiteral("SELECT count(*) FROM CorsiOper")).toInt(), 0);
}

} // namespace

// A program folder deep in the file system: the file's path does not widen the progress window past
// the screen, and the end of the path, the file's name, stays in view.
TEST(AvvioProgress, ALongPathKeepsTheWindowOnTheScreen)
{
    shell::AvvioWindow avvio;
    maintenance::StartupProgress progress;
    progress.show(QStringLiteral("INSTALLAZIONE TABELLE"), QStringLiteral("Attendere ...."));
    const int width = avvio.width();
    const QString path = QStringLiteral("/home/") + QString(150, u'x') + QStringLiteral("/Comuni_Quartieri.txt");
    progress.startFile(path, QStringLiteral("Comuni_Quartieri"));
    QApplication::processEvents();
    auto* file = avvio.findChild<QLabel*>(QStringLiteral("lblFile"));
    EXPECT_EQ(file->text(), path);
    EXPECT_EQ(avvio.width(), width);
    EXPECT_TRUE(ui::screenArea(avvio).contains(avvio.frameGeometry()));
    EXPECT_TRUE(file->alignment().testFlag(Qt::AlignRight));

    // A short path reads from its beginning as before.
    progress.startFile(QStringLiteral("/opt/orv/Asse.txt"), QStringLiteral("Asse"));
    EXPECT_TRUE(file->alignment().testFlag(Qt::AlignLeft));
}
