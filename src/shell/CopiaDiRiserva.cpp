/*
 * Makes backups in a rotation of three slots, backup.001 to backup.003, with a marker file 00N.lst
 * naming the last slot written. rotazioneCopia reads the marker to choose the next slot.
 * CopiaDiRiserva runs the caller's copy into that slot, writes the new marker and then removes the
 * old one. Any db::Error in these steps shows a message and returns false.
 */
#include "shell/CopiaDiRiserva.h"

#include "db/Connection.h"
#include "shell/ProgramFiles.h"
#include "shell/WaitCursor.h"
#include "ui/Messages.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace shell {

namespace {

QString withSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// Turns an errno value into a db::Error carrying the system's text for it.
[[noreturn]] void failErrno(int err)
{
    throw db::Error(err, QString::fromLocal8Bit(std::strerror(err)));
}

// The marker is written to a temporary name and renamed, so it is either whole or absent.
void scriviMarker(const QString& path)
{
    const QString temporary = path + QStringLiteral(".tmp");
    std::FILE* file = std::fopen(QFile::encodeName(temporary).constData(), "wb");
    if (!file)
        failErrno(errno);
    static const char line[] = "\"ultimo backup\"\r\n";
    const bool written = std::fwrite(line, 1, sizeof line - 1, file) == sizeof line - 1;
    // errno is saved right after fwrite, before fclose can change it.
    const int writeErr = errno;
    if (std::fclose(file) != 0 || !written) {
        // A failed write reports the write's errno, a failed close its own; a zero errno becomes
        // EIO.
        const int err = written ? errno : writeErr;
        std::remove(QFile::encodeName(temporary).constData());
        failErrno(err ? err : EIO);
    }
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        const int err = errno;
        std::remove(QFile::encodeName(temporary).constData());
        failErrno(err);
    }
}

// "Errore", the number as the original wrote it (a blank in place of the sign of a positive
// number), " -> " and the error's text.
void segnalaErrore(const db::Error& error)
{
    // For example, -3 shows as "Errore -3" and 3 as "Errore  3".
    const QString number =
        error.code() < 0 ? QString::number(error.code()) : QLatin1Char(' ') + QString::number(error.code());
    ui::msgBox(QStringLiteral("Errore ") + number + QStringLiteral(" -> ") + error.description(), ui::Buttons::Ok,
               ui::Icon::Exclamation, QStringLiteral("Errore nella copia di riserva"));
}

} // namespace

Rotazione rotazioneCopia(const QString& folder)
{
    QDir dir(folder);
    dir.setNameFilters({QStringLiteral("00?.lst")});
    // Sorted by name ignoring case, so with several markers the lowest wins. For example, 001.lst
    // and 003.lst together give backup.002 next.
    const QStringList markers = dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    const QString first = markers.isEmpty() ? QString() : markers.first();
    const QString upper = first.toUpper();
    if (upper == QLatin1String("001.LST"))
        return {first, QStringLiteral("backup.002"), QStringLiteral("002.lst")};
    if (upper == QLatin1String("002.LST"))
        return {first, QStringLiteral("backup.003"), QStringLiteral("003.lst")};
    if (upper == QLatin1String("003.LST"))
        return {first, QStringLiteral("backup.001"), QStringLiteral("001.lst")};
    // With no marker, or one outside the three, the rotation starts at slot 1.
    return {QString(), QStringLiteral("backup.001"), QStringLiteral("001.lst")};
}

bool CopiaDiRiserva(const QString& folder, const std::function<void(const QString& target)>& copia)
{
    WaitCursor wait;
    const Rotazione r = rotazioneCopia(folder);
    try {
        // A db::Error thrown by copia skips the marker steps, so the rotation stays where it was.
        copia(ProgramFiles::resolve(folder, r.copia));
        scriviMarker(withSlash(folder) + r.nuovoMarker);
        // The old marker goes only once the new one is in place; the same name is simply kept.
        if (!r.markerTrovato.isEmpty() && r.markerTrovato != r.nuovoMarker &&
            std::remove(QFile::encodeName(withSlash(folder) + r.markerTrovato).constData()) != 0)
            failErrno(errno);
    } catch (const db::Error& e) {
        // Restores the cursor before the message box appears.
        wait.restore();
        segnalaErrore(e);
        return false;
    }
    return true;
}

} // namespace shell
