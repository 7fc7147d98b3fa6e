/*
 * Small services shared by the shell: province name and abbreviation look-ups in the course
 * database, the help file shown in a modal help window, a program text file read as lines, a file
 * copy that replaces its target only when whole, a program run while the event loop goes on, a
 * test for an empty file, and the exclusive-or scrambling of text with its key from the
 * configuration file. File failures are thrown as FileError. Database failures in the look-ups are
 * reported on screen and give empty text.
 */
#include "shell/LookUps.h"

#include "shell/DE.h"
#include "shell/Errors.h"
#include "shell/FileError.h"
#include "shell/HelpWindow.h"
#include "shell/ProgramFiles.h"
#include "shell/State.h"
#include "shell/TextHelpers.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace shell {

namespace {

// The column name is pasted into the query text, so only the fixed names DESPROV and SIGPROV are
// passed here, while the province code is bound as a parameter. When several rows share a code,
// ORDER BY with LIMIT 1 keeps the first one. NonNull turns the scalar into the returned text.
QString provinceColumn(const QString& procedure, const QString& column, const QString& prov)
{
    try {
        const QVariant value = DE::CorsiDB().scalar(
            QStringLiteral("SELECT ") + column + QStringLiteral(" FROM Province WHERE PROV = ? ORDER BY PROV LIMIT 1"),
            {prov});
        return NonNull(value);
    } catch (const db::Error& e) {
        // procedure names the caller in the error report, so a failure reads as coming from
        // RecuperaDesProv or RecuperaSigProv rather than from this helper.
        erroreProcedura(procedure, e);
        return {};
    }
}

// The help file as named, or its entry in its folder under another case.
QString helpFilePath()
{
    // An empty gFileHelp means no help file at all, and VisualizzaAiuto then shows its "not
    // present" message.
    const QString named = state().gFileHelp;
    if (named.isEmpty())
        return {};
    const QFileInfo info(named);
    // The folder is searched for the file name without regard to case, and a match is accepted
    // only when it is a regular file, so a folder with that name counts as missing.
    const QString found = ProgramFiles::find(info.absolutePath(), info.fileName());
    return !found.isEmpty() && QFileInfo(found).isFile() ? found : QString();
}

// Both callers share this read, so a missing file throws NotFound and any other open failure
// throws AccessError with Qt's error text.
QByteArray readWhole(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        throw FileError(FileError::NotFound, QStringLiteral("File non trovato: ") + path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(FileError::AccessError, file.errorString());
    return file.readAll();
}

} // namespace

QString RecuperaDesProv(const QString& prov)
{
    return provinceColumn(QStringLiteral("RecuperaDesProv"), QStringLiteral("DESPROV"), prov);
}

QString RecuperaSigProv(const QString& prov)
{
    return provinceColumn(QStringLiteral("RecuperaSigProv"), QStringLiteral("SIGPROV"), prov);
}

void VisualizzaAiuto(int topic)
{
    const QString file = helpFilePath();
    if (file.isEmpty()) {
        ui::msgBox(QStringLiteral("File di Aiuto non presente"), ui::Buttons::Ok, ui::Icon::Information,
                   QStringLiteral("Aiuto"));
        return;
    }
    HelpWindow window(file, topic, QApplication::activeWindow());
    ui::openModal(window);
}

QString LeggiFileTesto(const QString& name)
{
    // The name is resolved against gPathApp, and the bytes are decoded as Windows-1252 whatever
    // their real encoding.
    const QByteArray bytes = readWhole(ProgramFiles::resolve(state().gPathApp, name));
    QStringDecoder decoder("windows-1252");
    QString text = decoder(bytes);
    QString result = name + QLatin1Char('\n');
    // Lines end with CR LF (Windows), LF or CR; none of these ends is kept.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // An empty file gives just the name and its line feed.
    if (text.isEmpty())
        return result;
    if (!text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    return result + text;
}

void CopiaFile(const QString& source, const QString& target)
{
    const QByteArray bytes = readWhole(source);
    // QSaveFile writes to a temporary file and only commit() renames it over target, so a short
    // write or a failed commit leaves an earlier target untouched.
    QSaveFile copy(target);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size() || !copy.commit())
        throw FileError(FileError::AccessError, copy.errorString() + QStringLiteral(": ") + target);
}

void ShellAttendi(const QString& program, const QStringList& arguments)
{
    QProcess process;
    // The child's output goes straight to this process's own channels, so nothing is buffered in
    // QProcess.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    QEventLoop loop;
    bool failedToStart = false;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // Only FailedToStart ends the wait here. Other errors, such as a crash, are followed by
    // finished, which quits the loop as well.
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            failedToStart = true;
            loop.quit();
        }
    });
    process.start(program, arguments);
    // When start() has already failed, no signal is left to quit the loop, so exec is skipped. A
    // program that ran and ended with any exit code returns normally.
    if (!failedToStart && process.state() != QProcess::NotRunning)
        loop.exec();
    if (failedToStart)
        throw FileError(FileError::NotFound, process.errorString());
}

bool ContaRigheFile(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        throw FileError(FileError::NotFound, QStringLiteral("File non trovato: ") + path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(FileError::AccessError, file.errorString());
    // Any byte makes a line, even an empty one ended by CR LF.
    char first = 0;
    // getChar succeeds on the first byte, so a file of a single CR LF counts as holding a line and
    // a zero-byte file does not.
    return file.getChar(&first);
}

QString CodificaXor(const QString& text, quint8 key)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // Each character is encoded on its own with a fresh encoder, so one character that cannot be
    // encoded becomes '?' without affecting its neighbours.
    for (const QChar c : text) {
        QStringEncoder encoder("windows-1252");
        const QByteArray one = encoder.encode(QStringView(&c, 1));
        bytes += char(quint8((encoder.hasError() || one.size() != 1) ? '?' : one.at(0)) ^ key);
    }
    QStringDecoder decoder("windows-1252");
    // The scrambled bytes are decoded as Windows-1252 again, so the caller receives text that can
    // go back through this function with the same key.
    return decoder(bytes);
}

quint8 ChiaveXor()
{
    clsFileINI& ini = state().gIni;
    ini.setSezione(QStringLiteral("CONNESSIONE"));
    bool ok = false;
    // The setting is read from the [CONNESSIONE] section selected just above. Blanks around it are
    // ignored, and "300", "-1" or "abc" all give 0 through the range check.
    const int key = ini.Leggi(QStringLiteral("CHIAVEPWD"), QString()).trimmed().toInt(&ok);
    return ok && key >= 0 && key <= 255 ? quint8(key) : 0;
}

} // namespace shell
