#pragma once

#include <QString>
#include <QVariant>

namespace printing {

// A column value as the sheets print it: Null gives "", a text stays as it is, a number is written
// in decimal with a sign position (a blank before a number that is not negative, "-" before a
// negative one) and "." as decimal point whatever the system's settings: 7 -> " 7", -2 -> "-2",
// 1.5 -> " 1.5".
QString ValoreCampo(const QVariant& valore);

// A text column, Null as "".
QString Testo(const QVariant& valore);

// A whole-number column in plain digits without a blank; Null as "".
QString Cifre(const QVariant& valore);

// A yes/no column: any value but 0 is yes; Null is no.
bool Vero(const QVariant& flag);

} // namespace printing
