#include "MaintenanceFixture.h"
#include "ModalDriver.h"
#include "StandInFixture.h"

#include "maintenance/CompanyDownload.h"
#include "maintenance/FrmScaricoAziende.h"
#include "maintenance/MaintenanceHooks.h"
#include "maintenance/RegisterUpdate.h"
#include "maintenance/frmInstOper.h"
#include "shell/Avvio.h"
#include "shell/InstallHooks.h"
#include "shell/Main.h"
#include "shell/MainHooks.h"
#include "shell/State.h"
#include "shell/UserSettings.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// "Aggiorna base dati" from the main window of a shared installation, application 1 (operator A 12,
// legal seat 1) current, the register holding A 5, A 12 and B 1, the hooks of this subsystem registered
// and the stand-in serving the sample companies.
class DatabaseUpdateEntryTest : public test::StandInFixture {
protected:
    // The environment is built in full before the main window is created, loaded, shown and
    // activated, so the window starts from this folder, database, clock, state and hooks.
    void SetUp() override
    {
        StandInFixture::SetUp();
        shell::setCartellaProgramma(folder->path());
        folder->createDatabase();
        // The fixed clock is what CompanyRoad's LastUpdate expectation is formatted from.
        folder->setNow(QDateTime(QDate(2026, 3, 4), QTime(10, 0)));
        standIn->setDataFolder(QStringLiteral(ORV_SAMPLE_DIR "/aziende"));
        db::Connection& c = shell::DE::CorsiDB();
        // Rows go in as A 12, B 1, A 5, so RegisterRoad's expected list A 5, A 12, B 1 shows that
        // the offer is sorted and not kept in insertion order.
        for (const auto& [g, n] : {std::pair{"A", 12}, {"B", 1}, {"A", 5}})
            c.exec(u"INSERT INTO CorsiOper (GrupOpe, Operatore, Denominazione) VALUES (?, ?, 'ENTE')"_s,
                   {QString::fromLatin1(g), n});
        // Application 1 belongs to A 12 in province 001 with DenominazioneOp 'ENTE', which
        // RegisterRoad expects either to stay or to become the downloaded name.
        c.exec(u"INSERT INTO Domande (NumDoma, GrupOpe, Operatore, PROV, Domanda, DenominazioneOp, Componente, "
               "DomandaStampata) VALUES (1, 'A', 12, '001', 1, 'ENTE', 1, 0)"_s);
        // The global state names the Domande row inserted above as the current application.
        shell::State& s = shell::state();
        s.gTipoInstallazione = u"Multiutenza"_s;
        s.gNumDoma = 1;
        s.gGrupOpe = u"A"_s;
        s.gOperatore = u"12"_s;
        s.gProv = u"001"_s;
        maintenance::registerHooks();
        main = std::make_unique<shell::Main>();
        main->Form_Load();
        main->show();
        main->Form_Activate();
        modals.emplace();
    }
    // Teardown runs in roughly reverse order: the driver goes first so no handler fires while
    // windows close, the download window is unloaded before the main window, and hooks and the
    // register-update setting are cleared so the next test starts without them.
    void TearDown() override
    {
        modals.reset();
        maintenance::CompanyDownload::scaricaFinestra();
        main.reset();
        shell::unloadMain();
        shell::installHooks() = {};
        shell::mainHooks() = {};
        maintenance::RegisterUpdate::setAggDomande({});
        shell::setCartellaProgramma({});
        QDir::setCurrent(QDir::tempPath());
        StandInFixture::TearDown();
    }

    // The entry with OK and Yes to its two questions.
    void entra()
    {
        // Only the entry's two questions get answers here; callers queue answers for any later
        // boxes themselves.
        messages.answer(ui::Button::Ok).answer(ui::Button::Yes);
        main->cmdAggInst_Click();
    }
    void expectNormalMode()
    {
        // Normal mode means the waiting panel is hidden and the database is open Shared; while the
        // chooser is up it is Exclusive, as AnnullaStartsNothing checks.
        EXPECT_TRUE(main->pnlAttesa()->isHidden());
        ASSERT_TRUE(shell::DE::CorsiDB().isOpen());
        EXPECT_EQ(shell::DE::CorsiDB().mode(), db::OpenMode::Shared);
    }

    std::unique_ptr<shell::Main> main;
    // Held in an optional so a test can reset and re-emplace it, which drops every handler and the
    // opened list between rounds.
    std::optional<test::ModalDriver> modals;
};

} // namespace

// "Annulla", and closing the window whatever an earlier update chose, start nothing.
TEST_F(DatabaseUpdateEntryTest, AnnullaStartsNothing)
{
    // The first round presses cmdAnnulla and the second closes the dialog with reject. Each round
    // sets gModoScarico to "aziende" first, to show that an earlier choice is overwritten with
    // "annulla".
    for (const bool close : {false, true}) {
        shell::state().gModoScarico = u"aziende"_s;
        modals->on(u"frmFlagAgg"_s, [&](QDialog& d) {
            EXPECT_TRUE(d.findChild<QRadioButton*>(u"optAggiorna"_s)->isChecked());
            // While the chooser is open, the database is held Exclusive and the waiting panel is
            // shown.
            EXPECT_EQ(shell::DE::CorsiDB().mode(), db::OpenMode::Exclusive);
            EXPECT_FALSE(main->pnlAttesa()->isHidden());
            if (close)
                d.reject();
            else
                d.findChild<QPushButton*>(u"cmdAnnulla"_s)->click();
        });
        entra();
        EXPECT_EQ(modals->opened(), QStringList{u"frmFlagAgg"_s});
        EXPECT_EQ(shell::state().gModoScarico, u"annulla"_s);
        // Two boxes means only the entry's questions were shown and nothing followed the cancel.
        EXPECT_EQ(messages.shown().size(), 2);
        expectNormalMode();
        EXPECT_TRUE(standIn->received().isEmpty());
        // Messages and driver are reset so the second round counts only its own boxes and dialogs.
        messages.clear();
        modals.reset();
        modals.emplace();
    }
}

// The default choice offers every operator of the register once; cancelling the download skips the
// update, even with register files in the folder; confirming it runs the update, which refreshes the current
// application, and only an update that loaded is said to be done.
TEST_F(DatabaseUpdateEntryTest, RegisterRoad)
{
    // A compo.tx1 line for A 12; its SEDE NUOVA field is what DenominazioneSL must hold after a
    // successful update.
    const QString sede = u"#A#,#12#,#1#,#SL#,#SEDE NUOVA#,#001001#,#10901#,#Via Uno#,##,##,##,##,##,##,##,#855#"_s;
    struct Caso {
        const char* name;
        bool confirm;
        QString sede;
        QStringList titoli; // of the boxes after the entry's two questions
        bool aggiornata;
    };
    // The cases run in order on one fixture, so the failing load starts after a cancel and the
    // success after a failure.
    const Caso casi[] = {
        // Each case starts from what the one before left.
        {"cancelled", false, sede, {}, false},
        {"confirmed, the load failing",
         true,
         u"#A#,#12#,#uno#,#SL#"_s,
         {u"Aggiornamento Base Dati - AggCorsiCompo"_s, u"Aggiornamento Base Dati"_s},
         false},
        {"confirmed", true, sede, {u"Aggiorna Base Dati"_s}, true},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.name);
        QStringList offered;
        QString istruzioni;
        // Pressing OK without touching the radios takes the default choice, optAggiorna.
        modals->on(u"frmFlagAgg"_s, [](QDialog& d) { d.findChild<QPushButton*>(u"cmdOk"_s)->click(); });
        modals->on(u"frmInstOper"_s, [&](QDialog& d) {
            auto& w = static_cast<maintenance::frmInstOper&>(d);
            for (int i = 0; i < w.LstElenco()->count(); ++i)
                offered << w.LstElenco()->item(i)->text();
            istruzioni = w.findChild<QLabel*>(u"Label1"_s)->text();
            // The files are written in every case, so the cancelled case shows that files in the
            // folder alone do not trigger an update.
            test::writeLines(*folder, u"oper.tx1"_s, {u"#A#,#12#,#ENTE NUOVO#,#01#,#CF12#,##,##,##,##,##,##,##,#3#"_s});
            test::writeLines(*folder, u"compo.tx1"_s, {caso.sede});
            if (!caso.confirm) {
                w.findChild<QPushButton*>(u"cmdAnnulla"_s)->click();
                return;
            }
            w.accept();
        });
        // answerOk covers exactly the boxes expected after the two questions: none, two or one.
        messages.answer(ui::Button::Ok).answer(ui::Button::Yes).answerOk(int(caso.titoli.size()));
        main->cmdAggInst_Click();
        EXPECT_EQ(offered, (QStringList{u"A      -     5"_s, u"A      -    12"_s, u"B      -     1"_s}));
        EXPECT_EQ(istruzioni, u"Impostare la lista in modo che contenga gli Operatori da aggiornare/inserire"_s);
        expectNormalMode();
        QStringList titoli;
        // The loop starts at index 2 to skip the entry's two questions.
        for (qsizetype i = 2; i < messages.shown().size(); ++i)
            titoli << messages.shown().at(i).title;
        EXPECT_EQ(titoli, caso.titoli);
        if (caso.aggiornata) {
            EXPECT_EQ(messages.last().text, u"Aggiornamento Base Dati effettuato."_s);
            EXPECT_EQ(test::valueOf(u"SELECT DenominazioneOp FROM Domande WHERE NumDoma = 1"_s), u"ENTE NUOVO"_s);
            EXPECT_EQ(test::valueOf(u"SELECT DenominazioneSL FROM Domande WHERE NumDoma = 1"_s), u"SEDE NUOVA"_s);
        } else {
            for (const test::ShownBox& box : messages.shown())
                EXPECT_NE(box.text, u"Aggiornamento Base Dati effettuato."_s);
            EXPECT_EQ(test::valueOf(u"SELECT DenominazioneOp FROM Domande WHERE NumDoma = 1"_s).toString(), u"ENTE"_s);
            EXPECT_EQ(test::valueOf(u"SELECT Denominazione FROM CorsiOper WHERE Operatore = 12"_s).toString(),
                      u"ENTE"_s);
        }
        // A cancelled download leaves the files where they are; an update puts them away.
        EXPECT_EQ(test::fileExists(*folder, u"oper.tx1"_s), !caso.confirm);
        // Leftover files are removed so each case reads only the lines its own handler writes.
        QFile::remove(folder->filePath(u"oper.tx1"_s));
        QFile::remove(folder->filePath(u"compo.tx1"_s));
        messages.clear();
    }
}

TEST_F(DatabaseUpdateEntryTest, CompanyRoad)
{
    QString caption;
    modals->on(u"frmFlagAgg"_s, [](QDialog& d) {
        d.findChild<QRadioButton*>(u"optAziende"_s)->setChecked(true);
        d.findChild<QPushButton*>(u"cmdOk"_s)->click();
    });
    modals->on(u"FrmScaricoAziende"_s, [&](QDialog& d) {
        d.findChild<QLineEdit*>(u"TxtGrup"_s)->setText(u"E"_s);
        d.findChild<QLineEdit*>(u"TxtOper"_s)->setText(u"10007"_s);
        d.findChild<QPushButton*>(u"CmdIns"_s)->click();
        d.findChild<QPushButton*>(u"cmdOk"_s)->click();
    });
    // The caption is read when the request arrives, because the panel is hidden again once the
    // entry finishes.
    QObject::connect(standIn.get(), &standin::StandIn::requestReceived, main.get(),
                     [&] { caption = main->pnlAttesaCaption()->text(); });
    // The third answer closes the success box.
    messages.answer(ui::Button::Ok).answer(ui::Button::Yes).answer();
    main->cmdAggInst_Click();

    EXPECT_EQ(caption, u"Aggiornamento base dati in corso.\nAttendere..."_s);
    ASSERT_EQ(messages.shown().size(), 3);
    EXPECT_EQ(messages.last().text, u"Aggiornamento 'Soggetti Proponenti / Sostenitori' effettuato con successo."_s);
    EXPECT_EQ(test::valueOf(u"SELECT Denominazione FROM PromotoriSostenitori_Oper WHERE GrupOpe = 'E'"_s),
              u"OFFICINA ERRANI SNC"_s);
    EXPECT_EQ(shell::GetSetting(u"LastUpdate"_s, {}), u"04/03/2026"_s);
    EXPECT_EQ(shell::state().gParametriScarico, u"g=E&c=10007"_s);
    expectNormalMode();
}

// An unexpected error is reported and the database still goes back to its normal mode.
TEST_F(DatabaseUpdateEntryTest, UnexpectedErrorStillReopensTheDatabase)
{
    // With the register table gone, the default road fails partway and reaches the error handling.
    shell::DE::CorsiDB().exec(u"DROP TABLE CorsiOper"_s);
    modals->on(u"frmFlagAgg"_s, [](QDialog& d) { d.findChild<QPushButton*>(u"cmdOk"_s)->click(); });
    messages.answer(ui::Button::Ok).answer(ui::Button::Yes).answer();
    main->cmdAggInst_Click();
    // Three boxes: the two questions plus the error report.
    ASSERT_EQ(messages.shown().size(), 3);
    EXPECT_EQ(messages.last().title, u"Errore imprevisto"_s);
    EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
    EXPECT_TRUE(messages.last().text.startsWith(u"Errore "_s));
    expectNormalMode();
}
