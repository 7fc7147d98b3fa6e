#pragma once

#include "db/RowsModel.h"

#include <QSet>

namespace plan {

// The grids of the promoting entities: some columns centred, yes/no columns shown as "Sì"/"No".
class SoggettiModel : public db::RowsModel {
    Q_OBJECT
public:
    explicit SoggettiModel(QObject* parent = nullptr);

    void setCentrate(const QSet<int>& columns) { m_centrate = columns; }
    void setSiNo(const QSet<int>& columns) { m_siNo = columns; }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QSet<int> m_centrate;
    QSet<int> m_siNo;
};

} // namespace plan
