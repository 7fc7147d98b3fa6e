/*
 * Sends each request of the program to the central service as one POST, turns what comes back into
 * a Reply, and turns a bad Reply into the message boxes the user sees. post() builds the
 * QNetworkRequest (headers, account, TLS rules), wraps the body in a device that cannot be rewound
 * once read, and runs a local event loop until the reply finishes, a timer aborts it or cancel()
 * aborts it. m_reply, m_timedOut, m_cancelled, m_sent and m_sslCode are the state those handlers
 * and cancel() share with post() for that single request. classify() reads a completed reply, and
 * reportFailure() picks the boxes, writing an HTML error page and opening it through the
 * replaceable page opener.
 */
#include "net/ServiceClient.h"

#include "shell/ProgramFiles.h"
#include "shell/State.h"
#include "ui/Messages.h"

#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTimer>

#include <algorithm>
#include <cstring>

using namespace Qt::StringLiterals;

namespace net {

namespace {

// Further codes of the original's transfer control, so users and the help desk see familiar numbers.
constexpr int ErrInternal = 12004;
constexpr int ErrInvalidUrl = 12005;
constexpr int ErrUnrecognizedScheme = 12006;
constexpr int ErrNameNotResolved = 12007;
constexpr int ErrIncorrectState = 12019;
constexpr int ErrConnectionAborted = 12030;
constexpr int ErrConnectionReset = 12031;
constexpr int ErrCertDateInvalid = 12037;
constexpr int ErrCertCnInvalid = 12038;
constexpr int ErrInvalidServerResponse = 12152;
constexpr int ErrSecureChannel = 12157;

// A function-local static, so the default opener exists on first use; setPageOpener() assigns into
// this same object, so a replacement lasts for the rest of the process.
ServiceClient::PageOpener& pageOpener()
{
    static ServiceClient::PageOpener opener = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    return opener;
}

// When Qt cannot decode Windows-1252, Latin-1 is used instead, which reads every byte the same
// except 0x80–0x9F.
QString decode1252(const QByteArray& bytes)
{
    QStringDecoder decoder("windows-1252");
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

// The encoding used for form keys and values, with the same Latin-1 fallback as decode1252.
QByteArray encode1252(const QString& text)
{
    QStringEncoder encoder("windows-1252");
    if (!encoder.isValid())
        return text.toLatin1();
    return encoder.encode(text);
}

// Maps a failure with no HTTP status to a transfer code for the message box; any error not listed
// becomes 12004. ContentReSendError is the drop that OneShotBody forces, so it reads as an invalid
// server response (12152).
int transferCode(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError: return ServiceClient::ErrCannotConnect;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ContentReSendError: return ErrInvalidServerResponse;
    case QNetworkReply::HostNotFoundError: return ErrNameNotResolved;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError: return ServiceClient::ErrTimeout;
    case QNetworkReply::OperationCanceledError: return ServiceClient::ErrCancelled;
    case QNetworkReply::SslHandshakeFailedError: return ErrSecureChannel;
    case QNetworkReply::ProtocolUnknownError: return ErrUnrecognizedScheme;
    case QNetworkReply::ProtocolFailure:
    case QNetworkReply::ProtocolInvalidOperationError: return ErrInvalidServerResponse;
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::InsecureRedirectError: return ErrConnectionAborted;
    default: return ErrInternal;
    }
}

const QString crlf = u"\r\n"_s;

// The body of one request, readable once. When the connection drops after the request went out,
// the network layer sends it again on a new connection, rewinding the body first; refusing that
// rewind makes the drop a failure of this request, so a request never reaches the service twice
// (a registration would use up two numbers, an upload would arrive twice).
class OneShotBody : public QIODevice {
public:
    // Opened here because the network layer reads the body device as it is given and expects it
    // already open for reading.
    OneShotBody(const QByteArray& data, QObject* parent)
        : QIODevice(parent)
        , m_data(data)
    {
        open(QIODevice::ReadOnly);
    }
    qint64 size() const override { return m_data.size(); }
    // The network layer calls this before sending again on a new connection; it still succeeds
    // before the first byte is read, so the initial send is not affected.
    bool reset() override { return !m_read && QIODevice::reset(); }
    // After reading, only a seek to the current position, which moves nothing, is allowed; any
    // other seek fails for the same reason as reset().
    bool seek(qint64 pos) override { return (!m_read || pos == this->pos()) && QIODevice::seek(pos); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // Reads from the current position; at the end n is 0 and nothing is marked as read, so
        // m_read turns true only once bytes are actually handed out.
        const qint64 n = std::min(maxSize, qint64(m_data.size()) - pos());
        if (n <= 0)
            return 0;
        std::memcpy(data, m_data.constData() + pos(), size_t(n));
        m_read = true;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_data;
    // Set once and never cleared: a body is sent on one connection only.
    bool m_read = false;
};

} // namespace

ServiceClient::ServiceClient(QObject* parent)
    : QObject(parent)
    , m_manager(new QNetworkAccessManager(this))
{
}

ServiceClient::~ServiceClient()
{
    // Aborts a request still under way. m_reply is a QPointer, so a reply already deleted reads as
    // null here.
    if (m_reply)
        m_reply->abort();
}

ServiceClient::Reply ServiceClient::post(const Request& request)
{
    Reply result;
    // One request per client at a time: the local event loop below still delivers user input,
    // which could reach post() again on this same client.
    if (m_reply) {
        result.errorCode = ErrIncorrectState;
        result.errorText = u"Richiesta già in corso"_s;
        return result;
    }
    // Any user info in the configured address is dropped, so the account only travels in the
    // Authorization header.
    QUrl url = request.url;
    url.setUserInfo({});
    const QString scheme = url.scheme().toLower();
    if (scheme != u"http"_s && scheme != u"https"_s) {
        result.errorCode = ErrUnrecognizedScheme;
        result.errorText = u"Indirizzo del servizio non valido"_s;
        return result;
    }
    if (!url.isValid() || url.host().isEmpty()) {
        result.errorCode = ErrInvalidUrl;
        result.errorText = u"Indirizzo del servizio non valido"_s;
        return result;
    }

    QNetworkRequest req(url);
    req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // A redirect is a reply like any other; following it would carry the account elsewhere.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (request.kind == Body::Form) {
        req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
        req.setRawHeader("Proxy-Connection", "Keep-Alive");
        req.setRawHeader("HTTP", "Protocol Version = HTTP/1.1 ");
    } else {
        req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/octet-stream"));
    }
    if (!request.account.isEmpty()) {
        QString account = request.account;
        // gPwdServer keeps the account as "user:password@"; the trailing "@" is chopped, so the
        // header carries base64 of "user:password".
        if (account.endsWith(u'@'))
            account.chop(1);
        req.setRawHeader("Authorization", "Basic " + account.toUtf8().toBase64());
    }
    if (scheme == u"https"_s)
        req.setSslConfiguration(tlsConfiguration());

    // Reset before the reply exists, because the timer, the progress handlers, sslErrors and
    // cancel() write these fields while the loop runs.
    m_timedOut = false;
    m_cancelled = false;
    m_sent = false;
    m_sslCode = 0;
    // The body must outlive the transfer; reparenting it to the reply deletes it together with the
    // reply's deleteLater() below.
    auto* body = new OneShotBody(request.body, this);
    QNetworkReply* reply = m_manager->post(req, body);
    body->setParent(reply);
    m_reply = reply;
    // The certificate errors are only recorded and never ignored, so the handshake fails; the
    // recorded code then takes precedence over the generic code when the failure is read below.
    connect(reply, &QNetworkReply::sslErrors, this,
            [this](const QList<QSslError>& errors) { m_sslCode = certificateErrorCode(errors); });

    // When the reply already finished inside post(), its finished signal has gone by and the loop
    // would never quit, so the loop is skipped.
    if (!reply->isFinished()) {
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        // m_timedOut is set before the abort, so the aborted reply is read as a time limit (12002)
        // and not as a cancel or a transfer failure.
        connect(&timer, &QTimer::timeout, this, [this] {
            m_timedOut = true;
            if (m_reply)
                m_reply->abort();
        });
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        const bool noLimitOnceSent = request.noLimitOnceSent;
        // Each call restarts the timer, so the limit counts from the last bytes that moved. Once
        // the whole body went out and noLimitOnceSent is set, the timer stops and the wait has no
        // limit; with m_timeoutMs 0 or less the timer never starts.
        const auto moved = [this, &timer, noLimitOnceSent] {
            if (m_sent && noLimitOnceSent)
                timer.stop();
            else if (m_timeoutMs > 0)
                timer.start(m_timeoutMs);
        };
        // The timer is the context object, so these connections end with the timer when this block
        // closes, even though the reply lives until deleteLater(). A body of 0 bytes never sets
        // m_sent, because total must be positive.
        connect(reply, &QNetworkReply::uploadProgress, &timer, [this, moved](qint64 done, qint64 total) {
            if (total > 0 && done >= total)
                m_sent = true;
            moved();
        });
        connect(reply, &QNetworkReply::downloadProgress, &timer, moved);
        // The first start: a server that never sends a byte still hits the limit, which is 60000
        // ms by default.
        moved();
        loop.exec();
    }

    result.sent = m_sent;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Any HTTP status, a 500 included, counts as completed; a time limit or a cancel still wins
    // even after headers came, since the body was cut.
    if (status.isValid() && !m_timedOut && !m_cancelled) {
        result.completed = true;
        result.httpStatus = status.toInt();
        result.bytes = reply->readAll();
        result.text = decode1252(result.bytes);
    } else if (m_timedOut) {
        result.errorCode = ErrTimeout;
        result.errorText = u"Tempo di attesa della risposta scaduto"_s;
    } else if (m_cancelled) {
        result.errorCode = ErrCancelled;
        result.errorText = u"Operazione annullata"_s;
    } else {
        result.errorCode = m_sslCode != 0 ? m_sslCode : transferCode(reply->error());
        result.errorText = reply->errorString();
        // A closed connection with no description gives 12031 rather than 12152.
        if (reply->error() == QNetworkReply::RemoteHostClosedError && result.errorText.isEmpty())
            result.errorCode = ErrConnectionReset;
        // The drop after the request went out, which the network layer reports as a refused re-send.
        if (reply->error() == QNetworkReply::ContentReSendError)
            result.errorText = u"Connessione interrotta"_s;
    }
    // Cleared before returning, so isBusy() is false and the next post() is accepted; deletion
    // waits for the event loop.
    m_reply = nullptr;
    reply->deleteLater();
    return result;
}

bool ServiceClient::isBusy() const
{
    return !m_reply.isNull();
}

void ServiceClient::cancel()
{
    if (!m_reply)
        return;
    // The flag is set before the abort, so post() reports 12017 and reportFailure() shows nothing.
    m_cancelled = true;
    m_reply->abort();
}

QUrl ServiceClient::serviceUrl(const QString& key)
{
    // Writes shared state as well: gURLServizio and gServizio are read by every message box below.
    // The configuration section is left set to CONNESSIONE for later reads.
    shell::State& s = shell::state();
    s.gIni.setSezione(u"CONNESSIONE"_s);
    const QString text = s.gIni.Leggi(key, {}).trimmed();
    const QUrl url(text);
    s.gURLServizio = text;
    s.gServizio = servizio(url);
    return url;
}

QString ServiceClient::servizio(const QUrl& url)
{
    QString path = url.path();
    if (path.startsWith(u'/'))
        path.remove(0, 1);
    return path;
}

QString ServiceClient::nomeServer(const QUrl& url)
{
    return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
}

int ServiceClient::certificateErrorCode(const QList<QSslError>& errors)
{
    // An untrusted-authority error returns 12045 at once, which shows the certificate advice. A
    // date error overwrites a host-name code, and a host-name error sets 12038 only when nothing
    // was found before it. For example, [HostNameMismatch, CertificateExpired] goes 12038 then
    // 12037, and [CertificateExpired, HostNameMismatch] stays 12037.
    int code = ErrSecureChannel;
    for (const QSslError& e : errors) {
        switch (e.error()) {
        case QSslError::UnableToGetIssuerCertificate:
        case QSslError::UnableToGetLocalIssuerCertificate:
        case QSslError::UnableToVerifyFirstCertificate:
        case QSslError::SelfSignedCertificate:
        case QSslError::SelfSignedCertificateInChain:
        case QSslError::CertificateUntrusted:
        case QSslError::InvalidCaCertificate: return ErrInvalidCa;
        case QSslError::CertificateExpired:
        case QSslError::CertificateNotYetValid: code = ErrCertDateInvalid; break;
        case QSslError::HostNameMismatch:
            if (code == ErrSecureChannel)
                code = ErrCertCnInvalid;
            break;
        default: break;
        }
    }
    return code;
}

QList<QSslCertificate> ServiceClient::extraCaCertificates()
{
    shell::clsFileINI& ini = shell::state().gIni;
    ini.setSezione(u"CONNESSIONE"_s);
    const QString caFile = ini.Leggi(u"CAFILE"_s, {}).trimmed();
    if (caFile.isEmpty())
        return {};
    const QString path = QDir::isAbsolutePath(caFile) ? caFile : shell::state().gPathApp + caFile;
    // The same file is read as PEM and as DER; the format that does not match adds no
    // certificates.
    return QSslCertificate::fromPath(path, QSsl::Pem) + QSslCertificate::fromPath(path, QSsl::Der);
}

QSslConfiguration ServiceClient::tlsConfiguration()
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    const QList<QSslCertificate> extra = extraCaCertificates();
    if (!extra.isEmpty())
        tls.addCaCertificates(extra);
    // Nothing in this file ignores verification errors, so with VerifyPeer any error ends the
    // request.
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    return tls;
}

QList<QSslError> ServiceClient::verifyCertificateChain(const QList<QSslCertificate>& chain, const QString& hostName)
{
    if (chain.isEmpty())
        return {QSslError(QSslError::NoPeerCertificate)};
    // Qt verifies a chain against the default configuration's authorities plus the system's; the extra
    // authority is added there for this one call only (the user-interface thread is the only one that
    // makes requests, and each of them carries its own configuration).
    const QList<QSslCertificate> extra = extraCaCertificates();
    if (extra.isEmpty())
        return QSslCertificate::verify(chain, hostName);
    // The default configuration is changed only for the duration of verify() and then restored.
    const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
    QSslConfiguration withExtra = saved;
    withExtra.addCaCertificates(extra);
    QSslConfiguration::setDefaultConfiguration(withExtra);
    const QList<QSslError> errors = QSslCertificate::verify(chain, hostName);
    QSslConfiguration::setDefaultConfiguration(saved);
    return errors;
}

QByteArray ServiceClient::formBody(const QList<std::pair<QString, QString>>& pairs)
{
    QByteArray body;
    // The key and the value are each percent-encoded: {("a", "x&y")} gives "a=x%26y", and a space
    // becomes "%20".
    for (const auto& [key, value] : pairs) {
        if (!body.isEmpty())
            body += '&';
        body += encode1252(key).toPercentEncoding() + '=' + encode1252(value).toPercentEncoding();
    }
    return body;
}

bool ServiceClient::isHtmlPage(const QString& text)
{
    // Case-sensitive test for either capital or small letter; any reply containing "<h" anywhere,
    // "<hr" included, counts as a page.
    return text.contains(u"<H"_s) || text.contains(u"<h"_s);
}

ServiceClient::Outcome ServiceClient::classify(const Reply& reply, bool errorAnyCase)
{
    // Only 12045 is a certificate failure; every other code, 12017 included, reads as a connection
    // failure.
    if (!reply.completed)
        return reply.errorCode == ErrInvalidCa ? Outcome::Certificate : Outcome::Connection;
    // The HTML test comes first, so an error page that also contains "ERRORE" is handled as a
    // page.
    if (isHtmlPage(reply.text))
        return Outcome::HtmlPage;
    const bool error = reply.text.contains(u"ERRORE"_s, errorAnyCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
    // A reply of blanks alone is empty after trimming and also counts as the service's error.
    if (error || reply.text.trimmed().isEmpty())
        return Outcome::ServiceError;
    return Outcome::Good;
}

QString ServiceClient::certificatePage()
{
    return u"http://www.regione.example/fpl/procedure-sw/certificato.html"_s;
}

void ServiceClient::showTransferError(const Reply& reply)
{
    const shell::State& s = shell::state();
    QString text = u"Si è verificato un errore in trasmissione, "_s + QString::number(reply.errorCode) + u" : "_s +
                   reply.errorText + u" (servizio: "_s + s.gServizio + u")"_s;
    if (reply.errorCode == ErrInvalidCa) {
        text += crlf + crlf + u"E' necessario installare il certificato di autorizzazione per l'accesso al server "_s +
                s.gNomeServer + u"."_s + crlf +
                u"Il certificato e le istruzioni per l'installazione sono reperibili all'indirizzo:"_s + crlf + crlf +
                certificatePage() + crlf + crlf +
                u"Se, dopo l'installazione, il problema persiste contattare il servizio assistenza ZAL riportando "
                u"questo messaggio"_s;
    }
    ui::msgBox(text, ui::Buttons::Ok, ui::Icon::Critical, u"Errore di trasmissione"_s);
}

void ServiceClient::reportFailure(const Reply& reply)
{
    const shell::State& s = shell::state();
    // Uses classify() with the default, so "ERRORE" matches in any case.
    switch (classify(reply)) {
    case Outcome::Good: return;
    case Outcome::ServiceError: showServiceError(reply.text); return;
    case Outcome::HtmlPage:
        ui::msgBox(u"Si è verificato un errore sul server "_s + s.gNomeServer + u" (servizio: "_s + s.gServizio +
                       u"), cliccando su OK il sistema cercherà di visualizzare ulteriori informazioni sull'errore. "
                       u"Contattare il servizio assistenza ZAL riportando questo messaggio e le informazioni "
                       u"visualizzate"_s,
                   ui::Buttons::Ok, ui::Icon::Critical, u"ERRORE"_s);
        showErrorPage(reply.bytes);
        return;
    case Outcome::Certificate: showTransferError(reply); return;
    case Outcome::Connection:
        // The user's own cancel is no error to report.
        if (reply.errorCode == ErrCancelled)
            return;
        showTransferError(reply);
        // A connection failure shows two boxes in turn, the transfer error and then this one; a
        // certificate failure shows only the first.
        ui::msgBox(u"Errore di connessione al server (server: "_s + s.gNomeServer + u", servizio: "_s + s.gServizio +
                       u"). Riprovare in un secondo momento, oppure contattare il servizio di assistenza ZAL "
                       u"riportando questo messaggio."_s,
                   ui::Buttons::Ok, ui::Icon::Critical, u"Errore di connessione"_s);
        return;
    }
}

void ServiceClient::showServiceError(const QString& replyText)
{
    ui::msgBox(u"Operazione non riuscita (servizio: "_s + shell::state().gServizio +
                   u"). Il server ha restituito il seguente messaggio di errore: "_s + crlf + crlf + replyText + crlf +
                   crlf +
                   u"Controllare i dati immessi e ritentare l'operazione, oppure contattare il servizio di "
                   u"assistenza ZAL riportando questo messaggio."_s,
               ui::Buttons::Ok, ui::Icon::Critical, u"Errore restituito dal Server"_s);
}

void ServiceClient::showErrorPage(const QByteArray& replyBytes)
{
    const QString folder = shell::state().gPathApp;
    const QString path = folder + u"ErrServer.html"_s;
    // An older page goes whatever the case of its name, as one file on the original platform.
    for (const QString& old : shell::ProgramFiles::findAll(folder, u"ErrServer.html"_s))
        QFile::remove(old);
    QFile file(path);
    // When the file cannot be written, no page is opened and nothing is reported.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(replyBytes + "\r\n");
    file.close();
    // setPageOpener() puts back the default when given an empty opener, so this test only guards
    // direct use.
    if (pageOpener())
        pageOpener()(QUrl::fromLocalFile(path));
}

void ServiceClient::setPageOpener(PageOpener opener)
{
    pageOpener() = opener ? std::move(opener) : PageOpener([](const QUrl& url) { QDesktopServices::openUrl(url); });
}

} // namespace net
