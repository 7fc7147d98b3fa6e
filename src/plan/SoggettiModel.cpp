/*
 * Adjusts `db::RowsModel`'s data: it centres the columns given to `setCentrate` and shows the
 * columns given to `setSiNo` as "Sì"/"No".
 */
#include "plan/SoggettiModel.h"

namespace plan {

SoggettiModel::SoggettiModel(QObject* parent)
    : db::RowsModel(parent)
{
}

QVariant SoggettiModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::TextAlignmentRole && m_centrate.contains(index.column()))
        return int(Qt::AlignCenter);
    const QVariant value = db::RowsModel::data(index, role);
    // Null or 0 shows "No"; any non-zero value shows "Sì". A value that does not convert to a
    // number counts as 0.
    if (role == Qt::DisplayRole && m_siNo.contains(index.column()))
        return !value.isNull() && value.toLongLong() != 0 ? QStringLiteral("Sì") : QStringLiteral("No");
    return value;
}

} // namespace plan
