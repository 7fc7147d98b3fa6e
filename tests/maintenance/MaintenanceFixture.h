#pragma once

#include "ProgramFolder.h"
#include "db/Connection.h"
#include "maintenance/TextFile.h"
#include "shell/DE.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace test {

// Cp1252 files in the program folder and quick looks at the database.
inline void writeLines(const ProgramFolder& folder, const QString& name, const QStringList& lines)
{
    QDir().mkpath(QFileInfo(folder.filePath(name)).absolutePath());
    maintenance::TextFile::writeLines(folder.filePath(name), lines);
}

inline bool fileExists(const ProgramFolder& folder, const QString& name)
{
    return QFileInfo::exists(folder.filePath(name));
}

inline qlonglong count(const QString& table)
{
    return shell::DE::CorsiDB().scalar(QStringLiteral("SELECT count(*) FROM ") + table).toLongLong();
}

inline QVariant valueOf(const QString& sql, const QVariantList& params = {})
{
    return shell::DE::CorsiDB().scalar(sql, params);
}

// Copies a folder of the sample data set (resources/sample/<part>) into the program folder.
inline void copySample(const ProgramFolder& folder, const QString& part)
{
    const QDir source(QStringLiteral(ORV_SAMPLE_DIR "/") + part);
    for (const QString& name : source.entryList(QDir::Files))
        QFile::copy(source.filePath(name), folder.filePath(name));
}

// The names of the files of a folder (sorted).
inline QStringList filesIn(const QString& path)
{
    return QDir(path).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace test
