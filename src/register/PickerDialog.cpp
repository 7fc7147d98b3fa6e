/*
 * A base dialog for picking one row of a reference table, set up entirely by a Config and
 * completed by subclasses through consegna and, optionally, rifiuta. The constructor builds the
 * grid, search row and buttons, then loads every row from rowsSql. Cerca moves the current row
 * either by scanning a grid column or by asking searchSql for a key. Confirming collects the
 * current row's cells, lets rifiuta veto them, hands them to consegna and closes with accept.
 */
#include "register/PickerDialog.h"

#include "db/RowsModel.h"
#include "shell/DE.h"
#include "shell/Errors.h"
#include "shell/Program.h"
#include "shell/WaitCursor.h"
#include "shell/WindowLook.h"
#include "ui/GridColumns.h"
#include "ui/KeyFilters.h"
#include "ui/Messages.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace reg {

PickerDialog::PickerDialog(const Config& config, QWidget* parent)
    : QDialog(parent)
    , m_config(config)
{
    setObjectName(config.name);
    setWindowTitle(config.title);

    auto* caption = new QLabel(config.caption, this);
    caption->setObjectName(QStringLiteral("lblCaption"));
    caption->setAlignment(Qt::AlignCenter);

    m_model = new db::RowsModel(this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DataGrid1"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // nameColumn is the column that ui::fitColumns gives the grid's free width.
    ui::fitColumns(*m_grid, config.nameColumn);
    // A double-click does the same as "Conferma".
    connect(m_grid, &QTableView::doubleClicked, this, [this] { cmdSele2_Click(); });

    auto* searchLabel = new QLabel(config.searchLabel, this);
    m_search = new QLineEdit(this);
    m_search->setObjectName(config.searchBox);
    ui::attachFilter(m_search, ui::Filter::Maiuscole);
    connect(m_search, &QLineEdit::returnPressed, this, [this] { Cerca(); });

    auto* cerca = new QPushButton(QStringLiteral("Cerca"), this);
    cerca->setObjectName(QStringLiteral("cmdCerca2"));
    auto* conferma = shell::pulsanteImmagine(this, QStringLiteral("cmdSele2"), QStringLiteral("Conferma"),
                                             QStringLiteral("imgConferma"));
    auto* annulla = shell::pulsanteImmagine(this, QStringLiteral("cmdEsci2"), QStringLiteral("Annulla"),
                                            QStringLiteral("imgAnnulla"));
    // Enter belongs to the search box, not to a default button.
    cerca->setAutoDefault(false);
    connect(cerca, &QPushButton::clicked, this, [this] { Cerca(); });
    connect(conferma, &QToolButton::clicked, this, [this] { cmdSele2_Click(); });
    connect(annulla, &QToolButton::clicked, this, [this] { cmdEsci2_Click(); });

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(cerca);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(conferma);
    buttons->addWidget(annulla);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(m_grid, 1);
    layout->addLayout(searchRow);
    layout->addLayout(buttons);
    resize(560, 420);

    // Called last, once the model and grid exist.
    load();
}

void PickerDialog::load()
{
    // A failed load is retried for as long as shell::erroreImprevistoRiprova returns true; a false
    // answer ends the program, so the loop leaves only with rows loaded.
    for (;;) {
        try {
            m_model->load(shell::DE::CorsiDB(), m_config.rowsSql, m_config.rowsParams);
            break;
        } catch (const db::Error& error) {
            if (!shell::erroreImprevistoRiprova(error))
                shell::endProgram();
        }
    }
    // Headers are applied by position after the rows are in, header i on column i.
    for (int i = 0; i < m_config.headers.size(); ++i)
        m_model->setHeader(i, m_config.headers.at(i));
    // With rows present the first becomes current, so "Conferma" works without a click; an empty
    // table leaves none.
    if (m_model->rowCount() > 0)
        setCurrentRow(0);
}

int PickerDialog::currentRow() const
{
    const QModelIndex index = m_grid->currentIndex();
    return index.isValid() ? index.row() : -1;
}

int PickerDialog::rowCount() const
{
    return m_model->rowCount();
}

// Current index, selection and scroll move together so the highlighted row is the one
// cmdSele2_Click reads.
void PickerDialog::setCurrentRow(int row)
{
    const QModelIndex index = m_model->index(row, 0);
    m_grid->setCurrentIndex(index);
    m_grid->selectRow(row);
    m_grid->scrollTo(index);
}

void PickerDialog::Cerca()
{
    shell::WaitCursor wait;
    int found = -1;
    // Column mode compares folded text by prefix in grid order; an empty search text matches row
    // 0, since every string starts with an empty prefix.
    if (m_config.searchColumn >= 0) {
        const QString cercato = db::foldForSearch(m_search->text());
        for (int row = 0; row < m_model->rowCount() && found < 0; ++row) {
            if (db::foldForSearch(m_model->data(m_model->index(row, m_config.searchColumn)).toString())
                    .startsWith(cercato))
                found = row;
        }
    }
    try {
        // The search text is bound last, after searchParams, as a LIKE prefix.
        QVariantList params = m_config.searchParams;
        params << db::likePrefix(m_search->text());
        // In column mode no query runs and the key stays null, so only the scan above decides.
        const QVariant key =
            m_config.searchColumn >= 0 ? QVariant() : shell::DE::CorsiDB().scalar(m_config.searchSql, params);
        if (!key.isNull()) {
            for (int row = 0; row < m_model->rowCount(); ++row) {
                // The key from searchSql is matched against column 0 as text; the first equal row
                // wins.
                if (m_model->data(m_model->index(row, 0)) == key.toString()) {
                    found = row;
                    break;
                }
            }
        }
    } catch (const db::Error& error) {
        // The wait cursor is restored before any message box so the user gets a normal pointer;
        // after an error the current row is left as it was.
        wait.restore();
        shell::erroreInatteso(m_config.name, error.description());
        return;
    }
    wait.restore();
    if (found < 0) {
        ui::msgBox(m_config.notFoundText, ui::Buttons::Ok, ui::Icon::Exclamation, m_config.notFoundTitle);
        return;
    }
    setCurrentRow(found);
}

void PickerDialog::cmdSele2_Click()
{
    const int row = currentRow();
    // An empty key, from no current row or an empty column 0, counts as no choice.
    const QString key = row < 0 ? QString() : m_model->data(m_model->index(row, 0)).toString();
    if (key.isEmpty()) {
        ui::msgBox(m_config.emptyText, ui::Buttons::Ok, ui::Icon::Exclamation, m_config.emptyTitle);
        return;
    }
    QStringList cells;
    // Every column is passed, in the grid's order, as displayed text.
    for (int column = 0; column < m_model->columnCount(); ++column)
        cells << m_model->data(m_model->index(row, column)).toString();
    // rifiuta runs before consegna so a refused row hands nothing back and the dialog stays open.
    if (rifiuta(cells))
        return;
    consegna(cells);
    accept();
}

void PickerDialog::cmdEsci2_Click()
{
    reject();
}

} // namespace reg
