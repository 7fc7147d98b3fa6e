/*
 * Matches entry names in a folder without regard to case by listing the folder, hidden and system
 * entries included, and comparing each name. find tries the exact spelling first and only then the
 * listing. resolve falls back to the spelling given, and the program-folder forms apply all this
 * to gPathApp from the shared state.
 */
#include "shell/ProgramFiles.h"

#include "shell/State.h"

#include <QDir>
#include <QFileInfo>

namespace shell {

namespace {

QString withSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QStringList entries(const QString& folder, QDir::Filters filters)
{
    // Sorting by name fixes which of several case variants find returns as the first match.
    return QDir(folder).entryList(filters | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

QStringList ProgramFiles::findAll(const QString& folder, const QString& name)
{
    QStringList found;
    if (name.isEmpty())
        return found;
    for (const QString& entry : entries(folder, QDir::AllEntries)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            found << withSlash(folder) + entry;
    }
    return found;
}

QString ProgramFiles::find(const QString& folder, const QString& name)
{
    const QString exact = withSlash(folder) + name;
    // The exact path is tested before any listing, so an exact spelling costs no directory read.
    // An empty name skips this test, because folder plus "" would name the folder itself.
    if (!name.isEmpty() && QFileInfo::exists(exact))
        return exact;
    const QStringList all = findAll(folder, name);
    return all.isEmpty() ? QString() : all.first();
}

QString ProgramFiles::resolve(const QString& folder, const QString& name)
{
    const QString found = find(folder, name);
    return found.isEmpty() ? withSlash(folder) + name : found;
}

QStringList ProgramFiles::filesWithSuffix(const QString& folder, const QString& suffix)
{
    QStringList found;
    for (const QString& entry : entries(folder, QDir::Files)) {
        if (entry.endsWith(suffix, Qt::CaseInsensitive))
            found << withSlash(folder) + entry;
    }
    return found;
}

QString ProgramFiles::subfolder(const QString& folder, const QString& name, bool create)
{
    for (const QString& entry : entries(folder, QDir::Dirs)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return withSlash(folder) + entry + QLatin1Char('/');
    }
    // mkdir makes one level only, so a missing parent gives empty text rather than a path that
    // does not exist.
    if (!create || !QDir(folder).exists() || !QDir(folder).mkdir(name))
        return {};
    return withSlash(folder) + name + QLatin1Char('/');
}

QString ProgramFiles::inProgramFolder(const QString& name)
{
    return resolve(state().gPathApp, name);
}

bool ProgramFiles::existsInProgramFolder(const QString& name)
{
    return exists(state().gPathApp, name);
}

} // namespace shell
