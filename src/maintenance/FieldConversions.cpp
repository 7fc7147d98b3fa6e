#include "maintenance/FieldConversions.h"

#include "maintenance/RecordLine.h"
#include "maintenance/RuntimeError.h"

#include <cmath>
#include <limits>
#include <optional>

namespace maintenance {

namespace {

[[noreturn]] void mismatch(const QString& field)
{
    throw RuntimeError(RuntimeError::TypeMismatch, QStringLiteral("Valore non numerico: \"") + field +
                                                       QLatin1Char('"'));
}

// sign, digits, optionally one decimal separator (comma or point) and digits.
std::optional<double> parseDecimal(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    QString normalised;
    normalised.reserve(text.size());
    bool digits = false;
    bool separator = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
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
    if (!digits)
        return std::nullopt;
    bool ok = false;
    const double value = normalised.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

QString testo(const QString& field, int n) { return trimBlanks(field.left(n)); }

QString caratteri(const QString& field, int a, int b) { return trimBlanks(field.mid(a - 1, b - a + 1)); }

qint64 interoArrotondato(double value, qint64 minimum, qint64 maximum)
{
    const double rounded = std::nearbyint(value);
    if (!std::isfinite(rounded) || rounded < double(minimum) || rounded > double(maximum))
        throw RuntimeError(RuntimeError::Overflow, QStringLiteral("Numero fuori intervallo: ") + QString::number(value));
    return qint64(rounded);
}

qint64 numero(const QString& field)
{
    const QString text = trimBlanks(field);
    bool ok = false;
    const qint64 whole = text.toLongLong(&ok);
    if (ok)
        return whole;
    const std::optional<double> value = parseDecimal(text);
    if (!value)
        mismatch(field);
    return interoArrotondato(*value, std::numeric_limits<qint64>::min() / 2, std::numeric_limits<qint64>::max() / 2);
}

qint32 numero32(const QString& field)
{
    const qint64 value = numero(field);
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        throw RuntimeError(RuntimeError::Overflow, QStringLiteral("Numero fuori intervallo: ") + field);
    return qint32(value);
}

qint16 numero16(const QString& field)
{
    const qint64 value = numero(field);
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        throw RuntimeError(RuntimeError::Overflow, QStringLiteral("Numero fuori intervallo: ") + field);
    return qint16(value);
}

double numeroDecimale(const QString& field)
{
    const std::optional<double> value = parseDecimal(trimBlanks(field));
    if (!value)
        mismatch(field);
    return *value;
}

double numeroIniziale(const QString& field)
{
    QString text;
    for (const QChar c : field) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            text += c;
    }
    qsizetype i = 0;
    QString number;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        number += text.at(i++);
    bool digits = false;
    while (i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128) {
        number += text.at(i++);
        digits = true;
    }
    if (i < text.size() && text.at(i) == QLatin1Char('.')) {
        number += text.at(i++);
        while (i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128) {
            number += text.at(i++);
            digits = true;
        }
    }
    return digits ? number.toDouble() : 0.0;
}

qint32 codice(const QString& field)
{
    return qint32(interoArrotondato(numeroIniziale(trimBlanks(field)), std::numeric_limits<qint32>::min(),
                                    std::numeric_limits<qint32>::max()));
}

} // namespace maintenance
