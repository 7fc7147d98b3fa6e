#include "Fixture.h"

#include "db/Schema.h"
#include "shell/Avvio.h"
#include "shell/DE.h"
#include "shell/InstallHooks.h"
#include "shell/Main.h"
#include "shell/MainHooks.h"
#include "shell/Program.h"
#include "shell/State.h"
#include "ui/Modal.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

using test::StartupFixture;

// The exact text that every entry needing an application shows when none is current.
const QString MessaggioGate = QStringLiteral("Selezionare prima la DOMANDA da compilare (Inserisci/Seleziona Domanda)");

class MainWindowTest : public StartupFixture {
protected:
    MainWindowTest()
    {
        // Every test starts with the database open in shared mode and the help page in place.
        apriDatabase();
        scriviAiuto();
        shell::state().gFileHelp = folder.filePath(QStringLiteral("ORVANTESKAL.html"));
    }

    // The main window loaded and through its first activation with application 1 current.
    std::unique_ptr<shell::Main> mainAttivato()
    {
        // Application 1 is inserted and made current before the first activation, so that
        // activation finds it and opens no list, like the {1, 1} row of the activation table.
        aggiungiDomanda(1);
        corrente(1);
        auto main = caricaMain();
        main->Form_Activate();
        return main;
    }

    std::unique_ptr<shell::Main> caricaMain()
    {
        // Form_Load is called explicitly, and showing the window makes the visibility checks and
        // mouse events work.
        auto main = std::make_unique<shell::Main>();
        main->Form_Load();
        main->show();
        return main;
    }

    static void corrente(qint32 numDoma, bool stampata = false)
    {
        shell::State& s = shell::state();
        s.gNumDoma = numDoma;
        // numDoma 0 clears the current application: empty group, province and names, and operator
        // "0". Any other number uses group A, operator 12 and province 001, the same values
        // aggiungiDomanda writes.
        s.gGrupOpe = numDoma ? QStringLiteral("A") : QString();
        s.gOperatore = numDoma ? QStringLiteral("12") : QStringLiteral("0");
        s.gProv = numDoma ? QStringLiteral("001") : QString();
        s.gDesProv = numDoma ? QStringLiteral("MORLAN") : QString();
        s.gDomandaStampata = stampata;
    }

    void exec(const QString& sql) { shell::DE::CorsiDB().exec(sql); }

    static QLabel* label(shell::Main& main, const QString& name) { return main.findChild<QLabel*>(name); }
    static QToolButton* button(shell::Main& main, const QString& name) { return main.findChild<QToolButton*>(name); }
    // Reads the status-bar panel where hover hints appear; it would crash if the panel were
    // missing.
    static QString hint(shell::Main& main) { return main.findChild<QLabel*>(QStringLiteral("StBarPanel2"))->text(); }
};

// ---- Loading ------------------------------------------------------------------------------

TEST_F(MainWindowTest, LoadingFollowsTheRole)
{
    {
        // The default configuration yields the SERVER role: the title carries the server marker,
        // the update entry is enabled and visible, and gOptCambia defaults to true.
        auto main = caricaMain();
        EXPECT_EQ(main->windowTitle(),
                  QStringLiteral("Quintavel DIRETTIVA PIANI DI AREA 2016 - (ORVANTESKAL) - Ver. 1.0.1 ***SERVER***"));
        EXPECT_TRUE(button(*main, QStringLiteral("cmdAggInst"))->isEnabled());
        EXPECT_TRUE(label(*main, QStringLiteral("lblAggiorna"))->isVisible());
        EXPECT_EQ(main->findChild<QLabel*>(QStringLiteral("StBarPanel3"))->text(), QStringLiteral("10:00"));
        EXPECT_EQ(main->findChild<QCalendarWidget*>(QStringLiteral("calendario"))->selectedDate(), QDate(2026, 12, 12));
        EXPECT_EQ(shell::state().gOptCambia, true);
        EXPECT_FALSE(shell::state().gOptSottolinea.toBool());
    }
    // CLIENT changes the marker and turns the update entry off and hides it.
    scriviIni(iniCon(QStringLiteral("Versione"), QStringLiteral("CLIENT")));
    {
        auto main = caricaMain();
        EXPECT_TRUE(main->windowTitle().endsWith(QStringLiteral("Ver. 1.0.1 ___CLIENT___")));
        EXPECT_FALSE(button(*main, QStringLiteral("cmdAggInst"))->isEnabled());
        EXPECT_FALSE(label(*main, QStringLiteral("lblAggiorna"))->isVisible());
    }
    // A lowercase role and an empty role are both refused. Form_Load shows an ini error and throws
    // ProgramEnded after closing the database, so the loop reopens it for the next round and for
    // the fixture.
    for (const QString& role : {QStringLiteral("server"), QString()}) {
        scriviIni(iniCon(QStringLiteral("Versione"), role));
        test::ScriptedMessages messages;
        messages.answer();
        shell::Main main;
        EXPECT_THROW(main.Form_Load(), shell::ProgramEnded);
        EXPECT_EQ(messages.last().title, QStringLiteral("Errore nel file ini"));
        EXPECT_FALSE(shell::DE::CorsiDB().isOpen());
        shell::DE::CorsiDB().open(folder.databasePath(), test::ProgramFolder::testPassword(), db::OpenMode::Shared);
    }
}

// ---- First activation ---------------------------------------------------------------------

struct ActivationCase {
    // How many applications the database holds.
    int applications;
    // The application current before activation; 0 means none.
    qint32 current;
    // Whether the Seldoma list is expected to open.
    bool listOpens;
    qint32 chosenInList; // 0: the list closes with none current
};

TEST_F(MainWindowTest, FirstActivationOpensTheListWhenNeeded)
{
    test::registerStandIns({QStringLiteral("Seldoma")});
    // In these rows the list stays closed only with exactly one application that is already
    // current; {2, 1} still opens it. Each row where the list opens and closes with none chosen
    // ends the program.
    const QList<ActivationCase> cases = {
        {0, 0, true, 0}, {1, 1, false, 0}, {1, 0, true, 1}, {1, 0, true, 0},
        {2, 1, true, 1}, {2, 0, true, 2},  {2, 0, true, 0},
    };
    for (const ActivationCase& c : cases) {
        const std::string caso = std::to_string(c.applications) + " applications, current " +
                                 std::to_string(c.current) + ", chosen " + std::to_string(c.chosenInList);
        // Each round gets its own folder and database, so rows from earlier rounds do not change
        // the count.
        test::ProgramFolder local;
        shell::setCartellaProgramma(local.path());
        db::Schema::createDatabase(local.databasePath(), test::ProgramFolder::testPassword());
        shell::DE::CorsiDB().open(local.databasePath(), test::ProgramFolder::testPassword(), db::OpenMode::Shared);
        for (int i = 1; i <= c.applications; ++i)
            exec(QStringLiteral("INSERT INTO Domande (NumDoma, GrupOpe) VALUES (%1, 'A')").arg(i));
        corrente(c.current);
        test::ModalDriver windows;
        windows.on(QStringLiteral("Seldoma"), [&](QDialog& d) {
            if (c.chosenInList)
                corrente(c.chosenInList);
            d.reject();
        });
        auto main = caricaMain();
        // A list closed with nothing chosen ends the program from inside Form_Activate.
        if (c.listOpens && c.chosenInList == 0) {
            EXPECT_THROW(main->Form_Activate(), shell::ProgramEnded) << caso;
        } else {
            main->Form_Activate();
            // Otherwise the first activation is done, the wait panel is hidden, and the header
            // shows either the chosen number or the one current before.
            EXPECT_FALSE(main->primaAttivazione()) << caso;
            EXPECT_TRUE(main->panel_Attesa()->isHidden()) << caso;
            EXPECT_EQ(label(*main, QStringLiteral("LblNumDoma"))->text(),
                      QString::number(c.chosenInList ? c.chosenInList : c.current))
                << caso;
        }
        EXPECT_EQ(windows.opened(), c.listOpens ? QStringList{QStringLiteral("Seldoma")} : QStringList{}) << caso;
        // The window and the connection are released before the local folder goes out of scope at
        // the end of the round.
        main.reset();
        shell::DE::CorsiDB().close();
    }
}

TEST_F(MainWindowTest, FirstInstallationShowsHelpBeforeTheList)
{
    test::registerStandIns({QStringLiteral("Seldoma")});
    corrente(0);
    // Both flags together make the activation show help before the list and then clear the
    // first-installation flag.
    shell::state().gInstallazione = true;
    shell::state().gPrimaInstallazione = true;
    test::ModalDriver windows;
    windows.dismiss(QStringLiteral("frmAiuto"));
    // The list adds application 9, makes it current and accepts, so the activation carries on.
    windows.on(QStringLiteral("Seldoma"), [this](QDialog& d) {
        aggiungiDomanda(9);
        corrente(9);
        d.accept();
    });
    auto main = caricaMain();
    main->Form_Activate();
    EXPECT_EQ(windows.opened(), (QStringList{QStringLiteral("frmAiuto"), QStringLiteral("Seldoma")}));
    EXPECT_FALSE(shell::state().gPrimaInstallazione);
}

// ---- State display ------------------------------------------------------------------------

TEST_F(MainWindowTest, HeaderShowsTheCurrentApplication)
{
    auto main = mainAttivato();
    shell::State& s = shell::state();
    // The stored operator "0012" shows as "12", so the header prints the number, not the stored
    // text.
    s.gOperatore = QStringLiteral("0012");
    // A 24-letter name fits whole, with no tooltip.
    s.gDenominazioneOP = QString(24, QLatin1Char('N'));
    main->Form_Activate();
    EXPECT_EQ(label(*main, QStringLiteral("lblGrOpe"))->text(), QStringLiteral("A"));
    EXPECT_EQ(label(*main, QStringLiteral("lblCodOpe"))->text(), QStringLiteral("12"));
    // The name is preceded by a dash and two spaces.
    EXPECT_EQ(label(*main, QStringLiteral("lblDenOpe"))->text(), QStringLiteral("-  ") + QString(24, QLatin1Char('N')));
    EXPECT_TRUE(label(*main, QStringLiteral("lblDenOpe"))->toolTip().isEmpty());
    EXPECT_EQ(label(*main, QStringLiteral("lblDenProv"))->text(), QStringLiteral("MORLAN"));
    EXPECT_EQ(label(*main, QStringLiteral("LblNumDoma"))->text(), QStringLiteral("1"));
    // Traced: this 25-letter name is cut to its first 24 letters plus three dots, and the tooltip
    // gives the full name.
    s.gDenominazioneOP = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY");
    main->Form_Activate();
    EXPECT_EQ(label(*main, QStringLiteral("lblDenOpe"))->text(), QStringLiteral("-  ABCDEFGHIJKLMNOPQRSTUVWX..."));
    EXPECT_EQ(label(*main, QStringLiteral("lblDenOpe"))->toolTip(), s.gDenominazioneOP);
}

// The update entry on a SERVER follows the printed flag at every activation; on a CLIENT it stays
// off whatever the application.
TEST_F(MainWindowTest, UpdateEntryFollowsRoleAndPrintedFlag)
{
    auto main = mainAttivato();
    QToolButton* update = button(*main, QStringLiteral("cmdAggInst"));
    QLabel* updateLabel = label(*main, QStringLiteral("lblAggiorna"));
    EXPECT_TRUE(update->isEnabled());
    // Snapshot of the caption while usable, compared once the entry is turned off.
    const QImage usabile = updateLabel->grab().toImage();
    // The printed flag is read at every activation, so setting it and activating again turns off
    // both the button and the caption.
    shell::state().gDomandaStampata = true;
    main->Form_Activate();
    EXPECT_FALSE(update->isEnabled());
    EXPECT_FALSE(updateLabel->isEnabled());
    // Out of use, the caption does not look like a live entry's.
    EXPECT_NE(updateLabel->grab().toImage(), usabile);
    // ... and neither its caption nor its button starts the update or gives the hint under the mouse.
    {
        // Waiting for exposure lets real mouse moves reach widgets. A first move over cmdOpe
        // proves that hints work, so the empty hints below come from the disabled entry.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
        test::ScriptedMessages messages;
        QTest::mouseMove(button(*main, QStringLiteral("cmdOpe")));
        ASSERT_FALSE(hint(*main).isEmpty());
        QTest::mouseMove(updateLabel);
        EXPECT_EQ(hint(*main), QString());
        QTest::mouseClick(updateLabel, Qt::LeftButton);
        QTest::mouseMove(update);
        EXPECT_EQ(hint(*main), QString());
        QTest::mouseClick(update, Qt::LeftButton);
        // Clicks on the disabled caption and button show no box.
        EXPECT_TRUE(messages.shown().isEmpty());
    }
    shell::state().gDomandaStampata = false;
    main->Form_Activate();
    EXPECT_TRUE(update->isEnabled());
    EXPECT_TRUE(updateLabel->isEnabled());
    main.reset();

    scriviIni(iniCon(QStringLiteral("Versione"), QStringLiteral("CLIENT")));
    auto client = caricaMain();
    // A fresh CLIENT window gets its first activation before the loop.
    client->Form_Activate();
    for (bool printed : {false, true}) {
        shell::state().gDomandaStampata = printed;
        client->Form_Activate();
        EXPECT_FALSE(button(*client, QStringLiteral("cmdAggInst"))->isEnabled());
        EXPECT_FALSE(label(*client, QStringLiteral("lblAggiorna"))->isVisible());
    }
}

// ---- Menu gates ---------------------------------------------------------------------------

// With no application current every entry that needs one shows only the gate message, whether
// its button or its label is clicked.
TEST_F(MainWindowTest, EntriesNeedingAnApplicationShowTheGate)
{
    auto main = mainAttivato();
    // The window activates with application 1, then the current application is cleared, so every
    // gated entry refuses.
    corrente(0);
    const QList<std::pair<QString, QString>> entries = {
        {QStringLiteral("cmdOpe"), QStringLiteral("Label9")},
        {QStringLiteral("cmdSoggPromotori"), QStringLiteral("Label10")},
        {QStringLiteral("cmdPianoArea"), QStringLiteral("Label1")},
        {QStringLiteral("cmdCorsi"), QStringLiteral("Label11")},
        {QStringLiteral("cmdAllega"), QStringLiteral("Label18")},
        {QStringLiteral("cmdStBozza"), QStringLiteral("Label12")},
        {QStringLiteral("cmdInvia1"), QStringLiteral("Label13")},
        {QStringLiteral("cmdAggInst"), QStringLiteral("lblAggiorna")},
    };
    test::ModalDriver windows;
    for (const auto& [buttonName, labelName] : entries) {
        test::ScriptedMessages messages;
        // Two answers per entry: one for the button click and one for the label click.
        messages.answer().answer();
        button(*main, buttonName)->click();
        // A label has no click(), so it gets a real mouse click.
        QTest::mouseClick(label(*main, labelName), Qt::LeftButton);
        ASSERT_EQ(messages.shown().size(), 2) << buttonName.toStdString();
        for (const test::ShownBox& box : messages.shown()) {
            EXPECT_EQ(box.text, MessaggioGate);
            EXPECT_EQ(box.title, QStringLiteral("Funzione non disponibile"));
            EXPECT_EQ(box.icon, ui::Icon::Exclamation);
        }
    }
    // No window opened and gModoStampa is unset, so the gate stops each entry before any of its
    // own work.
    EXPECT_TRUE(windows.opened().isEmpty());
    EXPECT_TRUE(shell::state().gModoStampa.isEmpty());
}

// Entries that need no application open their windows.
TEST_F(MainWindowTest, EntriesWithoutAnApplication)
{
    // Registering these names lets the windows open without the failure that unregistered windows
    // cause in tests.
    test::registerStandIns({QStringLiteral("frmNOTEstampa"), QStringLiteral("Seldoma"), QStringLiteral("Browser"),
                            QStringLiteral("frmBackup")});
    auto main = mainAttivato();
    test::ModalDriver windows;
    windows.dismiss(QStringLiteral("frmNOTEstampa"));
    windows.dismiss(QStringLiteral("frmOpzioni"));
    windows.dismiss(QStringLiteral("frmAiuto"));
    windows.on(QStringLiteral("Seldoma"), [](QDialog& d) { d.reject(); });
    button(*main, QStringLiteral("cmdProvaStampa"))->click();
    button(*main, QStringLiteral("cmdOpzioni"))->click();
    button(*main, QStringLiteral("cmdHelp"))->click();
    button(*main, QStringLiteral("cmdSelDoma"))->click();
    // Windows open in the order of the clicks.
    EXPECT_EQ(windows.opened(), (QStringList{QStringLiteral("frmNOTEstampa"), QStringLiteral("frmOpzioni"),
                                             QStringLiteral("frmAiuto"), QStringLiteral("Seldoma")}));

    test::ScriptedMessages messages;
    messages.answer();
    // The mail entry first shows an information box before going on.
    button(*main, QStringLiteral("cmdMailHelp"))->click();
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Verrà ora precompilata una mail")));
    EXPECT_EQ(messages.last().icon, ui::Icon::Information);
    // Browser and frmBackup are modeless, so the modal driver never sees them. They are found
    // among visible top-level windows and closed, and sorting makes the check independent of that
    // list's order.
    button(*main, QStringLiteral("cmdBackup"))->click();
    QStringList modeless;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() &&
            (w->objectName() == QLatin1String("Browser") || w->objectName() == QLatin1String("frmBackup"))) {
            modeless << w->objectName();
            w->close();
        }
    }
    modeless.sort();
    EXPECT_EQ(modeless, (QStringList{QStringLiteral("Browser"), QStringLiteral("frmBackup")}));
}

// Closing the application list with no application current ends the program.
TEST_F(MainWindowTest, ListClosedWithNoneCurrentEndsTheProgram)
{
    test::registerStandIns({QStringLiteral("Seldoma")});
    auto main = mainAttivato();
    test::ModalDriver windows;
    windows.on(QStringLiteral("Seldoma"), [](QDialog& d) {
        corrente(0);
        d.reject();
    });
    EXPECT_THROW(main->cmdSelDoma_Click(), shell::ProgramEnded);
}

class CorsiTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        // Runs after the fixture's constructor, so the database is already open. The province
        // description appears in the courses message.
        exec(QStringLiteral("INSERT INTO Province (PROV, SIGPROV, DESPROV) VALUES ('001', 'MO', 'MORLAN')"));
    }
    // Parameter row for the province's abbreviation, which the courses entry checks first.
    void parametri() { exec(QStringLiteral("INSERT INTO ParamPFA (SIGPROV) VALUES ('MO')")); }
    // Plan row for application 1; area 0 does not count as a filled plan.
    void piano(int area)
    {
        exec(QStringLiteral("INSERT INTO SchedePFA (NumDoma, PFA, COD_AREA) VALUES (1, '0001', %1)").arg(area));
    }
    // Registered-office component for group A, operator 12, the current application's operator.
    void sedeLegale()
    {
        exec(QStringLiteral("INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo) "
                            "VALUES ('A', 12, 1, 'SL')"));
    }
};

// The courses entry's preconditions, in their order: the first failing one is the only message.
TEST_F(CorsiTest, PreconditionsInOrder)
{
    // Traced order: missing province parameters, then no plan with an area, then no registered
    // office, then no PFA chosen. No window opens before the registered office exists.
    test::registerStandIns({QStringLiteral("selezionaPFA"), QStringLiteral("SelComp"), QStringLiteral("Corsi")});
    auto main = mainAttivato();
    test::ModalDriver windows;
    {
        test::ScriptedMessages messages;
        messages.answer();
        main->cmdCorsi_Click();
        EXPECT_EQ(messages.last().text,
                  QStringLiteral("Per la provincia di 'MORLAN' non sono attualmente presenti i parametri attinenti "
                                 "questa direttiva.\nEffettuare l'aggiornamento della base dati.\nSe anche dopo "
                                 "l'aggiornamento detti parametri non fossero presenti, contattare il proprio "
                                 "referente provinciale."));
        EXPECT_EQ(messages.last().title, QStringLiteral("Funzione non disponibile"));
    }
    parametri();
    piano(0); // a plan row without an area does not count
    {
        test::ScriptedMessages messages;
        messages.answer();
        main->cmdCorsi_Click();
        EXPECT_EQ(messages.last().text, QStringLiteral("Prima di procedere all'inserimento dei corsi è necessario "
                                                       "compilare la Sezione 2 - Piano Formativo di Area"));
    }
    exec(QStringLiteral("UPDATE SchedePFA SET COD_AREA = 2"));
    {
        test::ScriptedMessages messages;
        messages.answer();
        main->cmdCorsi_Click();
        EXPECT_EQ(messages.last().title, QStringLiteral("Gestione Corsi"));
        EXPECT_EQ(messages.last().text,
                  QStringLiteral("Nessun Componente di tipo SEDE LEGALE trovato nella base dati per il Soggetto "
                                 "Attuatore della domanda selezionata.\nImpossibile gestire corsi "));
    }
    EXPECT_TRUE(windows.opened().isEmpty());
    sedeLegale();
    // gPFA names a plan that does not exist, and selezionaPFA closes without a choice, so the
    // entry refuses with a plain box.
    shell::state().gPFA = QStringLiteral("0002");
    windows.dismiss(QStringLiteral("selezionaPFA"));
    {
        test::ScriptedMessages messages;
        messages.answer();
        main->cmdCorsi_Click();
        EXPECT_EQ(messages.last().text, QStringLiteral("Non è stato selezionato il PFA di riferimento."));
        EXPECT_EQ(messages.last().icon, ui::Icon::None);
    }
    // Only selezionaPFA opened; SelComp was not reached.
    EXPECT_EQ(windows.opened(), QStringList{QStringLiteral("selezionaPFA")});
    // This time the list picks plan 0001, inserted above, and SelComp must see Main as its caller.
    windows.on(QStringLiteral("selezionaPFA"), [](QDialog& d) {
        shell::state().gPFA = QStringLiteral("0001");
        d.accept();
    });
    windows.on(QStringLiteral("SelComp"), [](QDialog& d) {
        EXPECT_EQ(shell::state().gFormChiamante, QStringLiteral("Main"));
        d.accept();
    });
    main->cmdCorsi_Click();
    // mid(1) skips the earlier selezionaPFA opening.
    EXPECT_EQ(windows.opened().mid(1), (QStringList{QStringLiteral("selezionaPFA"), QStringLiteral("SelComp")}));
}

// The connection found closed is reopened once and the step repeated.
TEST_F(CorsiTest, ClosedConnectionIsReopenedOnce)
{
    auto main = mainAttivato();
    parametri();
    // Closing the connection, with gDatabase and the Multiutenza type pointing at the test file,
    // lets the entry reopen it. The step then stops at the next precondition, the missing plan, as
    // the message prefix shows.
    shell::DE::CorsiDB().close();
    shell::state().gDatabase = folder.databasePath();
    shell::state().gTipoInstallazione = QStringLiteral("Multiutenza");
    test::ScriptedMessages messages;
    messages.answer();
    main->cmdCorsi_Click();
    EXPECT_TRUE(shell::DE::CorsiDB().isOpen());
    EXPECT_EQ(messages.last().text.left(40), QStringLiteral("Prima di procedere all'inserimento dei c"));
}

TEST_F(CorsiTest, DraftAndFinalPrintPreconditions)
{
    test::registerStandIns({QStringLiteral("SelBozza"), QStringLiteral("Invia")});
    auto main = mainAttivato();
    int checks = 0;
    bool esito = false;
    // Stands in for the print-data check: it counts calls, and esito decides its answer.
    shell::mainHooks().ControllaDatiStampa = [&](shell::Main&) {
        ++checks;
        return esito;
    };
    test::ModalDriver windows;
    windows.dismiss(QStringLiteral("SelBozza"));
    windows.dismiss(QStringLiteral("Invia"));
    {
        test::ScriptedMessages messages;
        // With no course both entries refuse before the check, and the draft entry has already set
        // gModoStampa.
        messages.answer().answer();
        main->cmdStBozza_Click();
        EXPECT_EQ(messages.last().title, QStringLiteral("Stampa Bozza"));
        EXPECT_EQ(shell::state().gModoStampa, QStringLiteral("Stampa Bozza"));
        main->cmdInvia1_Click();
        EXPECT_EQ(messages.last().text, QStringLiteral("Nessun corso sulla domanda selezionata: impossibile "
                                                       "stampare e inviare la domanda!"));
        EXPECT_EQ(messages.last().title, QStringLiteral("Invio domanda"));
    }
    EXPECT_EQ(checks, 0);
    sedeLegale();
    // One course for application 1 under plan 0001.
    exec(QStringLiteral("INSERT INTO CorsiProp (NumDoma, PFA, SedeInteressata, Corso) VALUES (1, '0001', 1, '0001')"));
    main->cmdStBozza_Click();
    main->cmdInvia1_Click();
    // Each entry calls the check once, and false stops both before their windows open.
    EXPECT_EQ(checks, 2);
    EXPECT_TRUE(windows.opened().isEmpty());
    // A true check lets SelBozza and Invia open.
    esito = true;
    main->cmdStBozza_Click();
    main->cmdInvia1_Click();
    EXPECT_EQ(windows.opened(), (QStringList{QStringLiteral("SelBozza"), QStringLiteral("Invia")}));
}

TEST_F(CorsiTest, PromotingEntitiesNeedTheCompanyRegister)
{
    test::registerStandIns({QStringLiteral("frmElencoSchedePrecedenti")});
    auto main = mainAttivato();
    test::ModalDriver windows;
    {
        test::ScriptedMessages messages;
        messages.answer();
        main->cmdSoggPromotori_Click();
        // With no row in PromotoriSostenitori_Oper the entry shows a critical box and opens
        // nothing.
        EXPECT_EQ(messages.last().title, QStringLiteral("Attenzione!"));
        EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
    }
    EXPECT_TRUE(windows.opened().isEmpty());
    // Any row counts, even one for another group and operator.
    exec(QStringLiteral("INSERT INTO PromotoriSostenitori_Oper (GrupOpe, Operatore) VALUES ('Z', 1)"));
    windows.dismiss(QStringLiteral("frmElencoSchedePrecedenti"));
    main->cmdSoggPromotori_Click();
    EXPECT_EQ(windows.opened(), QStringList{QStringLiteral("frmElencoSchedePrecedenti")});
}

// A lost connection is reopened once and the count repeated; when that fails too, the safety stop.
TEST_F(CorsiTest, PromotingEntitiesRetryIsBounded)
{
    test::registerStandIns({QStringLiteral("frmElencoSchedePrecedenti")});
    auto main = mainAttivato();
    exec(QStringLiteral("INSERT INTO PromotoriSostenitori_Oper (GrupOpe, Operatore) VALUES ('Z', 1)"));
    shell::state().gDatabase = folder.databasePath();
    shell::state().gTipoInstallazione = QStringLiteral("Multiutenza");
    shell::DE::CorsiDB().close();
    test::ModalDriver windows;
    windows.dismiss(QStringLiteral("frmElencoSchedePrecedenti"));
    // First click: the closed connection is reopened and the list opens.
    main->cmdSoggPromotori_Click();
    EXPECT_EQ(windows.opened(), QStringList{QStringLiteral("frmElencoSchedePrecedenti")});
    EXPECT_TRUE(shell::DE::CorsiDB().isOpen());

    shell::DE::CorsiDB().close();
    // gDatabase now names a missing file, so reopening fails. The retry does not loop: one
    // safety-stop box, then ProgramEnded.
    shell::state().gDatabase = folder.filePath(QStringLiteral("spostato.db"));
    test::ScriptedMessages messages;
    messages.answer();
    EXPECT_THROW(main->cmdSoggPromotori_Click(), shell::ProgramEnded);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().title, QStringLiteral("Arresto di sicurezza."));
}

// ---- Database update ----------------------------------------------------------------------

TEST_F(MainWindowTest, UpdateEntryQuestionsAndExclusiveReopening)
{
    auto main = mainAttivato();
    shell::state().gDatabase = folder.databasePath();
    shell::state().gTipoInstallazione = QStringLiteral("Multiutenza");
    int hookCalls = 0;
    // Stands in for the update itself. It checks that, while it runs, the parent is the main
    // window, the connection is exclusive and the wait panel is shown.
    shell::installHooks().cmdAggInst = [&](QWidget* parent) {
        ++hookCalls;
        EXPECT_EQ(parent, main.get());
        EXPECT_EQ(shell::DE::CorsiDB().mode(), db::OpenMode::Exclusive);
        EXPECT_FALSE(main->pnlAttesa()->isHidden());
    };
    {
        test::ScriptedMessages messages;
        // Cancel at the first question stops after a single box.
        messages.answer(ui::Button::Cancel);
        main->cmdAggInst_Click();
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.last().title, QStringLiteral("Trasmissione dati"));
        EXPECT_EQ(messages.last().buttons, ui::Buttons::OkCancel);
    }
    {
        test::ScriptedMessages messages;
        // OK, then No at the client warning, also stops before the hook.
        messages.answer(ui::Button::Ok).answer(ui::Button::No);
        main->cmdAggInst_Click();
        EXPECT_EQ(messages.last().title, QStringLiteral("Aggiornamento Base Dati"));
        EXPECT_EQ(messages.last().text, QStringLiteral("ATTENZIONE: prima di procedere assicurarsi che nessuna "
                                                       "installazione CLIENT sia connessa alla base dati.\n\n"
                                                       "Continuare ?"));
    }
    EXPECT_EQ(hookCalls, 0);
    {
        test::ScriptedMessages messages;
        // OK, then Yes, runs the hook once. Afterwards the wait panel is hidden and the connection
        // is back in shared mode.
        messages.answer(ui::Button::Ok).answer(ui::Button::Yes);
        main->cmdAggInst_Click();
    }
    EXPECT_EQ(hookCalls, 1);
    EXPECT_TRUE(main->pnlAttesa()->isHidden());
    ASSERT_TRUE(shell::DE::CorsiDB().isOpen());
    EXPECT_EQ(shell::DE::CorsiDB().mode(), db::OpenMode::Shared);
}

// Another station connected: the exclusive reopening fails, its message is shown, the update does
// not start and the database is open again in its normal mode.
TEST_F(MainWindowTest, UpdateStopsWhenAnotherStationIsConnected)
{
    auto main = mainAttivato();
    shell::state().gDatabase = folder.databasePath();
    shell::state().gTipoInstallazione = QStringLiteral("Multiutenza");
    // A second shared connection to the same file makes the exclusive reopening fail.
    db::Connection other;
    other.open(folder.databasePath(), test::ProgramFolder::testPassword(), db::OpenMode::Shared);
    bool called = false;
    shell::installHooks().cmdAggInst = [&](QWidget*) { called = true; };
    test::ScriptedMessages messages;
    // Three answers: the two questions and the failure message.
    messages.answer(ui::Button::Ok).answer(ui::Button::Yes).answer();
    main->cmdAggInst_Click();
    EXPECT_FALSE(called);
    EXPECT_EQ(messages.shown().size(), 3);
    EXPECT_TRUE(main->pnlAttesa()->isHidden());
    ASSERT_TRUE(shell::DE::CorsiDB().isOpen());
    EXPECT_EQ(shell::DE::CorsiDB().mode(), db::OpenMode::Shared);
}

// The database cannot be reopened after the update: two attempts, then the connection error ends
// the program.
TEST_F(MainWindowTest, UpdateReopeningIsBounded)
{
    auto main = mainAttivato();
    shell::state().gDatabase = folder.databasePath();
    shell::state().gTipoInstallazione = QStringLiteral("Multiutenza");
    // The hook moves gDatabase to a missing file, so reopening after the update fails.
    shell::installHooks().cmdAggInst = [this](QWidget*) {
        shell::state().gDatabase = folder.filePath(QStringLiteral("spostato.db"));
    };
    test::ScriptedMessages messages;
    messages.answer(ui::Button::Ok).answer(ui::Button::Yes).answer();
    EXPECT_THROW(main->cmdAggInst_Click(), shell::ProgramEnded);
    ASSERT_EQ(messages.shown().size(), 3);
    EXPECT_EQ(messages.last().title, QStringLiteral("Errore di connessione"));
}

TEST_F(MainWindowTest, CancelOnTheWaitPanel)
{
    auto main = mainAttivato();
    int cancels = 0;
    // The wait panel's cancel button calls AnnullaInet once and hides the panel.
    shell::mainHooks().AnnullaInet = [&] { ++cancels; };
    main->pnlAttesa()->setVisible(true);
    main->findChild<QPushButton*>(QStringLiteral("cmdAnnullaAgg"))->click();
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(main->pnlAttesa()->isHidden());
}

// ---- Highlighting, calendar, links --------------------------------------------------------

struct HighlightCase {
    // The three display options applied in each round.
    bool sottolinea, aumenta, cambia;
};

TEST_F(MainWindowTest, HighlightFollowsTheOptions)
{
    auto main = mainAttivato();
    // Traced: cambia selects red over blue, aumenta makes the label bold and sottolinea underlines
    // it. Label8 stays plain blue in every round.
    const QList<HighlightCase> cases = {
        {false, false, false}, {false, false, true}, {true, false, false}, {false, true, false}, {true, true, true}};
    for (const HighlightCase& c : cases) {
        shell::State& s = shell::state();
        s.gOptSottolinea = c.sottolinea;
        // gOptAumenta holds a number, 0 or 1, while the other two options are booleans.
        s.gOptAumenta = c.aumenta ? 1 : 0;
        s.gOptCambia = c.cambia;
        // Hovering the button and the label of an entry highlights the same label with the same hint.
        for (QWidget* over : {static_cast<QWidget*>(button(*main, QStringLiteral("cmdOpe"))),
                              static_cast<QWidget*>(label(*main, QStringLiteral("Label9")))}) {
            // Sending Enter directly keeps the check independent of where the real pointer is.
            QEvent enter(QEvent::Enter);
            QApplication::sendEvent(over, &enter);
            QLabel* on = label(*main, QStringLiteral("Label9"));
            QLabel* off = label(*main, QStringLiteral("Label8"));
            EXPECT_EQ(hint(*main), QStringLiteral("Compilazione Sezione 1.2 - Scheda Soggetto Attuatore"));
            EXPECT_EQ(on->palette().color(QPalette::WindowText), c.cambia ? QColor(Qt::red) : QColor(Qt::blue));
            EXPECT_EQ(on->font().bold(), c.aumenta);
            EXPECT_EQ(on->font().underline(), c.sottolinea);
            EXPECT_EQ(off->palette().color(QPalette::WindowText), QColor(Qt::blue));
            EXPECT_FALSE(off->font().bold());
            EXPECT_FALSE(off->font().underline());
        }
        // Highlighting a name that matches no label resets Label9 to plain blue.
        main->EvidenziaEtichetta(QStringLiteral("XX"));
        QLabel* reset = label(*main, QStringLiteral("Label9"));
        EXPECT_EQ(reset->palette().color(QPalette::WindowText), QColor(Qt::blue));
        EXPECT_FALSE(reset->font().bold());
        EXPECT_FALSE(reset->font().underline());
    }
    // The backup entry's hint is its label's caption.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(button(*main, QStringLiteral("cmdBackup")), &enter);
    EXPECT_EQ(hint(*main), QStringLiteral("Salvataggio/ Recupero Dati"));
}

// Every entry's hint, shown alike over its button and its label; the template-test entry has none.
TEST_F(MainWindowTest, EveryEntryShowsItsHint)
{
    auto main = mainAttivato();
    struct Entry {
        const char* button;
        const char* label;
        QString hint;
    };
    const QList<Entry> entries = {
        {"cmdSelDoma", "Label8", QStringLiteral("Inserimento/Cancellazione/Selezione Domanda da compilare")},
        {"cmdOpe", "Label9", QStringLiteral("Compilazione Sezione 1.2 - Scheda Soggetto Attuatore")},
        {"cmdSoggPromotori", "Label10",
         QStringLiteral("Compilazione Sezione 1 - Scheda Operatore (dati anagrafici Sede Legale)")},
        {"cmdPianoArea", "Label1", QStringLiteral("Compilazione Sezione 2 - Piano Formativo di Area")},
        {"cmdCorsi", "Label11", QStringLiteral("Compilazione schede Caratteristiche dei Corsi")},
        {"cmdAllega", "Label18", QStringLiteral("Riepilogo Dati Domanda")},
        {"cmdStBozza", "Label12", QStringLiteral("Stampa Bozza della Domanda in compilazione")},
        {"cmdInvia1", "Label13",
         QStringLiteral("Stampa del modulo di Domanda in forma definitiva e invio dati alla Regione")},
        {"cmdAggInst", "lblAggiorna",
         QStringLiteral("Aggiorna dati anagrafici operatori proponenti e sedi legali / aziende committenti dei corsi")},
        {"cmdBackup", "Label16", QStringLiteral("Salvataggio/ Recupero Dati")},
        {"cmdOpzioni", "Label21", QStringLiteral("Impostazioni grafiche schermata principale")},
        {"cmdHelp", "Label14", QStringLiteral("Aiuto contestuale in linea")},
        {"cmdMailHelp", "Label20",
         QStringLiteral("Avvia il programma di Posta Elettronica  per contattare l'Assistenza Z.A.L.")},
        {"cmdEsci", "Label15", QStringLiteral("Esci dal programma")},
    };
    for (const Entry& e : entries) {
        for (QWidget* over : {static_cast<QWidget*>(button(*main, QString::fromLatin1(e.button))),
                              static_cast<QWidget*>(label(*main, QString::fromLatin1(e.label)))}) {
            // Enter on the central widget clears the hint first, so each check starts from an
            // empty hint.
            QEvent background(QEvent::Enter);
            QApplication::sendEvent(main->centralWidget(), &background);
            ASSERT_TRUE(hint(*main).isEmpty());
            QEvent enter(QEvent::Enter);
            QApplication::sendEvent(over, &enter);
            EXPECT_EQ(hint(*main), e.hint) << over->objectName().toStdString();
        }
    }
    // cmdProvaStampa and Label17 set no hint, so the hint of the last entry, cmdEsci, stays.
    for (const QString& silent : {QStringLiteral("cmdProvaStampa"), QStringLiteral("Label17")}) {
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(main->findChild<QWidget*>(silent), &enter);
        EXPECT_EQ(hint(*main), QStringLiteral("Esci dal programma")) << silent.toStdString();
    }
}

TEST_F(MainWindowTest, OptionsEntryResetsItsLabel)
{
    auto main = mainAttivato();
    shell::state().gOptSottolinea = true;
    shell::state().gOptAumenta = 1;
    // Bold and underline are on while Label21 is highlighted.
    main->EvidenziaEtichetta(QStringLiteral("Label21"));
    ASSERT_TRUE(label(*main, QStringLiteral("Label21"))->font().bold());
    test::ModalDriver windows;
    windows.dismiss(QStringLiteral("frmOpzioni"));
    // After the options window closes, the label is back to plain blue at 9 points.
    main->cmdOpzioni_Click();
    QLabel* options = label(*main, QStringLiteral("Label21"));
    EXPECT_FALSE(options->font().bold());
    EXPECT_FALSE(options->font().underline());
    EXPECT_EQ(options->font().pointSize(), 9);
    EXPECT_EQ(options->palette().color(QPalette::WindowText), QColor(Qt::blue));
}

TEST_F(MainWindowTest, CalendarToggles)
{
    auto main = mainAttivato();
    QLabel* arrow = label(*main, QStringLiteral("lblCalendario"));
    auto* calendar = main->findChild<QCalendarWidget*>(QStringLiteral("calendario"));
    // Each click toggles the calendar and switches the arrow between up and down, with the
    // matching tooltip.
    EXPECT_TRUE(calendar->isHidden());
    QTest::mouseClick(arrow, Qt::LeftButton);
    EXPECT_FALSE(calendar->isHidden());
    EXPECT_EQ(arrow->text(), QString(QChar(0x2191)));
    EXPECT_EQ(arrow->toolTip(), QStringLiteral("Nascondi calendario"));
    QTest::mouseClick(arrow, Qt::LeftButton);
    EXPECT_TRUE(calendar->isHidden());
    EXPECT_EQ(arrow->text(), QString(QChar(0x2193)));
    EXPECT_EQ(arrow->toolTip(), QStringLiteral("Mostra calendario"));
}

TEST_F(MainWindowTest, LinksAskFirst)
{
    auto main = mainAttivato();
    QList<QUrl> opened;
    bool succeeds = true;
    // The opener records each address and returns succeeds as its result.
    shell::Main::setApriIndirizzo([&](const QUrl& url) {
        opened << url;
        return succeeds;
    });
    QLabel* zal = label(*main, QStringLiteral("lblZAL"));
    {
        test::ScriptedMessages messages;
        // Answering No opens nothing.
        messages.answer(ui::Button::No);
        QTest::mouseClick(zal, Qt::LeftButton);
        EXPECT_EQ(messages.last().text, QStringLiteral("Collegamento alla pagina principale del ZAL Valdoria.\n"
                                                       "Procedere?"));
        EXPECT_TRUE(messages.last().title.startsWith(QStringLiteral("Collegamento a https://")));
    }
    EXPECT_TRUE(opened.isEmpty());
    {
        test::ScriptedMessages messages;
        // Answering Yes opens the address exactly once.
        messages.answer(ui::Button::Yes);
        QTest::mouseClick(label(*main, QStringLiteral("lblRegione")), Qt::LeftButton);
        EXPECT_EQ(messages.last().text,
                  QStringLiteral("Collegamento alla pagina principale della Regione Valdoria (formazione "
                                 "professionale).\nProcedere?"));
    }
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.first().path().endsWith(QStringLiteral("/formaz/")));
    // A failing opener leads, after the Yes, to a connection-error box.
    succeeds = false;
    test::ScriptedMessages messages;
    messages.answer(ui::Button::Yes).answer();
    QTest::mouseClick(zal, Qt::LeftButton);
    EXPECT_EQ(messages.last().title, QStringLiteral("Errore di collegamento"));
}

} // namespace

namespace {

// The mouse moved as a user moves it: onto an entry's picture, off it onto the menu's ground, onto
// another entry's label, then out of the window.
TEST_F(MainWindowTest, HintFollowsTheMouse)
{
    auto main = mainAttivato();
    // Real mouse moves need the window exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    shell::state().gOptCambia = true;
    QLabel* label9 = label(*main, QStringLiteral("Label9"));
    QLabel* label8 = label(*main, QStringLiteral("Label8"));
    const auto colour = [](QLabel* l) { return l->palette().color(QPalette::WindowText); };

    QTest::mouseMove(button(*main, QStringLiteral("cmdOpe")));
    EXPECT_EQ(hint(*main), QStringLiteral("Compilazione Sezione 1.2 - Scheda Soggetto Attuatore"));
    EXPECT_EQ(colour(label9), QColor(Qt::red));

    QWidget* ground = main->findChild<QWidget*>(QStringLiteral("Voci"));
    // A point 4 pixels up and left of cmdOpe's corner lies on the bare menu ground, which the
    // assertion confirms has no child there, so moving to it leaves every entry.
    const QPoint between = button(*main, QStringLiteral("cmdOpe"))->geometry().topLeft() - QPoint(4, 4);
    ASSERT_EQ(ground->childAt(between), nullptr);
    QTest::mouseMove(ground, between);
    EXPECT_EQ(hint(*main), QString());
    EXPECT_EQ(colour(label9), QColor(Qt::blue));

    QTest::mouseMove(label8);
    EXPECT_EQ(hint(*main), QStringLiteral("Inserimento/Cancellazione/Selezione Domanda da compilare"));
    EXPECT_EQ(colour(label8), QColor(Qt::red));
    // A Leave event sent directly clears both the hint and the colour.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(label8, &leave);
    EXPECT_EQ(hint(*main), QString());
    EXPECT_EQ(colour(label8), QColor(Qt::blue));
}

} // namespace

namespace {

// A window not built yet opens under the caption of the entry that opens it and says, in Italian,
// that its function is not available.
TEST_F(MainWindowTest, WindowsNotBuiltYetSaySoUnderTheEntrysCaption)
{
    // The placeholder itself, which the tests otherwise refuse.
    ui::setUnregisteredWindowFatal(false);
    // Restores fatal mode on every exit path, including failed assertions that return early.
    const auto fatalAgain = qScopeGuard([] { ui::setUnregisteredWindowFatal(true); });
    auto main = mainAttivato();
    const auto testo = [](const QWidget& w) {
        return w.findChild<QLabel*>(QStringLiteral("lblNonDisponibile"))->text();
    };
    test::ModalDriver windows;
    // The placeholder's title is the caption of the entry that opened it.
    windows.on(QStringLiteral("frmNOTEstampa"), [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Avvertenze sulla stampa della domanda"));
        EXPECT_EQ(testo(d), QStringLiteral("La funzione \u201CAvvertenze sulla stampa della domanda\u201D non è "
                                           "ancora disponibile in questa versione del programma."));
        d.reject();
    });
    button(*main, QStringLiteral("cmdProvaStampa"))->click();
    EXPECT_EQ(windows.opened(), QStringList{QStringLiteral("frmNOTEstampa")});

    test::ScriptedMessages messages;
    messages.answer();
    button(*main, QStringLiteral("cmdMailHelp"))->click();
    // The mail placeholder is modeless, so it is found among top-level windows and must appear
    // exactly once.
    int browsers = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->objectName() == QLatin1String("Browser")) {
            ++browsers;
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Contatta l'assistenza"));
            EXPECT_TRUE(testo(*w).contains(QStringLiteral("\u201CContatta l'assistenza\u201D")));
            w->close();
        }
    }
    EXPECT_EQ(browsers, 1);
}

} // namespace
