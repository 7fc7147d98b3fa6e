#pragma once

#include <QString>
#include <QStringView>

#include <array>

namespace maintenance {

// The fields of one '#' record line (gCampi): slots 0 to 50, each the empty text unless the line
// filled it.
constexpr int NumeroCampi = 51;
using Campi = std::array<QString, NumeroCampi>;
// The same fields as views into the line, for the register loaders, which bind them as they are: nothing is
// copied. They hold while the line does.
using VisteCampi = std::array<QStringView, NumeroCampi>;

// Splits a '#' record line (#f0#,#f1#,...#fn#) into campi, which it first empties. The character
// after each closing "#" (the separator) and the next opening "#" are skipped unread. Throws
// RuntimeError: 6 (overflow) for a line that ends inside a field, the fields before it and the
// unterminated one filled; 9 (subscript out of range) for text in a 52nd field, slots 0 to 50 filled.
// Callers trim the line first.
void SpezzaRecord(const QString& line, Campi& campi);
void SpezzaRecord(QStringView line, VisteCampi& campi);
// Views into a temporary line would outlive it.
void SpezzaRecord(QString&& line, VisteCampi& campi) = delete;

// The n-th piece (from 1) of text cut at every separator. As the program always read it, the piece
// is taken without its last character, so a last piece that the text does not end with a separator
// loses its final character, and n beyond the count gives the last piece. Read with "#", field k of
// a record line is piece 2k + 2. Header-only so that every subsystem can use it.
inline QString EstraiToken(const QString& text, QChar separator, int n)
{
    QString piece;
    int count = 0;
    const qsizetype length = text.size();
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = text.at(i);
        piece += c;
        if (c == separator || i == length - 1) {
            ++count;
            if (count >= n || i == length - 1)
                break;
            piece.clear();
        }
    }
    piece.chop(1);
    return piece;
}

// Blanks (spaces) removed at both ends; other white space stays, as the original's trim left it.
QString trimBlanks(const QString& text);
QStringView trimBlanks(QStringView text);

} // namespace maintenance
