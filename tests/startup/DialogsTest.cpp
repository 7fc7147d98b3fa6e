/*
 * Drives the installation dialog, the role dialog and the options dialog through their public
 * slots and through widgets found by object name, then checks what each one writes to shared
 * program state, the settings store and the configuration file. Each test gets a fresh program
 * folder from StartupFixture. File choices come from the file-dialog hook instead of a real
 * picker. Message boxes are answered by ScriptedMessages, whose answers are queued before the call
 * that shows the box. Modal windows opened along the way are handled by ModalDriver, keyed by each
 * window's object name.
 */
#include "Fixture.h"

#include "shell/DE.h"
#include "shell/Frm_Impostazioni.h"
#include "shell/Program.h"
#include "shell/State.h"
#include "shell/UserSettings.h"
#include "shell/frmOpzioni.h"
#include "shell/frmServerClient.h"
#include "ui/FileDialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using test::StartupFixture;

// Fixture for the installation dialog and the role dialog it can open.
class InstallationDialogTest : public StartupFixture {
protected:
    InstallationDialogTest()
    {
        // The help page is written before any dialog exists, and the test folder becomes the
        // working directory, so anything the dialogs resolve against the working directory stays
        // inside it.
        scriviAiuto();
        QDir::setCurrent(folder.path());
    }

    // Chooses path in the file-open dialog of the installation dialog.
    static void scegli(shell::Frm_Impostazioni& dialog, const QString& path)
    {
        // The hook answers every request with path, whatever the request asks for. It stays
        // installed after the call, and each later call replaces it.
        ui::setFileDialogHook([path](const ui::FileDialogRequest&) { return path; });
        dialog.cmdSfoglia_Click();
    }
    // Returns null if no line edit named txtDatabase exists; callers dereference it directly.
    static QLineEdit* box(QDialog& d) { return d.findChild<QLineEdit*>(QStringLiteral("txtDatabase")); }
};

TEST_F(InstallationDialogTest, LongPathsAreShortenedWithTheWholePathAsTooltip)
{
    shell::Frm_Impostazioni dialog;
    // A slash, 51 letters and ".db" make 1 + 51 + 3 = 55 characters, the longest path still shown
    // whole.
    const QString path55 = QStringLiteral("/") + QString(51, QLatin1Char('p')) + QStringLiteral(".db");
    // Guards the arithmetic the threshold checks below rely on.
    ASSERT_EQ(path55.size(), 55);
    scegli(dialog, path55);
    EXPECT_EQ(box(dialog)->text(), path55);
    // At 55 characters no tooltip is set, so the cut-off lies between 55 and 56.
    EXPECT_TRUE(box(dialog)->toolTip().isEmpty());
    // Inserting "q" after the slash gives 56 characters. The box then shows the first 55 followed
    // by three dots, and the tooltip carries the whole path.
    const QString path56 = QStringLiteral("/q") + path55.mid(1);
    scegli(dialog, path56);
    EXPECT_EQ(box(dialog)->text(), path56.left(55) + QStringLiteral("..."));
    EXPECT_EQ(box(dialog)->toolTip(), path56);
}

// "Salva" checks the chosen file: there must be one, with the database extension in any case,
// and it must exist; each refusal keeps the dialog open.
TEST_F(InstallationDialogTest, SaveChecksTheChosenFile)
{
    // Three spellings of one extension show that the extension check ignores case. The existence
    // check still passes on a file system that folds them into one file.
    for (const QString& name : {QStringLiteral("dati.db"), QStringLiteral("DATI.DB"), QStringLiteral("Dati.Db")})
        folder.writeFile(name, "x");
    // "dati.mdb" has another extension, and "datidb" has the letters without the dot. Both exist
    // on disk, so only the extension check can refuse them.
    folder.writeFile(QStringLiteral("dati.mdb"), "x");
    folder.writeFile(QStringLiteral("datidb"), "x");
    // An empty file means nothing is chosen, so scegli is skipped; an empty message means the save
    // must be accepted.
    struct Case {
        QString file;
        QString message; // empty: accepted
    };
    // Each refused row expects exactly one critical box with its own text, and each accepted row
    // expects no box at all.
    const QList<Case> cases = {
        {QString(), QStringLiteral("Selezionare una base dati.")},
        {folder.filePath(QStringLiteral("dati.mdb")), QStringLiteral("Il file selezionato non è un database SQLite.")},
        {folder.filePath(QStringLiteral("datidb")), QStringLiteral("Il file selezionato non è un database SQLite.")},
        {folder.filePath(QStringLiteral("manca.db")), QStringLiteral("File inesistente.")},
        {folder.filePath(QStringLiteral("dati.db")), QString()},
        {folder.filePath(QStringLiteral("DATI.DB")), QString()},
        {folder.filePath(QStringLiteral("Dati.Db")), QString()},
    };
    for (const Case& c : cases) {
        // State is reset and the ini path set again each round, so gDatabase and
        // gTipoInstallazione left by an accepted round cannot leak into the next one.
        shell::resetState();
        shell::state().gIni.setNomeFile(folder.iniPath());
        shell::Frm_Impostazioni dialog;
        if (!c.file.isEmpty())
            scegli(dialog, c.file);
        // The network option is what makes the type Multiutenza, which is checked below even for
        // refused files.
        dialog.findChild<QRadioButton*>(QStringLiteral("opt_InRete"))->setChecked(true);
        test::ScriptedMessages messages;
        // Only a refusal shows a box, so an answer is queued only in that case.
        if (!c.message.isEmpty())
            messages.answer();
        dialog.Cmd_Ok_Click();
        // The type is taken before any check.
        EXPECT_EQ(shell::state().gTipoInstallazione, QStringLiteral("Multiutenza"));
        if (c.message.isEmpty()) {
            EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.file.toStdString();
            EXPECT_EQ(shell::state().gDatabase, c.file);
            // gNFileDB keeps only the last path component, for example "dati.db" out of the full
            // folder path.
            EXPECT_EQ(shell::state().gNFileDB, QFileInfo(c.file).fileName());
        } else {
            ASSERT_EQ(messages.shown().size(), 1) << c.file.toStdString();
            EXPECT_EQ(messages.last().text, c.message);
            EXPECT_EQ(messages.last().title, QStringLiteral("Controllo dati"));
            EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
            // A refusal leaves the dialog unaccepted and gDatabase empty.
            EXPECT_NE(dialog.result(), QDialog::Accepted);
            EXPECT_TRUE(shell::state().gDatabase.isEmpty());
        }
    }
}

TEST_F(InstallationDialogTest, LeavingAsksFirst)
{
    shell::Frm_Impostazioni dialog;
    test::ScriptedMessages messages;
    // The first exit attempt is answered No and returns normally. The second is answered Yes and
    // ends the program by throwing ProgramEnded instead of returning.
    messages.answer(ui::Button::No).answer(ui::Button::Yes);
    dialog.cmdEsci_Click();
    // At this point last() is the box of the first attempt, the only one shown so far.
    EXPECT_EQ(messages.last().text, QStringLiteral("Si è sicuri di voler interrompere l'installazione?"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Installazione"));
    EXPECT_THROW(dialog.cmdEsci_Click(), shell::ProgramEnded);
}

TEST_F(InstallationDialogTest, RoleDialogOnlyWithoutARole)
{
    test::ModalDriver windows;
    // Inside the modal loop the driver picks the server role and presses OK, which writes SERVER
    // to the configuration file and to gVersione.
    windows.on(QStringLiteral("frmServerClient"), [](QDialog& d) {
        d.findChild<QRadioButton*>(QStringLiteral("optServer"))->setChecked(true);
        static_cast<shell::frmServerClient&>(d).cmdOk_Click();
    });
    shell::Frm_Impostazioni dialog;
    dialog.Form_Activate();
    // With the fixture's default configuration a role is already present, so activation opens
    // nothing.
    EXPECT_TRUE(windows.opened().isEmpty());
    // Blanking Versione is what makes the next activation ask for a role.
    scriviIni(iniCon(QStringLiteral("Versione"), QString()));
    dialog.Form_Activate();
    dialog.Form_Activate(); // activated again once the role dialog has closed
    // Two activations open only one window: once a role is written, the later activation finds it
    // and skips the dialog.
    EXPECT_EQ(windows.opened(), QStringList{QStringLiteral("frmServerClient")});
    EXPECT_EQ(leggiIni(QStringLiteral("Installazione"), QStringLiteral("Versione")), QStringLiteral("SERVER"));
    EXPECT_EQ(shell::state().gVersione, QStringLiteral("SERVER"));
}

// CLIENT puts the shipped database and register files out of use; a name already taken leaves
// that one file alone and the others still move.
TEST_F(InstallationDialogTest, ClientRenamesTheShippedFiles)
{
    // Versione is blanked, so the role dialog starts with no role and gVersione empty.
    scriviIni(iniCon(QStringLiteral("Versione"), QString()));
    // Each file holds its own name as content, so after the renames a file's content shows which
    // original it came from.
    for (const QString& name :
         {QStringLiteral("ORVANTESKAL.db"), QStringLiteral("OPER.TX1"), QStringLiteral("compo.tx1"),
          QStringLiteral("compo.cli"), QStringLiteral("sediocc.tx1")})
        folder.writeFile(name, name.toLatin1());
    shell::frmServerClient dialog;
    EXPECT_TRUE(shell::state().gVersione.isEmpty());
    {
        test::ScriptedMessages messages;
        // OK with neither option checked shows one box and leaves the dialog open, which is why
        // the later OK still works.
        messages.answer();
        dialog.cmdOk_Click();
        EXPECT_EQ(messages.last().text, QStringLiteral("Scegliere la versione dell'applicativo: SERVER o CLIENT"));
    }
    dialog.findChild<QRadioButton*>(QStringLiteral("optClient"))->setChecked(true);
    dialog.cmdOk_Click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(leggiIni(QStringLiteral("Installazione"), QStringLiteral("Versione")), QStringLiteral("CLIENT"));
    // Matching the database extension and both cases of the register extension, next to *.cli,
    // lists every file the renames could leave behind.
    QStringList names = QDir(folder.path())
                            .entryList({QStringLiteral("*.cli"), QStringLiteral("*.tx1"), QStringLiteral("*.TX1"),
                                        QStringLiteral("*.db")},
                                       QDir::Files, QDir::Name);
    // Traced: the database file, "OPER.TX1" and "sediocc.tx1" become .cli files, with OPER
    // lowercased to "oper". "compo.tx1" stays, because "compo.cli" already existed.
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("ORVANTESKAL.cli"), QStringLiteral("compo.cli"), QStringLiteral("compo.tx1"),
                           QStringLiteral("oper.cli"), QStringLiteral("sediocc.cli")}));
    // "compo.cli" still holds its own name, so the existing file was not overwritten.
    EXPECT_EQ(folder.readFile(QStringLiteral("compo.cli")), QByteArray("compo.cli"));
}

// The role dialog closes only with a role or with the installation left.
TEST_F(InstallationDialogTest, RoleDialogCloseBoxAsksAsAnnulla)
{
    shell::frmServerClient dialog;
    test::ScriptedMessages messages;
    messages.answer(ui::Button::No).answer(ui::Button::Yes);
    // reject() is what the window's close box triggers on a QDialog. The first call is answered No
    // and keeps the dialog; the second is answered Yes and throws ProgramEnded.
    dialog.reject();
    EXPECT_EQ(messages.last().title, QStringLiteral("Installazione"));
    EXPECT_THROW(dialog.reject(), shell::ProgramEnded);
}

// ---- Options ------------------------------------------------------------------------------

class OptionsTest : public StartupFixture {
protected:
    // Typed lookup by object name. It returns null when the name is missing or the widget has
    // another type.
    template <typename T> static T* w(QDialog& d, const char* name)
    {
        return d.findChild<T*>(QString::fromLatin1(name));
    }
};

TEST_F(OptionsTest, NewUserSeesTheDefaultsAndAnnullaAsksNothing)
{
    shell::frmOpzioni dialog;
    // A new user has no stored settings, so each control shows its default: placeholder mail text,
    // an empty update date, only ckCambia checked, local installation and the default database
    // name.
    EXPECT_EQ(w<QLineEdit>(dialog, "txtEMail")->text(), QStringLiteral("Indirizzo e-mail..."));
    EXPECT_EQ(w<QLabel>(dialog, "lblUltimoAgg")->text(), QStringLiteral("Data ultimo aggiornamento:  __/__/____"));
    EXPECT_FALSE(w<QCheckBox>(dialog, "ckSottolinea")->isChecked());
    EXPECT_FALSE(w<QCheckBox>(dialog, "ckAumenta")->isChecked());
    EXPECT_TRUE(w<QCheckBox>(dialog, "ckCambia")->isChecked());
    EXPECT_TRUE(w<QRadioButton>(dialog, "optLocale")->isChecked());
    EXPECT_EQ(w<QLineEdit>(dialog, "txtDatabase")->text(), QStringLiteral("ORVANTESKAL.db"));
    // None of the three mail-server options is checked when no server is stored.
    for (const char* name : {"optServZAL", "optServZALINT", "optMioServ"})
        EXPECT_FALSE(w<QRadioButton>(dialog, name)->isChecked());
    // With nothing touched modificato is false, so Annulla rejects at once without a box.
    EXPECT_FALSE(dialog.modificato());
    test::ScriptedMessages messages;
    dialog.cmdAnnulla_Click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(OptionsTest, UnknownMailServerIsTheUsersOwn)
{
    // A stored server that matches neither built-in choice selects the own-server option, then
    // fills and enables its box.
    shell::SaveSetting(QStringLiteral("ServerMail"), QStringLiteral("smtp.mio.example"));
    shell::SaveSetting(QStringLiteral("LastUpdate"), QStringLiteral("03/02/2016"));
    shell::frmOpzioni dialog;
    EXPECT_TRUE(w<QRadioButton>(dialog, "optMioServ")->isChecked());
    EXPECT_EQ(w<QLineEdit>(dialog, "txtMioServ")->text(), QStringLiteral("smtp.mio.example"));
    EXPECT_TRUE(w<QLineEdit>(dialog, "txtMioServ")->isEnabled());
    EXPECT_EQ(w<QLabel>(dialog, "lblUltimoAgg")->text(), QStringLiteral("Data ultimo aggiornamento:  03/02/2016"));
    // Filling controls from stored values does not count as a change.
    EXPECT_FALSE(dialog.modificato());
}

TEST_F(OptionsTest, DisplayOptionAppliesAtOnceAndLeavesTheConfigurationAlone)
{
    // A valid address is stored first, so that SalvaOpzioni's address check passes.
    shell::SaveSetting(QStringLiteral("E-Mail"), QStringLiteral("ufficio@ente.example.it"));
    // The file's bytes are kept, to show at the end that display options never touch the
    // configuration.
    const QByteArray ini = folder.readFile(QStringLiteral("ORVANTESKAL.INI"));
    shell::frmOpzioni dialog;
    w<QCheckBox>(dialog, "ckSottolinea")->click();
    // This option stores serverPostaInterno() as ServerMail.
    w<QRadioButton>(dialog, "optServZALINT")->click();
    EXPECT_TRUE(dialog.modificato());
    // Display and mail options are not installation options, so no restart follows.
    EXPECT_FALSE(dialog.installazioneCambiata());
    EXPECT_TRUE(dialog.SalvaOpzioni());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(shell::GetSetting(QStringLiteral("OptSottolinea"), {}), QStringLiteral("1"));
    // OptCambia is saved as 1 although it was never touched, so saving writes every display
    // option, not only the changed ones.
    EXPECT_EQ(shell::GetSetting(QStringLiteral("OptCambia"), {}), QStringLiteral("1"));
    EXPECT_EQ(shell::GetSetting(QStringLiteral("ServerMail"), {}), shell::frmOpzioni::serverPostaInterno());
    // Saved options reach shared state at once, so the main window sees them without a restart.
    EXPECT_TRUE(shell::state().gOptSottolinea.toBool());
    EXPECT_TRUE(shell::state().gOptCambia);
    EXPECT_EQ(folder.readFile(QStringLiteral("ORVANTESKAL.INI")), ini);
}

// An installation change is written, the restart is announced and the program ends; the display
// options of that save are not stored.
TEST_F(OptionsTest, InstallationChangeEndsTheProgram)
{
    shell::SaveSetting(QStringLiteral("E-Mail"), QStringLiteral("ufficio@ente.example.it"));
    // The database is opened first, to show that ending the program closes it.
    apriDatabase();
    shell::frmOpzioni dialog;
    w<QRadioButton>(dialog, "optMultiutenza")->click();
    w<QLineEdit>(dialog, "txtDatabase")->setText(QStringLiteral("/srv/dati/ORVANTESKAL.db"));
    // Two installation controls and one display checkbox change in the same session.
    w<QCheckBox>(dialog, "ckAumenta")->click();
    EXPECT_TRUE(dialog.installazioneCambiata());
    test::ScriptedMessages messages;
    messages.answer();
    // A save with an installation change shows the restart notice and throws ProgramEnded instead
    // of returning.
    EXPECT_THROW(dialog.cmdSalva_Click(), shell::ProgramEnded);
    EXPECT_EQ(messages.last().text, QStringLiteral("Sono state modificate delle impostazioni di installazione.\n"
                                                   "E' necessario riavviare l'applicativo."));
    EXPECT_EQ(messages.last().title, QStringLiteral("Salvataggio dati"));
    EXPECT_EQ(leggiIni(QStringLiteral("Installazione"), QStringLiteral("Tipo")), QStringLiteral("Multiutenza"));
    EXPECT_EQ(leggiIni(QStringLiteral("BaseDati"), QStringLiteral("Database")),
              QStringLiteral("/srv/dati/ORVANTESKAL.db"));
    // OptAumenta changed in the same save yet is absent afterwards: the program ends before the
    // display options are stored.
    EXPECT_EQ(shell::GetSetting(QStringLiteral("OptAumenta"), QStringLiteral("absent")), QStringLiteral("absent"));
    EXPECT_FALSE(shell::DE::CorsiDB().isOpen());
}

// Every entry is checked before anything is written: a refused e-mail address or an empty own
// server leaves the configuration file and the settings untouched.
TEST_F(OptionsTest, RefusedEntriesWriteNothing)
{
    // Kept so the end of the test can compare the configuration file byte for byte.
    const QByteArray ini = folder.readFile(QStringLiteral("ORVANTESKAL.INI"));
    {
        shell::frmOpzioni dialog;
        // The installation type changes too, so the file would differ if any write happened before
        // the refusal.
        w<QRadioButton>(dialog, "optMultiutenza")->click();
        w<QLineEdit>(dialog, "txtEMail")->setText(QStringLiteral("senza-chiocciola"));
        test::ScriptedMessages messages;
        messages.answer();
        // A refused save returns false and leaves the dialog open.
        EXPECT_FALSE(dialog.SalvaOpzioni());
        EXPECT_EQ(messages.last().title, QStringLiteral("Indirizzo e-mail"));
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    }
    {
        shell::frmOpzioni dialog;
        w<QRadioButton>(dialog, "optMultiutenza")->click();
        w<QLineEdit>(dialog, "txtEMail")->setText(QStringLiteral("ufficio@ente.example.it"));
        // The own-server option is chosen while its box is left empty.
        w<QRadioButton>(dialog, "optMioServ")->click();
        test::ScriptedMessages messages;
        messages.answer();
        EXPECT_FALSE(dialog.SalvaOpzioni());
        EXPECT_EQ(messages.last().text, QStringLiteral("Indicare l'indirizzo del proprio server di posta."));
        EXPECT_EQ(messages.last().title, QStringLiteral("Salvataggio dati"));
    }
    // After both refusals the file is unchanged and neither setting exists.
    EXPECT_EQ(folder.readFile(QStringLiteral("ORVANTESKAL.INI")), ini);
    EXPECT_EQ(shell::GetSetting(QStringLiteral("E-Mail"), QStringLiteral("absent")), QStringLiteral("absent"));
    EXPECT_EQ(shell::GetSetting(QStringLiteral("ServerMail"), QStringLiteral("absent")), QStringLiteral("absent"));
}

// Typed and clicked as a user does, then "Annulla" clicked: No keeps nothing, Yes saves it all.
TEST_F(OptionsTest, AnnullaWithChangesAsks)
{
    // The stored address gives a valid starting state, which the typing below then replaces.
    shell::SaveSetting(QStringLiteral("E-Mail"), QStringLiteral("ufficio@ente.example.it"));
    // Works through real input. Showing the dialog lets mouse and key events reach widgets,
    // selecting all makes typing replace the text, and the click unchecks ckCambia, which starts
    // checked.
    const auto cambia = [](shell::frmOpzioni& dialog) {
        dialog.show();
        QLineEdit* email = w<QLineEdit>(dialog, "txtEMail");
        QTest::mouseClick(email, Qt::LeftButton);
        email->selectAll();
        QTest::keyClicks(email, QStringLiteral("segreteria@ente.example.it"));
        QTest::mouseClick(w<QCheckBox>(dialog, "ckCambia"), Qt::LeftButton);
    };
    // Clicking the button instead of calling the slot also covers the button's connection.
    const auto annulla = [](shell::frmOpzioni& dialog) {
        QTest::mouseClick(w<QPushButton>(dialog, "cmdAnnulla"), Qt::LeftButton);
    };
    // One recorder serves both rounds, so the count of shown boxes grows from 1 to 2.
    test::ScriptedMessages messages;
    {
        shell::frmOpzioni dialog;
        cambia(dialog);
        // No discards everything: the dialog closes rejected and hidden.
        messages.answer(ui::Button::No);
        annulla(dialog);
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.last().text, QStringLiteral("Salvare le modifiche effettuate?"));
        EXPECT_EQ(messages.last().title, QStringLiteral("Salvataggio"));
        EXPECT_EQ(messages.last().icon, ui::Icon::Information);
        EXPECT_EQ(messages.last().buttons, ui::Buttons::YesNo);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_FALSE(dialog.isVisible());
    }
    EXPECT_EQ(shell::GetSetting(QStringLiteral("E-Mail"), {}), QStringLiteral("ufficio@ente.example.it"));
    // OptCambia stays absent, so nothing at all was written on No.
    EXPECT_EQ(shell::GetSetting(QStringLiteral("OptCambia"), QStringLiteral("absent")), QStringLiteral("absent"));
    {
        shell::frmOpzioni dialog;
        cambia(dialog);
        // Yes saves from Annulla, and the dialog then reports Accepted although the cancel button
        // was pressed.
        messages.answer(ui::Button::Yes);
        annulla(dialog);
        EXPECT_EQ(messages.shown().size(), 2);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(shell::GetSetting(QStringLiteral("E-Mail"), {}), QStringLiteral("segreteria@ente.example.it"));
    // ckCambia was unchecked, so OptCambia is stored as "0" and gOptCambia becomes false.
    EXPECT_EQ(shell::GetSetting(QStringLiteral("OptCambia"), {}), QStringLiteral("0"));
    EXPECT_FALSE(shell::state().gOptCambia);
}

// Each control a user can change marks the dialog modified, and the installation ones the installation
// too, so "Annulla" asks; nothing changed, it closes at once.
TEST_F(OptionsTest, EveryControlMarksTheDialogModified)
{
    // An empty control name is the baseline round, in which nothing is touched.
    struct Caso {
        const char* control;
        const char* tipo;   // the installation type in the configuration file
        const char* server; // the "ServerMail" setting
        // Whether touching the control must also count as an installation change.
        bool installazione;
    };
    // tipo and server are chosen so that each click changes something. optLocale starts under
    // Multiutenza. The two built-in server options start unselected and txtMioServ starts enabled,
    // because a custom server is stored.
    const Caso casi[] = {
        {"", "StandAlone", "", false},
        {"optLocale", "Multiutenza", "", true},
        {"optMultiutenza", "StandAlone", "", true},
        {"txtDatabase", "StandAlone", "", true},
        {"cmdSfoglia", "StandAlone", "", true},
        {"txtEMail", "StandAlone", "", false},
        {"optServZAL", "StandAlone", "smtp.mio.example", false},
        {"optServZALINT", "StandAlone", "smtp.mio.example", false},
        {"optMioServ", "StandAlone", "", false},
        {"txtMioServ", "StandAlone", "smtp.mio.example", false},
        {"ckSottolinea", "StandAlone", "", false},
        {"ckAumenta", "StandAlone", "", false},
        {"ckCambia", "StandAlone", "", false},
    };
    // cmdSfoglia gets altro.db from this hook. The hook is cleared after the loop, so later tests
    // do not get a stale answer.
    ui::setFileDialogHook([this](const ui::FileDialogRequest&) { return folder.filePath(QStringLiteral("altro.db")); });
    test::ScriptedMessages messages;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.control);
        // The configuration and the setting are rewritten before each dialog is built, because the
        // dialog reads them when it is constructed.
        scriviIni(iniCon(QStringLiteral("Tipo"), QString::fromLatin1(c.tipo)));
        shell::SaveSetting(QStringLiteral("ServerMail"), QString::fromLatin1(c.server));
        shell::frmOpzioni dialog;
        dialog.show();
        // A freshly loaded dialog must not count as modified, whatever values it loaded.
        ASSERT_FALSE(dialog.modificato());
        // An empty name gives no widget, and nothing is clicked.
        if (QWidget* control = *c.control != 0 ? w<QWidget>(dialog, c.control) : nullptr) {
            // A line edit gets a click, then one typed character, so the change comes from user
            // input; this requires the box to be enabled.
            if (auto* e = qobject_cast<QLineEdit*>(control)) {
                ASSERT_TRUE(e->isEnabled());
                QTest::mouseClick(e, Qt::LeftButton);
                QTest::keyClicks(e, QStringLiteral("x"));
            } else {
                // On the indicator: a button takes clicks on its indicator and caption only.
                QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(8, control->height() / 2));
            }
        }
        // Every named control counts as a change; only the baseline round does not.
        const bool cambiato = *c.control != 0;
        EXPECT_EQ(dialog.modificato(), cambiato);
        EXPECT_EQ(dialog.installazioneCambiata(), c.installazione);
        // The recorded boxes are cleared each round, and a No is queued only when Annulla is
        // expected to ask.
        messages.clear();
        if (cambiato)
            messages.answer(ui::Button::No);
        QTest::mouseClick(w<QPushButton>(dialog, "cmdAnnulla"), Qt::LeftButton);
        EXPECT_EQ(messages.shown().size(), cambiato ? 1 : 0);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    // Removes the hook so it cannot answer a file dialog in a later test.
    ui::setFileDialogHook({});
}

} // namespace
