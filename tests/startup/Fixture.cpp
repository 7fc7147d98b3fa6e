/*
 * Implements the StartupFixture helpers. Each test gets its own program folder, and teardown
 * unloads the main window, clears the install and main hooks and the address opener, and moves the
 * working directory back to the temp path. The database helpers create the schema with the test
 * password and go through the shared CorsiDB connection. The ini helpers read through clsFileINI
 * and produce variants of the default configuration text.
 */
#include "Fixture.h"

#include "db/Schema.h"
#include "shell/Avvio.h"
#include "shell/DE.h"
#include "shell/InstallHooks.h"
#include "shell/Main.h"
#include "shell/MainHooks.h"
#include "shell/State.h"
#include "shell/clsFileINI.h"

#include <QDir>
#include <QRegularExpression>

namespace test {

StartupFixture::StartupFixture()
{
    // Every shell path derived from the program folder now points into this test's folder.
    shell::setCartellaProgramma(folder.path());
}

StartupFixture::~StartupFixture()
{
    // The main window is unloaded before the hooks it may call are cleared. The working directory
    // leaves the test folder, which is a member and is destroyed after this body.
    shell::unloadMain();
    shell::installHooks() = {};
    shell::mainHooks() = {};
    shell::Main::setApriIndirizzo({});
    shell::setCartellaProgramma({});
    QDir::setCurrent(QDir::tempPath());
}

void StartupFixture::creaDatabase()
{
    db::Schema::createDatabase(folder.databasePath(), ProgramFolder::testPassword());
}

void StartupFixture::apriDatabase()
{
    creaDatabase();
    shell::DE::CorsiDB().open(folder.databasePath(), ProgramFolder::testPassword(), db::OpenMode::Shared);
}

void StartupFixture::aggiungiDomanda(qint32 numDoma, const QString& denominazione, bool stampata, const QString& prov)
{
    db::Connection& c = shell::DE::CorsiDB();
    // The connection's open state is restored afterwards, so the caller finds it as it was. The
    // fixed group A and operator 12 match what MainWindowTest's corrente sets.
    const bool aperta = c.isOpen();
    if (!aperta)
        c.open(folder.databasePath(), ProgramFolder::testPassword(), db::OpenMode::Shared);
    // stampata is stored as 1 or 0.
    c.exec(QStringLiteral("INSERT INTO Domande (NumDoma, GrupOpe, Operatore, PROV, Domanda, DenominazioneOp, "
                          "DomandaStampata) VALUES (?, 'A', 12, ?, 1, ?, ?)"),
           {numDoma, prov, denominazione, stampata ? 1 : 0});
    if (!aperta)
        c.close();
}

QString StartupFixture::leggiIni(const QString& section, const QString& key)
{
    shell::clsFileINI ini;
    ini.setNomeFile(folder.iniPath());
    ini.setSezione(section);
    // A missing key reads as "<assente>", so tests can tell an absent key from an empty one.
    return ini.Leggi(key, QStringLiteral("<assente>"));
}

QString StartupFixture::iniCon(const QString& key, const QString& value)
{
    QString text = ProgramFolder::defaultIni();
    // The pattern matches "key=" at the start of the text or after a newline, up to the line end.
    // For example, iniCon("Versione", "CLIENT") turns the whole Versione line into
    // "Versione=CLIENT", and \1 keeps the newline. A key not found leaves the text unchanged.
    const QRegularExpression line(QStringLiteral("(^|\\n)") + QRegularExpression::escape(key) +
                                  QStringLiteral("=[^\\r\\n]*"));
    text.replace(line, QStringLiteral("\\1") + key + QLatin1Char('=') + value);
    return text;
}

void StartupFixture::scriviAiuto()
{
    // A minimal help page; MainWindowTest points gFileHelp at it.
    folder.writeFile(QStringLiteral("ORVANTESKAL.html"), "<html><body><a name=\"20000\"></a>Aiuto</body></html>");
}

} // namespace test
