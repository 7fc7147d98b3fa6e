// orv-standin: the stand-in central service as a program, for trying the program without the real
// service. Prints the configuration lines that point the program at it, then serves until stopped.
#include "StandIn.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char** argv)
{
    // The application object must exist before the parser processes the arguments; process()
    // handles --help and unknown options by itself and ends the program there.
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in central service on 127.0.0.1"));
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port to listen on (0: any free one)."),
                                  QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("Folder of the sample data."),
                                  QStringLiteral("folder"));
    const QCommandLineOption uploads(QStringLiteral("uploads"), QStringLiteral("Folder that keeps uploaded files."),
                                     QStringLiteral("folder"));
    const QCommandLineOption tls(QStringLiteral("tls"), QStringLiteral("Serve https with the test-only certificate."));
    const QCommandLineOption numbers(QStringLiteral("numbers"),
                                     QStringLiteral("File that keeps the next registration number across starts."),
                                     QStringLiteral("file"));
    parser.addOptions({port, data, uploads, tls, numbers});
    parser.process(app);

    standin::StandIn service;
    // Relative folder and file paths are resolved against the current working directory now,
    // before they are handed to the service.
    if (parser.isSet(data))
        service.setDataFolder(QDir(parser.value(data)).absolutePath());
    if (parser.isSet(uploads))
        service.setUploadFolder(QDir(parser.value(uploads)).absolutePath());
    // setNumberFile reads the next registration number from the file at once, so it is set before
    // the service starts giving numbers.
    if (parser.isSet(numbers))
        service.setNumberFile(QDir(parser.value(numbers)).absolutePath());
    bool ok = false;
    // The port defaults to "0", meaning any free port. Text that is not a number fails toUInt, and
    // values above 65535 would wrap in the quint16 cast, so both end with exit code 2.
    const uint number = parser.value(port).toUInt(&ok);
    QTextStream err(stderr);
    if (!ok || number > 65535) {
        err << "orv-standin: invalid port " << parser.value(port) << Qt::endl;
        return 2;
    }
    if (!service.start(static_cast<quint16>(number), parser.isSet(tls))) {
        err << "orv-standin: cannot listen on 127.0.0.1:" << number << Qt::endl;
        return 1;
    }
    QTextStream out(stdout);
    out << "orv-standin listening on " << service.baseUrl() << Qt::endl;
    // iniConnessione ends each line with CRLF, and these become plain newlines for the console, so
    // the printed block can be pasted under the section header.
    out << "[CONNESSIONE]" << Qt::endl
        << service.iniConnessione().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.flush();
    // The event loop accepts and answers connections until the process is stopped.
    return app.exec();
}
