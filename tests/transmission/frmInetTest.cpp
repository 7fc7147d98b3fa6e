#include "transmission/frmInet.h"

#include "SendSeed.h"
#include "StandInFixture.h"
#include "shell/UserSettings.h"

#include <QFile>
#include <QLineEdit>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTest>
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

    // Shows the window as the dialog opens it, types the sender and clicks Invia.
    void invia(transmission::frmInet& window, const QString& mittente = u"mario.rossi@esempio.it"_s)
    {
        window.show();
        auto* box = window.findChild<QLineEdit*>(u"txFrom"_s);
        box->clear();
        QTest::keyClicks(box, mittente);
        QTest::mouseClick(window.findChild<QToolButton*>(u"Cmd_Send"_s), Qt::LeftButton);
    }

    // The request of the window's client under way. The stand-in tells of a request before it answers,
    // so asked from a handler of requestReceived() this is the reply to that request, not yet finished.
    static QNetworkReply* inCorso(transmission::frmInet& window)
    {
        for (QNetworkReply* reply : window.client().findChildren<QNetworkReply*>())
            if (!reply->isFinished())
                return reply;
        return nullptr;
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
    EXPECT_FALSE(window.isVisible());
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
        EXPECT_TRUE(window.isVisible());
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

// A refused version check or a transmission file that cannot be written stops the send before the upload:
// nothing is sent, marked or left behind, and the address typed is kept.
TEST_F(frmInetTest, StopsBeforeTheUploadSendNothingButKeepTheAddress)
{
    struct Caso {
        const char* name;
        const char* sql; // what breaks the send, run on the database
        QByteArray versione;
        int boxes;
        QString title;
        QString text; // empty: not asserted
    };
    const Caso casi[] = {
        {"refused version check", nullptr, "9.9.9#9.9.9#OK##", 1, u"Controllo Versione"_s, {}},
        {"transmission file not written", "UPDATE CorsiProp SET DenCorso = 'PANE #2' WHERE NumDoma = 10",
         "0.0.0#0.0.0#OK##", 3, u"Crea File di Trasmissione"_s, u"Creazione file di trasmissione fallita."_s},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.name);
        messages.clear();
        standIn->clearReceived();
        shell::SaveSetting(u"E-Mail"_s, u"vecchio@esempio.it"_s);
        if (caso.sql)
            shell::DE::CorsiDB().exec(QString::fromLatin1(caso.sql));
        standIn->setVersionReply(caso.versione);
        transmission::frmInet window;
        messages.answerOk(caso.boxes);
        invia(window);
        ASSERT_EQ(messages.shown().size(), caso.boxes);
        EXPECT_EQ(messages.last().title, caso.title);
        EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
        if (!caso.text.isEmpty()) {
            EXPECT_EQ(messages.last().text, caso.text);
        }
        EXPECT_FALSE(fileLocale());
        EXPECT_TRUE(standIn->receivedOn(standin::StandIn::pathUpload()).isEmpty());
        EXPECT_EQ(setting(), u"mario.rossi@esempio.it"_s);
        EXPECT_TRUE(window.isVisible());
        EXPECT_FALSE(sendseed::flag("DomandaTrasmessa"));
    }
}

TEST_F(frmInetTest, ALateConfirmationCounts)
{
    // The confirmation comes after the time limit: the file is out, so it is awaited. The limit is ample
    // for the version check and the sending on a loaded machine; the confirmation comes once nothing has
    // moved for half as long again since the file arrived.
    constexpr int limite = 2000;
    standIn->script(standin::StandIn::pathUpload(), {.body = standin::StandIn::uploadConfirmation(), .held = true});
    transmission::frmInet window;
    window.client().setTimeoutMs(limite);
    QObject::connect(standIn.get(), &standin::StandIn::requestReceived, &window, [this, &window](const QString& path) {
        if (path == standin::StandIn::pathUpload())
            QTimer::singleShot(limite * 3 / 2, &window, [this] { standIn->release(); });
    });
    messages.answer();
    invia(window);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().title, u"TRASMISSIONE TERMINATA"_s);
    EXPECT_TRUE(sendseed::flag("DomandaTrasmessa"));
}

// Esci at each stage of a send ends it and closes the window; only a file that went out whole is said
// to have reached the server, and nothing is marked transmitted.
TEST_F(frmInetTest, EsciAtEachStageTellsOfTheFileOnlyOnceItWentOut)
{
    enum class Fase { Versione, Collegamento, Conferma };
    struct Caso {
        const char* name;
        Fase fase;
        bool fileScritto;
        int caricamenti; // uploads the stand-in received
        bool avvisato;   // told the file went out without its confirmation
    };
    const Caso casi[] = {
        {"during the version check", Fase::Versione, false, 0, false},
        // The upload server takes the connection and never answers its handshake: nothing went out.
        {"before the request went out", Fase::Collegamento, true, 0, false},
        {"awaiting the confirmation", Fase::Conferma, true, 1, true},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.name);
        messages.clear();
        standIn->clearReceived();
        standIn->clearScripts();
        QFile::remove(folder->filePath(sendseed::nomeFile()));
        QTcpServer muto;
        ASSERT_TRUE(muto.listen(QHostAddress::LocalHost));
        if (caso.fase == Fase::Collegamento)
            sendseed::uploadSu(*folder, u"https://127.0.0.1:"_s + QString::number(muto.serverPort()) +
                                            standin::StandIn::pathUpload());
        else
            sendseed::uploadSuStandIn(*folder, *standIn);
        const QString attesa =
            caso.fase == Fase::Versione ? standin::StandIn::pathVersione() : standin::StandIn::pathUpload();
        const QByteArray risposta =
            caso.fase == Fase::Versione ? QByteArray("0.0.0#0.0.0#OK##") : standin::StandIn::uploadConfirmation();
        standIn->script(attesa, {.body = risposta, .held = true});

        transmission::frmInet window;
        // A wait Esci fails to end runs into the client's limit of a minute, or, once the file is out,
        // gets its confirmation then: either way the case fails instead of hanging.
        QTimer::singleShot(net::ServiceClient::DefaultTimeoutMs, &window, [this] { standIn->release(); });
        auto* esci = window.findChild<QToolButton*>(u"Cmd_Esci"_s);
        auto* invio = window.findChild<QToolButton*>(u"Cmd_Send"_s);
        const auto premiEsci = [esci, invio] {
            // While a send waits, only Esci can be pressed: a second send would send the application twice.
            EXPECT_TRUE(esci->isEnabled());
            EXPECT_FALSE(invio->isEnabled());
            QTimer::singleShot(0, esci, [esci] { QTest::mouseClick(esci, Qt::LeftButton); });
        };
        QObject::connect(&muto, &QTcpServer::newConnection, &window, premiEsci);
        QObject::connect(standIn.get(), &standin::StandIn::requestReceived, &window, [&](const QString& path) {
            if (path != attesa)
                return;
            if (caso.fase != Fase::Conferma) {
                premiEsci();
                return;
            }
            // The stand-in may read the file before the client hears that its last bytes went out; the head
            // of the held reply, sent now, reaches the client only after that.
            QObject::connect(inCorso(window), &QNetworkReply::metaDataChanged, &window, premiEsci,
                             Qt::SingleShotConnection);
        });
        if (caso.avvisato)
            messages.answer();
        invia(window);

        if (caso.avvisato) {
            ASSERT_EQ(messages.shown().size(), 1);
            EXPECT_EQ(messages.last().title, u"Trasmissione non confermata"_s);
            EXPECT_EQ(messages.last().icon, ui::Icon::Exclamation);
            EXPECT_EQ(messages.last().text,
                      u"Il file della domanda è stato inviato al server (server di destinazione: "_s +
                          standIn->baseUrl() +
                          u") ma la conferma della ricezione non è arrivata. Prima di inviarlo di nuovo, contattare "
                          u"il servizio di assistenza ZAL per sapere se la domanda è stata ricevuta."_s);
        } else {
            EXPECT_TRUE(messages.shown().isEmpty()) << messages.last().text.toStdString();
        }
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(window.result(), QDialog::Rejected);
        EXPECT_FALSE(sendseed::flag("DomandaTrasmessa"));
        EXPECT_EQ(fileLocale(), caso.fileScritto);
        EXPECT_EQ(standIn->receivedOn(standin::StandIn::pathUpload()).size(), caso.caricamenti);
    }
}

// A transfer that fails, after the file went out or before, is a connection error: nothing is marked and the
// window stays for another try.
TEST_F(frmInetTest, TransferFailuresAreConnectionErrorsAndTheWindowStays)
{
    struct Caso {
        const char* name;
        bool muto; // the upload server never answers the handshake
        QString errore;
    };
    const Caso casi[] = {
        // The drop is told in Italian, like every other transfer error.
        {"connection dropped after the request", false, u"12152 : Connessione interrotta (servizio: "_s},
        {"handshake never answered", true, u"12002 : Tempo di attesa della risposta scaduto (servizio: "_s},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.name);
        messages.clear();
        QTcpServer muto;
        ASSERT_TRUE(muto.listen(QHostAddress::LocalHost));
        const QString server =
            caso.muto ? u"https://127.0.0.1:"_s + QString::number(muto.serverPort()) : standIn->baseUrl();
        sendseed::uploadSu(*folder, server + standin::StandIn::pathUpload());
        if (!caso.muto) {
            standin::Answer drop;
            drop.close = true;
            standIn->script(standin::StandIn::pathUpload(), drop);
        }
        transmission::frmInet window;
        // The mute server must run the upload into a short limit, set once the version check is through so
        // that check never meets it; the dropped connection is waited for under the client's own limit.
        if (caso.muto) {
            QObject::connect(standIn.get(), &standin::StandIn::requestReceived, &window, [&window](const QString& p) {
                if (p == standin::StandIn::pathVersione())
                    QObject::connect(inCorso(window), &QNetworkReply::finished, &window,
                                     [&window] { window.client().setTimeoutMs(300); });
            });
        }
        messages.answer().answer();
        invia(window);
        ASSERT_EQ(messages.shown().size(), 2);
        EXPECT_EQ(messages.shown().at(0).title, u"Errore di trasmissione"_s);
        EXPECT_TRUE(messages.shown().at(0).text.contains(caso.errore)) << messages.shown().at(0).text.toStdString();
        EXPECT_EQ(messages.last().title, u"Errore di connessione"_s);
        EXPECT_EQ(messages.last().text, u"Errore di connessione al server (server di destinazione: "_s + server +
                                            u"). Riprovare in un secondo momento, oppure contattare il servizio di "
                                            u"assistenza ZAL riportando questo messaggio."_s);
        EXPECT_FALSE(sendseed::flag("DomandaTrasmessa"));
        EXPECT_TRUE(fileLocale());
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(window.findChild<QToolButton*>(u"Cmd_Send"_s)->isEnabled());
    }
}

// The service confirmed but the database refuses the mark: the confirmation stands, the refusal is reported,
// and the local file stays as the trace of what was sent.
TEST_F(frmInetTest, AConfirmationTheDatabaseRefusesToMarkKeepsTheFile)
{
    shell::DE::CorsiDB().exec(u"CREATE TRIGGER rifiuta BEFORE UPDATE OF DomandaTrasmessa ON Domande "
                              u"BEGIN SELECT RAISE(ABORT, 'rifiutato'); END"_s);
    transmission::frmInet window;
    messages.answer().answer();
    invia(window);
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(messages.shown().at(0).title, u"TRASMISSIONE TERMINATA"_s);
    EXPECT_EQ(messages.last().title, u"Errore"_s);
    EXPECT_TRUE(messages.last().text.startsWith(u"Cmd_Send_Click - "_s)) << messages.last().text.toStdString();
    EXPECT_FALSE(sendseed::flag("DomandaTrasmessa"));
    EXPECT_TRUE(fileLocale());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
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
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_TRUE(tls.receivedOn(standin::StandIn::pathUpload()).isEmpty());
}

} // namespace
