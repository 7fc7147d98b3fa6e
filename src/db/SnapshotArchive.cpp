#include "db/SnapshotArchive.h"

#include "db/Connection.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <zip.h>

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

Error openError(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    Error result(code, QString::fromUtf8(zip_error_strerror(&error)));
    zip_error_fini(&error);
    return result;
}

Error archiveError(zip_t* archive)
{
    const zip_error_t* error = zip_get_error(archive);
    return Error(zip_error_code_zip(error), QString::fromUtf8(zip_strerror(archive)));
}

} // namespace

void SnapshotArchive::write(const Connection& source, const QString& archivePath)
{
    const QString entryName = QFileInfo(source.path()).fileName();
    QTemporaryDir work;
    if (!work.isValid())
        throw Error(ZIP_ER_TMPOPEN, work.errorString());
    const QString snapshot = work.filePath(entryName);
    source.snapshotTo(snapshot);

    // libzip writes the archive to a temporary file beside it and renames it into place on closing.
    int code = 0;
    ZipPtr archive(zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!archive)
        throw openError(code);
    zip_source_t* file = zip_source_file(archive.get(), QFile::encodeName(snapshot).constData(), 0, -1);
    if (!file)
        throw archiveError(archive.get());
    if (zip_file_add(archive.get(), entryName.toUtf8().constData(), file, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
        zip_source_free(file);
        throw archiveError(archive.get());
    }
    if (zip_close(archive.get()) != 0)
        throw archiveError(archive.get());
    (void)archive.release();
}

} // namespace db
