/*
 * Packs a database snapshot into a ZIP archive. The open connection writes an encrypted snapshot
 * into a temporary folder under the database's file name, and libzip adds that file as the
 * archive's only entry. Each failure throws through archiveError, and the archive handle is
 * discarded on any exit unless zip_close succeeded.
 */
#include "db/SnapshotArchive.h"

#include "db/ArchiveError.h"
#include "db/Connection.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <zip.h>

#include <cerrno>
#include <memory>

namespace db {

namespace {

struct ZipDiscard {
    void operator()(zip_t* archive) const
    {
        if (archive)
            zip_discard(archive);
    }
};
using ZipPtr = std::unique_ptr<zip_t, ZipDiscard>;

} // namespace

void SnapshotArchive::write(const Connection& source, const QString& archivePath)
{
    const QString entryName = QFileInfo(source.path()).fileName();
    // The folder and the snapshot in it are removed when work leaves scope; that happens after
    // zip_close, which is where libzip reads the file's data.
    QTemporaryDir work;
    if (!work.isValid())
        throw archiveError(ZIP_ER_TMPOPEN, errno);
    const QString snapshot = work.filePath(entryName);
    source.snapshotTo(snapshot);

    // libzip writes the archive to a temporary file beside it and renames it into place on closing.
    int code = 0;
    ZipPtr archive(zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!archive)
        throw archiveError(code, errno);
    zip_source_t* file = zip_source_file(archive.get(), QFile::encodeName(snapshot).constData(), 0, -1);
    if (!file)
        throw archiveError(zip_get_error(archive.get()));
    if (zip_file_add(archive.get(), entryName.toUtf8().constData(), file, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
        // A source that zip_file_add refused still belongs to the caller; once it is added, the
        // archive owns it.
        zip_source_free(file);
        throw archiveError(zip_get_error(archive.get()));
    }
    if (zip_close(archive.get()) != 0)
        throw archiveError(zip_get_error(archive.get()));
    (void)archive.release();
}

} // namespace db
