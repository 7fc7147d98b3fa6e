#pragma once

#include <QString>

class QTextTable;
class QTextCharFormat;

namespace printing {

// A position in a table counted in reading order (left to right, then the next row), as the list
// tables of the sheets are typed: moving past the last cell appends a row like the one above it.
class TableCursor {
public:
    TableCursor(QTextTable* table, int cella);

    // The next cell; past the last one a row is appended and the cursor goes to its first cell.
    void avanti();
    // Replaces what the cell holds with text in the cell's own format; with a font family given, in
    // that family.
    void scrivi(const QString& testo, const QString& carattere = {});
    // A check box in the cell.
    void scriviCasella(bool spuntato);

    int cella() const { return m_cella; }
    int righe() const;
    int colonne() const;
    QTextTable* tabella() const { return m_tabella; }

private:
    void sostituisci(const QString& testo, const QTextCharFormat& formato);
    QTextCharFormat formatoCella() const;

    QTextTable* m_tabella;
    int m_cella;
};

} // namespace printing
