#include "ui/GridColumns.h"
#include "ui/WindowFit.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolTip>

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

// A grid beside a wide panel, in a window on a screen too narrow for both: the window opens within the
// screen and keeps its width through refills. A name too long is cut and shown whole as its tooltip:
// so that the short columns after it stay in view, or, when an address follows it, after the address
// has scrolled out of view.
TEST(GridColumnsInAWindowTest, TheGridGivesWayBeforeItsWindowLeavesTheScreen)
{
    QStandardItemModel model;
    model.setHorizontalHeaderLabels({QStringLiteral("Cod."), QStringLiteral("Denominazione"),
                                     QStringLiteral("Indirizzo"), QStringLiteral("Quantità")});
    const auto riempi = [&model](const QString& nome, const QString& indirizzo) {
        model.setRowCount(0);
        model.appendRow({new QStandardItem(QStringLiteral("0001")), new QStandardItem(nome),
                         new QStandardItem(indirizzo), new QStandardItem(QStringLiteral("2"))});
    };
    QDialog window;
    auto* panel = new QLabel(QStringLiteral("PANNELLO"), &window);
    const int room = ui::roomFor(window).width();
    panel->setFixedWidth(room / 2);
    auto* grid = new QTableView(&window);
    grid->setModel(&model);
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(panel);
    layout->addWidget(grid);
    const QString medio = QStringLiteral("ACCADEMIA DONDERI");
    const QString indirizzo = QStringLiteral("VIA DEI MULINI DI SOPRA E DI SOTTO, 109");
    riempi(medio, indirizzo);
    ui::fitColumns(*grid, 1);
    ui::fitToScreen(window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();

    const QHeaderView* header = grid->horizontalHeader();
    const auto testo = [grid](const QString& text) { return grid->fontMetrics().horizontalAdvance(text); };
    const auto suggerimento = [grid, &model](int column) {
        const QRect cell = grid->visualRect(model.index(0, column));
        QHelpEvent help(QEvent::ToolTip, cell.center(), grid->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(grid->viewport(), &help);
        const QString text = QToolTip::text();
        QToolTip::hideText();
        return text.toStdString();
    };
    const auto tuttoInVista = [grid, header] {
        return header->sectionViewportPosition(3) + header->sectionSize(3) <= grid->viewport()->width() &&
               grid->horizontalScrollBar()->maximum() == 0;
    };
    const int larghezza = window.width();
    EXPECT_LE(larghezza, room);
    // The name whole and in view, the address partly out of view.
    EXPECT_GE(header->sectionSize(1), testo(medio));
    EXPECT_LE(header->sectionViewportPosition(1) + header->sectionSize(1), grid->viewport()->width());
    EXPECT_FALSE(tuttoInVista());
    EXPECT_EQ(suggerimento(0), "") << "a whole text needs no tooltip";

    // No address: a name of a hundred wide letters is cut so that the quantity stays in view.
    const QString lungo = QStringLiteral("W").repeated(100);
    riempi(lungo, {});
    QCoreApplication::processEvents();
    EXPECT_EQ(window.width(), larghezza);
    EXPECT_LT(header->sectionSize(1), testo(lungo));
    EXPECT_TRUE(tuttoInVista());
    EXPECT_EQ(suggerimento(1), lungo.toStdString());

    // With the address, the address scrolls out of view and the name is cut to what the code leaves.
    riempi(lungo, indirizzo);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.width(), larghezza);
    EXPECT_EQ(header->sectionSize(1), grid->viewport()->width() - header->sectionSize(0));
    EXPECT_FALSE(tuttoInVista());
    EXPECT_EQ(suggerimento(1), lungo.toStdString());

    // The same window opened afresh on that name keeps to the screen too.
    window.hide();
    window.setAttribute(Qt::WA_Resized, false);
    ui::fitToScreen(window);
    EXPECT_LE(window.width(), room);
    EXPECT_LE(layout->totalMinimumSize().width(), room);
}

} // namespace
