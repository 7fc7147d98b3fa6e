#pragma once

#include "db/Connection.h"

#include <QAbstractTableModel>

namespace db {

// Read-only rows of a query for a grid. Headers default to the column names.
class RowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RowsModel(QObject* parent = nullptr);

    void setRows(Rows rows);
    const Rows& rows() const { return m_rows; }
    void setHeader(int column, const QString& text);
    // Reruns the query on the connection and shows its rows.
    void load(const Connection& connection, const QString& sql, const QVariantList& params = {});

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    QVariant value(int row, const QString& column) const { return m_rows.value(row, column); }

private:
    Rows m_rows;
    QHash<int, QString> m_headers;
};

} // namespace db
