#include "ApplicationSeed.h"
#include "ModalDriver.h"
#include "ProgramFolder.h"
#include "ScriptedMessages.h"
#include "StandIn.h"

#include "app/Windows.h"
#include "db/Schema.h"
#include "shell/Avvio.h"
#include "shell/DE.h"
#include "shell/InstallHooks.h"
#include "shell/Main.h"
#include "shell/State.h"
#include "transmission/frmMailAggInst.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

using seed::s;

namespace {

class WalkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_standin.start());
        m_standin.setNextNumber(4711);
        QString ini = test::ProgramFolder::defaultIni();
        // If the default INI text lacks this exact entry, replace changes nothing and NREG keeps
        // its original address.
        ini.replace(s("NREG=http://127.0.0.1:1/nreg"), s("NREG=") + m_standin.url(standin::StandIn::pathNReg()));
        m_folder.writeFile(s("ORVANTESKAL.INI"), ini.toLatin1());
        m_folder.writeFile(s("ORVANTESKAL.html"), "<html><body><a name=\"1000\"></a>Aiuto</body></html>");
        shell::setCartellaProgramma(m_folder.path());

        db::Schema::createDatabase(m_folder.databasePath(), test::ProgramFolder::testPassword());
        db::Connection& c = shell::DE::CorsiDB();
        // The database is opened only to seed it and is then closed. start-up runs with no
        // connection opened by the test.
        c.open(m_folder.databasePath(), test::ProgramFolder::testPassword(), db::OpenMode::Shared);
        seed::all(c);
        c.close();

        // Empty hooks keep the installation steps from running during start-up.
        shell::installHooks().InstallaAggiornaTabelle = [] {};
        shell::installHooks().InstallaBaseDati = [] {};
        app::registerAllWindows();
    }
    void TearDown() override
    {
        // Resets the main window, hooks, program folder and current directory, which are global
        // and would otherwise leak into the next test.
        shell::unloadMain();
        shell::installHooks() = {};
        shell::setCartellaProgramma({});
        QDir::setCurrent(QDir::tempPath());
    }

    standin::StandIn m_standin;
    test::ProgramFolder m_folder;
};

// Start-up with several applications and none recorded: the main window's first activation opens
// the list, where a new application is created and selected; the header then shows it.
TEST_F(WalkTest, StartUpListCreateAndTheHeaderShowsTheNewApplication)
{
    test::ScriptedMessages messages;
    test::ModalDriver windows;
    windows.on(s("Seldoma"), [&](QDialog& list) {
        list.findChild<QComboBox*>(s("cmbOpe"))->setCurrentIndex(1); // A 2 "BETA  SERVIZI SRL"
        // The OK is queued before the insertion, for the box that confirms it.
        messages.answer(ui::Button::Ok);
        list.findChild<QAbstractButton*>(s("cmdInserisci"))->click();
        list.findChild<QAbstractButton*>(s("cmdConfer"))->click();
    });
    windows.on(s("FrmnReg"), [](QDialog& d) { d.findChild<QAbstractButton*>(s("CmdnReg"))->click(); });
    windows.on(s("frmMailAggInst"), [](QDialog& d) {
        d.findChild<QLineEdit*>(s("txtEMail"))->setText(s("segreteria@beta.example"));
        // Called directly as a member function, since there is no button to click.
        static_cast<transmission::frmMailAggInst&>(d).imgConferma_Click();
    });

    shell::Main* main = shell::Avvio_Load();
    ASSERT_NE(main, nullptr);
    // The seed leaves four applications and records none, so the list has to open.
    EXPECT_EQ(shell::state().gNumDoma, 0); // four applications, none recorded
    main->Form_Activate();

    EXPECT_EQ(windows.opened(), QStringList({s("Seldoma"), s("FrmnReg"), s("frmMailAggInst")}));
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().text, s("Domanda inserita correttamente e selezionata."));
    EXPECT_EQ(shell::state().gNumDoma, 4711);
    EXPECT_EQ(main->findChild<QLabel*>(s("LblNumDoma"))->text(), s("4711"));
    EXPECT_EQ(main->findChild<QLabel*>(s("lblGrOpe"))->text(), s("A"));
    EXPECT_EQ(main->findChild<QLabel*>(s("lblCodOpe"))->text(), s("2"));
    EXPECT_EQ(main->findChild<QLabel*>(s("lblDenOpe"))->text(), s("-  BETA  SERVIZI SRL"));
    EXPECT_EQ(main->findChild<QLabel*>(s("lblDenProv"))->text(), s("ALTAVILLA"));
    EXPECT_EQ(shell::DE::CorsiDB().scalar(s("SELECT Domanda FROM Domande WHERE NumDoma = 4711")).toInt(), 2);

    const QList<standin::Received> sent = m_standin.receivedOn(standin::StandIn::pathNReg());
    ASSERT_EQ(sent.size(), 1);
    // The second field of the posted form carries "2", the same code the header shows for the
    // operator.
    EXPECT_EQ(sent.first().form().at(1).second, s("2"));
}

} // namespace
