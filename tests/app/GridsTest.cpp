/*
 * Checks the column widths of grids in windows opened by name on the sample data. Each test sets a
 * hook with ui::setModalHook that inspects the dialog as it opens and closes it with Rejected,
 * then opens the window. controlla shows the window and waits until it is exposed. It then
 * compares each visible column with the widths of its bold caption and its cells, so code columns
 * stay narrow and the names column shows whole names in view. The fixture adds the rows some grids
 * need on top of the sample application.
 */
#include "ModalDriver.h"
#include "SampleApplication.h"
#include "ScriptedMessages.h"

#include "app/Windows.h"
#include "courses/EleCorsi.h"
#include "plan/AssociationStore.h"
#include "plan/PlanStore.h"
#include "plan/PromotoriStore.h"
#include "plan/frmElencoOperatori.h"
#include "shell/DE.h"
#include "ui/Modal.h"
#include "ui/WindowFit.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QListWidget>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolTip>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

// The grids of the pickers, the lists of entities and the association on the sample data, in their
// windows as they open on the screen: headers whole, code columns as narrow as their texts, and the
// names whole in view, their column taking the free width.
class GridsTest : public ::testing::Test {
protected:
    // Adds an entry for the earlier application 1002 in PromotoriStore, a commune, a seat of
    // operator A 118 and member 130 of association A for application 1001, so that the pickers and
    // lists below have rows.
    GridsTest()
    {
        app::registerAllWindows();
        db::Connection& c = shell::DE::CorsiDB();
        plan::PromotoriStore::aggiungi(c, test::SampleApplication::NumDomaPrecedente, QStringLiteral("E"), 10007);
        plan::aggiungiComune(test::SampleApplication::NumDoma, QStringLiteral("0001"), QStringLiteral("001002"));
        plan::aggiungiSede(test::SampleApplication::NumDoma, QStringLiteral("0001"), QStringLiteral("A"), 118, 2);
        plan::aggiungiMembro(test::SampleApplication::NumDoma, QStringLiteral("A"), 130);
    }

    // name is the index of the names column. Every visible column must be at least its bold
    // caption plus 8. Every other column must be at most its widest text plus 40. Example: with a
    // 50-pixel caption and a 30-pixel widest cell, a width from 58 to 90 passes.
    static void controlla(QDialog& window, const char* gridName, int name)
    {
        const std::string what = window.objectName().toStdString() + "." + gridName;
        window.show();
        // Widths are read only after the window is exposed and pending events have run, so they
        // are those of the window as it stands on the screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        auto* grid = window.findChild<QTableView*>(QLatin1String(gridName));
        ASSERT_NE(grid, nullptr) << what;
        const QAbstractItemModel* model = grid->model();
        ASSERT_GT(model->rowCount(), 0) << what << " has no rows on the sample data";
        const QHeaderView* header = grid->horizontalHeader();
        const QFontMetrics text(grid->font());
        // Cells are measured in the grid's font and captions in the header's font.
        const QFontMetrics bold(header->font());
        for (int c = 0; c < model->columnCount(); ++c) {
            if (grid->isColumnHidden(c))
                continue;
            const QString caption = model->headerData(c, Qt::Horizontal).toString();
            int widest = 0;
            for (int r = 0; r < model->rowCount(); ++r)
                widest = qMax(widest, text.horizontalAdvance(model->index(r, c).data().toString()));
            const int width = header->sectionSize(c);
            EXPECT_GE(width, bold.horizontalAdvance(caption) + 8) << what << " header " << caption.toStdString();
            // The names column must hold its widest name plus 6, and it must end inside the
            // viewport, with one pixel allowed for rounding.
            if (c == name) {
                EXPECT_GE(width, widest + 6) << what << " cuts names";
                EXPECT_LE(header->sectionViewportPosition(c) + width, grid->viewport()->width() + 1)
                    << what << " hides the names out of view";
            } else {
                EXPECT_LE(width, qMax(widest, bold.horizontalAdvance(caption)) + 40)
                    << what << " stretches column " << caption.toStdString();
            }
        }
        // When the names column is the last one, it takes all the free width: the header's length
        // equals the viewport's width exactly.
        if (name == model->columnCount() - 1) {
            EXPECT_EQ(header->length(), grid->viewport()->width()) << what << " leaves free width unused";
        }
    }

    test::SampleApplication m_sample;
};

TEST_F(GridsTest, NamesWholeCodesNarrow)
{
    test::ScriptedMessages messages;
    struct Case {
        const char* window;
        const char* grid;
        int name;
        std::function<void()> prima;
    };
    // Each case gives the window, its grid, the index of the names column and an optional step
    // that runs before the window opens.
    const QList<Case> cases = {
        // Application 1001 has no entities yet: the list offers to import those of 1002.
        {"frmElencoSchedePrecedenti", "grdSoggetti", 3, [&] { messages.answer(ui::Button::Yes); }},
        {"frmSoggettiPromotori", "grdSoggetti", 3,
         [] {
             // frmSoggettiPromotori gets an entry of the current application, besides the entry of
             // application 1002 that the fixture added.
             plan::PromotoriStore::aggiungi(shell::DE::CorsiDB(), test::SampleApplication::NumDoma, QStringLiteral("E"),
                                            10014);
         }},
        {"TabComu", "DataGrid1", 1, {}},
        {"TabNaz", "DataGrid1", 1, {}},
        {"frmTerritoriale", "GrdComu", 1, {}},
        {"TabAEco", "GrdAEco", 2, {}},
        {"frmTabCompo", "GrdComu", 4, {}},
        {"frmPianoArea", "grdSedi", 5, {}},
        {"Seldoma", "grdDomande", 3, {}},
    };
    for (const Case& c : cases) {
        if (c.prima)
            c.prima();
        // The hook is replaced on each pass, so each window is checked against its own case.
        ui::setModalHook([&](QDialog& d) {
            controlla(d, c.grid, c.name);
            if (d.objectName() == QLatin1String("frmPianoArea")) {
                // The second grid of frmPianoArea is on page 1 of SSTab1, so it is checked after
                // switching to that page.
                d.findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
                controlla(d, "grdATSAtt", 3);
            }
            d.done(QDialog::Rejected);
            return true;
        });
        ui::openWindow(QLatin1String(c.window), nullptr);
    }
    // The operator picker is not opened by name: Form_Activate must return true first, and then
    // openModal passes the picker to this hook.
    ui::setModalHook([](QDialog& d) {
        controlla(d, "grdOper", 2);
        d.done(QDialog::Rejected);
        return true;
    });
    plan::frmElencoOperatori picker;
    ASSERT_TRUE(picker.Form_Activate());
    ui::openModal(picker);
    test::installFailingModalHook();
}

// The course window's itinerary and tool grids and its course list, on a course of the sample
// application: the topics, descriptions and titles are read whole.
TEST_F(GridsTest, CourseGridsAndListShowWholeTexts)
{
    // The course window's grids need the course that aggiungiCorso adds.
    m_sample.aggiungiCorso();
    test::ScriptedMessages messages;
    ui::setModalHook([](QDialog& d) {
        // Both grids are on page 9 of SSTab1, and their text column is 6.
        d.findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(9);
        controlla(d, "GrdIter", 6);
        controlla(d, "GrdStrum", 6);
        d.done(QDialog::Rejected);
        return true;
    });
    ui::openWindow(QStringLiteral("Corsi"), nullptr);
    test::installFailingModalHook();

    // The list must hold the one course, and its title item must end within the viewport.
    courses::EleCorsi list(QStringLiteral("0001"));
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    const auto* titles = list.findChild<QListWidget*>(QStringLiteral("lstAllCorsi"));
    ASSERT_EQ(titles->count(), 1);
    EXPECT_LE(titles->visualItemRect(titles->item(0)).right(), titles->viewport()->width());
}

// The longest texts the course and plan windows take: a topic of 75 wide capitals, a seat's name of a
// hundred characters. The windows keep to the screen and the texts are cut, whole as their cells'
// tooltips: the topic so that the hours beside it stay in view, the seat's name, which would keep too
// little, with its address and commune out of view instead.
TEST_F(GridsTest, LongTextsAreCutInsteadOfWideningTheirWindow)
{
    m_sample.aggiungiCorso();
    // Seventy-five of a wide capital make a text wider than its cell, as the width check in the
    // hook expects.
    const QString argomento = QStringLiteral("W").repeated(75);
    m_sample.aggiungiArgomento(argomento);
    const QString sede =
        QStringLiteral("SOCIETA' COOPERATIVA SOCIALE \"IL MELOGRANO\" ONLUS - SERVIZI INTEGRATI PER LA "
                       "FORMAZIONE E IL LAVORO");
    // Adds seat 1 of member 185, whose row in grdSedi must show sede.
    ASSERT_TRUE(
        plan::aggiungiSede(test::SampleApplication::NumDoma, QStringLiteral("0001"), QStringLiteral("A"), 185, 1));
    struct Case {
        const char* window;
        int page;
        const char* grid;
        int column;
        QString text;
        // restInView says whether the grid must have no horizontal scroll range.
        bool restInView;
    };
    const QList<Case> cases = {
        {"Corsi", 9, "GrdIter", 6, argomento, true},
        {"frmPianoArea", 0, "grdSedi", 5, sede, false},
    };
    test::ScriptedMessages messages;
    for (const Case& c : cases) {
        const std::string what = std::string(c.window) + "." + c.grid;
        bool aperta = false;
        ui::setModalHook([&](QDialog& d) {
            aperta = true;
            d.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
            // The window's position plus its size grown by the frame gives the outer rectangle,
            // even before the real frame is known.
            const QRect outer(d.pos(), d.size().grownBy(ui::frameOf(d)));
            EXPECT_TRUE(ui::screenArea(d).contains(outer)) << what << ": the window is " << d.width() << " wide";
            d.findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(c.page);
            QCoreApplication::processEvents();
            auto* grid = d.findChild<QTableView*>(QLatin1String(c.grid));
            const QAbstractItemModel* model = grid->model();
            // match searches the column from row 0 for the exact text. When nothing matches,
            // value(0) gives an invalid index, which the next check reports.
            const QModelIndex cella = model->match(model->index(0, c.column), Qt::DisplayRole, c.text).value(0);
            EXPECT_TRUE(cella.isValid()) << what;
            const QRect rect = grid->visualRect(cella);
            EXPECT_LT(rect.width(), grid->fontMetrics().horizontalAdvance(c.text)) << what;
            // A maximum of 0 means no horizontal scrolling: every other column fits in view.
            EXPECT_EQ(grid->horizontalScrollBar()->maximum() == 0, c.restInView) << what;
            // A tooltip event at the cut cell's centre must bring up the whole text.
            QHelpEvent help(QEvent::ToolTip, rect.center(), grid->viewport()->mapToGlobal(rect.center()));
            QApplication::sendEvent(grid->viewport(), &help);
            EXPECT_EQ(QToolTip::text().toStdString(), c.text.toStdString()) << what;
            QToolTip::hideText();
            d.done(QDialog::Rejected);
            return true;
        });
        ui::openWindow(QLatin1String(c.window), nullptr);
        EXPECT_TRUE(aperta) << what;
    }
    test::installFailingModalHook();
}

} // namespace

namespace {

// The application list refilled (another operator, then the first again) looks as it did, and its
// header does not change with the current row.
TEST_F(GridsTest, ApplicationListKeepsItsLookAcrossARefill)
{
    test::ScriptedMessages messages;
    ui::setModalHook([](QDialog& d) {
        d.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        QCoreApplication::processEvents();
        auto* grid = d.findChild<QTableView*>(QStringLiteral("grdDomande"));
        // Takes a picture before switching to the next operator and back, which refills the list
        // twice; the two pictures must be identical.
        const QImage prima = grid->grab().toImage();
        auto* operatori = d.findChild<QComboBox*>(QStringLiteral("cmbOpe"));
        const int corrente = operatori->currentIndex();
        operatori->setCurrentIndex(corrente + 1);
        QCoreApplication::processEvents();
        operatori->setCurrentIndex(corrente);
        QCoreApplication::processEvents();
        EXPECT_EQ(grid->grab().toImage(), prima);
        // Nor does the header change with the current row.
        const QImage intestazione = grid->horizontalHeader()->grab().toImage();
        // Clearing the selection changes the current row's highlight; the header picture must not
        // change.
        grid->clearSelection();
        QCoreApplication::processEvents();
        EXPECT_EQ(grid->horizontalHeader()->grab().toImage(), intestazione);
        EXPECT_FALSE(grid->verticalHeader()->isVisible());
        d.done(QDialog::Rejected);
        return true;
    });
    ui::openWindow(QStringLiteral("Seldoma"), nullptr);
    test::installFailingModalHook();
}

} // namespace
