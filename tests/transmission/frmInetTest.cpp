#include "transmission/frmInet.h"

#include "SendSeed.h"
#include "StandInFixture.h"
#include "shell/UserSettings.h"

#include <QFile>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class frmInetTest : public test::StandInFixture {
protected:
    void SetUp() override
    {
        StandInFixture::SetUp();
        folder->createDatabase();
        sendseed::domanda(true);
        sendseed::uploadSuStandIn(*folder, *standIn);
        standIn->setVersionReply("0.0.0#0.0.0#OK##");
    }

    void invia(transmission::frmInet& window, const QString& mittente = u"mario.rossi@esempio.it"_s)
    {
        window.findChild<QLineEdit*>(u"txFrom"_s)->setText(mittente);
        window.findChild<QToolButton*>(u"Cmd_Send"_s)->click();
    }

    bool fileLocale() const { return QFile::exists(folder->filePath(sendseed::nomeFile())); }
    QString setting() const { return shell::GetSetting(u"E-Mail"_s, u"(nessuna)"_s); }
};

TEST_F(frmInetTest, ConfirmedUploadMarksTheApplicationTransmittedAndDeletesTheLocalFile)
{
    standIn->script(standin::StandIn::pathUpload(),
                    {200, "Ricevuto.\r\nTrasmissione completata con successo\r\nGrazie", "text/plain"});
    transmission::frmInet window;
    EXPECT_EQ(window.findChild<QLineEdit*>(u"txFrom"_s)->text(), u"Indirizzo E-Mail..."_s);
    messages.answer();
    invia(window);

    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().title, u"TRASMISSIONE TERMINATA"_s);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_TRUE(sendseed::flag("DomandaTrasmessa"));
    EXPECT_FALSE(fileLocale());
    EXPECT_EQ(setting(), u"mario.rossi@esempio.it"_s);

    const auto uploads = standIn->receivedOn(standin::StandIn::pathUpload());
    ASSERT_EQ(uploads.size(), 1);
    EXPECT_EQ(uploads.first().method, "POST");
    // The file's name, then its lines each ended by a line feed alone; the address of the sender inside.
    const QByteArray& body = uploads.first().body;
    EXPECT_TRUE(body.startsWith(QByteArray(sendseed::nomeFile().toLatin1() + "\n#Z#"))) << body.left(60).toStdString();
    EXPECT_TRUE(body.endsWith("#Z#,#EOF#\n"));
    EXPECT_FALSE(body.contains('\r'));
    EXPECT_TRUE(body.contains("mario.rossi@esempio.it"));
    EXPECT_EQ(standIn->receivedOn(standin::StandIn::pathVersione()).size(), 1);
}

TEST_F(frmInetTest, RepliesWithoutTheConfirmationLeaveTheApplicationNotTransmitted)
{
    struct Caso {
        const char* name;
        QByteArray reply;
        QString title;
        bool paginaAperta;
    };
    const QList<Caso> casi = {
        {"service error", "ERRORE: file non valido", u"Errore restituito dal Server"_s, false},
        {"confirmation in other case", "trasmissione completata con successo", u"Errore restituito dal Server"_s,
         false},
        {"empty reply", "", u"Errore restituito dal Server"_s, false},
        {"HTML page", "<HTML><body>Internal error</body></HTML>", u"ERRORE"_s, true},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.name);
        messages.clear();
        opened.clear();
        standIn->script(standin::StandIn::pathUpload(), {200, caso.reply, "text/plain"});
        transmission::frmInet window;
        messages.answer();
        invia(window);
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.last().title, caso.title);
        EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
        if (!caso.paginaAperta) {
            EXPECT_TRUE(messages.last().text.contains(QString::fromLatin1(caso.reply)));
            EXPECT_TRUE(messages.last().text.startsWith(u"Operazione non riuscita (server di destinazione: "_s +
                                                        standIn->baseUrl() + u")"_s));
        }
        EXPECT_EQ(opened.size(), caso.paginaAperta ? 1 : 0);
        EXPECT_EQ(window.result(), 0);
        EXPECT_FALSE(sendseed::flag("DomandaTrasmessa"));
        EXPECT_TRUE(fileLocale());
    }
}

TEST_F(frmInetTest, InvalidSenderSendsNothingAndKeepsTheSetting)
{
    transmission::frmInet window;
    for (const QString& mittente : {u"Indirizzo E-Mail..."_s, QString()}) {
        messages.answer();
        invia(window, mittente);
    }
    EXPECT_EQ(messages.shown().size(), 2);
    EXPECT_TRUE(standIn->received().isEmpty());
    EXPECT_EQ(setting(), u"(nessuna)"_s);
}

TEST_F(frmInetTest, RefusedVersionCheckWritesAndSendsNothingButKeepsTheAddress)
{
    standIn->setVersionReply("9.9.9#9.9.9#OK##");
    transmission::frmInet window;
    messages.answer();
    invia(window);
    EXPECT_EQ(messages.last().title, u"Controllo Versione"_s);
    EXPECT_FALSE(fileLocale());
    EXPECT_TRUE(standIn->receivedOn(standin::StandIn::pathUpload()).isEmpty());
    EXPECT_EQ(setting(), u"mario.rossi@esempio.it"_s);
    EXPECT_EQ(window.result(), 0);
}

TEST_F(frmInetTest, ALateConfirmationCountsAndEsciCancelsTheWaitSayingTheFileWentOut)
{
    // The confirmation comes after the time limit: the file is out, so it is awaited.
    standIn->script(standin::StandIn::pathUpload(), {200, standin::StandIn::uploadConfirmation(), "text/plain", 600});
    {
        transmission::frmInet window;
        window.client().setTimeoutMs(200);
        messages.answer();
        invia(window);
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.last().title, u"TRASMISSIONE TERMINATA"_s);
        EXPECT_TRUE(sendseed::flag("DomandaTrasmessa"));
    }

    // Esci while the confirmation is awaited: the user is told the file went out; nothing is marked.
    shell::DE::CorsiDB().exec(u"UPDATE Domande SET DomandaTrasmessa = 0"_s);
    messages.clear();
    standIn->script(standin::StandIn::pathUpload(), {200, standin::StandIn::uploadConfirmation(), "text/plain", 5000});
    transmission::frmInet window;
    auto* esci = window.findChild<QToolButton*>(u"Cmd_Esci"_s);
    QObject::connect(standIn.get(), &standin::StandIn::requestReceived, &window, [esci](const QString& path) {
        if (path == standin::StandIn::pathUpload()) {
            EXPECT_TRUE(esci->isEnabled());
            QTimer::singleShot(50, esci, &QToolButton::click);
        }
    });
    messages.answer();
    invia(window);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().title, u"Trasmissione non confermata"_s);
    EXPECT_EQ(messages.last().icon, ui::Icon::Exclamation);
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_FALSE(sendseed::flag("DomandaTrasmessa"));
    EXPECT_TRUE(fileLocale());
}

TEST_F(frmInetTest, DroppedConnectionIsAConnectionErrorAndTheWindowStays)
{
    standin::Answer drop;
    drop.close = true;
    standIn->script(standin::StandIn::pathUpload(), drop);
    transmission::frmInet window;
    messages.answer().answer();
    invia(window);
    ASSERT_EQ(messages.shown().size(), 2);
    // The drop is told in Italian, like every other transfer error.
    EXPECT_EQ(messages.shown().at(0).title, u"Errore di trasmissione"_s);
    EXPECT_TRUE(messages.shown().at(0).text.contains(u"12152 : Connessione interrotta (servizio: "_s))
        << messages.shown().at(0).text.toStdString();
    EXPECT_EQ(messages.last().title, u"Errore di connessione"_s);
    EXPECT_FALSE(sendseed::flag("DomandaTrasmessa"));
    EXPECT_TRUE(fileLocale());
    EXPECT_EQ(window.result(), 0);
    EXPECT_TRUE(window.findChild<QToolButton*>(u"Cmd_Send"_s)->isEnabled());
}

} // namespace

namespace {

TEST_F(frmInetTest, UntrustedCertificateDeletesTheLocalFileAndClosesWithoutMarking)
{
    standin::StandIn tls;
    ASSERT_TRUE(tls.start(0, true));
    sendseed::uploadSuStandIn(*folder, tls);
    transmission::frmInet window;
    messages.answer();
    invia(window);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().title, u"Errore di trasmissione"_s);
    EXPECT_FALSE(sendseed::flag("DomandaTrasmessa"));
    EXPECT_FALSE(fileLocale());
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_TRUE(tls.receivedOn(standin::StandIn::pathUpload()).isEmpty());
}

} // namespace
