/*
 * Sets up a throwaway program folder two levels inside a temporary directory, and points the
 * program's shared state, per-user settings store and clock at it. The constructor closes the
 * shared connection and resets state before anything else. The destructor closes and resets again,
 * then empties the clock, command-line and file-dialog hooks. File helpers resolve names against
 * path(), so names with ".." can reach outsidePath(), and filesOutside() then lists what landed
 * there.
 */
#include "ProgramFolder.h"

#include "db/Schema.h"
#include "shell/DE.h"
#include "shell/Program.h"
#include "shell/State.h"
#include "ui/FileDialogs.h"
#include "ui/Modal.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSettings>

#include <gtest/gtest.h>

namespace test {

namespace {

// The program folder within the test's own folder, and the level between them.
const QString Around = QStringLiteral("fuori");
const QString Inside = QStringLiteral("fuori/programma");

} // namespace

QString ProgramFolder::defaultIni()
{
    // Uses CRLF line endings, and the key line takes testPassword(), so the configuration matches
    // the password that createDatabase() uses.
    return QStringLiteral("[Installazione]\r\nTipo=StandAlone\r\nVersione=SERVER\r\nPROVIDER=SQLCipher\r\n\r\n"
                          "[BaseDati]\r\nDatabase=ORVANTESKAL.db\r\nNFileDB=ORVANTESKAL.db\r\nNumDoma=0\r\n"
                          "ChiaveDB=") +
           testPassword() +
           QStringLiteral("\r\n\r\n[CONNESSIONE]\r\nNREG=http://127.0.0.1:1/nreg\r\n\r\n[Help]\r\n"
                          "FILEHELP=ORVANTESKAL.html\r\n");
}

ProgramFolder::ProgramFolder(const QString& iniText)
{
    shell::DE::CorsiDB().close();
    shell::resetState();
    QDir().mkpath(m_dir.filePath(Inside));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path() + QStringLiteral("settings"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path() + QStringLiteral("settings"));
    // Cleared only after the path redirect, so only the folder's own settings store is emptied and
    // values from an earlier test cannot carry over.
    QSettings(QStringLiteral("FP"), QStringLiteral("ORVANTESKAL")).clear();
    // A null string skips the file so a test can run with no configuration; an empty but non-null
    // string still writes an empty file.
    if (!iniText.isNull())
        writeFile(QStringLiteral("ORVANTESKAL.INI"), iniText.toLatin1());
    shell::State& s = shell::state();
    s.gPathApp = path();
    s.gIni.setNomeFile(iniPath());
    s.gDatabase = databasePath();
    s.gTipoInstallazione = QStringLiteral("StandAlone");
    s.gVersione = QStringLiteral("SERVER");
    setNow(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
}

ProgramFolder::~ProgramFolder()
{
    shell::DE::CorsiDB().close();
    shell::resetState();
    shell::setClock({});
    shell::setCommandLine({});
    ui::setFileDialogHook({});
}

QString ProgramFolder::path() const
{
    return m_dir.filePath(Inside) + QLatin1Char('/');
}

QString ProgramFolder::outsidePath() const
{
    return m_dir.path() + QLatin1Char('/');
}

QStringList ProgramFolder::filesOutside() const
{
    QStringList found;
    const QDir root(m_dir.path());
    QDirIterator it(m_dir.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = root.relativeFilePath(it.next());
        // Drops the intermediate level and the program folder with everything under it, so
        // "fuori/x.txt" is reported while "fuori/programma/a" is not.
        if (relative != Around && relative != Inside && !relative.startsWith(Inside + QLatin1Char('/')))
            found << relative;
    }
    found.sort();
    return found;
}

QString ProgramFolder::filePath(const QString& name) const
{
    return path() + name;
}

void ProgramFolder::writeFile(const QString& name, const QByteArray& bytes) const
{
    const QString full = filePath(name);
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    // ASSERT in a void function only returns from this function; the calling test goes on but is
    // marked failed.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << full.toStdString();
    file.write(bytes);
}

QByteArray ProgramFolder::readFile(const QString& name) const
{
    QFile file(filePath(name));
    // A missing or unreadable file gives an empty array, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void ProgramFolder::createDatabase()
{
    db::Schema::createDatabase(databasePath(), testPassword());
    shell::DE::CorsiDB().open(databasePath(), testPassword(), db::OpenMode::Shared);
}

void ProgramFolder::createShippedDatabase()
{
    QProcess maker;
    maker.setProcessChannelMode(QProcess::MergedChannels);
    maker.start(QStringLiteral(ORV_MAKEDB), {iniPath(), databasePath()});
    // Waits up to 60 seconds; the merged output is printed only when the exit code is non-zero.
    ASSERT_TRUE(maker.waitForFinished(60000)) << "the database maker did not finish";
    ASSERT_EQ(maker.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(maker.exitCode(), 0) << maker.readAll().toStdString();
    shell::DE::CorsiDB().open(databasePath(), testPassword(), db::OpenMode::Shared);
}

void ProgramFolder::setNow(const QDateTime& dateTime)
{
    shell::setClock([dateTime] { return dateTime; });
}

} // namespace test
