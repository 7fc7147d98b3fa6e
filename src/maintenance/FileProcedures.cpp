/*
 * File helpers for the maintenance steps. FileVuoto treats a missing file or a zero-length file as
 * empty. SpostaFile gets the target's folder through shell::ProgramFiles and first removes files
 * already there under the target's name. It then renames the source, falling back on copy and
 * delete. Failures raise RuntimeError with the path concerned.
 */
#include "maintenance/FileProcedures.h"

#include "maintenance/RuntimeError.h"
#include "shell/ProgramFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace maintenance {

bool FileVuoto(const QString& path)
{
    // A missing file counts as empty, with no error.
    if (!QFileInfo::exists(path))
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeError(RuntimeError::PathFileAccess, file.errorString() + QStringLiteral(": ") + path);
    char c = 0;
    // Only the first byte is read, so any byte, even a line end, makes the file not empty.
    return !file.getChar(&c);
}

void SpostaFile(const QString& source, const QString& target)
{
    // A missing source is no error: nothing is moved.
    if (!QFileInfo::exists(source))
        return;
    const QFileInfo targetInfo(target);
    const QString parent = targetInfo.absoluteDir().absolutePath();
    const QString folderName = QFileInfo(parent).fileName();
    const QString grandParent = QFileInfo(parent).absolutePath();
    // The target's folder is looked up by its own name inside its parent; an empty result means it
    // could not be had.
    const QString folder = shell::ProgramFiles::subfolder(grandParent, folderName, true);
    if (folder.isEmpty())
        throw RuntimeError(RuntimeError::PathNotFound, QStringLiteral("Impossibile creare la cartella ") + parent);
    const QString destination = folder + targetInfo.fileName();
    // Every match is removed first, so the rename or copy below does not meet an existing file.
    for (const QString& old : shell::ProgramFiles::findAll(folder, targetInfo.fileName())) {
        if (!QFile::remove(old))
            throw RuntimeError(RuntimeError::PermissionDenied, QStringLiteral("Impossibile sostituire ") + old);
    }
    // Rename is tried first; when it fails, for example across volumes, the file is copied and the
    // source deleted.
    if (QFile::rename(source, destination))
        return;
    if (!QFile::copy(source, destination))
        throw RuntimeError(RuntimeError::PathFileAccess, QStringLiteral("Impossibile copiare ") + source);
    if (!QFile::remove(source)) {
        // The copy is removed so the file is not left in both places when the source cannot be
        // deleted.
        QFile::remove(destination);
        throw RuntimeError(RuntimeError::PermissionDenied, QStringLiteral("Impossibile cancellare ") + source);
    }
}

} // namespace maintenance
