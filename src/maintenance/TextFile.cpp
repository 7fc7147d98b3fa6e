#include "maintenance/TextFile.h"

#include "maintenance/RuntimeError.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

namespace maintenance {

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!QFileInfo::exists(path))
        throw RuntimeError(RuntimeError::FileNotFound, QStringLiteral("File non trovato: ") + path);
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeError(RuntimeError::PathFileAccess, file.errorString() + QStringLiteral(": ") + path);
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode)
{
    QFile file(path);
    if (!file.open(mode) || file.write(bytes) != bytes.size())
        throw RuntimeError(RuntimeError::PathFileAccess, file.errorString() + QStringLiteral(": ") + path);
}

} // namespace

QList<QByteArray> TextFile::splitLines(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char c = bytes.at(i);
        if (c != '\r' && c != '\n')
            continue;
        lines << bytes.mid(start, i - start);
        if (c == '\r' && i + 1 < size && bytes.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines << bytes.mid(start);
    return lines;
}

QString TextFile::decode(const QByteArray& bytes)
{
    QStringDecoder decoder("windows-1252");
    return decoder.decode(bytes);
}

QByteArray TextFile::encode(const QString& text)
{
    QStringEncoder encoder("windows-1252");
    return encoder.encode(text);
}

QStringList TextFile::readLines(const QString& path)
{
    const QList<QByteArray> raw = splitLines(readAll(path));
    QStringList lines;
    lines.reserve(raw.size());
    QStringDecoder decoder("windows-1252");
    for (const QByteArray& line : raw)
        lines << decoder.decode(line);
    return lines;
}

void TextFile::writeLines(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += encode(line) + "\r\n";
    writeBytes(path, bytes, QIODevice::WriteOnly | QIODevice::Truncate);
}

void TextFile::appendLine(const QString& path, const QString& line)
{
    writeBytes(path, encode(line) + "\r\n", QIODevice::WriteOnly | QIODevice::Append);
}

} // namespace maintenance
