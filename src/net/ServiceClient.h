#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslError>
#include <QString>
#include <QUrl>

#include <functional>
#include <utility>

class QNetworkAccessManager;
class QNetworkReply;

namespace net {

// The one client of the central service: every request of the program goes through an instance of
// this class (one per window). A request is a POST; post() waits in a local event loop, so the user
// interface stays responsive, and returns when the reply is complete, the transfer failed, the time
// limit passed or cancel() was called. The time limit counts from the last bytes that moved either
// way, so a long transfer that progresses is never cut.
//
// Typical use (a form request with the account text):
//     ServiceClient client;
//     const QUrl url = ServiceClient::serviceUrl(u"NREG"_s);      // also sets gURLServizio, gServizio
//     const auto reply = client.post({url, ServiceClient::formBody({{u"gruppo"_s, g}, {u"codice"_s, c}}),
//                                     ServiceClient::Body::Form, shell::state().gPwdServer});
//     if (reply.completed && ...) ...  // or ServiceClient::classify(reply) / reportFailure(reply)
//
// Safe forms kept by every request: form values are percent-encoded; the account text travels as an
// HTTP Basic "Authorization" header and never appears in a URL, a message or a file; TLS certificates
// are always verified, trusting the system's authorities plus the CA file named by [CONNESSIONE]
// CAFILE of the configuration file (a relative name is taken from the program folder). A request
// reaches the service at most once: a connection dropped after the request went out is a failed
// reply (12152), never a second sending behind the caller's back.
class ServiceClient : public QObject {
    Q_OBJECT
public:
    enum class Body {
        Form,   // the form header block, "Content-Type: application/x-www-form-urlencoded"
        Upload, // a file's text sent as it stands (application/octet-stream), no form header
    };

    struct Request {
        QUrl url;        // the configured address, without any account
        QByteArray body; // formBody() for forms; the file's bytes for an upload
        Body kind = Body::Form;
        QString account; // the account text ("user:password@", as gPwdServer holds it); empty: none
        // Once the whole body went out the reply is awaited without a time limit, until it comes or
        // cancel() is called: a slow confirmation of something the service already holds is no failure.
        bool noLimitOnceSent = false;
    };

    struct Reply {
        bool completed = false; // an HTTP reply arrived, whatever its status (a 500 page included)
        int errorCode = 0;      // transfer error when not completed, numbered as the original's transfer
                                // control did: 12045 untrusted certificate, 12029 cannot connect,
                                // 12002 time limit, 12017 cancelled, ...; 0 when completed
        QString errorText;      // the transfer's own description of the failure
        int httpStatus = 0;     // 0 when no HTTP reply arrived
        QByteArray bytes;       // the body as received
        QString text;           // the body decoded from Windows-1252
        bool sent = false;      // the whole request body went out: the service may hold it, reply or not
    };

    // How a reply reads, in the order the callers test it.
    enum class Outcome {
        Good,         // completed, not empty, no service error, no HTML page
        ServiceError, // completed with "ERRORE" in it, or empty: the service's own error
        HtmlPage,     // completed with "<H" or "<h" in it: a server error page
        Certificate,  // the server's certificate is not trusted (12045)
        Connection,   // any other transfer failure
    };

    static constexpr int ErrInvalidCa = 12045;
    static constexpr int ErrTimeout = 12002;
    static constexpr int ErrCannotConnect = 12029;
    static constexpr int ErrCancelled = 12017;
    static constexpr int DefaultTimeoutMs = 60000;

    explicit ServiceClient(QObject* parent = nullptr);
    ~ServiceClient() override;

    // Sends the request and waits for its end; never throws. A second post() while one is under way
    // is refused at once with a failed reply (code 12019).
    Reply post(const Request& request);
    // Ends the request under way (post() returns a failed reply with code 12017); nothing otherwise.
    void cancel();
    bool isBusy() const;

    void setTimeoutMs(int milliseconds) { m_timeoutMs = milliseconds; }
    int timeoutMs() const { return m_timeoutMs; }

    // --- Addresses -----------------------------------------------------------------------------
    // Reads [CONNESSIONE] <key> of the configuration file (empty by default), stores it in gURLServizio
    // and its service part in gServizio, and returns it.
    static QUrl serviceUrl(const QString& key);
    // The service part of an address: its path without the leading "/" ("svc/ver").
    static QString servizio(const QUrl& url);
    // Scheme and host of an address, as shown in messages ("https://host" or "http://host:port").
    static QString nomeServer(const QUrl& url);

    // key=value pairs joined by "&", keys and values Windows-1252 and percent-encoded, so "&", "=" and
    // "+" in a value travel as data.
    static QByteArray formBody(const QList<std::pair<QString, QString>>& pairs);

    // --- Certificates --------------------------------------------------------------------------
    // The TLS rules of every request: peers verified against the system's authorities plus the CA file
    // of [CONNESSIONE] CAFILE (PEM or DER; a relative name is taken from the program folder).
    static QSslConfiguration tlsConfiguration();
    static QList<QSslCertificate> extraCaCertificates();
    // Checks a server's chain (leaf first) and host name by those same rules, for a peer that is not
    // reached through this client (the embedded browser); no errors means trusted.
    static QList<QSslError> verifyCertificateChain(const QList<QSslCertificate>& chain, const QString& hostName);
    // The transfer code of a certificate failure: 12045 untrusted authority, 12037 dates, 12038 host
    // name, 12157 anything else.
    static int certificateErrorCode(const QList<QSslError>& errors);

    // --- Replies -------------------------------------------------------------------------------
    // The version check's reading: a completed reply is good when it is not empty and holds neither
    // "ERRORE" (any case when errorAnyCase, else capitals only) nor "<H"/"<h".
    static Outcome classify(const Reply& reply, bool errorAnyCase = true);
    static bool isHtmlPage(const QString& text);

    // The transfer error box of a failed reply ("Si è verificato un errore in trasmissione, ...",
    // title "Errore di trasmissione"), with the certificate advice for 12045.
    static void showTransferError(const Reply& reply);
    // The whole report of a reply that is not good, as every service window gives it: the service's
    // error with the reply, the HTML page (then shown), the transfer error and for codes other than
    // 12045 "Errore di connessione".
    static void reportFailure(const Reply& reply);
    // The service's own error: "Operazione non riuscita (servizio: ...)" with the whole reply text.
    static void showServiceError(const QString& replyText);
    // Writes the reply into ErrServer.html in the program folder (an older file replaced) and opens it.
    static void showErrorPage(const QByteArray& replyBytes);

    // Opens a local file with the program the desktop associates with it. Tests install their own.
    using PageOpener = std::function<void(const QUrl&)>;
    static void setPageOpener(PageOpener opener);

    // The page where users find the service's certificate.
    static QString certificatePage();

private:
    QNetworkAccessManager* m_manager;
    QPointer<QNetworkReply> m_reply;
    int m_timeoutMs = DefaultTimeoutMs;
    bool m_timedOut = false;
    bool m_cancelled = false;
    bool m_sent = false;
    int m_sslCode = 0;
};

} // namespace net
