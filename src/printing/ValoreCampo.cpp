#include "printing/ValoreCampo.h"

#include <QMetaType>

#include <cmath>

using namespace Qt::StringLiterals;

namespace printing {

namespace {

bool intero(const QVariant& valore)
{
    switch (valore.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong: return true;
    default: return false;
    }
}

bool reale(const QVariant& valore)
{
    return valore.typeId() == QMetaType::Double || valore.typeId() == QMetaType::Float;
}

QString numero(double valore)
{
    if (valore == std::trunc(valore) && std::abs(valore) < 1e15)
        return QString::number(qint64(valore));
    // Fifteen significant digits, as the original's number-to-text conversion gave.
    return QString::number(valore, 'g', 15);
}

} // namespace

QString ValoreCampo(const QVariant& valore)
{
    if (valore.isNull() || !valore.isValid())
        return {};
    if (intero(valore)) {
        const qint64 n = valore.toLongLong();
        return (n < 0 ? QString() : u" "_s) + QString::number(n);
    }
    if (reale(valore)) {
        const double d = valore.toDouble();
        return (d < 0 ? QString() : u" "_s) + numero(d);
    }
    if (valore.typeId() == QMetaType::Bool)
        return valore.toBool() ? u"True"_s : u"False"_s;
    return valore.toString();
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
        return numero(valore.toDouble());
    return valore.toString().trimmed();
}

} // namespace printing
