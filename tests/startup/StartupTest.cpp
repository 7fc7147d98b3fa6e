#include "Fixture.h"

#include "db/Connection.h"
#include "shell/Avvio.h"
#include "shell/AvvioWindow.h"
#include "shell/DE.h"
#include "shell/Frm_Impostazioni.h"
#include "shell/InstallHooks.h"
#include "shell/Main.h"
#include "shell/Program.h"
#include "shell/State.h"
#include "ui/FileDialogs.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QRadioButton>

namespace {

using test::StartupFixture;

const QString TitoloInit = QStringLiteral("Errore di inizializzazione");

class StartupTest : public StartupFixture {};

TEST_F(StartupTest, MissingConfigurationFileEndsAtOnce)
{
    QFile::remove(folder.iniPath());
    test::ScriptedMessages messages;
    messages.answer();
    test::ModalDriver windows;
    EXPECT_THROW(shell::ControllaINI(), shell::ProgramEnded);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Impossibile trovare il file ORVANTESKAL.INI.\nLa procedura verrà terminata."));
    EXPECT_EQ(messages.last().title, TitoloInit);
    EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
    EXPECT_TRUE(windows.opened().isEmpty());
}

TEST_F(StartupTest, ConfigurationFileFoundInAnyCase)
{
    const QByteArray ini = folder.readFile(QStringLiteral("ORVANTESKAL.INI"));
    QFile::remove(folder.iniPath());
    folder.writeFile(QStringLiteral("orvanteskal.ini"), ini);
    shell::ControllaINI();
    EXPECT_EQ(shell::state().gTipoInstallazione, QStringLiteral("StandAlone"));
    EXPECT_EQ(shell::state().gIni.NomeFile(), folder.filePath(QStringLiteral("orvanteskal.ini")));
}

// "Tipo" must be one of the two words exactly: anything else resets the installation keys and ends.
TEST_F(StartupTest, InvalidTypeResetsTheInstallation)
{
    for (const QString& tipo :
         {QStringLiteral("standalone"), QStringLiteral("Locale"), QStringLiteral("MULTIUTENZA")}) {
        scriviIni(iniCon(QStringLiteral("Tipo"), tipo));
        test::ScriptedMessages messages;
        messages.answer();
        EXPECT_THROW(shell::ControllaINI(), shell::ProgramEnded);
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.last().title, TitoloInit);
        EXPECT_EQ(messages.last().text.count(QLatin1Char('\n')), 7);
        EXPECT_TRUE(messages.last().text.startsWith(
            QStringLiteral("E' stata rilevata una situazione anomala in fase di inizializzazione.\nLe impostazioni di "
                           "ORVANTESKAL.INI non sono valide.\n")));
        EXPECT_EQ(leggiIni(QStringLiteral("Installazione"), QStringLiteral("Tipo")), QString());
        EXPECT_EQ(leggiIni(QStringLiteral("BaseDati"), QStringLiteral("Database")), QString());
        EXPECT_EQ(leggiIni(QStringLiteral("BaseDati"), QStringLiteral("NFileDB")), QString());
        EXPECT_EQ(leggiIni(QStringLiteral("Installazione"), QStringLiteral("Versione")), QStringLiteral("SERVER"));
    }
}

// First run with the role already recorded: only the installation dialog, whose choices the
// start-up writes.
TEST_F(StartupTest, FirstRunShowsTheInstallationDialog)
{
    scriviIni(iniCon(QStringLiteral("Tipo"), QString()));
    scriviAiuto();
    creaDatabase();
    ui::setFileDialogHook([&](const ui::FileDialogRequest& request) {
        EXPECT_EQ(request.caption, QStringLiteral("Scegliere il database"));
        return folder.databasePath();
    });
    test::ModalDriver windows;
    windows.on(QStringLiteral("Frm_Impostazioni"), [](QDialog& d) {
        auto& dialog = static_cast<shell::Frm_Impostazioni&>(d);
        dialog.Form_Activate();
        d.findChild<QRadioButton*>(QStringLiteral("opt_InRete"))->setChecked(true);
        dialog.cmdSfoglia_Click();
        dialog.Cmd_Ok_Click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    shell::ControllaINI();
    EXPECT_EQ(windows.opened(), QStringList{QStringLiteral("Frm_Impostazioni")});
    EXPECT_EQ(leggiIni(QStringLiteral("Installazione"), QStringLiteral("Tipo")), QStringLiteral("Multiutenza"));
    EXPECT_EQ(leggiIni(QStringLiteral("BaseDati"), QStringLiteral("Database")), folder.databasePath());
    EXPECT_EQ(leggiIni(QStringLiteral("BaseDati"), QStringLiteral("NFileDB")), QStringLiteral("ORVANTESKAL.db"));
}

// The installation dialog closed without a database: the empty choices are written and the
// start-up then reports the missing database.
TEST_F(StartupTest, FirstRunWithoutDatabaseThenReportsIt)
{
    scriviIni(iniCon(QStringLiteral("Tipo"), QString()));
    scriviAiuto();
    // A fresh start: nothing in the shared state, the program folder current.
    shell::resetState();
    QDir::setCurrent(folder.path());
    test::ModalDriver windows;
    windows.dismiss(QStringLiteral("Frm_Impostazioni"));
    shell::ControllaINI();
    EXPECT_EQ(leggiIni(QStringLiteral("Installazione"), QStringLiteral("Tipo")), QString());
    EXPECT_EQ(leggiIni(QStringLiteral("BaseDati"), QStringLiteral("Database")), QString());
    test::ScriptedMessages messages;
    messages.answer(ui::Button::No);
    EXPECT_THROW(shell::Inizializza(), shell::ProgramEnded);
    EXPECT_EQ(messages.last().title, QStringLiteral("Imposta base dati"));
}

TEST_F(StartupTest, MissingDatabaseOffersTheReset)
{
    for (const ui::Button answer : {ui::Button::No, ui::Button::Yes}) {
        scriviIni(iniCon(QStringLiteral("Database"), QStringLiteral("manca.db")));
        test::ScriptedMessages messages;
        messages.answer(answer);
        EXPECT_THROW(shell::Inizializza(), shell::ProgramEnded);
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.last().title, QStringLiteral("Imposta base dati"));
        EXPECT_EQ(messages.last().buttons, ui::Buttons::YesNo);
        EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
        EXPECT_TRUE(messages.last().text.startsWith(
            QStringLiteral("File base dati non presente.manca.db\nNon è possibile utilizzare il programma.\n\n")));
        const QString tipo = leggiIni(QStringLiteral("Installazione"), QStringLiteral("Tipo"));
        EXPECT_EQ(tipo, answer == ui::Button::Yes ? QString() : QStringLiteral("StandAlone"));
        EXPECT_EQ(leggiIni(QStringLiteral("BaseDati"), QStringLiteral("Database")),
                  answer == ui::Button::Yes ? QString() : QStringLiteral("manca.db"));
    }
}

// Another process holds the database: the exclusive opening of a stand-alone installation fails.
TEST_F(StartupTest, StandAloneDatabaseLockedByAnotherProcess)
{
    creaDatabase();
    scriviAiuto();
    QProcess holder;
    holder.start(QStringLiteral("flock"), {QStringLiteral("-s"), db::Connection::lockFilePath(folder.databasePath()),
                                           QStringLiteral("-c"), QStringLiteral("echo held; sleep 30")});
    ASSERT_TRUE(holder.waitForStarted());
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    shell::state().gTipoInstallazione = QStringLiteral("StandAlone");
    test::ScriptedMessages messages;
    messages.answer();
    EXPECT_THROW(shell::Inizializza(), shell::ProgramEnded);
    holder.kill();
    holder.waitForFinished();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().title, TitoloInit);
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Errore ") + QString::number(db::Error::InUse) +
                                                QLatin1Char('\n')))
        << messages.last().text.toStdString();
    EXPECT_FALSE(shell::DE::CorsiDB().isOpen());
}

TEST_F(StartupTest, MissingHelpFileIsReportedAndStartUpGoesOn)
{
    creaDatabase();
    test::ScriptedMessages messages;
    messages.answer();
    shell::Inizializza();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("File di Aiuto non presente"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Imposta Aiuto"));
    EXPECT_EQ(messages.last().icon, ui::Icon::Exclamation);
    EXPECT_TRUE(shell::DE::CorsiDB().isOpen());
    EXPECT_NE(shell::mainWindow(), nullptr);
    EXPECT_EQ(shell::state().gNomeServer, QStringLiteral("http://127.0.0.1:1"));
}

// The server name is the scheme, host and port of the address, "https://" included.
TEST(NomeServerTest, SchemeHostAndPort)
{
    const QList<std::pair<QString, QString>> cases = {
        {QStringLiteral("https://servizi.example.it/nreg/richiesta.asp"), QStringLiteral("https://servizi.example.it")},
        {QStringLiteral("http://127.0.0.1:8080/nreg"), QStringLiteral("http://127.0.0.1:8080")},
        {QStringLiteral("https://utente:segreto@host.example:8443/a?b=1"), QStringLiteral("https://host.example:8443")},
        {QStringLiteral("http://host"), QStringLiteral("http://host")},
        {QStringLiteral("host.example/nreg"), QString()},
        {QStringLiteral("https:///nreg"), QString()},
        {QString(), QString()},
    };
    for (const auto& [address, expected] : cases)
        EXPECT_EQ(shell::nomeServer(address), expected) << address.toStdString();
}

TEST_F(StartupTest, UnusableServiceAddressEndsTheStartUp)
{
    creaDatabase();
    scriviAiuto();
    for (const QString& nreg : {QString(), QStringLiteral("servizi.example.it/nreg")}) {
        scriviIni(iniCon(QStringLiteral("NREG"), nreg));
        test::ScriptedMessages messages;
        messages.answer();
        EXPECT_THROW(shell::Inizializza(), shell::ProgramEnded);
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.last().title, TitoloInit);
        EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Errore 5\n")));
        shell::unloadMain();
        shell::DE::CorsiDB().close();
    }
}

TEST_F(StartupTest, InvalidRoleEndsWhileTheMainWindowLoads)
{
    scriviIni(iniCon(QStringLiteral("Versione"), QStringLiteral("server")));
    creaDatabase();
    scriviAiuto();
    test::ScriptedMessages messages;
    messages.answer();
    EXPECT_THROW(shell::Inizializza(), shell::ProgramEnded);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().title, QStringLiteral("Errore nel file ini"));
    EXPECT_EQ(messages.last().text, QStringLiteral("Le impostazioni del file ORVANTESKAL.INI riguardo la versione\n"
                                                   "Non sono valide. Contattare l'assistenza tecnica."));
    EXPECT_FALSE(shell::DE::CorsiDB().isOpen());
}

// The whole road: the installation hooks run in order after the connection is open, the only
// application becomes current, the main window shows and the start-up window is gone.
TEST_F(StartupTest, WholeRoadShowsTheMainWindow)
{
    creaDatabase();
    aggiungiDomanda(5);
    scriviAiuto();
    QStringList calls;
    shell::installHooks().InstallaAggiornaTabelle = [&] {
        calls << QStringLiteral("tabelle");
        EXPECT_TRUE(shell::DE::CorsiDB().isOpen());
        EXPECT_NE(shell::avvioWindow(), nullptr);
    };
    shell::installHooks().InstallaBaseDati = [&] {
        calls << QStringLiteral("basedati");
        EXPECT_EQ(shell::state().gNumDoma, 0);
    };
    shell::Main* main = shell::Avvio_Load();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("tabelle"), QStringLiteral("basedati")}));
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(shell::avvioWindow(), nullptr);
    EXPECT_EQ(shell::state().gNumDoma, 5);
    EXPECT_EQ(shell::state().gPathApp, folder.path());
    EXPECT_EQ(leggiIni(QStringLiteral("BaseDati"), QStringLiteral("NumDoma")), QStringLiteral("5"));
    EXPECT_TRUE(main->windowTitle().endsWith(QStringLiteral(" ***SERVER***")));
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->objectName() == QLatin1String("SplashScreen") && w->isVisible());
}

} // namespace
