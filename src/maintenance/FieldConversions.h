#pragma once

#include <QString>
#include <QStringView>
#include <QVariant>

namespace maintenance {

// The conversions the loaders apply to a field read from a '#' record line. Failures throw
// RuntimeError: 13 (type mismatch) for a text that is no number, 6 (overflow) for a number outside
// its column's range.

// "text n": the first n characters, then the blanks at both ends removed. The view is a part of the field.
QString testo(const QString& field, int n);
QStringView testo(QStringView field, int n);
// "characters a to b" (from 1): those characters (fewer when the field is shorter), then trimmed.
QString caratteri(const QString& field, int a, int b);
QStringView caratteri(QStringView field, int a, int b);

// "number": the field, blanks around it allowed, as a whole number; a decimal comma or point is
// accepted and rounds half to even. The empty text is a type mismatch.
qint64 numero(QStringView field);
qint32 numero32(QStringView field);
qint16 numero16(QStringView field);
// A decimal number with a comma or a point as its decimal separator; blanks around it allowed.
double numeroDecimale(QStringView field);

// "leading number": the decimal number the field begins with, blanks skipped, "." as decimal point;
// 0 when it begins with no digit.
double numeroIniziale(QStringView field);
// "code": the leading number of the trimmed field rounded half to even to a 32-bit whole number.
qint32 codice(QStringView field);

// A whole number rounded half to even; throws 6 when it leaves [minimum, maximum].
qint64 interoArrotondato(double value, qint64 minimum, qint64 maximum);

} // namespace maintenance
