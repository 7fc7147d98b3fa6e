#pragma once

#include "db/Connection.h"

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QPushButton;
class QTableView;

namespace db {
class RowsModel;
}

namespace reg {

// A reference-table picker: a read-only grid, a search box with "Cerca", "Conferma" and "Annulla".
// It never writes the database; the chosen row's cells go back through the shared hand-over values.
class PickerDialog : public QDialog {
    Q_OBJECT
public:
    struct Config {
        QString name;        // window name
        QString title;       // caption
        QString caption;     // grid caption
        QString searchLabel; // "Nome Comune"
        QString searchBox;   // object name of the search box
        QStringList headers;
        QString rowsSql;   // every row, in the grid's order; column 0 is the key
        QString searchSql; // key of the first row, in the grid's order, whose name is LIKE ?
        QString notFoundText;
        QString notFoundTitle;
        QString emptyText;
        QString emptyTitle;
        QVariantList rowsParams;   // values bound to rowsSql
        QVariantList searchParams; // values bound to searchSql before the search text
        int searchColumn = -1;     // >= 0: search the grid's column (folded prefix) instead of searchSql
        int nameColumn = 1;        // the column of names, which takes the grid's free width
    };

    // Search run by "Cerca" and by Enter in the search box: the first matching row, from the top,
    // becomes current; with none the current row stays.
    void Cerca();
    // "Conferma": hands the current row back and closes, or asks for a row when there is none.
    void cmdSele2_Click();
    // "Annulla": closes and hands nothing back.
    void cmdEsci2_Click();

    // The grid's current row (-1 for none) and the number of rows.
    int currentRow() const;
    int rowCount() const;
    void setCurrentRow(int row);

protected:
    PickerDialog(const Config& config, QWidget* parent);
    // Hands the chosen cells back, taken as shown.
    virtual void consegna(const QStringList& cells) = 0;
    // A choice the caller already has: true when refused (the override tells the user); the window
    // then stays open and hands nothing back.
    virtual bool rifiuta(const QStringList& cells)
    {
        Q_UNUSED(cells);
        return false;
    }

private:
    void load();

    Config m_config;
    QLineEdit* m_search = nullptr;
    QTableView* m_grid = nullptr;
    db::RowsModel* m_model = nullptr;
};

} // namespace reg
