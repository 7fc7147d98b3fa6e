#pragma once

#include <QString>
#include <QVariantList>

namespace plan {

// The duplicate test of a plan picker: true (refused, with the message shown) when the query finds
// a row; a database failure is reported and refuses too, so nothing partial is handed back.
bool giaPresente(const QString& window, const QString& sql, const QVariantList& params, const QString& text,
                 const QString& title);

} // namespace plan
