#pragma once

#include <QString>
#include <QStringList>

namespace maintenance {

// What an unpacking did, for the caller to act on and report.
struct UnpackResult {
    bool packageRead = false; // the package file could be opened
    QStringList written;      // names of the files created in the program folder, in the allow-list's spelling
    QStringList refused;      // name lines that were not on the allow-list (their sections were dropped)
};

// Splits a download package (the service's reply written to packageName in the program folder) into the
// files it carries, each created in the program folder. A name line is accepted only when it is, apart
// from blanks around it, one of the allowed bare names (compared without regard to case); the file is
// written under the allow-list's spelling, replacing any file of that name whatever its case. Every
// other name (a folder part, "..", an absolute path, the configuration file, the database, ...) is
// refused and its lines dropped up to the section's closing line. Nothing is shown: the caller
// reports result.refused. A carried file is written completely or not at all; the last section is
// kept even without its closing line.
UnpackResult SpacchettaFile(const QString& packageName, const QStringList& allowed);

// Allow-lists of the callers.
class PackageFiles {
public:
    // The register download: the four register files, the reference-table files and their flag files.
    static QStringList registerDownloadNames();
    // The company download.
    static QStringList companyDownloadNames();
    // The register files of the program folder, in the order the register moves them.
    static QStringList registerFileNames();
};

} // namespace maintenance
