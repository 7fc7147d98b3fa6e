#include "ui/GridColumns.h"

#include "ui/WindowFit.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace ui {

namespace {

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
        measure();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The type first: a grid being destroyed still sends events through here, and must not be asked
        // for its parts then.
        if (event->type() == QEvent::Resize && (watched == m_grid.viewport() || watched == m_grid.horizontalHeader()))
            distribute();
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

    // Each column's own width, and the width the grid asks for.
    void measure()
    {
        const int columns = m_grid.model() ? m_grid.model()->columnCount() : 0;
        m_widths.fill(0, columns);
        const int name = nameColumn();
        const int chrome = 2 * m_grid.frameWidth() + m_grid.verticalScrollBar()->sizeHint().width();
        int all = chrome;
        int toName = chrome;
        for (int c = 0; c < columns; ++c) {
            if (m_grid.isColumnHidden(c))
                continue;
            // A little air beside the widest text.
            m_widths[c] = qMax(m_grid.horizontalHeader()->sectionSizeHint(c),
                               static_cast<const QAbstractItemView&>(m_grid).sizeHintForColumn(c)) +
                          6;
            all += m_widths[c];
            if (c <= name)
                toName += m_widths[c];
        }
        // Every column when they fit the screen, else those up to the name.
        const int room = roomFor(*m_grid.window()).width() - 60;
        m_grid.setMinimumWidth(qMax(0, all <= room ? all : qMin(toName, room)));
        distribute();
    }

    // The name column takes what the others leave of the visible width.
    void distribute()
    {
        const int name = nameColumn();
        int others = 0;
        for (int c = 0; c < m_widths.size(); ++c)
            if (c != name && !m_grid.isColumnHidden(c))
                others += m_widths[c];
        for (int c = 0; c < m_widths.size(); ++c) {
            if (m_grid.isColumnHidden(c))
                continue;
            const int width = c == name ? qMax(m_widths[c], m_grid.viewport()->width() - others) : m_widths[c];
            if (m_grid.horizontalHeader()->sectionSize(c) != width)
                m_grid.horizontalHeader()->resizeSection(c, width);
        }
    }

    QTableView& m_grid;
    const int m_name;
    QList<int> m_widths;
};

} // namespace

void fitColumns(QTableView& grid, int nameColumn)
{
    for (QObject* child : grid.children())
        if (auto* earlier = dynamic_cast<Columns*>(child))
            delete earlier;
    new Columns(grid, nameColumn);
}

} // namespace ui
