#include "ui/GridColumns.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A grid of codes and names as the pickers have them, shown at a given width.
class GridColumnsTest : public ::testing::Test {
protected:
    GridColumnsTest()
    {
        m_model.setHorizontalHeaderLabels({QStringLiteral("Cod. Istat"), QStringLiteral("Denominazione"),
                                           QStringLiteral("CAP"), QStringLiteral("Provincia di appartenenza")});
        riempi(QStringLiteral("BORGO"));
        m_grid.setModel(&m_model);
        ui::fitColumns(m_grid, 1);
        m_grid.resize(900, 300);
        m_grid.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_grid));
        QCoreApplication::processEvents();
    }

    void riempi(const QString& nome)
    {
        m_model.setRowCount(0);
        for (int i = 0; i < 3; ++i)
            m_model.appendRow({new QStandardItem(QStringLiteral("00100%1").arg(i)), new QStandardItem(nome),
                               new QStandardItem(QStringLiteral("10901")), new QStandardItem(QStringLiteral("MR"))});
    }

    int larghezza(int column) const { return m_grid.horizontalHeader()->sectionSize(column); }
    int testo(const QString& text) const { return m_grid.fontMetrics().horizontalAdvance(text); }

    QStandardItemModel m_model;
    QTableView m_grid;
};

TEST_F(GridColumnsTest, CodesStayNarrowHeadersWholeNamesTakeTheRest)
{
    // Codes as wide as their header or text, never stretched; a long header is never clipped.
    EXPECT_GE(larghezza(0), testo(QStringLiteral("Cod. Istat")));
    EXPECT_LT(larghezza(0), testo(QStringLiteral("Cod. Istat")) + 40);
    EXPECT_GE(larghezza(3), testo(QStringLiteral("Provincia di appartenenza")));
    EXPECT_LT(larghezza(2), testo(QStringLiteral("10901")) + 40);
    // The name column takes all the free width.
    EXPECT_EQ(larghezza(0) + larghezza(1) + larghezza(2) + larghezza(3), m_grid.viewport()->width());
    EXPECT_FALSE(m_grid.verticalHeader()->isVisible());

    // A refill with a longer name and a narrower grid: the name shows whole, the grid scrolls sideways,
    // and the grid asks for the width that shows the name.
    const QString lungo = QStringLiteral("SAN MARTINO DELLA BATTAGLIA DI SOPRA E DI SOTTO SUL FIUME GRANDE");
    riempi(lungo);
    m_grid.resize(300, 300);
    QCoreApplication::processEvents();
    EXPECT_GE(larghezza(1), testo(lungo));
    EXPECT_GE(m_grid.minimumWidth(), larghezza(0) + testo(lungo));

    // Back to short names at the first width: the same look as before.
    riempi(QStringLiteral("BORGO"));
    m_grid.resize(900, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(larghezza(0) + larghezza(1) + larghezza(2) + larghezza(3), m_grid.viewport()->width());
    EXPECT_LT(larghezza(0), testo(QStringLiteral("Cod. Istat")) + 40);
}

} // namespace
