#include "maintenance/BackupArchive.h"

#include "db/ArchiveError.h"
#include "db/Connection.h"
#include "db/SnapshotArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>
#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace maintenance {

namespace {

struct ZipCloser {
    void operator()(zip_t* archive) const
    {
        if (archive)
            zip_discard(archive);
    }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

BackupArchive::Outcome failure(const QString& reason, const QStringList& skipped = {})
{
    return {false, reason, skipped};
}

db::Error systemError(const QString& what, const QString& path)
{
    const int err = errno;
    return db::Error(err, what + QDir::toNativeSeparators(path) + u": "_s + db::systemErrorText(err) + u"."_s);
}

void renameOrThrow(const QString& from, const QString& to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw systemError(u"Impossibile scrivere "_s, to);
}

// Writes one entry of the archive into target; false with the reason on any failure (the checksum
// of the entry is verified at its end by the reader).
bool extractEntry(zip_t* archive, zip_uint64_t index, const QString& target, QString& reason)
{
    QFile::remove(target);
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        reason = systemError(u"Impossibile scrivere "_s, target).description();
        return false;
    }
    zip_file_t* entry = zip_fopen_index(archive, index, 0);
    if (!entry) {
        reason = db::archiveError(zip_get_error(archive)).description();
        return false;
    }
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    bool ok = true;
    for (;;) {
        const zip_int64_t read = zip_fread(entry, buffer.data(), zip_uint64_t(buffer.size()));
        if (read < 0) {
            reason = db::archiveError(zip_file_get_error(entry)).description();
            ok = false;
            break;
        }
        if (read == 0)
            break;
        if (out.write(buffer.constData(), read) != read) {
            reason = systemError(u"Impossibile scrivere "_s, target).description();
            ok = false;
            break;
        }
    }
    zip_fclose(entry);
    if (ok && (!out.flush() || ::fsync(out.handle()) != 0)) {
        reason = systemError(u"Impossibile scrivere "_s, target).description();
        ok = false;
    }
    return ok;
}

const QString LaCopia = u"La copia della base dati contenuta nell'archivio"_s;

// The extracted copy must be a database of the program's password that holds tables and passes
// SQLite's full integrity check (every index against its table too); an empty, foreign or damaged
// file must never replace the current one. A copy that opens but fails a read is damaged as well.
bool opensAsDatabase(const QString& path, const QString& key, QString& reason)
{
    bool ok = false;
    {
        db::Connection copy;
        try {
            copy.open(path, key, db::OpenMode::Exclusive);
            if (copy.scalar(u"SELECT count(*) FROM sqlite_master WHERE type = 'table'"_s).toLongLong() == 0)
                reason = LaCopia + u" è vuota: non contiene tabelle."_s;
            else if (copy.scalar(u"PRAGMA integrity_check"_s).toString() != u"ok"_s)
                reason = LaCopia + u" è danneggiata (non supera il controllo di integrità)."_s;
            else
                ok = true;
        } catch (const db::Error& e) {
            // A copy cut short reads as a damaged one: its pages end before those its header counts. A
            // header SQLite cannot read fails the first read, which the open reports as a wrong password.
            const int sqliteCode = e.code() > 0 ? e.code() & 0xff : 0;
            if (sqliteCode == SQLITE_CORRUPT)
                reason = LaCopia + u" è incompleta o danneggiata."_s;
            else if (e.code() == db::Error::WrongKey)
                reason = LaCopia + u" non è una base dati che questo programma può aprire."_s;
            else
                reason = LaCopia + u" non si può aprire: "_s + e.description();
        }
    }
    QFile::remove(db::Connection::lockFilePath(path));
    return ok;
}

} // namespace

bool BackupArchive::isBareName(const QString& name)
{
    if (name.isEmpty() || name.contains(u"..") || name == u"."_s)
        return false;
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20)
            return false;
    return true;
}

QString BackupArchive::archivePathFor(const QString& chosen)
{
    const QFileInfo info(chosen);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString base = dot < 0 ? name : name.left(dot);
    const QString folder = chosen.left(chosen.size() - name.size());
    return folder + base + u".zip"_s;
}

BackupArchive::Outcome BackupArchive::create(const QString& databasePath, const QString& key,
                                             const QString& archivePath)
{
    try {
        db::Connection source;
        source.open(databasePath, key, db::OpenMode::Shared);
        db::SnapshotArchive::write(source, archivePath);
    } catch (const db::Error& e) {
        return failure(e.description());
    }
    return {true, {}, {}};
}

BackupArchive::Outcome BackupArchive::restore(const QString& archivePath, const QString& databasePath,
                                              const QString& key, const QString& keepCopyFolder)
{
    const QString databaseName = QFileInfo(databasePath).fileName();
    int code = 0;
    ZipPtr archive(zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &code));
    if (!archive)
        return failure(db::archiveError(code, errno).description());

    QStringList skipped;
    QList<zip_uint64_t> candidates;
    const zip_int64_t entries = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < entries; ++i) {
        const char* raw = zip_get_name(archive.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        const QString name = raw ? QString::fromUtf8(raw) : QString();
        // Names match without regard to case, as on the original platform; the copy is written under
        // the database's own name whatever the entry's spelling.
        if (isBareName(name) && name.compare(databaseName, Qt::CaseInsensitive) == 0)
            candidates << zip_uint64_t(i);
        else
            skipped << name;
    }
    if (candidates.isEmpty())
        return failure(u"L'archivio non contiene la base dati "_s + databaseName + u"."_s, skipped);
    if (candidates.size() > 1)
        return failure(u"L'archivio contiene più copie della base dati "_s + databaseName + u"."_s, skipped);

    // Beside the database, so that the replacement is one rename on the same file system.
    const QString extracted = databasePath + u".ripristino.tmp"_s;
    QString reason;
    if (!extractEntry(archive.get(), candidates.first(), extracted, reason) ||
        !opensAsDatabase(extracted, key, reason)) {
        QFile::remove(extracted);
        return failure(reason, skipped);
    }
    archive.reset();

    try {
        db::DatabaseLock lock(databasePath);
        if (!keepCopyFolder.isEmpty() && QFileInfo::exists(databasePath)) {
            if (!QDir().mkpath(keepCopyFolder))
                throw systemError(u"Impossibile creare la cartella "_s, keepCopyFolder);
            const QString kept = QDir(keepCopyFolder).filePath(databaseName);
            const QString keptTemporary = kept + u".tmp"_s;
            QFile::remove(keptTemporary);
            if (!QFile::copy(databasePath, keptTemporary))
                throw systemError(u"Impossibile copiare la base dati in "_s, keptTemporary);
            renameOrThrow(keptTemporary, kept);
        }
        // A journal left by the replaced file would be played back onto the restored one.
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            QFile::remove(databasePath + QLatin1StringView(suffix));
        renameOrThrow(extracted, databasePath);
    } catch (...) {
        QFile::remove(extracted);
        throw;
    }
    return {true, {}, skipped};
}

} // namespace maintenance
