/*
 * Tests SpacchettaFile, which splits a package file into the files it carries, together with
 * FileVuoto, SpostaFile and the case-insensitive lookups of ProgramFiles. A package is a run of
 * sections, each a line naming a file followed by that file's lines. A section is closed by an EOF
 * line, by an empty line, or by the end of the package. The result tells whether the package was
 * read, which names were written in package order, and which names were refused. Each test makes
 * its own ProgramFolder, passes bare names, and reads the outputs back from that folder.
 */
#include "maintenance/PackageFiles.h"
#include "MaintenanceFixture.h"
#include "maintenance/FileProcedures.h"
#include "maintenance/RuntimeError.h"
#include "shell/ProgramFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace maintenance;

namespace {

// The names a register download may write; a section naming any other file is refused.
QStringList registerNames()
{
    return PackageFiles::registerDownloadNames();
}

} // namespace

TEST(SpacchettaFile, PackageOfTheExample)
{
    test::ProgramFolder folder;
    // Two sections: the first is closed by EOF, the second by an empty line. Neither name line nor
    // closing line is copied into the output.
    folder.writeFile(QStringLiteral("$tmpDenOp.tx1"), "oper.tx1\r\n#A#,#1#\r\nEOF\r\ncompo.tx1\r\n#A#,#1#,#1#\r\n\r\n");
    const UnpackResult result = SpacchettaFile(QStringLiteral("$tmpDenOp.tx1"), registerNames());
    EXPECT_TRUE(result.packageRead);
    EXPECT_EQ(result.written, (QStringList{QStringLiteral("oper.tx1"), QStringLiteral("compo.tx1")}));
    EXPECT_TRUE(result.refused.isEmpty());
    // Each record line is written with a CR LF end.
    EXPECT_EQ(folder.readFile(QStringLiteral("oper.tx1")), QByteArray("#A#,#1#\r\n"));
    EXPECT_EQ(folder.readFile(QStringLiteral("compo.tx1")), QByteArray("#A#,#1#,#1#\r\n"));
}

TEST(SpacchettaFile, SectionRules)
{
    test::ProgramFolder folder;
    // Records before the first name are dropped; " EOF " closes; a mode line is content; a name line
    // met while writing creates nothing; LF line ends are read; the last section is kept without its
    // closing line; bytes are copied as they stand.
    folder.writeFile(QStringLiteral("pkg.tx1"), "#lost#\r\n"
                                                "Asse.txt\r\n"
                                                "INSTALLAZIONE\r\n"
                                                "#IV#,#Libert\xe0#\r\n"
                                                "  EOF  \r\n"
                                                "oper.tx1\n"
                                                "#A#,#1#\n"
                                                "compo.tx1\n"
                                                "#A#,#2#\n"
                                                "\n"
                                                "Misura.txt\r\n"
                                                "#IV#,#12#,#PIANI#");
    const UnpackResult result = SpacchettaFile(QStringLiteral("pkg.tx1"), registerNames());
    // compo.tx1 is missing from the list because its name line came while oper.tx1 was still open,
    // so its record went into oper.tx1. The empty line then closed that section, which is why
    // Misura.txt starts a new one.
    EXPECT_EQ(result.written,
              (QStringList{QStringLiteral("Asse.txt"), QStringLiteral("oper.tx1"), QStringLiteral("Misura.txt")}));
    // The mode line is copied as content, and the byte 0xE0 comes out unchanged rather than
    // re-encoded.
    EXPECT_EQ(folder.readFile(QStringLiteral("Asse.txt")), QByteArray("INSTALLAZIONE\r\n#IV#,#Libert\xe0#\r\n"));
    EXPECT_EQ(folder.readFile(QStringLiteral("oper.tx1")), QByteArray("#A#,#1#\r\n#A#,#2#\r\n"));
    EXPECT_FALSE(test::fileExists(folder, QStringLiteral("compo.tx1")));
    // The last section has no closing line, yet its record still gets a CR LF end.
    EXPECT_EQ(folder.readFile(QStringLiteral("Misura.txt")), QByteArray("#IV#,#12#,#PIANI#\r\n"));
}

TEST(SpacchettaFile, NamesMatchWithoutRegardToCase)
{
    test::ProgramFolder folder;
    folder.writeFile(QStringLiteral("Oper.TX1"), "#OLD#\r\n");
    folder.writeFile(QStringLiteral("pkg.tx1"), "OPER.TX1\r\n#NEW#\r\nEOF\r\n");
    // The package itself is found as PKG.TX1 although it is stored as pkg.tx1.
    const UnpackResult result = SpacchettaFile(QStringLiteral("PKG.TX1"), registerNames());
    // The section name matches the allowed name oper.tx1 regardless of case, and is written with
    // that spelling.
    EXPECT_EQ(result.written, QStringList{QStringLiteral("oper.tx1")});
    // The file that differed only in case is replaced, not kept beside the new one.
    EXPECT_FALSE(test::fileExists(folder, QStringLiteral("Oper.TX1")));
    EXPECT_EQ(folder.readFile(QStringLiteral("oper.tx1")), QByteArray("#NEW#\r\n"));
}

TEST(SpacchettaFile, HostilePackageWritesOnlyAllowedNames)
{
    test::ProgramFolder folder;
    folder.writeFile(QStringLiteral("ORVANTESKAL.db"), "database");
    const QByteArray iniBefore = folder.readFile(QStringLiteral("ORVANTESKAL.INI"));
    const QByteArray absolute = (folder.outsidePath() + QStringLiteral("planted.txt")).toUtf8();
    // The nine refused sections are: two parent-relative paths, a subfolder path, an absolute
    // path, the INI, the database, installa.tab (even though it has no lines), "..", and "eof" met
    // as a name line. Only Componenti.txt is on the company download's list.
    folder.writeFile(QStringLiteral("pkg.tx1"), QByteArray("../evil.txt\r\n#x#\r\nEOF\r\n"
                                                           "..\\evil.txt\r\n#x#\r\nEOF\r\n"
                                                           "sub/Operatori.txt\r\n#x#\r\nEOF\r\n") +
                                                    absolute +
                                                    "\r\n#x#\r\nEOF\r\n"
                                                    "ORVANTESKAL.INI\r\n#x#\r\nEOF\r\n"
                                                    "ORVANTESKAL.db\r\n#x#\r\nEOF\r\n"
                                                    "installa.tab\r\nEOF\r\n"
                                                    "..\r\n#x#\r\nEOF\r\n"
                                                    "eof\r\n#x#\r\nEOF\r\n"
                                                    "Componenti.txt\r\n#E#,#1#,#1#\r\nEOF\r\n");
    // Taken after the package is written, so Componenti.txt must be the only file added.
    const QStringList before = test::filesIn(folder.path());
    const UnpackResult result = SpacchettaFile(QStringLiteral("pkg.tx1"), PackageFiles::companyDownloadNames());
    EXPECT_EQ(result.written, QStringList{QStringLiteral("Componenti.txt")});
    EXPECT_EQ(result.refused.size(), 9);
    QStringList expected = before;
    expected << QStringLiteral("Componenti.txt");
    expected.sort();
    EXPECT_EQ(test::filesIn(folder.path()), expected);
    EXPECT_EQ(folder.readFile(QStringLiteral("ORVANTESKAL.INI")), iniBefore);
    EXPECT_EQ(folder.readFile(QStringLiteral("ORVANTESKAL.db")), QByteArray("database"));
    // Neither relative nor absolute names may write anything outside the program folder.
    EXPECT_EQ(folder.filesOutside(), QStringList());
    EXPECT_FALSE(QDir(folder.filePath(QStringLiteral("sub"))).exists());
}

TEST(SpacchettaFile, MissingPackageCreatesNothing)
{
    test::ProgramFolder folder;
    const QStringList before = test::filesIn(folder.path());
    const UnpackResult result = SpacchettaFile(QStringLiteral("$tmpDenOp.tx1"), registerNames());
    // A missing package is reported as not read, and no file is created.
    EXPECT_FALSE(result.packageRead);
    EXPECT_EQ(test::filesIn(folder.path()), before);
}

TEST(FileVuoto, Cases)
{
    test::ProgramFolder folder;
    folder.writeFile(QStringLiteral("zero.txt"), "");
    folder.writeFile(QStringLiteral("oneEmptyLine.txt"), "\r\n");
    folder.writeFile(QStringLiteral("text.txt"), "x");
    // A missing file and a zero-byte file both count as empty. A file whose only line is empty
    // holds two bytes, so it does not.
    EXPECT_TRUE(FileVuoto(folder.filePath(QStringLiteral("missing.txt"))));
    EXPECT_TRUE(FileVuoto(folder.filePath(QStringLiteral("zero.txt"))));
    EXPECT_FALSE(FileVuoto(folder.filePath(QStringLiteral("oneEmptyLine.txt"))));
    EXPECT_FALSE(FileVuoto(folder.filePath(QStringLiteral("text.txt"))));
}

TEST(SpostaFile, Cases)
{
    test::ProgramFolder folder;
    // A missing source moves nothing and creates no folder.
    SpostaFile(folder.filePath(QStringLiteral("missing.txt")), folder.filePath(QStringLiteral("CAR/missing.txt")));
    EXPECT_FALSE(QDir(folder.filePath(QStringLiteral("CAR"))).exists());

    // A missing folder is created.
    folder.writeFile(QStringLiteral("Asse.txt"), "new");
    SpostaFile(folder.filePath(QStringLiteral("Asse.txt")), folder.filePath(QStringLiteral("CAR/Asse.txt")));
    EXPECT_FALSE(test::fileExists(folder, QStringLiteral("Asse.txt")));
    EXPECT_EQ(folder.readFile(QStringLiteral("CAR/Asse.txt")), QByteArray("new"));

    // "Car" and "CAR" are one folder; a target of another case is replaced.
    test::ProgramFolder other;
    other.writeFile(QStringLiteral("Car/OPER.CAR"), "old");
    other.writeFile(QStringLiteral("oper.tx1"), "new");
    // The target folder CAR is resolved to the existing folder Car rather than created anew.
    SpostaFile(other.filePath(QStringLiteral("oper.tx1")), other.filePath(QStringLiteral("CAR/oper.car")));
    EXPECT_FALSE(QDir(other.filePath(QStringLiteral("CAR"))).exists());
    // Only oper.car is left in Car, so the old OPER.CAR was replaced and the new file keeps the
    // target's spelling.
    EXPECT_EQ(test::filesIn(other.filePath(QStringLiteral("Car"))), QStringList{QStringLiteral("oper.car")});
    EXPECT_EQ(other.readFile(QStringLiteral("Car/oper.car")), QByteArray("new"));
}

TEST(ProgramFiles, CaseInsensitiveLookUp)
{
    test::ProgramFolder folder;
    folder.writeFile(QStringLiteral("INSTALLA.TAB"), "");
    // find returns the path with the spelling on disk, and gives empty text when nothing matches.
    EXPECT_EQ(shell::ProgramFiles::find(folder.path(), QStringLiteral("installa.tab")),
              folder.filePath(QStringLiteral("INSTALLA.TAB")));
    EXPECT_TRUE(shell::ProgramFiles::find(folder.path(), QStringLiteral("aggiorna.tab")).isEmpty());
    // resolve falls back to the asked spelling when no file matches.
    EXPECT_EQ(shell::ProgramFiles::resolve(folder.path(), QStringLiteral("aggiorna.tab")),
              folder.filePath(QStringLiteral("aggiorna.tab")));
    folder.writeFile(QStringLiteral("a.TX1"), "");
    folder.writeFile(QStringLiteral("b.tx1"), "");
    // The suffix is matched regardless of case, so a.TX1 and b.tx1 are both counted.
    EXPECT_EQ(shell::ProgramFiles::filesWithSuffix(folder.path(), QStringLiteral(".tx1")).size(), 2);
}
