#include "ui/GridColumns.h"

#include "ui/WindowFit.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLayout>
#include <QScrollBar>
#include <QTableView>
#include <QToolTip>

namespace ui {

namespace {

// The layouts from the widget up to its window forget the sizes they keep, which date from before the
// widget's last change.
void freshen(QWidget& window, QWidget& widget)
{
    for (QWidget* w = &widget; w != &window; w = w->parentWidget()) {
        w->updateGeometry();
        if (QLayout* layout = w->parentWidget()->layout()) {
            layout->invalidate();
            for (QLayout* inner : layout->findChildren<QLayout*>())
                inner->invalidate();
        }
    }
}

int neededWidth(QWidget& window)
{
    return window.layout() ? window.layout()->totalMinimumSize().width() : window.minimumSizeHint().width();
}

// Keeps the widths of one grid; lives as long as the grid.
class Columns final : public QObject {
public:
    Columns(QTableView& grid, int nameColumn)
        : QObject(&grid)
        , m_grid(grid)
        , m_name(nameColumn)
    {
        m_grid.verticalHeader()->hide();
        m_grid.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        m_grid.verticalHeader()->setDefaultSectionSize(m_grid.fontMetrics().height() + 8);
        m_grid.setTextElideMode(Qt::ElideRight);
        QHeaderView* header = m_grid.horizontalHeader();
        header->setHighlightSections(false);
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::Interactive);
        // The header follows the visible width even where the viewport's own resize goes unseen.
        m_grid.viewport()->installEventFilter(this);
        header->installEventFilter(this);
        if (QAbstractItemModel* model = m_grid.model()) {
            connect(model, &QAbstractItemModel::modelReset, this, &Columns::measure);
            connect(model, &QAbstractItemModel::layoutChanged, this, &Columns::measure);
            connect(model, &QAbstractItemModel::rowsInserted, this, &Columns::measure);
            connect(model, &QAbstractItemModel::rowsRemoved, this, &Columns::measure);
            connect(model, &QAbstractItemModel::columnsInserted, this, &Columns::measure);
            connect(model, &QAbstractItemModel::dataChanged, this, &Columns::measure);
            connect(model, &QAbstractItemModel::headerDataChanged, this, &Columns::measure);
        }
        // A column hidden or shown after a refill: its section goes to or comes from nothing, and is
        // marked hidden or shown only after that.
        connect(header, &QHeaderView::sectionResized, this, [this](int, int before, int now) {
            if ((before == 0) != (now == 0))
                QMetaObject::invokeMethod(this, &Columns::measureIfHiddenChanged, Qt::QueuedConnection);
        });
        measure();
    }

    // Each column's own width, and the width the grid asks for: every column whole, within room, the
    // width the window may have.
    void fit(int room)
    {
        const int columns = m_grid.model() ? m_grid.model()->columnCount() : 0;
        m_widths.fill(0, columns);
        m_texts.fill(false, columns);
        const int name = nameColumn();
        const QHeaderView* header = m_grid.horizontalHeader();
        int all = 2 * m_grid.frameWidth() + m_grid.verticalScrollBar()->sizeHint().width();
        for (int c = 0; c < columns; ++c) {
            if (m_grid.isColumnHidden(c))
                continue;
            // A little air beside the widest text.
            const int caption = header->sectionSizeHint(c);
            const int contents = static_cast<const QAbstractItemView&>(m_grid).sizeHintForColumn(c);
            m_widths[c] = qMax(caption, contents) + 6;
            m_texts[c] = contents > caption;
            all += m_widths[c];
        }
        m_nameLeast = name >= 0 ? header->sectionSizeHint(name) + 6 : 0;

        // What the window needs with the grid whole, less what the window may have, comes off the grid.
        QWidget& window = *m_grid.window();
        int need = all;
        if (&window != &m_grid) {
            m_grid.setMinimumWidth(all);
            freshen(window, m_grid);
            need = neededWidth(window);
        }
        const int over = need - room;
        m_grid.setMinimumWidth(over > 0 ? qMax(all - over, m_grid.minimumSizeHint().width()) : all);
        if (&window != &m_grid)
            freshen(window, m_grid);
        distribute();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The type first: a grid being destroyed still sends events through here, and must not be asked
        // for its parts then.
        if (event->type() == QEvent::Resize && (watched == m_grid.viewport() || watched == m_grid.horizontalHeader()))
            distribute();
        if (event->type() == QEvent::ToolTip && watched == m_grid.viewport())
            return wholeText(*static_cast<QHelpEvent*>(event));
        return false;
    }

private:
    int nameColumn() const
    {
        const int columns = m_grid.model() ? m_grid.model()->columnCount() : 0;
        if (m_name >= 0 && m_name < columns)
            return m_name;
        for (int c = columns - 1; c >= 0; --c)
            if (!m_grid.isColumnHidden(c))
                return c;
        return -1;
    }

    void measure()
    {
        QWidget& window = *m_grid.window();
        // An open window keeps its width: a longer name after a refill does not move it.
        fit(window.isVisible() ? window.width() : roomFor(window).width());
    }

    void measureIfHiddenChanged()
    {
        for (int c = 0; c < m_widths.size(); ++c)
            if (m_grid.isColumnHidden(c) != (m_widths[c] == 0)) {
                measure();
                return;
            }
    }

    // The name column takes what the others leave of the visible width. Where that is less than its
    // names: when the columns after it are as narrow as their headers (hours, quantities, marks), the
    // name is cut so that they stay in view; when some of them hold texts (an address, a commune),
    // they scroll out of view first and the name is cut only where the columns up to it do not fit
    // either. Never narrower than its header.
    void distribute()
    {
        // Columns that came or went with a refill are measured after it.
        if (m_widths.size() != (m_grid.model() ? m_grid.model()->columnCount() : 0))
            return;
        const int name = nameColumn();
        int before = 0;
        int after = 0;
        bool textsAfter = false;
        for (int c = 0; c < m_widths.size(); ++c) {
            if (c == name || m_grid.isColumnHidden(c))
                continue;
            (c < name ? before : after) += m_widths[c];
            textsAfter = textsAfter || (c > name && m_texts[c]);
        }
        const int visible = m_grid.viewport()->width();
        int nameWidth = visible - before - after;
        if (name >= 0 && nameWidth < m_widths[name])
            nameWidth = qMax(m_nameLeast, textsAfter ? qMin(m_widths[name], visible - before) : nameWidth);
        for (int c = 0; c < m_widths.size(); ++c) {
            if (m_grid.isColumnHidden(c))
                continue;
            const int width = c == name ? nameWidth : m_widths[c];
            if (m_grid.horizontalHeader()->sectionSize(c) != width)
                m_grid.horizontalHeader()->resizeSection(c, width);
        }
    }

    // A text cut by its column shows whole as the cell's tooltip, unless the model has a tooltip of its
    // own.
    bool wholeText(const QHelpEvent& help)
    {
        const QModelIndex index = m_grid.indexAt(help.pos());
        if (!index.isValid() || index.data(Qt::ToolTipRole).isValid())
            return false;
        const QRect cell = m_grid.visualRect(index);
        if (m_grid.sizeHintForIndex(index).width() <= cell.width())
            return false;
        QToolTip::showText(help.globalPos(), index.data().toString(), m_grid.viewport(), cell);
        return true;
    }

    QTableView& m_grid;
    const int m_name;
    QList<int> m_widths;
    // Columns whose contents are wider than their header.
    QList<bool> m_texts;
    int m_nameLeast = 0;
};

Columns* columnsOf(const QTableView& grid)
{
    for (QObject* child : grid.children())
        if (auto* columns = dynamic_cast<Columns*>(child))
            return columns;
    return nullptr;
}

} // namespace

void fitColumns(QTableView& grid, int nameColumn)
{
    delete columnsOf(grid);
    new Columns(grid, nameColumn);
}

void fitGrids(QWidget& window)
{
    const int room = roomFor(window).width();
    QList<Columns*> grids;
    for (QTableView* grid : window.findChildren<QTableView*>())
        if (Columns* columns = columnsOf(*grid); columns && grid->window() == &window)
            grids << columns;
    // Twice: each grid's room depends on what the others ask, and the first round may have met
    // widths that date from before their last refill.
    for (int round = 0; round < 2; ++round)
        for (Columns* columns : std::as_const(grids))
            columns->fit(room);
}

} // namespace ui
