#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace test {

// A temporary program folder for one test: its own configuration file, per-user settings, clock
// and shared state. The destructor closes the shared connection and puts everything back.
class ProgramFolder {
public:
    // The configuration file's default text: a stand-alone SERVER with the database in the folder.
    static QString defaultIni();
    static QString testPassword() { return QStringLiteral("K7QF2MX9R4T"); }

    explicit ProgramFolder(const QString& iniText = defaultIni());
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    QString path() const;                        // with a trailing "/"
    QString filePath(const QString& name) const; // a file in the folder

    // The program folder lies two levels down in a folder of the test's own, so that names which try
    // to leave it ("../x", "../../x", or an absolute path under outsidePath()) land where the test
    // sees them and where they are removed with the folder.
    QString outsidePath() const; // with a trailing "/"
    // What appeared around the program folder (paths relative to outsidePath()); empty when nothing did.
    QStringList filesOutside() const;
    QString iniPath() const { return filePath(QStringLiteral("ORVANTESKAL.INI")); }
    QString databasePath() const { return filePath(QStringLiteral("ORVANTESKAL.db")); }

    void writeFile(const QString& name, const QByteArray& bytes) const;
    QByteArray readFile(const QString& name) const;

    // Creates the database from the schema and opens the shared connection on it (shared mode).
    void createDatabase();
    // Makes the database as the build does (the build-time maker, with the tables that come with the
    // database filled) from the folder's configuration file, and opens the shared connection on it.
    void createShippedDatabase();

    // Fixed "now" for the test.
    void setNow(const QDateTime& dateTime);

private:
    QTemporaryDir m_dir;
};

} // namespace test
