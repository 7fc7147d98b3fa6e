#pragma once

#include "register/ListItem.h"

#include <QList>
#include <QVariant>

class QComboBox;

namespace reg {

// Reference lists that carry their code as item data, with an empty first item for "no value".
namespace combo {

void riempi(QComboBox* box, const QList<ListItem>& items);
// Index of the item carrying code (numbers compare by value, texts exactly); -1 when none.
int trova(const QComboBox* box, const QVariant& code);
// Selects the item of code; the empty item for an empty code or 0. A code with no item gets one
// of its own (text fallback), so loading goes on and a save keeps the stored code.
void seleziona(QComboBox* box, const QVariant& code, const QString& fallback);
// The selected item's code: an empty text or 0 for the empty item.
QString codice(const QComboBox* box);
qint32 codiceNumerico(const QComboBox* box);

} // namespace combo

} // namespace reg
