/*
 * Shows a query's Rows in a read-only grid. load runs the query and hands the result to setRows,
 * which swaps it in inside a model reset so that attached views fetch everything again. Cells
 * answer the display and edit roles with the stored value. Headers set with setHeader take
 * precedence over the column names, and rows are numbered from 1.
 */
#include "db/RowsModel.h"

namespace db {

RowsModel::RowsModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void RowsModel::setRows(Rows rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void RowsModel::setHeader(int column, const QString& text)
{
    m_headers.insert(column, text);
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void RowsModel::load(const Connection& connection, const QString& sql, const QVariantList& params)
{
    // query throws db::Error before setRows is reached, so a failed query leaves the rows already
    // shown in place.
    setRows(connection.query(sql, params));
}

int RowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int RowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.columns.size());
}

QVariant RowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_rows.columns.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_rows.rows.at(index.row()).at(index.column());
    return {};
}

QVariant RowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Row headers count from 1, so section 0 shows 1.
    if (orientation == Qt::Vertical)
        return section + 1;
    if (m_headers.contains(section))
        return m_headers.value(section);
    return section < m_rows.columns.size() ? QVariant(m_rows.columns.at(section)) : QVariant();
}

} // namespace db
