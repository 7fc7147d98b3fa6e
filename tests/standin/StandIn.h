#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

class QTcpServer;
class QTcpSocket;
class QTemporaryDir;

namespace standin {

// One answer of the stand-in to one request.
struct Answer {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "text/plain; charset=windows-1252";
    int delayMs = 0;    // waits this long before answering
    bool close = false; // closes the connection without answering anything
    // Sends the status line and headers at once and the body only on release(): a reply begun and
    // not finished, which a test completes when it has seen what it waits for, or never.
    bool held = false;
};

// One part of a multipart/form-data body: a field, or a file with its name.
struct FormPart {
    QString name;
    QString fileName; // empty for a plain field
    QByteArray data;
};

// One request exactly as it arrived.
struct Received {
    QByteArray raw; // request line, header lines, blank line and body, byte for byte
    QByteArray method;
    QByteArray target; // as sent: path and query
    QByteArray path;   // without the query
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // The value of a header (names match without regard to case); empty when it is missing.
    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;
    // The body (or, for GET, the query) read as a percent-encoded form, Windows-1252 values.
    QList<std::pair<QString, QString>> form() const;
    // The parts of a multipart/form-data body (a browser's form with a file); empty for other bodies.
    QList<FormPart> parts() const;
};

// A stand-in for the central service on 127.0.0.1: it answers every request kind of the program
// (registration number, version check, operator download, company download, upload and the support
// form page) from the sample data, and tests can script any route's next answers (errors, HTML
// pages, empty replies, delays, dropped connections) and read back what it received. With TLS on it
// presents a test-only certificate for 127.0.0.1 signed by the test-only CA of caFile().
class StandIn : public QObject {
    Q_OBJECT
public:
    // The routes, as the configuration file's [CONNESSIONE] keys name the services.
    static QString pathNReg() { return QStringLiteral("/cgi-bin/fp/nreg"); }
    static QString pathVersione() { return QStringLiteral("/cgi-bin/fp/versione"); }
    static QString pathAggiornaDB() { return QStringLiteral("/cgi-bin/fp/aggiornadb"); }
    static QString pathAziende() { return QStringLiteral("/cgi-bin/fp/aziende"); }
    static QString pathUpload() { return QStringLiteral("/cgi-bin/fp/upload/allegati_fp_upload"); }
    static QString pathAssistenza() { return QStringLiteral("/cgi-bin/fp/upload/form_allegato_bin_upload.cgi"); }

    static QByteArray uploadConfirmation() { return QByteArrayLiteral("Trasmissione completata con successo"); }

    // The test-only CA (PEM) that signed the stand-in's certificate.
    static QString caFile();

    explicit StandIn(QObject* parent = nullptr);
    ~StandIn() override;

    // Listens on 127.0.0.1; port 0 takes a free one. False when it cannot listen.
    bool start(quint16 port = 0, bool tls = false);
    void stop();
    quint16 port() const;
    bool isTls() const { return m_tls; }
    QString baseUrl() const;                // "http://127.0.0.1:<port>" or "https://..."
    QString url(const QString& path) const; // baseUrl() + path
    // The [CONNESSIONE] lines that point a configuration file at this stand-in (CRLF-ended): NREG,
    // VERSIONE, AGGIORNADB, AZIENDE, ASSISTENZA and, with TLS, CAFILE naming the test-only CA.
    QString iniConnessione() const;

    // Folder of the sample data: the register files (oper.tx1, compo.tx1, sediocc.tx1, sediutil.tx1)
    // and the company files (Operatori.txt, Componenti.txt), found in it or in its subfolders.
    void setDataFolder(const QString& folder) { m_dataFolder = folder; }
    // Uploaded files are kept here under the name of their first line; the files attached to the
    // support form under their own names.
    void setUploadFolder(const QString& folder) { m_uploadFolder = folder; }
    QString uploadFolder() const { return m_uploadFolder; }
    // The version service's answer when none is scripted ("minimum#latest#status#message#").
    void setVersionReply(const QByteArray& reply) { m_versionReply = reply; }
    // The next registration number given.
    void setNextNumber(int number) { m_nextNumber = number; }
    // Keeps the next registration number in this file (read now, written with every number given), so
    // that a stand-in started again on the same file never gives a number twice.
    void setNumberFile(const QString& file);

    // Queues the next answer of a route (taken in order, before the route's own answer).
    void script(const QString& path, const Answer& answer);
    void clearScripts() { m_scripts.clear(); }
    // Sends the bodies of the held answers still connected and closes their connections.
    void release();

    const QList<Received>& received() const { return m_received; }
    void clearReceived() { m_received.clear(); }
    // Requests received on one route.
    QList<Received> receivedOn(const QString& path) const;

    // The package the operator download gives for a form body (g=...&c=... pairs): oper.tx1, compo.tx1,
    // sediocc.tx1 and sediutil.tx1 with the records of the requested operators, then, when the data
    // hold ParamPFA.tx1, the flag aggiorna.tab and that file. No requested operator known: an
    // "ERRORE: ..." text.
    QByteArray operatorPackage(const QList<std::pair<QString, QString>>& form) const;
    // The package the company download gives for a form body (g/c pairs and grda/da/a ranges):
    // Operatori.txt and Componenti.txt, each possibly empty.
    QByteArray companyPackage(const QList<std::pair<QString, QString>>& form) const;

signals:
    void requestReceived(const QString& path);

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket* socket);
    Answer answerFor(const Received& request);
    void send(QTcpSocket* socket, const Answer& answer);
    QString findDataFile(const QString& name) const;

    QTcpServer* m_server = nullptr;
    bool m_tls = false;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QHash<QString, QList<Answer>> m_scripts;
    QList<Received> m_received;
    QList<std::pair<QPointer<QTcpSocket>, QByteArray>> m_held; // connection and body of each held answer
    QString m_dataFolder;
    QString m_uploadFolder;
    std::unique_ptr<QTemporaryDir> m_uploadTemp;
    QByteArray m_versionReply = QByteArrayLiteral("1.0.1#1.0.1#OK##");
    int m_nextNumber = 1;
    QString m_numberFile;
};

} // namespace standin
