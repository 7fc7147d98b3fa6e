/*
 * Reads and writes key=value entries of a windows-1252 INI file, in the section set with
 * setSezione and the file set with setNomeFile. Nothing is cached: each Leggi and Scrivi rereads
 * the whole file, and both compare section names and keys without case. Scrivi replaces the first
 * matching key of the first matching section, or adds the entry, and stores the file again with
 * CRLF line ends through QSaveFile.
 */
#include "shell/clsFileINI.h"

#include "shell/State.h"

#include <QFile>
#include <QSaveFile>
#include <QStringConverter>
#include <QStringDecoder>
#include <QStringEncoder>

namespace shell {

namespace {

// The name is the text between "[" and the first "]", trimmed: "[ BaseDati ] ; x" gives
// "BaseDati".
QString sectionName(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(QLatin1Char('[')) && trimmed.contains(QLatin1Char(']')))
        return trimmed.mid(1, trimmed.indexOf(QLatin1Char(']')) - 1).trimmed();
    return {};
}

bool isSection(const QString& line)
{
    const QString trimmed = line.trimmed();
    return trimmed.startsWith(QLatin1Char('[')) && trimmed.contains(QLatin1Char(']'));
}

// The key of a "key=value" line, or an empty text for comments and other lines.
QString keyOf(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(QLatin1Char(';')))
        return {};
    // The "=" is sought in the untrimmed line; a line starting with "=" has no key.
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return {};
    return line.left(eq).trimmed();
}

QStringList readLines(const QString& path, bool* exists, QByteArray* bytes = nullptr)
{
    QFile file(path);
    *exists = file.open(QIODevice::ReadOnly);
    if (!*exists)
        return {};
    const QByteArray read = file.readAll();
    if (bytes)
        *bytes = read;
    QStringDecoder decoder("windows-1252");
    QString text = decoder(read);
    // CRLF and a lone CR both become one line break; the empty piece after a final line break is
    // dropped, so Scrivi does not add a blank line each time.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// "\"abc\"" and "'abc'" give abc; a lone quote character or mixed quotes stay as they are.
QString stripQuotes(const QString& value)
{
    if (value.size() >= 2 && ((value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"'))) ||
                              (value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\'')))))
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

void clsFileINI::setNomeFile(const QString& name)
{
    QString value = name;
    // "config" becomes gPathApp + "config.ini"; a name with a dot keeps it, and one with a slash
    // or backslash is used as a path.
    if (!value.contains(QLatin1Char('.')))
        value += QStringLiteral(".ini");
    if (!value.contains(QLatin1Char('\\')) && !value.contains(QLatin1Char('/')))
        value = state().gPathApp + value;
    m_nomeFile = value;
}

QString clsFileINI::Leggi(const QString& key, const QString& defaultValue) const
{
    bool exists = false;
    const QStringList lines = readLines(m_nomeFile, &exists);
    QString current;
    bool inSection = false;
    for (const QString& line : lines) {
        if (isSection(line)) {
            current = sectionName(line);
            // A section name that appears twice is searched in both places; the first key found
            // wins.
            inSection = current.compare(m_sezione, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection)
            continue;
        const QString k = keyOf(line);
        if (!k.isEmpty() && k.compare(key, Qt::CaseInsensitive) == 0) {
            // The value is everything after the first "=", so "a=b=c" reads "b=c"; the default too
            // is cut to MaxValueLength.
            const QString value = stripQuotes(line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed());
            return value.left(MaxValueLength);
        }
    }
    return defaultValue.left(MaxValueLength);
}

int clsFileINI::Scrivi(const QString& key, const QString& value) const
{
    bool exists = false;
    QByteArray held;
    QStringList lines = readLines(m_nomeFile, &exists, &held);
    if (!exists)
        return 0; // the configuration file comes with the installation; a missing one is not created
    const QString entry = key + QLatin1Char('=') + value;

    // Only the first section with the wanted name is searched; the loop stops at the next section
    // header.
    qsizetype sectionStart = -1;
    qsizetype sectionEnd = lines.size(); // one past the section's last line
    bool written = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (isSection(lines.at(i))) {
            if (sectionStart >= 0) {
                sectionEnd = i;
                break;
            }
            if (sectionName(lines.at(i)).compare(m_sezione, Qt::CaseInsensitive) == 0)
                sectionStart = i;
            continue;
        }
        if (sectionStart >= 0) {
            const QString k = keyOf(lines.at(i));
            if (!k.isEmpty() && k.compare(key, Qt::CaseInsensitive) == 0) {
                // The line is rebuilt, so blanks around "=" and any quotes of the old value are
                // dropped.
                lines[i] = k + QLatin1Char('=') + value; // keeps the key's spelling in the file
                written = true;
                break;
            }
        }
    }
    if (!written) {
        if (sectionStart < 0) {
            // A missing section is added at the end of the file with the entry as its only line.
            lines << (QLatin1Char('[') + m_sezione + QLatin1Char(']')) << entry;
        } else {
            // After the section's last non-blank line, so a blank separator line stays last.
            qsizetype at = sectionEnd;
            // For "[S]", "a=1", "", "[T]" the end is 3, moves back to 2, and the entry lands
            // between "a=1" and the blank line.
            while (at - 1 > sectionStart && lines.at(at - 1).trimmed().isEmpty())
                --at;
            lines.insert(at, entry);
        }
    }

    QStringEncoder encoder("windows-1252");
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += QByteArray(encoder(line));
        bytes += "\r\n";
    }
    // A character windows-1252 cannot hold fails the whole write and leaves the file as it was.
    if (encoder.hasError())
        return 0;
    // What the file already holds is not written again: every start-up writes back the application
    // number it has just read, and a rewrite waits for the disk.
    if (bytes == held)
        return 1;
    // QSaveFile writes to a temporary file and replaces the old one only on commit, so a failed
    // write leaves the old file whole.
    QSaveFile file(m_nomeFile);
    if (!file.open(QIODevice::WriteOnly))
        return 0;
    file.write(bytes);
    return file.commit() ? 1 : 0;
}

} // namespace shell
