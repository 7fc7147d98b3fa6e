/*
 * Unpacks a download package into separate files in the program folder, and supplies the
 * allow-lists that callers pass to it. The package is read whole and walked line by line. A bare
 * line names the next file, '#' lines and mode lines are that file's content, and an empty line or
 * EOF ends the section. Each file is written through a QSaveFile and is listed as written only
 * when its commit succeeds.
 */
#include "maintenance/PackageFiles.h"

#include "maintenance/ReferenceTables.h"
#include "maintenance/TextFile.h"
#include "shell/ProgramFiles.h"
#include "shell/State.h"

#include <QFile>
#include <QSaveFile>

#include <memory>

namespace maintenance {

namespace {

// Returns the allow-list's own spelling, or an empty string when no entry matches ignoring case.
QString allowedSpelling(const QStringList& allowed, const QString& name)
{
    for (const QString& candidate : allowed) {
        if (candidate.compare(name, Qt::CaseInsensitive) == 0)
            return candidate;
    }
    return {};
}

bool isModeLine(const QString& trimmed)
{
    // Mode lines count as content, not names: they are copied into the open file, where loadOnce
    // reads its first line as the mode.
    return trimmed == QLatin1String("AGGIORNAMENTO") || trimmed == QLatin1String("INSTALLAZIONE");
}

} // namespace

UnpackResult SpacchettaFile(const QString& packageName, const QStringList& allowed)
{
    UnpackResult result;
    const QString folder = shell::state().gPathApp;
    QFile package(shell::ProgramFiles::resolve(folder, packageName));
    if (!package.open(QIODevice::ReadOnly))
        return result;
    result.packageRead = true;
    const QList<QByteArray> lines = TextFile::splitLines(package.readAll());
    package.close();

    std::unique_ptr<QSaveFile> current;
    QString currentName;
    auto closeCurrent = [&] {
        if (!current)
            return;
        if (current->commit() && !result.written.contains(currentName))
            result.written << currentName;
        current.reset();
    };

    for (const QByteArray& raw : lines) {
        const QString trimmed = TextFile::decode(raw).trimmed();
        if (trimmed.isEmpty() || trimmed == QLatin1String("EOF")) {
            closeCurrent();
        } else if (!raw.startsWith('#') && !isModeLine(trimmed)) {
            // A name line met while a file is being written creates nothing, as it always did.
            if (current)
                continue;
            const QString name = allowedSpelling(allowed, trimmed);
            if (name.isEmpty()) {
                result.refused << trimmed;
                continue;
            }
            // Removes the other spellings of this name that findAll returns, leaving the exact
            // path for QSaveFile to replace.
            for (const QString& old : shell::ProgramFiles::findAll(folder, name)) {
                if (old != folder + name)
                    QFile::remove(old);
            }
            current = std::make_unique<QSaveFile>(folder + name);
            currentName = name;
            // If the file cannot be opened, current stays empty, so the section's lines are
            // dropped until the next close.
            if (!current->open(QIODevice::WriteOnly))
                current.reset();
        } else if (current) {
            // The raw bytes are kept, not the decoded or trimmed text, and every line ends with
            // CRLF.
            current->write(raw);
            current->write("\r\n", 2);
        }
    }
    closeCurrent();
    return result;
}

QStringList PackageFiles::registerFileNames()
{
    return {QStringLiteral("oper.tx1"), QStringLiteral("compo.tx1"), QStringLiteral("sediocc.tx1"),
            QStringLiteral("sediutil.tx1")};
}

QStringList PackageFiles::registerDownloadNames()
{
    QStringList names = registerFileNames();
    names << ReferenceTables::flagInstalla() << ReferenceTables::flagAggiorna();
    for (const ReferenceTables::Table& table : ReferenceTables::list())
        names << ReferenceTables::fileName(table);
    return names;
}

QStringList PackageFiles::companyDownloadNames()
{
    return {QStringLiteral("Operatori.txt"), QStringLiteral("Componenti.txt")};
}

} // namespace maintenance
