/*
 * A local HTTP or HTTPS server for tests that plays the program's remote services. It buffers each
 * connection's bytes until a full request has arrived (headers plus a body as long as
 * Content-Length), records it as Received and writes back an Answer. Answers come first from
 * per-path queues filled by script(), otherwise from built-in handlers. These serve registration
 * numbers from a counter that can be saved to a file, a fixed version reply, operator and company
 * packages filtered from data files, uploads stored in a folder, and an assistance page. Answers
 * may be delayed, replaced by a hang-up, or held after the headers until release(). start() must
 * come before port(), baseUrl() and iniConnessione().
 */
#include "StandIn.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>

#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace standin {

namespace {

// Falls back to Latin-1 when this Qt build has no windows-1252 codec; encode1252 below does the
// same.
QString decode1252(const QByteArray& bytes)
{
    QStringDecoder decoder("windows-1252");
    return decoder.isValid() ? decoder.decode(bytes) : QString::fromLatin1(bytes);
}

QByteArray encode1252(const QString& text)
{
    QStringEncoder encoder("windows-1252");
    return encoder.isValid() ? QByteArray(encoder.encode(text)) : text.toLatin1();
}

// Reason phrase for the status line; any code not listed gets the generic "Status".
QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// Escapes the HTML special characters first, then encodes the result as windows-1252 bytes for the
// page body.
QByteArray htmlEscape(const QString& text)
{
    return encode1252(text.toHtmlEscaped());
}

// The lines of a file without their ends; CR LF, LF or CR.
QList<QByteArray> fileLines(const QString& path)
{
    // A missing or unreadable file gives no lines. "a\r\nb\rc\n" gives "a", "b" and "c": the empty
    // piece after the final line end is dropped, but inner empty lines are kept.
    QFile file(path);
    QList<QByteArray> lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    QByteArray all = file.readAll();
    all.replace("\r\n", "\n");
    all.replace('\r', '\n');
    lines = all.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Fields 0 and 1 (group and code) of a '#' record line.
std::pair<QByteArray, QByteArray> key(const QByteArray& line)
{
    // Lines not starting with '#' after trimming give an empty pair.
    const QByteArray t = line.trimmed();
    if (!t.startsWith('#'))
        return {};
    const QList<QByteArray> fields = t.mid(1).split('#');
    // "#A#,#1#,..." splits into "A", ",", "1", ...
    return {fields.value(0), fields.value(2)};
}

// Drops leading zeros but keeps the last character, so "007" gives "7" and "000" gives "0"; codes
// then compare regardless of padding.
QByteArray normalCode(const QByteArray& code)
{
    QByteArray c = code.trimmed();
    while (c.size() > 1 && c.startsWith('0'))
        c.remove(0, 1);
    return c;
}

const QString shippedCertDir = QStringLiteral(ORV_STANDIN_CERT_DIR);

} // namespace

// Returns the first header whose name matches ignoring case, or an empty value when none does.
QByteArray Received::header(const QByteArray& name) const
{
    for (const auto& [n, v] : headers)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

// Lets a test tell a header that is absent from one sent with an empty value.
bool Received::hasHeader(const QByteArray& name) const
{
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// For GET, the pairs come from the target's query after '?'; for any other method they come from
// the body. Each part splits at its first '=', so "a=1=2" gives key "a" and value "1=2", and a
// part without '=' gets an empty value. '+' becomes a blank before percent-decoding, so "%2B"
// still decodes to a plus.
QList<std::pair<QString, QString>> Received::form() const
{
    QByteArray text = body;
    if (method == "GET") {
        const qsizetype q = target.indexOf('?');
        text = q < 0 ? QByteArray() : target.mid(q + 1);
    }
    QList<std::pair<QString, QString>> pairs;
    if (text.isEmpty())
        return pairs;
    for (const QByteArray& part : text.split('&')) {
        const qsizetype eq = part.indexOf('=');
        QByteArray k = eq < 0 ? part : part.left(eq);
        QByteArray v = eq < 0 ? QByteArray() : part.mid(eq + 1);
        k.replace('+', ' ');
        v.replace('+', ' ');
        pairs.append({decode1252(QByteArray::fromPercentEncoding(k)), decode1252(QByteArray::fromPercentEncoding(v))});
    }
    return pairs;
}

// Only multipart/form-data with a boundary is parsed; the boundary is cut at ';', trimmed and
// unquoted. Each part runs from a "--boundary" line to the CR LF before the next one. Parsing ends
// at the closing "--boundary--" or at the first malformed part, keeping the parts already read.
QList<FormPart> Received::parts() const
{
    QList<FormPart> list;
    const QByteArray type = header("Content-Type");
    const qsizetype at = type.indexOf("boundary=");
    if (!type.trimmed().startsWith("multipart/form-data") || at < 0)
        return list;
    QByteArray boundary = type.mid(at + 9);
    if (const qsizetype semicolon = boundary.indexOf(';'); semicolon >= 0)
        boundary.truncate(semicolon);
    boundary = boundary.trimmed();
    if (boundary.startsWith('"') && boundary.endsWith('"') && boundary.size() >= 2)
        boundary = boundary.mid(1, boundary.size() - 2);
    const QByteArray delimiter = "--" + boundary;
    qsizetype pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        if (body.mid(pos, 2) == "--")
            break;
        // Two bytes are skipped on the assumption that CR LF follows the delimiter.
        const qsizetype headersStart = pos + 2; // past CR LF
        const qsizetype headersEnd = body.indexOf("\r\n\r\n", headersStart);
        const qsizetype next = body.indexOf(QByteArray("\r\n" + delimiter), headersStart);
        // Headers that do not end before the next delimiter count as malformed.
        if (headersEnd < 0 || next < 0 || headersEnd > next)
            break;
        FormPart part;
        for (const QByteArray& line : body.mid(headersStart, headersEnd - headersStart).split('\n')) {
            if (!line.trimmed().toLower().startsWith("content-disposition:"))
                continue;
            const auto attribute = [&line](const QByteArray& attributeName) {
                // "; name=" never matches inside "; filename=".
                const QByteArray marker = "; " + attributeName + "=\"";
                qsizetype start = line.indexOf(marker);
                if (start < 0)
                    return QString();
                start += marker.size();
                // The value runs to the next quote; without a closing quote it takes the rest of
                // the line.
                const qsizetype end = line.indexOf('"', start);
                return QString::fromUtf8(line.mid(start, end < 0 ? -1 : end - start));
            };
            part.name = attribute("name");
            part.fileName = attribute("filename");
        }
        // Plus 4 skips the blank line, and the data stops short of the CR LF that precedes the
        // next delimiter.
        part.data = body.mid(headersEnd + 4, next - headersEnd - 4);
        list.append(part);
        // Lands on the delimiter itself, so the loop's next step moves just past it.
        pos = next + 2;
    }
    return list;
}

// The certificate authority clients must trust to reach the TLS mode.
QString StandIn::caFile()
{
    return shippedCertDir + u"/test-only-ca.pem"_s;
}

StandIn::StandIn(QObject* parent)
    : QObject(parent)
{
}

StandIn::~StandIn()
{
    stop();
}

// Any running server is stopped first. In TLS mode it serves the shipped certificate and key
// without asking clients for certificates, and it fails when the key file cannot be read. It
// listens on the local host only; port 0 lets the system choose, and port() reports the result.
bool StandIn::start(quint16 port, bool tls)
{
    stop();
    m_tls = tls;
    if (tls) {
        auto* server = new QSslServer(this);
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.setLocalCertificateChain(QSslCertificate::fromPath(shippedCertDir + u"/test-only-server.pem"_s));
        QFile keyFile(shippedCertDir + u"/test-only-server.key"_s);
        if (!keyFile.open(QIODevice::ReadOnly))
            return false;
        conf.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa, QSsl::Pem));
        conf.setPeerVerifyMode(QSslSocket::VerifyNone);
        server->setSslConfiguration(conf);
        m_server = server;
    } else {
        m_server = new QTcpServer(this);
    }
    // A TLS connection is queued only once its handshake is done, without newConnection.
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, &StandIn::onNewConnection);
    connect(m_server, &QTcpServer::newConnection, this, &StandIn::onNewConnection);
    // An upload folder set beforehand is kept. Otherwise a temporary one is made on the first
    // start and reused by later starts.
    if (m_uploadFolder.isEmpty()) {
        m_uploadTemp = std::make_unique<QTemporaryDir>();
        m_uploadFolder = m_uploadTemp->path();
    }
    return m_server->listen(QHostAddress::LocalHost, port);
}

void StandIn::stop()
{
    if (!m_server)
        return;
    m_server->close();
    // Aborts every tracked connection so no reply is sent after stop.
    for (QTcpSocket* socket : m_buffers.keys())
        socket->abort();
    m_buffers.clear();
    delete m_server;
    m_server = nullptr;
}

quint16 StandIn::port() const
{
    // 0 while no server is running.
    return m_server ? m_server->serverPort() : 0;
}

QString StandIn::baseUrl() const
{
    return (m_tls ? u"https://127.0.0.1:"_s : u"http://127.0.0.1:"_s) + QString::number(port());
}

QString StandIn::url(const QString& path) const
{
    return baseUrl() + path;
}

// One KEY=url line per service, each ended by CR LF; the CAFILE line is added only in TLS mode.
QString StandIn::iniConnessione() const
{
    const QString crlf = u"\r\n"_s;
    return u"NREG="_s + url(pathNReg()) + crlf + u"VERSIONE="_s + url(pathVersione()) + crlf + u"AGGIORNADB="_s +
           url(pathAggiornaDB()) + crlf + u"AZIENDE="_s + url(pathAziende()) + crlf + u"ASSISTENZA="_s +
           url(pathAssistenza()) + crlf + u"UPLOAD="_s + url(pathUpload()) + crlf +
           (m_tls ? u"CAFILE="_s + caFile() + crlf : QString());
}

// The file keeps the next number across runs. A positive integer in it becomes the next number to
// hand out; otherwise the current counter stays.
void StandIn::setNumberFile(const QString& file)
{
    m_numberFile = file;
    QFile stored(file);
    if (!stored.open(QIODevice::ReadOnly))
        return;
    bool ok = false;
    const int next = stored.readAll().trimmed().toInt(&ok);
    if (ok && next > 0)
        m_nextNumber = next;
}

// Answers queue per path; each request on that path takes the oldest one, and the built-ins answer
// once the queue is empty.
void StandIn::script(const QString& path, const Answer& answer)
{
    m_scripts[path].append(answer);
}

// Matches the exact path without its query, in arrival order.
QList<Received> StandIn::receivedOn(const QString& path) const
{
    QList<Received> list;
    for (const Received& r : m_received)
        if (QString::fromLatin1(r.path) == path)
            list.append(r);
    return list;
}

void StandIn::onNewConnection()
{
    // Both signals lead here, so the loop simply ends when nothing is pending.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        m_buffers.insert(socket, {});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
        // Bytes that arrived before readyRead was connected are handled at once.
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

void StandIn::onReadyRead(QTcpSocket* socket)
{
    // Sockets no longer tracked, because they disconnected or the server stopped, are ignored.
    auto it = m_buffers.find(socket);
    if (it == m_buffers.end())
        return;
    it->append(socket->readAll());
    const QByteArray& buffer = *it;
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;

    Received request;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    // "POST /x?y=1 HTTP/1.1" gives method "POST", target "/x?y=1" and path "/x".
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    const qsizetype q = request.target.indexOf('?');
    request.path = q < 0 ? request.target : request.target.left(q);
    qsizetype length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype colon = line.indexOf(':');
        // Lines without a name before their colon are skipped.
        if (colon <= 0)
            continue;
        // Values keep their blanks: the test looks at what was sent.
        QByteArray value = line.mid(colon + 1);
        if (value.startsWith(' '))
            value.remove(0, 1);
        request.headers.append({line.left(colon), value});
        if (line.left(colon).compare("Content-Length", Qt::CaseInsensitive) == 0)
            length = value.trimmed().toLongLong();
    }
    // Waits for the whole body; without Content-Length the body is empty.
    if (buffer.size() < headerEnd + 4 + length)
        return;
    request.body = buffer.mid(headerEnd + 4, length);
    // raw keeps the request's exact bytes, and whatever follows stays in the buffer.
    request.raw = buffer.left(headerEnd + 4 + length);
    *it = buffer.mid(headerEnd + 4 + length);

    // The request is recorded before answering, so receivedOn sees it even while its answer is
    // delayed; the signal fires after a scripted answer was taken.
    m_received.append(request);
    const QString path = QString::fromLatin1(request.path);
    const Answer answer = answerFor(request);
    emit requestReceived(path);
    if (answer.delayMs > 0) {
        // A socket deleted during the delay is skipped instead of written to.
        QPointer<QTcpSocket> guarded(socket);
        QTimer::singleShot(answer.delayMs, this, [this, guarded, answer] {
            if (guarded)
                send(guarded, answer);
        });
    } else {
        send(socket, answer);
    }
}

void StandIn::send(QTcpSocket* socket, const Answer& answer)
{
    // A peer that has gone meanwhile gets nothing.
    if (socket->state() != QAbstractSocket::ConnectedState)
        return;
    // A closing answer hangs up without any response bytes.
    if (answer.close) {
        socket->disconnectFromHost();
        return;
    }
    // Content-Length always follows the body, and every response asks the client to close the
    // connection.
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reason(answer.status) + "\r\n";
    head += "Content-Type: " + answer.contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    // The headers go out now and the body waits for release(), with the connection left open.
    if (answer.held) {
        socket->write(head);
        m_held.append({socket, answer.body});
        return;
    }
    socket->write(head + answer.body);
    socket->disconnectFromHost();
}

void StandIn::release()
{
    // The list is emptied first, so release sends only what was held before this call.
    const auto held = std::exchange(m_held, {});
    for (const auto& [socket, body] : held) {
        if (!socket || socket->state() != QAbstractSocket::ConnectedState)
            continue;
        socket->write(body);
        socket->disconnectFromHost();
    }
}

Answer StandIn::answerFor(const Received& request)
{
    const QString path = QString::fromLatin1(request.path);
    // A scripted answer for the path always wins over the built-in one.
    auto scripted = m_scripts.find(path);
    if (scripted != m_scripts.end() && !scripted->isEmpty())
        return scripted->takeFirst();

    const auto form = request.form();
    Answer answer;
    if (path == pathNReg()) {
        // With the counter at 5, the reply is "5" and the file then holds "6"; QSaveFile replaces
        // the file whole.
        answer.body = QByteArray::number(m_nextNumber++);
        if (!m_numberFile.isEmpty()) {
            QSaveFile stored(m_numberFile);
            if (stored.open(QIODevice::WriteOnly)) {
                stored.write(QByteArray::number(m_nextNumber) + '\n');
                stored.commit();
            }
        }
    } else if (path == pathVersione()) {
        answer.body = m_versionReply;
    } else if (path == pathAggiornaDB()) {
        answer.body = operatorPackage(form);
    } else if (path == pathAziende()) {
        answer.body = companyPackage(form);
    } else if (path == pathUpload()) {
        // The body is the file's name, LF, then its lines each ended by LF.
        const qsizetype lf = request.body.indexOf('\n');
        // Only the last path part of the first line is used as the file name; an empty name or
        // ".." becomes "upload.txt". The whole body, name line included, is written.
        QString name = QFileInfo(decode1252(request.body.left(lf < 0 ? 0 : lf)).trimmed()).fileName();
        if (name.isEmpty() || name == u".."_s)
            name = u"upload.txt"_s;
        QDir().mkpath(m_uploadFolder);
        QFile file(QDir(m_uploadFolder).filePath(name));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(request.body) == request.body.size())
            answer.body = uploadConfirmation();
        else
            answer.body = "ERRORE: impossibile salvare il file ricevuto";
    } else if (path == pathAssistenza()) {
        answer.contentType = "text/html; charset=windows-1252";
        if (request.method == "POST") {
            // The attached archive is kept under its own file name, as the service keeps it.
            QByteArray allegati;
            // Each part that carries a file name is stored under its base name, and parts without
            // one are skipped.
            for (const FormPart& part : request.parts()) {
                const QString name = QFileInfo(part.fileName).fileName();
                if (name.isEmpty() || name == u".."_s)
                    continue;
                QDir().mkpath(m_uploadFolder);
                QFile file(QDir(m_uploadFolder).filePath(name));
                if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(part.data) == part.data.size())
                    allegati += "<p>Allegato ricevuto: " + htmlEscape(name) + " (" +
                                QByteArray::number(part.data.size()) + " byte)</p>";
            }
            answer.body = "<html><head><title>Richiesta Assistenza</title></head><body>"
                          "<p>Richiesta di assistenza ricevuta (servizio di prova).</p>" +
                          (allegati.isEmpty() ? QByteArray("<p>Nessun allegato.</p>") : allegati) + "</body></html>";
        } else {
            // A GET echoes each query pair as an escaped field, using a text box of several lines
            // for tel, rif, prb and any value with a line break.
            QByteArray fields;
            const QStringList editable = {u"tel"_s, u"rif"_s, u"prb"_s};
            for (const auto& [k, v] : form) {
                const QByteArray name = htmlEscape(k);
                // Text boxes of several lines for what the user writes and for the lines the program sends.
                if (editable.contains(k) || v.contains(u'\n'))
                    fields += "<p>" + name + ": <textarea name=\"" + name + "\">" + htmlEscape(v) + "</textarea></p>";
                else
                    fields += "<p>" + name + ": <input type=\"text\" name=\"" + name + "\" value=\"" + htmlEscape(v) +
                              "\"></p>";
            }
            answer.body = "<html><head><title>Richiesta Assistenza</title></head><body>"
                          "<h1>Richiesta di assistenza (servizio di prova)</h1><form method=\"post\" "
                          "enctype=\"multipart/form-data\" action=\"" +
                          encode1252(pathAssistenza()) + "\">" + fields +
                          "<p>Allegato: <input type=\"file\" id=\"allegato\" name=\"allegato\"></p>"
                          "<p><input type=\"submit\" value=\"Invia\"></p></form></body></html>";
        }
    } else {
        // Any path without a built-in handler gets a 404 page.
        answer.status = 404;
        answer.contentType = "text/html; charset=windows-1252";
        answer.body = "<html><head><title>404 Not Found</title></head><body><h1>Not Found</h1></body></html>";
    }
    return answer;
}

// Searches the data folder and its subfolders for the first file whose name matches ignoring case;
// it is empty when no folder is set or no file matches.
QString StandIn::findDataFile(const QString& name) const
{
    if (m_dataFolder.isEmpty())
        return {};
    QDirIterator it(m_dataFolder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        if (QFileInfo(file).fileName().compare(name, Qt::CaseInsensitive) == 0)
            return file;
    }
    return {};
}

// A "g" pair sets the group for the "c" codes after it, so g=A, c=007, c=12, g=B, c=1 asks for
// (A,7), (A,12) and (B,1).
QByteArray StandIn::operatorPackage(const QList<std::pair<QString, QString>>& form) const
{
    QList<std::pair<QByteArray, QByteArray>> wanted;
    QByteArray group;
    for (const auto& [k, v] : form) {
        if (k == u"g"_s)
            group = encode1252(v);
        else if (k == u"c"_s)
            wanted.append({group, normalCode(encode1252(v))});
    }
    auto matches = [&wanted](const QByteArray& line) {
        const auto [g, c] = key(line);
        return wanted.contains(std::pair{g, normalCode(c)});
    };

    // The two seat files are added only when both exist.
    QStringList names = {u"oper.tx1"_s, u"compo.tx1"_s};
    if (!findDataFile(u"sediocc.tx1"_s).isEmpty() && !findDataFile(u"sediutil.tx1"_s).isEmpty())
        names << u"sediocc.tx1"_s << u"sediutil.tx1"_s;
    QByteArray package;
    int operators = 0;
    for (const QString& name : names) {
        const QString path = findDataFile(name);
        if (path.isEmpty())
            continue;
        // Each section is the file name, the matching lines trimmed and ended by CR LF, then EOF.
        QByteArray section = encode1252(name) + "\r\n";
        for (const QByteArray& line : fileLines(path)) {
            if (!matches(line))
                continue;
            section += line.trimmed() + "\r\n";
            if (name == u"oper.tx1"_s)
                ++operators;
        }
        package += section + "EOF\r\n";
    }
    // If no oper.tx1 line matched, an error text is sent instead of the package.
    if (operators == 0)
        return "ERRORE: nessuno degli operatori richiesti risulta registrato all'anagrafe regionale.";
    // The spending ranges of the plans travel with the register, loaded through the update flag.
    const QString param = findDataFile(u"ParamPFA.tx1"_s);
    // ParamPFA goes unfiltered after an empty aggiorna.tab section, with its blank lines left out.
    if (!param.isEmpty()) {
        package += "aggiorna.tab\r\nEOF\r\nParamPFA.tx1\r\n";
        for (const QByteArray& line : fileLines(param))
            if (!line.trimmed().isEmpty())
                package += line.trimmed() + "\r\n";
        package += "EOF\r\n";
    }
    return package;
}

// Takes single codes as operatorPackage does, plus ranges: "grda" opens a range for a group, and
// "da" and "a" set the bounds of the latest one. A range that gets no "a" keeps its upper bound at
// -1.
QByteArray StandIn::companyPackage(const QList<std::pair<QString, QString>>& form) const
{
    QList<std::pair<QByteArray, QByteArray>> singles;
    struct Range {
        QByteArray group;
        long long from = 0;
        long long to = -1;
    };
    QList<Range> ranges;
    QByteArray group;
    for (const auto& [k, v] : form) {
        const QByteArray value = encode1252(v);
        if (k == u"g"_s)
            group = value;
        else if (k == u"c"_s)
            singles.append({group, normalCode(value)});
        else if (k == u"grda"_s)
            ranges.append({value});
        else if (k == u"da"_s && !ranges.isEmpty())
            ranges.last().from = value.trimmed().toLongLong();
        else if (k == u"a"_s && !ranges.isEmpty())
            ranges.last().to = value.trimmed().toLongLong();
    }
    auto matches = [&](const QByteArray& line) {
        const auto [g, c] = key(line);
        if (singles.contains(std::pair{g, normalCode(c)}))
            return true;
        bool ok = false;
        // Ranges compare numerically: code "0042" falls inside a range from 40 to 50 of the same
        // group.
        const long long code = c.trimmed().toLongLong(&ok);
        if (!ok)
            return false;
        for (const Range& r : ranges)
            if (r.group == g && code >= r.from && code <= r.to)
                return true;
        return false;
    };

    QByteArray package;
    // Both sections are always written, and they stay empty when their file is missing.
    for (const QString& name : {u"Operatori.txt"_s, u"Componenti.txt"_s}) {
        package += encode1252(name) + "\r\n";
        const QString path = findDataFile(name);
        if (!path.isEmpty())
            for (const QByteArray& line : fileLines(path))
                if (matches(line))
                    package += line.trimmed() + "\r\n";
        package += "EOF\r\n";
    }
    return package;
}

} // namespace standin
