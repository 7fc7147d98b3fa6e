#include "db/ArchiveError.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <zip.h>

#include <cerrno>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Every error libzip can report reads in Italian, none in libzip's own English words, and no two alike. A code
// libzip reports with an errno behind it keeps that cause when it comes from zip_open.
TEST(ArchiveErrorTest, EveryLibzipErrorReadsInItalian)
{
    QHash<QString, int> codeOfText;
    for (int code = ZIP_ER_MULTIDISK; code <= ZIP_ER_CANCELLED; ++code) {
        SCOPED_TRACE(code);
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const QString english = QString::fromUtf8(zip_error_strerror(&error));
        const bool systemCause = zip_error_system_type(&error) == ZIP_ET_SYS;
        zip_error_fini(&error);
        const QString italiano = db::archiveErrorText(code);
        EXPECT_FALSE(italiano.contains(english.section(u':', 0, 0), Qt::CaseInsensitive)) << italiano.toStdString();
        EXPECT_FALSE(italiano.startsWith(u"Errore dell'archivio (codice"_s)) << "a code without its own text";
        EXPECT_TRUE(italiano.endsWith(u'.'));
        EXPECT_FALSE(codeOfText.contains(italiano))
            << "same text as code " << codeOfText.value(italiano) << ": " << italiano.toStdString();
        codeOfText.insert(italiano, code);

        EXPECT_EQ(db::archiveError(code, EACCES).description().toStdString(),
                  db::archiveErrorText(code, systemCause ? EACCES : 0).toStdString());
    }
}

TEST(ArchiveErrorTest, TheSystemCauseFollowsInItalian)
{
    const struct {
        int zip;
        int system;
        QString text;
    } cases[] = {
        {ZIP_ER_WRITE, ENOSPC, u"Errore di scrittura dell'archivio (spazio su disco esaurito)."_s},
        {ZIP_ER_OPEN, EACCES, u"Impossibile aprire il file dell'archivio (accesso negato)."_s},
        {ZIP_ER_OPNOTSUPP, 0, u"Operazione non consentita su questo archivio."_s},
        {ZIP_ER_NOZIP, 0, u"Il file non è un archivio ZIP."_s},
        {99, 0, u"Errore dell'archivio (codice 99)."_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::archiveErrorText(c.zip, c.system), c.text);
    EXPECT_EQ(db::systemErrorText(EROFS), u"disco in sola lettura"_s);
    EXPECT_EQ(db::systemErrorText(12345), u"errore di sistema 12345"_s);

    // zip_open's code keeps the system's cause only where libzip has one.
    EXPECT_EQ(db::archiveError(ZIP_ER_TMPOPEN, ENOSPC).description(),
              u"Impossibile creare il file temporaneo dell'archivio (spazio su disco esaurito)."_s);
    EXPECT_EQ(db::archiveError(ZIP_ER_NOZIP, ENOENT).description(), u"Il file non è un archivio ZIP."_s);
    EXPECT_EQ(db::archiveError(ZIP_ER_NOZIP, ENOENT).code(), ZIP_ER_NOZIP);
}

// A real failure of libzip, as the archives meet it: a file that is no archive.
TEST(ArchiveErrorTest, AnArchiveThatIsNoZipFileSaysSo)
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(u"prova.zip"_s));
    {
        QFile file(dir.filePath(u"prova.zip"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("questo non è un archivio");
    }
    int code = 0;
    zip_t* archive = zip_open(path.constData(), ZIP_RDONLY, &code);
    ASSERT_EQ(archive, nullptr);
    const db::Error error = db::archiveError(code, errno);
    EXPECT_EQ(error.code(), ZIP_ER_NOZIP);
    EXPECT_EQ(error.description(), u"Il file non è un archivio ZIP."_s);
}

} // namespace
