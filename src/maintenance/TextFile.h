#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

namespace maintenance {

// The text files exchanged with the central service: Windows-1252, lines ended by CR LF. Reading also
// takes lines ended by LF or CR alone; a final line end adds no empty line.
class TextFile {
public:
    // Every line of the file, decoded. Throws RuntimeError (file not found, access error).
    static QStringList readLines(const QString& path);
    // The raw lines of a byte text, without their ends.
    static QList<QByteArray> splitLines(const QByteArray& bytes);

    static QString decode(QByteArrayView bytes);
    static QByteArray encode(const QString& text);

    // Writes the lines, each ended by CR LF, replacing the file. Throws RuntimeError.
    static void writeLines(const QString& path, const QStringList& lines);
    // Appends one line ended by CR LF, creating the file when missing. Throws RuntimeError.
    static void appendLine(const QString& path, const QString& line);
};

// The lines of a file read one at a time, for files too big to hold twice over: the file is read in
// pieces into one buffer, which stays small enough for the processor's cache.
class TextLines {
public:
    // Throws RuntimeError (file not found, access error).
    explicit TextLines(const QString& path);
    // The next line, decoded; false at the end of the file. Throws RuntimeError (read error).
    bool next(QString& line);

private:
    // Keeps the unread bytes and appends the next piece of the file; sets m_atEnd at its end.
    void readMore();

    QFile m_file;
    QByteArray m_bytes; // the buffer; its first m_size bytes are read from the file
    qsizetype m_size = 0;
    qsizetype m_position = 0;
    qsizetype m_nextLf = -1; // the first LF at or after m_position, or the size; -1 before it is looked for
    bool m_atEnd = false;
};

} // namespace maintenance
