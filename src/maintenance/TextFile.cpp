#include "maintenance/TextFile.h"

#include "maintenance/RuntimeError.h"

#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

#include <algorithm>
#include <cstring>

namespace maintenance {

namespace {

// Opens the file named by the QFile for reading. Throws RuntimeError (file not found, access error).
void openForReading(QFile& file)
{
    const QString path = file.fileName();
    if (!QFileInfo::exists(path))
        throw RuntimeError(RuntimeError::FileNotFound, QStringLiteral("File non trovato: ") + path);
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeError(RuntimeError::PathFileAccess, file.errorString() + QStringLiteral(": ") + path);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    openForReading(file);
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

namespace {

// Windows-1252 is Latin-1 but for 0x80-0x9F; the five codes it leaves undefined stay as they are.
QChar cp1252(unsigned char byte)
{
    static const char16_t High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    return byte >= 0x80 && byte <= 0x9F ? QChar(High[byte - 0x80]) : QChar(char16_t(byte));
}

// Decodes into text, reusing its buffer.
void decodeInto(QByteArrayView bytes, QString& text)
{
    const qsizetype size = bytes.size();
    text.resize(size);
    auto* out = reinterpret_cast<char16_t*>(text.data());
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    for (qsizetype i = 0; i < size; ++i)
        out[i] = in[i];
    for (qsizetype i = 0; i < size; ++i) {
        if (in[i] >= 0x80 && in[i] <= 0x9F)
            out[i] = cp1252(in[i]).unicode();
    }
}

} // namespace

QString TextFile::decode(QByteArrayView bytes)
{
    QString text;
    decodeInto(bytes, text);
    return text;
}

QByteArray TextFile::encode(const QString& text)
{
    QStringEncoder encoder("windows-1252");
    return encoder.encode(text);
}

QStringList TextFile::readLines(const QString& path)
{
    const QString text = decode(readAll(path));
    QStringList lines;
    const QStringView view(text);
    qsizetype start = 0;
    const qsizetype size = view.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = view.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << view.mid(start, i - start).toString();
        if (c == QLatin1Char('\r') && i + 1 < size && view.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines << view.mid(start).toString();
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

namespace maintenance {

namespace {

constexpr qsizetype PieceSize = 256 * 1024;

} // namespace

TextLines::TextLines(const QString& path)
    : m_file(path)
{
    openForReading(m_file);
}

void TextLines::readMore()
{
    // The unread bytes move to the front of the one buffer, which grows only for a line longer than
    // a piece.
    const qsizetype kept = m_size - m_position;
    std::memmove(m_bytes.data(), m_bytes.constData() + m_position, size_t(kept));
    m_position = 0;
    m_nextLf = -1;
    if (m_bytes.size() < kept + PieceSize)
        m_bytes.resize(kept + PieceSize);
    const qint64 read = m_file.read(m_bytes.data() + kept, PieceSize);
    if (read < 0)
        throw RuntimeError(RuntimeError::PathFileAccess,
                           m_file.errorString() + QStringLiteral(": ") + m_file.fileName());
    m_size = kept + read;
    m_atEnd = read == 0;
}

bool TextLines::next(QString& line)
{
    for (;;) {
        const qsizetype size = m_size;
        const char* data = m_bytes.constData();
        // The next LF is looked for once and kept until passed; a CR before it ends the line sooner.
        if (m_nextLf < m_position) {
            const void* lf = std::memchr(data + m_position, '\n', size_t(size - m_position));
            m_nextLf = lf ? static_cast<const char*>(lf) - data : size;
        }
        const void* cr = std::memchr(data + m_position, '\r', size_t(m_nextLf - m_position));
        qsizetype end = cr ? static_cast<const char*>(cr) - data : m_nextLf;
        // A line with no end in the buffer, or a CR whose LF may be in the next piece: read on.
        if ((end == size || end + 1 == size) && !m_atEnd) {
            readMore();
            continue;
        }
        if (m_position >= size)
            return false;
        // Decoded into the caller's string, whose buffer is reused from line to line.
        decodeInto(QByteArrayView(data + m_position, end - m_position), line);
        if (end < size && data[end] == '\r' && end + 1 < size && data[end + 1] == '\n')
            ++end;
        m_position = std::min(end + 1, size);
        return true;
    }
}

} // namespace maintenance
