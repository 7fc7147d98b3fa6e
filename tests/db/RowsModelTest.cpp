/*
 * Drives a RowsModel under QAbstractItemModelTester, which stops the test at the first broken
 * model rule, through setRows, a header override, cell and value lookups, and a reset to empty
 * Rows.
 */
#include "db/RowsModel.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

TEST(RowsModel, ShowsRowsWithHeadersAndNulls)
{
    db::RowsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    db::Rows rows;
    rows.columns = {QStringLiteral("NumDoma"), QStringLiteral("DESPROV")};
    rows.rows = {{123, QStringLiteral("MORLAN")}, {124, QVariant()}};
    model.setRows(rows);
    model.setHeader(1, QStringLiteral("Provincia"));

    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("NumDoma"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Provincia"));
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("MORLAN"));
    EXPECT_TRUE(model.data(model.index(1, 1)).isNull());
    // The lowercase "numdoma" still finds the NumDoma column, so value() matches column names
    // without regard to case.
    EXPECT_EQ(model.value(1, QStringLiteral("numdoma")).toInt(), 124);

    model.setRows({});
    EXPECT_EQ(model.rowCount(), 0);
}
