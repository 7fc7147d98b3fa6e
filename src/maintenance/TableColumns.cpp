#include "maintenance/TableColumns.h"

#include "db/Connection.h"
#include "maintenance/RuntimeError.h"

#include <QRegularExpression>

namespace maintenance {

namespace {

// Checked in this order: "BIGINT" is Integer, "VARCHAR(40)" is Text, an empty type is Blob, and
// "DOUBLE" or "NUMERIC" is Real. Because INT is tested first, "POINT" is also Integer.
ColumnInfo::Kind kindOf(const QString& declared)
{
    const QString type = declared.toUpper();
    if (type.contains(QLatin1String("INT")))
        return ColumnInfo::Kind::Integer;
    if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB")) ||
        type.contains(QLatin1String("TEXT")))
        return ColumnInfo::Kind::Text;
    if (type.isEmpty() || type.contains(QLatin1String("BLOB")))
        return ColumnInfo::Kind::Blob;
    return ColumnInfo::Kind::Real;
}

} // namespace

QList<ColumnInfo> TableColumns::of(db::Connection& connection, const QString& table)
{
    QList<ColumnInfo> columns;
    db::Rows rows;
    try {
        rows = connection.query(QStringLiteral("PRAGMA table_info(") + db::quoteIdentifier(table) + QLatin1Char(')'));
    } catch (const db::Error& e) {
        throw RuntimeError(e);
    }
    // Takes the first parenthesised whole number: "VARCHAR( 40 )" gives 40, while "DECIMAL(10,2)"
    // does not match and its width stays 0.
    static const QRegularExpression widthPattern(QStringLiteral("\\(\\s*(\\d+)\\s*\\)"));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        ColumnInfo column;
        column.name = rows.value(i, QStringLiteral("name")).toString();
        const QString type = rows.value(i, QStringLiteral("type")).toString();
        column.kind = kindOf(type);
        const QRegularExpressionMatch match = widthPattern.match(type);
        if (match.hasMatch())
            column.width = match.captured(1).toInt();
        columns << column;
    }
    if (columns.isEmpty())
        throw RuntimeError(RuntimeError::ItemNotFound, QStringLiteral("Tabella inesistente: ") + table);
    return columns;
}

} // namespace maintenance
