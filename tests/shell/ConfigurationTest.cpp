/*
 * Tests the INI file reader and writer, the command-line switches and the stored user settings.
 * clsFileINI needs setNomeFile and then setSezione before Leggi or Scrivi can be used. The tests
 * pin down its rules: where a bare name is placed and when ".ini" is added, case-insensitive
 * sections and keys, a 254-character cap on values read, and writes that change only the targeted
 * line. test::ProgramFolder gives each test its own folder, optionally holding a given INI text.
 */
#include "ProgramFolder.h"

#include "shell/Program.h"
#include "shell/State.h"
#include "shell/UserSettings.h"
#include "shell/clsFileINI.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(clsFileINI, NameRule)
{
    // The folder supplies the directory that a bare name is placed in.
    test::ProgramFolder folder;
    struct Case {
        QString given;
        QString stored;
    };
    // A name without a directory lands in the program folder, so "config" becomes folder +
    // "config.ini". A directory in either slash style is kept as given. ".ini" is added only when
    // the name lacks the extension, as the uppercase ".INI" names show.
    const Case cases[] = {
        {QStringLiteral("ORVANTESKAL.INI"), folder.path() + QStringLiteral("ORVANTESKAL.INI")},
        {QStringLiteral("config"), folder.path() + QStringLiteral("config.ini")},
        {QStringLiteral("/etc/orv/config"), QStringLiteral("/etc/orv/config.ini")},
        {QStringLiteral("C:\\dati\\config"), QStringLiteral("C:\\dati\\config.ini")},
        {QStringLiteral("/opt/orv/ORVANTESKAL.INI"), QStringLiteral("/opt/orv/ORVANTESKAL.INI")},
    };
    for (const Case& c : cases) {
        shell::clsFileINI ini;
        ini.setNomeFile(c.given);
        EXPECT_EQ(ini.NomeFile(), c.stored) << c.given.toStdString();
    }
}

TEST(clsFileINI, ReadRules)
{
    // The text uses CR LF line ends and holds a comment line, a 300-character value, an empty
    // value and the same key in a second section.
    test::ProgramFolder folder(QStringLiteral("; comment\r\n[BaseDati]\r\nNumDoma=123\r\nLungo=") +
                               QString(300, QLatin1Char('x')) +
                               QStringLiteral("\r\nVuoto=\r\n\r\n[Altro]\r\nNumDoma=9\r\n"));
    shell::clsFileINI ini;
    ini.setNomeFile(folder.iniPath());
    ini.setSezione(QStringLiteral("basedati"));
    EXPECT_EQ(ini.Leggi(QStringLiteral("numDoma"), QStringLiteral("0")), QStringLiteral("123"));
    // Values read are cut to 254 characters, so the 300 x's come back as 254.
    EXPECT_EQ(ini.Leggi(QStringLiteral("Lungo"), {}).size(), 254);
    // A key that is present with an empty value gives an empty string, not the default.
    EXPECT_EQ(ini.Leggi(QStringLiteral("Vuoto"), QStringLiteral("d")), QString());
    EXPECT_EQ(ini.Leggi(QStringLiteral("Manca"), QStringLiteral("d")), QStringLiteral("d"));
    ini.setSezione(QStringLiteral("Nessuna"));
    // An unknown section gives the default, even though NumDoma exists in other sections.
    EXPECT_EQ(ini.Leggi(QStringLiteral("NumDoma"), QStringLiteral("0")), QStringLiteral("0"));

    shell::clsFileINI missing;
    missing.setNomeFile(folder.filePath(QStringLiteral("none.ini")));
    missing.setSezione(QStringLiteral("BaseDati"));
    EXPECT_EQ(missing.Leggi(QStringLiteral("NumDoma"), QStringLiteral("0")), QStringLiteral("0"));
    // On a missing file, Scrivi returns 0 and creates nothing.
    EXPECT_EQ(missing.Scrivi(QStringLiteral("NumDoma"), QStringLiteral("5")), 0);
    EXPECT_FALSE(QFile::exists(missing.NomeFile()));
}

TEST(clsFileINI, WriteKeepsTheRestOfTheFile)
{
    // The byte outside ASCII in the Database value checks that the rewrite keeps the bytes as they
    // are and that reading maps them to è.
    const QByteArray before = "; installazione\r\n[Installazione]\r\nTipo=StandAlone\r\n\r\n"
                              "[BaseDati]\r\nnumdoma=1\r\nDatabase=C:\\x\\\xe8.db\r\n\r\n[Help]\r\nFILEHELP=a.html\r\n";
    test::ProgramFolder folder{QString()};
    folder.writeFile(QStringLiteral("ORVANTESKAL.INI"), before);
    shell::clsFileINI ini;
    ini.setNomeFile(folder.iniPath());
    ini.setSezione(QStringLiteral("BaseDati"));
    // A non-zero result means written; the existing line keeps its lowercase key and only its
    // value changes.
    EXPECT_NE(ini.Scrivi(QStringLiteral("NumDoma"), QStringLiteral("42")), 0);
    // A new key goes at the end of its section, before the blank line that separates it from
    // [Help].
    EXPECT_NE(ini.Scrivi(QStringLiteral("FileBackup"), QStringLiteral("/tmp/b.zip")), 0);
    ini.setSezione(QStringLiteral("CONNESSIONE"));
    // A missing section is appended at the end of the file together with its key.
    EXPECT_NE(ini.Scrivi(QStringLiteral("NREG"), QStringLiteral("https://h/p")), 0);

    const QByteArray after = folder.readFile(QStringLiteral("ORVANTESKAL.INI"));
    EXPECT_EQ(after, QByteArray("; installazione\r\n[Installazione]\r\nTipo=StandAlone\r\n\r\n"
                                "[BaseDati]\r\nnumdoma=42\r\nDatabase=C:\\x\\\xe8.db\r\nFileBackup=/tmp/b.zip\r\n\r\n"
                                "[Help]\r\nFILEHELP=a.html\r\n[CONNESSIONE]\r\nNREG=https://h/p\r\n"));
    ini.setSezione(QStringLiteral("BaseDati"));
    EXPECT_EQ(ini.Leggi(QStringLiteral("Database"), {}), QStringLiteral("C:\\x\\è.db"));
}

// A value the file already holds, written as the writer writes it, leaves the file as it is: not
// replaced by a copy. Written otherwise, the line takes the writer's form.
TEST(clsFileINI, WritingWhatTheFileHoldsLeavesIt)
{
    test::ProgramFolder folder{QString()};
    folder.writeFile(QStringLiteral("ORVANTESKAL.INI"), "[BaseDati]\r\nNumDoma=42\r\nFileBackup = a.zip\r\n");
    shell::clsFileINI ini;
    ini.setNomeFile(folder.iniPath());
    ini.setSezione(QStringLiteral("BaseDati"));
    // The inode number tells a file rewritten in place from one replaced by a new file.
    const auto inode = [&] {
        struct stat info {};
        ::stat(QFile::encodeName(folder.iniPath()).constData(), &info);
        return info.st_ino;
    };
    const ino_t before = inode();
    // Scrivi returns 1, but the line already reads NumDoma=42, so the file is left untouched and
    // keeps its inode.
    EXPECT_EQ(ini.Scrivi(QStringLiteral("NumDoma"), QStringLiteral("42")), 1);
    EXPECT_EQ(inode(), before);
    // The value is the same, but the line reads "FileBackup = a.zip", so it is rewritten as
    // "FileBackup=a.zip" in a new file.
    EXPECT_EQ(ini.Scrivi(QStringLiteral("FileBackup"), QStringLiteral("a.zip")), 1);
    EXPECT_NE(inode(), before);
    EXPECT_EQ(folder.readFile(QStringLiteral("ORVANTESKAL.INI")),
              QByteArray("[BaseDati]\r\nNumDoma=42\r\nFileBackup=a.zip\r\n"));
}

TEST(CommandLine, WordsAreComparedWhole)
{
    test::ProgramFolder folder;
    struct Case {
        const char* line;
        bool debug;
        bool stampa;
    };
    // Only an exact, case-sensitive match of the whole line sets a switch; lowercase, surrounding
    // blanks or both words together set neither.
    const Case cases[] = {{"DEBUG", true, false},
                          {"STAMPA_SU_FILE", false, true},
                          {"debug", false, false},
                          {" DEBUG", false, false},
                          {"DEBUG ", false, false},
                          {"", false, false},
                          {"DEBUG STAMPA_SU_FILE", false, false}};
    for (const Case& c : cases) {
        // Each case replaces the command line set by the case before.
        shell::setCommandLine(QString::fromLatin1(c.line));
        EXPECT_EQ(shell::isDebug(), c.debug) << c.line;
        EXPECT_EQ(shell::isStampaSuFile(), c.stampa) << c.line;
    }
}

TEST(UserSettings, MissingValueGivesTheReadersDefault)
{
    // A new program folder holds no settings, so the reader's default comes back.
    test::ProgramFolder folder;
    EXPECT_EQ(shell::GetSetting(QStringLiteral("E-Mail"), QStringLiteral("Indirizzo e-mail...")),
              QStringLiteral("Indirizzo e-mail..."));
    shell::SaveSetting(QStringLiteral("E-Mail"), QStringLiteral("a@b.it"));
    // Once the value is saved, an empty default shows that the stored value is what is read.
    EXPECT_EQ(shell::GetSetting(QStringLiteral("E-Mail"), {}), QStringLiteral("a@b.it"));
}

} // namespace
