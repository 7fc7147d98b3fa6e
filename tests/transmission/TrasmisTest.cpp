#include "transmission/Trasmis.h"
#include "transmission/Invia.h"

#include "ModalDriver.h"
#include "SendSeed.h"
#include "StandInFixture.h"
#include "shell/UserSettings.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString crlf = u"\r\n"_s;

class TrasmisTest : public test::StandInFixture {
protected:
    void SetUp() override
    {
        StandInFixture::SetUp();
        folder->createDatabase();
        standIn->setVersionReply("0.0.0#0.0.0#OK##");
    }

    static QToolButton* pulsante(QDialog& d, const QString& name) { return d.findChild<QToolButton*>(name); }
    static QString lblEsci(QDialog& d) { return d.findChild<QLabel*>(u"lblEsci"_s)->text(); }

    // The e-mail prompt confirms an address.
    static void confermaEmail(QDialog& d)
    {
        d.findChild<QLineEdit*>(u"txtEMail"_s)->setText(u"mario.rossi@esempio.it"_s);
        d.findChild<QToolButton*>(u"imgConferma"_s)->click();
    }

    QString copia() const { return folder->path() + u"TrasmissioniORVANTE/"_s + sendseed::nomeFile(); }
    QString cartella() const { return folder->path() + u"TrasmissioniORVANTE"_s; }
};

TEST_F(TrasmisTest, SaveAndSendAreEnabledOnlyForAnApplicationPrintedInFinal)
{
    sendseed::domanda(false);
    for (const bool stampata : {false, true}) {
        SCOPED_TRACE(stampata);
        shell::DE::CorsiDB().exec(u"UPDATE Domande SET DomandaStampata = ?"_s, {stampata});
        transmission::Trasmis dialog;
        EXPECT_EQ(pulsante(dialog, u"cmdSalva"_s)->isEnabled(), stampata);
        EXPECT_EQ(pulsante(dialog, u"cmdSend"_s)->isEnabled(), stampata);
        EXPECT_TRUE(pulsante(dialog, u"cmdStampa"_s)->isEnabled());
        EXPECT_EQ(lblEsci(dialog), stampata ? u"Esci"_s : u"Annulla Invio Proposta"_s);
    }
}

TEST_F(TrasmisTest, OnlyACompletedFirstFinalPrintMarksTheApplicationPrinted)
{
    sendseed::domanda(false);
    transmission::Trasmis dialog;
    bool completa = false;
    test::registerStandIns({u"SelBozza"_s});
    test::ModalDriver modals;
    modals.on(u"SelBozza"_s, [&](QDialog& d) {
        EXPECT_EQ(shell::state().gModoStampa, u"Stampa Definitivo"_s);
        if (completa)
            shell::state().gStampaDefinitivaEseguita = true;
        d.reject();
    });

    pulsante(dialog, u"cmdStampa"_s)->click();
    EXPECT_FALSE(sendseed::flag("DomandaStampata"));
    EXPECT_FALSE(shell::state().gDomandaStampata);
    EXPECT_FALSE(pulsante(dialog, u"cmdSend"_s)->isEnabled());

    completa = true;
    pulsante(dialog, u"cmdStampa"_s)->click();
    EXPECT_TRUE(sendseed::flag("DomandaStampata"));
    EXPECT_TRUE(shell::state().gDomandaStampata);
    EXPECT_TRUE(pulsante(dialog, u"cmdSend"_s)->isEnabled());
    EXPECT_TRUE(pulsante(dialog, u"cmdSalva"_s)->isEnabled());
    EXPECT_EQ(lblEsci(dialog), u"Esci"_s);
    EXPECT_EQ(modals.opened().size(), 2);
}

TEST_F(TrasmisTest, SaveWritesTheFileAndItsCopyAskingBeforeOverwriting)
{
    sendseed::domanda(true);
    transmission::Trasmis dialog;
    test::ModalDriver modals;
    modals.on(u"frmMailAggInst"_s, confermaEmail);

    messages.answer(ui::Button::Yes).answer(); // version check asked, then passed
    messages.answer();                         // copy made
    pulsante(dialog, u"cmdSalva"_s)->click();
    ASSERT_EQ(messages.shown().size(), 3);
    EXPECT_EQ(messages.shown().at(1).text, u"La presente versione dell'applicativo è abilitata alla trasmissione."_s);
    EXPECT_EQ(messages.last().title, u"Copia dei dati effettuata."_s);
    EXPECT_EQ(messages.last().text, crlf + u"Il file "_s + sendseed::nomeFile() + crlf +
                                        u"è stato salvato nella cartella"_s + crlf + cartella());
    EXPECT_TRUE(QFile::exists(folder->filePath(sendseed::nomeFile())));
    ASSERT_TRUE(QFile::exists(copia()));
    EXPECT_EQ(folder->readFile(u"TrasmissioniORVANTE/"_s + sendseed::nomeFile()),
              folder->readFile(sendseed::nomeFile()));
    EXPECT_EQ(shell::state().gEmail, u"mario.rossi@esempio.it"_s);
    EXPECT_FALSE(sendseed::flag("DomandaTrasmessa"));

    // No keeps the first copy.
    folder->writeFile(u"TrasmissioniORVANTE/"_s + sendseed::nomeFile(), "prima copia");
    messages.clear();
    messages.answer(ui::Button::No).answer(ui::Button::No);
    pulsante(dialog, u"cmdSalva"_s)->click();
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(messages.last().title, u"File di trasmissione già esistente"_s);
    EXPECT_EQ(messages.last().text, u"Nella cartella "_s + crlf + cartella() + crlf + u"E' già presente un file "_s +
                                        crlf + sendseed::nomeFile() + crlf + u"Sovrascriverlo?"_s);
    EXPECT_EQ(folder->readFile(u"TrasmissioniORVANTE/"_s + sendseed::nomeFile()), "prima copia");

    // Yes replaces it.
    messages.clear();
    messages.answer(ui::Button::No).answer(ui::Button::Yes).answer();
    pulsante(dialog, u"cmdSalva"_s)->click();
    EXPECT_EQ(messages.shown().size(), 3);
    EXPECT_EQ(folder->readFile(u"TrasmissioniORVANTE/"_s + sendseed::nomeFile()),
              folder->readFile(sendseed::nomeFile()));
    EXPECT_EQ(standIn->receivedOn(standin::StandIn::pathVersione()).size(), 1);
    EXPECT_EQ(dialog.result(), 0);
}

TEST_F(TrasmisTest, RefusedVersionCheckStopsOnNoAndSavesOnYes)
{
    sendseed::domanda(true);
    standIn->setVersionReply("9.9.9#9.9.9#OK##");
    transmission::Trasmis dialog;
    test::ModalDriver modals;
    modals.on(u"frmMailAggInst"_s, confermaEmail);

    messages.answer(ui::Button::Yes).answer().answer(ui::Button::No);
    pulsante(dialog, u"cmdSalva"_s)->click();
    EXPECT_TRUE(modals.opened().isEmpty());
    EXPECT_FALSE(QFile::exists(cartella()));

    messages.clear();
    messages.answer(ui::Button::Yes).answer().answer(ui::Button::Yes).answer();
    pulsante(dialog, u"cmdSalva"_s)->click();
    EXPECT_EQ(messages.shown().at(2).title, u"Controllo Versione"_s);
    EXPECT_EQ(messages.last().title, u"Copia dei dati effettuata."_s);
    EXPECT_TRUE(QFile::exists(copia()));
}

TEST_F(TrasmisTest, DecliningTheEmailPromptWritesNothing)
{
    sendseed::domanda(true);
    transmission::Trasmis dialog;
    test::ModalDriver modals;
    modals.dismiss(u"frmMailAggInst"_s);
    messages.answer(ui::Button::No).answer();
    pulsante(dialog, u"cmdSalva"_s)->click();
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(messages.last().title, u"Salvataggio dati"_s);
    EXPECT_EQ(messages.last().icon, ui::Icon::Exclamation);
    EXPECT_TRUE(standIn->received().isEmpty());
    EXPECT_FALSE(QFile::exists(folder->filePath(sendseed::nomeFile())));
    EXPECT_FALSE(QFile::exists(cartella()));
}

TEST_F(TrasmisTest, SendAsksForTheConnectionFirst)
{
    sendseed::domanda(true);
    transmission::Trasmis dialog;
    test::ModalDriver modals;
    modals.dismiss(u"frmInet"_s);
    messages.answer(ui::Button::Cancel).answer(ui::Button::Ok);
    pulsante(dialog, u"cmdSend"_s)->click();
    EXPECT_TRUE(modals.opened().isEmpty());
    pulsante(dialog, u"cmdSend"_s)->click();
    EXPECT_EQ(modals.opened(), QStringList{u"frmInet"_s});
    EXPECT_EQ(messages.last().title, u"Trasmissione dati"_s);
}

TEST_F(TrasmisTest, IntroductionLeadsToTheDialogAndCloses)
{
    sendseed::domanda(false);
    transmission::Invia invia;
    test::ModalDriver modals;
    modals.on(u"Trasmis"_s, [](QDialog& d) {
        EXPECT_EQ(d.findChild<QLabel*>(u"lblProposta"_s)->text(), u"10"_s);
        d.findChild<QToolButton*>(u"cmdEsci"_s)->click();
    });
    invia.findChild<QPushButton*>(u"cmdConf"_s)->click();
    EXPECT_EQ(modals.opened(), QStringList{u"Trasmis"_s});
    EXPECT_EQ(invia.result(), QDialog::Accepted);
}

} // namespace

namespace {

TEST_F(TrasmisTest, RefusedMarkLeavesTheApplicationUnlocked)
{
    sendseed::domanda(false);
    transmission::Trasmis dialog;
    test::registerStandIns({u"SelBozza"_s});
    test::ModalDriver modals;
    modals.on(u"SelBozza"_s, [](QDialog& d) {
        shell::state().gStampaDefinitivaEseguita = true;
        d.reject();
    });
    // Another station removed the application meanwhile.
    shell::DE::CorsiDB().exec(u"DELETE FROM Domande"_s);
    messages.answer();
    pulsante(dialog, u"cmdStampa"_s)->click();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
    EXPECT_FALSE(shell::state().gDomandaStampata);
    EXPECT_FALSE(pulsante(dialog, u"cmdSend"_s)->isEnabled());
    EXPECT_EQ(lblEsci(dialog), u"Annulla Invio Proposta"_s);
}

TEST_F(TrasmisTest, FailedCopyIsReportedAndClosesTheDialog)
{
    sendseed::domanda(true);
    folder->writeFile(u"TrasmissioniORVANTE"_s, "un file, non una cartella");
    transmission::Trasmis dialog;
    test::ModalDriver modals;
    modals.on(u"frmMailAggInst"_s, confermaEmail);
    messages.answer(ui::Button::No).answer();
    pulsante(dialog, u"cmdSalva"_s)->click();
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(messages.last().title, u"Errore"_s);
    EXPECT_EQ(messages.last().icon, ui::Icon::Exclamation);
    EXPECT_TRUE(messages.last().text.startsWith(u"Errore "_s));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(folder->readFile(u"TrasmissioniORVANTE"_s), "un file, non una cartella");
}

} // namespace
