/*
 * Turns record-line fields into trimmed text and numbers. Bad input raises RuntimeError:
 * TypeMismatch for text that is no number, Overflow for a value outside its range. The QString
 * overloads run the view versions and return the field itself when nothing was cut. numero tries a
 * plain whole number first and falls back on parseDecimal, rounding through interoArrotondato;
 * numero32 and numero16 narrow its result. numeroIniziale reads a leading number loosely and never
 * fails; codice rounds it to 32 bits.
 */
#include "maintenance/FieldConversions.h"

#include "maintenance/RecordLine.h"
#include "maintenance/RuntimeError.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace maintenance {

namespace {

[[noreturn]] void mismatch(QStringView field)
{
    // The field is quoted as it was given, blanks included.
    throw RuntimeError(RuntimeError::TypeMismatch,
                       QStringLiteral("Valore non numerico: \"") + field.toString() + QLatin1Char('"'));
}

// sign, digits, optionally one decimal separator (comma or point) and digits.
std::optional<double> parseDecimal(QStringView text)
{
    // An empty text has no number; callers turn this into a type mismatch.
    if (text.isEmpty())
        return std::nullopt;
    QString normalised;
    normalised.reserve(text.size());
    bool digits = false;
    bool separator = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Only ASCII digits count; any other Unicode digit rejects the text.
        if (c.isDigit() && c.unicode() < 128) {
            digits = true;
            normalised += c;
        } else if ((c == QLatin1Char(',') || c == QLatin1Char('.')) && !separator) {
            separator = true;
            normalised += QLatin1Char('.');
        } else if ((c == QLatin1Char('+') || c == QLatin1Char('-')) && i == 0) {
            normalised += c;
        } else {
            return std::nullopt;
        }
    }
    // Rejects texts such as "+" or "," that hold no digit.
    if (!digits)
        return std::nullopt;
    bool ok = false;
    const double value = normalised.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

namespace {

// The field itself where the part is all of it, sharing its text.
QString sharedOrCopy(const QString& field, QStringView part)
{
    // Comparing sizes is enough because part is always a slice of field.
    return part.size() == field.size() ? field : part.toString();
}

} // namespace

QStringView testo(QStringView field, int n)
{
    return trimBlanks(field.left(n));
}

QString testo(const QString& field, int n)
{
    return sharedOrCopy(field, testo(QStringView(field), n));
}

QStringView caratteri(QStringView field, int a, int b)
{
    // A start beyond the end gives the empty view. For "ABC" with a = 5, the result is empty.
    if (a - 1 >= field.size())
        return {};
    // The length is clamped to what remains. For "ABCDE" with a = 4 and b = 10, mid(3, min(7, 2))
    // gives "DE".
    return trimBlanks(field.mid(a - 1, std::min<qsizetype>(b - a + 1, field.size() - (a - 1))));
}

QString caratteri(const QString& field, int a, int b)
{
    return sharedOrCopy(field, caratteri(QStringView(field), a, b));
}

qint64 interoArrotondato(double value, qint64 minimum, qint64 maximum)
{
    // nearbyint uses the current rounding mode, to nearest even by default: 2.5 becomes 2 and 3.5
    // becomes 4.
    const double rounded = std::nearbyint(value);
    // NaN and infinities are refused along with values outside the bounds, compared as doubles.
    if (!std::isfinite(rounded) || rounded < double(minimum) || rounded > double(maximum))
        throw RuntimeError(RuntimeError::Overflow,
                           QStringLiteral("Numero fuori intervallo: ") + QString::number(value));
    return qint64(rounded);
}

qint64 numero(QStringView field)
{
    const QStringView text = trimBlanks(field);
    bool ok = false;
    // The plain whole-number path handles "42". Texts such as "1,5" fail here, go to parseDecimal
    // and are rounded: 1.5 becomes 2.
    const qint64 whole = text.toLongLong(&ok);
    if (ok)
        return whole;
    const std::optional<double> value = parseDecimal(text);
    if (!value)
        mismatch(field);
    // The decimal path accepts only results within half the qint64 range. A text such as
    // "99999999999999999999" fails toLongLong, is read as 1e20 and raises Overflow.
    return interoArrotondato(*value, std::numeric_limits<qint64>::min() / 2, std::numeric_limits<qint64>::max() / 2);
}

qint32 numero32(QStringView field)
{
    const qint64 value = numero(field);
    // The range is checked on the 64-bit value, so "3000000000" is an Overflow here, not a wrap.
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        throw RuntimeError(RuntimeError::Overflow, QStringLiteral("Numero fuori intervallo: ") + field.toString());
    return qint32(value);
}

qint16 numero16(QStringView field)
{
    const qint64 value = numero(field);
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        throw RuntimeError(RuntimeError::Overflow, QStringLiteral("Numero fuori intervallo: ") + field.toString());
    return qint16(value);
}

double numeroDecimale(QStringView field)
{
    // The value is not rounded; an empty or blank field is a type mismatch.
    const std::optional<double> value = parseDecimal(trimBlanks(field));
    if (!value)
        mismatch(field);
    return *value;
}

double numeroIniziale(QStringView field)
{
    // Only space and tab are blanks here.
    auto isBlank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    qsizetype i = 0;
    const qsizetype n = field.size();
    auto skipBlanks = [&] {
        while (i < n && isBlank(field.at(i)))
            ++i;
    };
    skipBlanks();
    double sign = 1.0;
    // At most one sign, and only before the first digit or point.
    if (i < n && (field.at(i) == QLatin1Char('+') || field.at(i) == QLatin1Char('-'))) {
        sign = field.at(i) == QLatin1Char('-') ? -1.0 : 1.0;
        ++i;
    }
    // Blanks are skipped anywhere in the number. Whole numbers are read here; a decimal part is read by
    // the library from the collected digits (on the stack: this runs for several fields of every record).
    QVarLengthArray<char16_t, 64> digits;
    double whole = 0.0;
    int digitCount = 0;
    bool point = false;
    // Blanks are skipped after every character, so "1 2.5" reads as 12.5. The first other
    // character ends the number: "12A" gives 12, and "1.2.3" gives 1.2.
    for (skipBlanks(); i < n; skipBlanks()) {
        const QChar c = field.at(i);
        if (isDigit(c)) {
            // The whole part is built only before a point; once there is a point, the collected
            // digits are parsed instead.
            if (!point)
                whole = whole * 10.0 + (c.unicode() - u'0');
            digits.append(c.unicode());
            ++digitCount;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
            digits.append(u'.');
        } else {
            break;
        }
        ++i;
    }
    // A field with no digits, such as "-" or "abc", gives 0.
    if (digitCount == 0)
        return 0.0;
    return sign * (point ? QStringView(digits.constData(), digits.size()).toDouble() : whole);
}

// Never a type mismatch: "2.5" gives 2, "x" gives 0, and only values outside 32 bits, such as
// "3000000000", raise Overflow.
qint32 codice(QStringView field)
{
    // The leading number skips blanks itself: trimming first would only copy the field.
    return qint32(interoArrotondato(numeroIniziale(field), std::numeric_limits<qint32>::min(),
                                    std::numeric_limits<qint32>::max()));
}

} // namespace maintenance
