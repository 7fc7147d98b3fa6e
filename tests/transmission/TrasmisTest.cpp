#include "transmission/Trasmis.h"
#include "transmission/Invia.h"

#include "ModalDriver.h"
#include "SendSeed.h"
#include "StandInFixture.h"
#include "shell/UserSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QString crlf = u"\r\n"_s;

class TrasmisTest : public test::StandInFixture {
protected:
    void SetUp() override
    {
        StandInFixture::SetUp();
        folder->createDatabase();
        // A version reply under which the check passes; one test sets 9.9.9 instead to make it
        // refuse.
        standIn->setVersionReply("0.0.0#0.0.0#OK##");
    }

    // Looked up by object name; the result is null if no child has that name.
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
    // What the copies' folder holds, each file with its bytes; or the bytes of a file in its place.
    QStringList copie() const
    {
        // When a file stands where the folder goes, its bytes alone are the snapshot.
        if (QFileInfo(cartella()).isFile())
            return {QString::fromLatin1(folder->readFile(u"TrasmissioniORVANTE"_s))};
        QStringList voci;
        // Entries sorted by name, hidden ones included: a file shows with its bytes and a
        // directory with a trailing '/', so any change to the folder changes the list.
        for (const QFileInfo& voce :
             QDir(cartella()).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name))
            voci << voce.fileName() + (voce.isFile() ? u": "_s + QString::fromLatin1(folder->readFile(
                                                                     u"TrasmissioniORVANTE/"_s + voce.fileName()))
                                                     : u"/"_s);
        return voci;
    }
};

TEST_F(TrasmisTest, SaveAndSendAreEnabledOnlyForAnApplicationPrintedInFinal)
{
    sendseed::domanda(false);
    for (const bool stampata : {false, true}) {
        SCOPED_TRACE(stampata);
        // The flag is written before the dialog is built, so the constructor reads it.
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

    // An incomplete final print leaves the application unmarked in both the database and the
    // state, and Send stays disabled.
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
    // Both clicks opened the print dialog.
    EXPECT_EQ(modals.opened().size(), 2);
}

TEST_F(TrasmisTest, SaveWritesTheFileAndItsCopyAskingBeforeOverwriting)
{
    sendseed::domanda(true);
    transmission::Trasmis dialog;
    test::ModalDriver modals;
    modals.on(u"frmMailAggInst"_s, confermaEmail);

    // The queue answers Yes to doing the version check, OK to its passing, then OK to the copy
    // being made.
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
    // The confirmed address is kept in the state.
    EXPECT_EQ(shell::state().gEmail, u"mario.rossi@esempio.it"_s);
    // Saving does not mark the application transmitted.
    EXPECT_FALSE(sendseed::flag("DomandaTrasmessa"));

    // No keeps the first copy.
    folder->writeFile(u"TrasmissioniORVANTE/"_s + sendseed::nomeFile(), "prima copia");
    messages.clear();
    // No skips the version check, and No to overwriting keeps the earlier copy.
    messages.answer(ui::Button::No).answer(ui::Button::No);
    pulsante(dialog, u"cmdSalva"_s)->click();
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(messages.last().title, u"File di trasmissione già esistente"_s);
    EXPECT_EQ(messages.last().text, u"Nella cartella "_s + crlf + cartella() + crlf + u"E' già presente un file "_s +
                                        crlf + sendseed::nomeFile() + crlf + u"Sovrascriverlo?"_s);
    EXPECT_EQ(folder->readFile(u"TrasmissioniORVANTE/"_s + sendseed::nomeFile()), "prima copia");

    // Yes replaces it.
    messages.clear();
    // No skips the check, Yes overwrites, and OK acknowledges the copy.
    messages.answer(ui::Button::No).answer(ui::Button::Yes).answer();
    pulsante(dialog, u"cmdSalva"_s)->click();
    EXPECT_EQ(messages.shown().size(), 3);
    EXPECT_EQ(folder->readFile(u"TrasmissioniORVANTE/"_s + sendseed::nomeFile()),
              folder->readFile(sendseed::nomeFile()));
    // Only the first save asked the service, so answering No never contacts it.
    EXPECT_EQ(standIn->receivedOn(standin::StandIn::pathVersione()).size(), 1);
    // Saving leaves the dialog open.
    EXPECT_EQ(dialog.result(), 0);
}

TEST_F(TrasmisTest, RefusedVersionCheckStopsOnNoAndSavesOnYes)
{
    sendseed::domanda(true);
    standIn->setVersionReply("9.9.9#9.9.9#OK##");
    transmission::Trasmis dialog;
    test::ModalDriver modals;
    modals.on(u"frmMailAggInst"_s, confermaEmail);

    // Yes to the check, OK to the refusal, and No to going on: the e-mail prompt never opens and
    // no folder is made.
    messages.answer(ui::Button::Yes).answer().answer(ui::Button::No);
    pulsante(dialog, u"cmdSalva"_s)->click();
    EXPECT_TRUE(modals.opened().isEmpty());
    EXPECT_FALSE(QFile::exists(cartella()));

    messages.clear();
    // Answering Yes after the refusal goes on to the e-mail prompt and the copy.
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
    // No skips the check; after the prompt is dismissed, a warning is the second box.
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
    // Cancel on the first click's question stops before frmInet, and OK on the second opens it.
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
    // The dialog shows application 10 and is closed with its exit button.
    modals.on(u"Trasmis"_s, [](QDialog& d) {
        EXPECT_EQ(d.findChild<QLabel*>(u"lblProposta"_s)->text(), u"10"_s);
        d.findChild<QToolButton*>(u"cmdEsci"_s)->click();
    });
    invia.findChild<QPushButton*>(u"cmdConf"_s)->click();
    EXPECT_EQ(modals.opened(), QStringList{u"Trasmis"_s});
    // Invia ends accepted once Trasmis has closed.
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
    // The print reports done, so the program tries to mark the application printed.
    modals.on(u"SelBozza"_s, [](QDialog& d) {
        shell::state().gStampaDefinitivaEseguita = true;
        d.reject();
    });
    // Another station removed the application meanwhile.
    shell::DE::CorsiDB().exec(u"DELETE FROM Domande"_s);
    // Answers the one error box that the failed mark shows.
    messages.answer();
    pulsante(dialog, u"cmdStampa"_s)->click();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
    // With the mark refused, the application stays unprinted and Send stays disabled.
    EXPECT_FALSE(shell::state().gDomandaStampata);
    EXPECT_FALSE(pulsante(dialog, u"cmdSend"_s)->isEnabled());
    EXPECT_EQ(lblEsci(dialog), u"Annulla Invio Proposta"_s);
}

// A copy that fails, in the writing of the file or in the copying, is never said to be made and leaves the
// earlier copy as it was; an error of the copy closes the dialog, a file that could not be written leaves it
// open with its own report.
TEST_F(TrasmisTest, FailedCopyIsNeverSaidToBeMadeAndKeepsTheEarlierOne)
{
    sendseed::domanda(true);
    const QString nome = sendseed::nomeFile();
    struct Caso {
        const char* name;
        std::function<void()> prepara;
        QList<ui::Button> risposte; // after No to the version check
        QString title;
        ui::Icon icon;
        bool chiude;
    };
    // Each case names its setup, the answers queued after No to the version check, the last box's
    // title and icon, and whether the dialog closes.
    const Caso casi[] = {
        {"a file where the folder goes",
         [&] { folder->writeFile(u"TrasmissioniORVANTE"_s, "un file, non una cartella"); },
         {ui::Button::Ok},
         u"Errore"_s,
         ui::Icon::Exclamation,
         true},
        {"the transmission file cannot be written",
         [&] {
             folder->writeFile(u"TrasmissioniORVANTE/"_s + nome, "copia precedente");
             // A course name with '#' is what makes writing the transmission file fail in this
             // case.
             shell::DE::CorsiDB().exec(u"UPDATE CorsiProp SET DenCorso = 'PANE #2' WHERE NumDoma = 10"_s);
         },
         {ui::Button::Ok, ui::Button::Ok, ui::Button::Ok},
         u"Crea File di Trasmissione"_s,
         ui::Icon::Critical,
         false},
        // A folder stands under the copy's name: the new copy cannot take its place.
        {"the copy cannot replace the earlier one",
         [&] { ASSERT_TRUE(QDir().mkpath(copia())); },
         {ui::Button::Yes, ui::Button::Ok},
         u"Errore"_s,
         ui::Icon::Exclamation,
         true},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.name);
        messages.clear();
        caso.prepara();
        // The folder's state before the save, compared afterwards to show the earlier copy was
        // kept.
        const QStringList prima = copie();
        transmission::Trasmis dialog;
        // Shown, so isVisible tells whether the error closed the dialog.
        dialog.show();
        test::ModalDriver modals;
        modals.on(u"frmMailAggInst"_s, confermaEmail);
        // No to the version check comes first in every case.
        messages.answer(ui::Button::No);
        for (const ui::Button risposta : caso.risposte)
            messages.answer(risposta);
        QTest::mouseClick(pulsante(dialog, u"cmdSalva"_s), Qt::LeftButton);
        // One box for the version question plus one per queued answer.
        ASSERT_EQ(messages.shown().size(), 1 + caso.risposte.size());
        EXPECT_EQ(messages.last().title, caso.title);
        EXPECT_EQ(messages.last().icon, caso.icon);
        // Copy errors start with "Errore " and a code; the file-writing failure has a fixed text.
        if (caso.title == u"Errore"_s) {
            EXPECT_TRUE(messages.last().text.startsWith(u"Errore "_s)) << messages.last().text.toStdString();
        } else {
            EXPECT_EQ(messages.last().text, u"Creazione file di trasmissione fallita."_s);
        }
        for (const test::ShownBox& box : messages.shown())
            EXPECT_NE(box.title, u"Copia dei dati effettuata."_s);
        EXPECT_EQ(dialog.isVisible(), !caso.chiude);
        EXPECT_EQ(copie(), prima);
        EXPECT_FALSE(sendseed::flag("DomandaTrasmessa"));

        // Each case on a clean folder.
        QFile::remove(cartella());
        // Removes the folder or a file left in its place, and restores the course name so the next
        // case starts clean.
        QDir(cartella()).removeRecursively();
        shell::DE::CorsiDB().exec(u"UPDATE CorsiProp SET DenCorso = 'CUCINA' WHERE NumDoma = 10"_s);
    }
}

} // namespace
