#include "StandInFixture.h"

#include "net/ServiceClient.h"
#include "shell/State.h"

#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using net::ServiceClient;
using Outcome = ServiceClient::Outcome;

namespace {

class ServiceClientTest : public test::StandInFixture {
protected:
    // serviceUrl looks the address up by key. An empty account sends no Authorization header, as
    // RequestWithoutAccountSendsNoAuthorization shows.
    ServiceClient::Reply postVersione(ServiceClient& client, const QString& account = {})
    {
        const QUrl url = ServiceClient::serviceUrl(u"VERSIONE"_s);
        return client.post({url, "applicativo=ORVANTESKAL&anno=2016", ServiceClient::Body::Form, account});
    }

    // Titles in the order the boxes were shown, to compare with ReplyCase::boxes.
    QStringList titles() const
    {
        QStringList list;
        for (const test::ShownBox& box : messages.shown())
            list << box.title;
        return list;
    }
};

struct ReplyCase {
    const char* name;
    enum class Kind { Answer, Refused, TimeOut, Untrusted, Trusted } kind;
    standin::Answer answer;
    bool completed;
    int errorCode;
    Outcome outcome;
    QStringList boxes; // titles reportFailure shows
};

// Served as text/html; reportFailure saves it as ErrServer.html with a CRLF added.
const QByteArray htmlPage = "<HTML><head><title>500</title></head><body>Internal error</body></HTML>";

const ReplyCase replyCases[] = {
    {"good", ReplyCase::Kind::Answer, {200, "1.0.0#1.0.1#X#"}, true, 0, Outcome::Good, {}},
    {"service error",
     ReplyCase::Kind::Answer,
     {200, "ERRORE: parametri mancanti"},
     true,
     0,
     Outcome::ServiceError,
     {u"Errore restituito dal Server"_s}},
    {"service error any case",
     ReplyCase::Kind::Answer,
     {200, "Si e' verificato un Errore"},
     true,
     0,
     Outcome::ServiceError,
     {u"Errore restituito dal Server"_s}},
    {"html page", ReplyCase::Kind::Answer, {200, htmlPage, "text/html"}, true, 0, Outcome::HtmlPage, {u"ERRORE"_s}},
    {"html page with status 500",
     ReplyCase::Kind::Answer,
     {500, htmlPage, "text/html"},
     true,
     0,
     Outcome::HtmlPage,
     {u"ERRORE"_s}},
    {"empty reply",
     ReplyCase::Kind::Answer,
     {200, ""},
     true,
     0,
     Outcome::ServiceError,
     {u"Errore restituito dal Server"_s}},
    {"connection dropped",
     ReplyCase::Kind::Answer,
     {200, "", "text/plain", 0, true},
     false,
     12152,
     Outcome::Connection,
     {u"Errore di trasmissione"_s, u"Errore di connessione"_s}},
    {"connection refused",
     ReplyCase::Kind::Refused,
     {},
     false,
     ServiceClient::ErrCannotConnect,
     Outcome::Connection,
     {u"Errore di trasmissione"_s, u"Errore di connessione"_s}},
    // The reply is begun and never finished, so the limit always ends the wait.
    {"time-out",
     ReplyCase::Kind::TimeOut,
     {.body = "1.0.0#1.0.1#X#", .held = true},
     false,
     ServiceClient::ErrTimeout,
     Outcome::Connection,
     {u"Errore di trasmissione"_s, u"Errore di connessione"_s}},
    {"untrusted certificate",
     ReplyCase::Kind::Untrusted,
     {200, "1.0.0#1.0.1#X#"},
     false,
     ServiceClient::ErrInvalidCa,
     Outcome::Certificate,
     {u"Errore di trasmissione"_s}},
    {"certificate trusted through the configured CA file",
     ReplyCase::Kind::Trusted,
     {200, "1.0.0#1.0.1#X#"},
     true,
     0,
     Outcome::Good,
     {}},
};

TEST_F(ServiceClientTest, EachReplyClassIsReadAndReported)
{
    for (const ReplyCase& c : replyCases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        opened.clear();
        QFile::remove(folder->filePath(u"ErrServer.html"_s));
        // The page must replace this file even though its name differs only in case.
        folder->writeFile(u"errserver.HTML"_s, "older page"); // replaced whatever the case of its name
        if (c.kind == ReplyCase::Kind::Untrusted || c.kind == ReplyCase::Kind::Trusted)
            startStandIn(true, c.kind == ReplyCase::Kind::Trusted);
        else
            startStandIn(false);
        standIn->script(standin::StandIn::pathVersione(), c.answer);
        // Stopping after scripting leaves nothing listening, so the connection is refused.
        if (c.kind == ReplyCase::Kind::Refused)
            standIn->stop();

        ServiceClient client;
        // With the held reply, 200 ms is the only thing that can end the wait.
        if (c.kind == ReplyCase::Kind::TimeOut)
            client.setTimeoutMs(200);
        const ServiceClient::Reply reply = postVersione(client);

        EXPECT_EQ(reply.completed, c.completed);
        EXPECT_EQ(reply.errorCode, c.errorCode) << reply.errorText.toStdString();
        EXPECT_EQ(ServiceClient::classify(reply), c.outcome);
        if (c.completed) {
            EXPECT_EQ(reply.bytes, c.answer.body);
            EXPECT_EQ(reply.httpStatus, c.answer.status);
        }
        EXPECT_FALSE(client.isBusy());
        // Sent once, also when the connection drops before the reply.
        if (c.kind == ReplyCase::Kind::Answer) {
            EXPECT_EQ(standIn->receivedOn(standin::StandIn::pathVersione()).size(), 1);
        }

        // One answer is queued per expected box, so reportFailure never waits on an unanswered
        // one.
        for (int i = 0; i < c.boxes.size(); ++i)
            messages.answer();
        ServiceClient::reportFailure(reply);
        EXPECT_EQ(titles(), c.boxes);
        if (c.outcome == Outcome::HtmlPage) {
            EXPECT_EQ(folder->readFile(u"ErrServer.html"_s), c.answer.body + "\r\n");
            EXPECT_FALSE(QFile::exists(folder->filePath(u"errserver.HTML"_s)));
            ASSERT_EQ(opened.size(), 1);
            EXPECT_EQ(opened.first(), QUrl::fromLocalFile(folder->filePath(u"ErrServer.html"_s)));
        } else {
            EXPECT_TRUE(opened.isEmpty());
        }
        if (c.outcome == Outcome::ServiceError) {
            // A service error shows the reply text between blank lines.
            EXPECT_TRUE(messages.last().text.contains(u"\r\n\r\n"_s + reply.text + u"\r\n\r\n"_s));
        }
        // The certificate advice names gNomeServer and the page from certificatePage.
        if (c.outcome == Outcome::Certificate) {
            EXPECT_TRUE(messages.last().text.contains(
                u"E' necessario installare il certificato di autorizzazione per l'accesso al server "_s +
                shell::state().gNomeServer));
            EXPECT_TRUE(messages.last().text.contains(ServiceClient::certificatePage()));
        }
    }
}

TEST_F(ServiceClientTest, TransferErrorMessagesNameCodeAndService)
{
    standIn->stop();
    ServiceClient client;
    const ServiceClient::Reply reply = postVersione(client);
    messages.answerOk(2);
    ServiceClient::reportFailure(reply);
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_TRUE(messages.shown().at(0).text.startsWith(u"Si è verificato un errore in trasmissione, 12029 : "_s));
    EXPECT_TRUE(messages.shown().at(0).text.endsWith(u" (servizio: cgi-bin/fp/versione)"_s));
    EXPECT_EQ(messages.shown().at(0).icon, ui::Icon::Critical);
    EXPECT_EQ(messages.shown().at(1).text,
              u"Errore di connessione al server (server: "_s + shell::state().gNomeServer +
                  u", servizio: cgi-bin/fp/versione). Riprovare in un secondo momento, oppure contattare il servizio "
                  u"di assistenza ZAL riportando questo messaggio."_s);
}

TEST_F(ServiceClientTest, FormRequestIsSentAsTheStandInRecordsIt)
{
    ServiceClient client;
    const QUrl url = ServiceClient::serviceUrl(u"NREG"_s);
    // Values are percent-encoded: "+" as %2B, "&" as %26, "=" as %3D, "@" as %40, "à" as the
    // Latin-1 byte %E0 and space as %20. An empty value still yields "compo=".
    const QByteArray body = ServiceClient::formBody({{u"gruppo"_s, u"A"_s},
                                                     {u"codice"_s, u"123"_s},
                                                     {u"compo"_s, QString()},
                                                     {u"email"_s, u"mario+rossi&co=1@esempio.it"_s},
                                                     {u"nome"_s, u"Città di prova"_s}});
    EXPECT_EQ(body, "gruppo=A&codice=123&compo=&email=mario%2Brossi%26co%3D1%40esempio.it&nome=Citt%E0%20di%20prova");

    shell::state().gPwdServer = u"utente:segreto@"_s;
    // The account "utente:segreto@" loses its trailing "@" before it is Base64-encoded into
    // Authorization.
    const auto reply = client.post({url, body, ServiceClient::Body::Form, shell::state().gPwdServer});
    ASSERT_TRUE(reply.completed);

    ASSERT_EQ(standIn->received().size(), 1);
    const standin::Received& r = standIn->received().first();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.target, "/cgi-bin/fp/nreg");
    EXPECT_EQ(r.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(r.header("Proxy-Connection"), "Keep-Alive");
    // Form posts carry a header literally named "HTTP" whose value is "Protocol Version =
    // HTTP/1.1".
    EXPECT_EQ(r.header("HTTP").trimmed(), "Protocol Version = HTTP/1.1");
    EXPECT_EQ(r.header("Content-Length"), QByteArray::number(body.size()));
    EXPECT_EQ(r.header("Authorization"), "Basic " + QByteArray("utente:segreto").toBase64());
    EXPECT_EQ(r.body, body);
    EXPECT_TRUE(r.raw.endsWith(QByteArray("\r\n\r\n" + body)));
    EXPECT_TRUE(r.raw.startsWith("POST /cgi-bin/fp/nreg HTTP/1.1\r\n"));
    const auto form = r.form();
    ASSERT_EQ(form.size(), 5);
    EXPECT_EQ(form.at(3).second, u"mario+rossi&co=1@esempio.it"_s);
    EXPECT_EQ(form.at(4).second, u"Città di prova"_s);

    // The account text never becomes part of the address, shown or sent.
    EXPECT_FALSE(r.raw.contains("segreto"));
    // Posting records the full address and the path without its leading slash in shared shell
    // state.
    EXPECT_EQ(shell::state().gURLServizio, standIn->url(standin::StandIn::pathNReg()));
    EXPECT_EQ(shell::state().gServizio, u"cgi-bin/fp/nreg"_s);
}

TEST_F(ServiceClientTest, RequestWithoutAccountSendsNoAuthorization)
{
    ServiceClient client;
    ASSERT_TRUE(postVersione(client).completed);
    ASSERT_EQ(standIn->received().size(), 1);
    EXPECT_FALSE(standIn->received().first().hasHeader("Authorization"));
    EXPECT_EQ(standIn->received().first().body, "applicativo=ORVANTESKAL&anno=2016");
}

TEST_F(ServiceClientTest, UploadSendsTheTextAsItStands)
{
    ServiceClient client;
    const QByteArray text = "ORVANTESKAL_6_1234.A56\n#Z#,#ZAL#\n#Z#,#EOF#\n";
    // Upload bodies go out unchanged as application/octet-stream, without the Proxy-Connection and
    // HTTP headers that form posts add.
    const auto reply = client.post({QUrl(standIn->url(standin::StandIn::pathUpload())), text,
                                    ServiceClient::Body::Upload, u"caric:0123456789@"_s});
    ASSERT_TRUE(reply.completed);
    EXPECT_EQ(reply.text, u"Trasmissione completata con successo"_s);
    const standin::Received& r = standIn->received().first();
    EXPECT_EQ(r.body, text);
    EXPECT_EQ(r.header("Content-Type"), "application/octet-stream");
    EXPECT_FALSE(r.hasHeader("Proxy-Connection"));
    EXPECT_FALSE(r.hasHeader("HTTP"));
    QFile kept(standIn->uploadFolder() + u"/ORVANTESKAL_6_1234.A56"_s);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), text);
}

TEST_F(ServiceClientTest, AnUploadAwaitsItsConfirmationPastTheLimitOnlyWhenAsked)
{
    // Ample for sending a few bytes on a loaded machine, so the file is always out before the limit.
    constexpr int limit = 2000;
    const QByteArray text = "ORVANTESKAL_6_1234.A56\n#Z#,#EOF#\n";
    // The fifth request field lets the wait run past the limit once the body is sent; without it,
    // the wait ends at the limit with ErrTimeout.
    for (const bool noLimitOnceSent : {true, false}) {
        SCOPED_TRACE(noLimitOnceSent);
        standIn->script(standin::StandIn::pathUpload(), {.body = standin::StandIn::uploadConfirmation(), .held = true});
        ServiceClient client;
        client.setTimeoutMs(limit);
        // The confirmation comes once nothing has moved for half as long again as the limit since the
        // upload arrived: by then a wait still under the limit has run into it.
        QObject::connect(standIn.get(), &standin::StandIn::requestReceived, &client, [&client, this] {
            // 3000 ms after arrival, which is beyond the 2000 ms limit however long the send took.
            QTimer::singleShot(limit * 3 / 2, &client, [this] { standIn->release(); });
        });
        const auto reply = client.post({QUrl(standIn->url(standin::StandIn::pathUpload())),
                                        text,
                                        ServiceClient::Body::Upload,
                                        {},
                                        noLimitOnceSent});
        // The body leaves in both runs; only completion depends on the flag.
        EXPECT_TRUE(reply.sent);
        EXPECT_EQ(reply.completed, noLimitOnceSent);
        EXPECT_EQ(reply.errorCode, noLimitOnceSent ? 0 : ServiceClient::ErrTimeout);
    }
}

TEST_F(ServiceClientTest, CancelEndsTheWaitWithoutAnyMessage)
{
    standIn->script(standin::StandIn::pathVersione(), {.body = "1.0.0#1.0.1#X#", .held = true});
    ServiceClient client;
    // Once the stand-in has the request, whose reply it never finishes.
    QObject::connect(
        standIn.get(), &standin::StandIn::requestReceived, &client,
        [&client] {
            EXPECT_TRUE(client.isBusy());
            // A second request while one is under way is refused at once.
            const auto second = client.post({QUrl(u"http://127.0.0.1:1/x"_s), {}});
            EXPECT_FALSE(second.completed);
            EXPECT_EQ(second.errorCode, 12019);
            // Cancel ends the outer wait with ErrCancelled, and reportFailure stays silent for it.
            client.cancel();
        },
        Qt::QueuedConnection);
    const ServiceClient::Reply reply = postVersione(client);
    EXPECT_FALSE(reply.completed);
    EXPECT_EQ(reply.errorCode, ServiceClient::ErrCancelled);
    ServiceClient::reportFailure(reply);
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(ServiceClientTest, AddressesAndServiceParts)
{
    // servizio is the path without its leading slash, whatever the scheme or port.
    EXPECT_EQ(ServiceClient::servizio(QUrl(u"http://h/svc/ver"_s)), u"svc/ver"_s);
    EXPECT_EQ(ServiceClient::servizio(QUrl(u"https://h:8443/svc/ver"_s)), u"svc/ver"_s);
    // nomeServer keeps scheme, host and port, and drops the user info.
    EXPECT_EQ(ServiceClient::nomeServer(QUrl(u"https://u:p@h.example/svc/ver"_s)), u"https://h.example"_s);
    EXPECT_EQ(ServiceClient::nomeServer(QUrl(u"http://127.0.0.1:8080/a"_s)), u"http://127.0.0.1:8080"_s);

    // A key that is missing gives an address no request can use: refused without a connection.
    ServiceClient client;
    const auto reply = client.post({ServiceClient::serviceUrl(u"NONESISTE"_s), {}});
    EXPECT_FALSE(reply.completed);
    EXPECT_NE(reply.errorCode, 0);
    EXPECT_TRUE(standIn->received().isEmpty());
}

} // namespace
