/*
 * Fills and reads combo boxes whose items carry a code as item data. Item 0 is always an empty "no
 * value" entry. Lookup skips it, selection maps empty codes to it, and reading returns an empty
 * text or 0 for it.
 */
#include "register/ComboCodes.h"

#include <QComboBox>

#include <cmath>

namespace reg::combo {

namespace {

// Only these numeric types count as numbers. A numeric string does not.
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double: return true;
    default: return false;
    }
}

bool vuoto(const QVariant& code)
{
    if (code.isNull())
        return true;
    // A numeric 0 or 0.0 is empty, while the text "0" is not.
    if (isNumber(code))
        return code.toDouble() == 0;
    return code.toString().isEmpty();
}

} // namespace

void riempi(QComboBox* box, const QList<ListItem>& items)
{
    box->clear();
    box->addItem(QString());
    for (const ListItem& item : items)
        box->addItem(item.text, item.code);
}

int trova(const QComboBox* box, const QVariant& code)
{
    // Starts at 1 to skip the empty item. When either side is numeric, both must convert and then
    // compare as doubles: data 5 matches code "5", but data "A" never matches code 5.
    for (int i = 1; i < box->count(); ++i) {
        const QVariant data = box->itemData(i);
        if (isNumber(data) || isNumber(code)) {
            bool a = false;
            bool b = false;
            const double x = data.toDouble(&a);
            const double y = code.toDouble(&b);
            if (a && b && x == y)
                return i;
        } else if (data.toString() == code.toString()) {
            return i;
        }
    }
    return -1;
}

void seleziona(QComboBox* box, const QVariant& code, const QString& fallback)
{
    if (vuoto(code)) {
        box->setCurrentIndex(0);
        return;
    }
    int index = trova(box, code);
    if (index < 0) {
        // The added item keeps the unknown code, so codice and codiceNumerico return it unchanged.
        box->addItem(fallback, code);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

QString codice(const QComboBox* box)
{
    const QVariant data = box->currentIndex() > 0 ? box->currentData() : QVariant();
    return data.isNull() ? QString() : data.toString();
}

qint32 codiceNumerico(const QComboBox* box)
{
    const QVariant data = box->currentIndex() > 0 ? box->currentData() : QVariant();
    // Rounds to the nearest integer, so 3.6 becomes 4. The empty item gives 0.
    return data.isNull() ? 0 : static_cast<qint32>(std::nearbyint(data.toDouble()));
}

} // namespace reg::combo
