#include "printing/ValoreCampo.h"

#include "shell/TextHelpers.h"

#include <QMetaType>

#include <cmath>

using namespace Qt::StringLiterals;

namespace printing {

namespace {

bool reale(const QVariant& valore)
{
    return valore.typeId() == QMetaType::Double || valore.typeId() == QMetaType::Float;
}

// A number in decimal with "." as decimal point: whole numbers without one, others with fifteen
// significant digits, as the original's number-to-text conversion gave.
QString numero(const QVariant& valore)
{
    if (!reale(valore))
        return QString::number(valore.toLongLong());
    const double d = valore.toDouble();
    if (d == std::trunc(d) && std::abs(d) < 1e15)
        return QString::number(qint64(d));
    return QString::number(d, 'g', 15);
}

} // namespace

QString ValoreCampo(const QVariant& valore)
{
    if (shell::isNumberType(valore))
        return (valore.toDouble() < 0 ? QString() : u" "_s) + numero(valore);
    return shell::TestoDiValore(valore);
}

QString Testo(const QVariant& valore)
{
    return valore.isNull() ? QString() : valore.toString();
}

QString Cifre(const QVariant& valore)
{
    if (valore.isNull() || !valore.isValid())
        return {};
    if (reale(valore))
        return numero(valore);
    return valore.toString().trimmed();
}

bool Vero(const QVariant& flag)
{
    return shell::BoolToNum(flag) != 0;
}

} // namespace printing
