#pragma once

#include <QString>

namespace shell {

// The configuration file, read and written with the profile-string rules: sections and keys match
// without regard to case, a missing file, section or key gives the default, a read returns at most
// 254 characters, a write changes only its own line and keeps the rest of the file as it was.
// The file is Windows-1252 text with CRLF line ends.
class clsFileINI {
public:
    QString NomeFile() const { return m_nomeFile; }
    // A name without "." gets ".ini"; a name without a folder part ("\" or "/") goes into the
    // program folder.
    void setNomeFile(const QString& name);
    QString Sezione() const { return m_sezione; }
    void setSezione(const QString& section) { m_sezione = section; }

    // Non-zero when written, 0 when the file could not be written.
    int Scrivi(const QString& key, const QString& value) const;
    QString Leggi(const QString& key, const QString& defaultValue) const;

    static constexpr int MaxValueLength = 254;

private:
    QString m_nomeFile;
    QString m_sezione;
};

} // namespace shell
