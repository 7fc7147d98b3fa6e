/*
 * Wraps a QTextTable with a single cell index counted row by row, so cell n is row n / columns and
 * column n % columns. avanti moves the index and grows the table when it runs past the end. scrivi
 * and scriviCasella replace the whole content of the current cell, using the format of the cell's
 * first character.
 */
#include "printing/TableCursor.h"

#include "printing/SheetDocument.h"

#include <QTextCursor>
#include <QTextTable>

namespace printing {

TableCursor::TableCursor(QTextTable* table, int cella)
    : m_tabella(table)
    , m_cella(cella)
{
}

int TableCursor::righe() const
{
    return m_tabella->rows();
}

int TableCursor::colonne() const
{
    return m_tabella->columns();
}

void TableCursor::avanti()
{
    ++m_cella;
    // For a table of 3 rows and 2 columns the cells are 0 to 5; moving from 5 to 6 fails this
    // test, a fourth row is appended, and 6 is its first cell.
    if (m_cella < righe() * colonne())
        return;
    // The new row looks like the last one: same cell formats, same paragraph and character format.
    const int ultima = righe() - 1;
    m_tabella->appendRows(1);
    for (int c = 0; c < colonne(); ++c) {
        const QTextTableCell sopra = m_tabella->cellAt(ultima, c);
        QTextTableCell nuova = m_tabella->cellAt(ultima + 1, c);
        nuova.setFormat(sopra.format());
        QTextCursor cursore = nuova.firstCursorPosition();
        const QTextCursor modello = sopra.firstCursorPosition();
        cursore.setBlockFormat(modello.blockFormat());
        cursore.setBlockCharFormat(modello.charFormat());
        cursore.setCharFormat(modello.charFormat());
    }
}

QTextCharFormat TableCursor::formatoCella() const
{
    const QTextTableCell cella = m_tabella->cellAt(m_cella / colonne(), m_cella % colonne());
    QTextCursor inizio = cella.firstCursorPosition();
    // The format of the cell's first character, as typing over the cell's content takes it.
    QTextCursor primo = inizio;
    // Selecting one character forward gives that character's format; when the cell is empty the
    // move leaves the cell, the position test fails, and the paragraph's character format is used
    // instead.
    if (primo.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor) &&
        primo.position() <= cella.lastCursorPosition().position())
        return primo.charFormat();
    return inizio.blockCharFormat();
}

void TableCursor::sostituisci(const QString& testo, const QTextCharFormat& formato)
{
    const QTextTableCell cella = m_tabella->cellAt(m_cella / colonne(), m_cella % colonne());
    QTextCursor cursore = cella.firstCursorPosition();
    // The selection runs from the cell's first to its last position, so insertText replaces every
    // paragraph of the cell, not only the first.
    cursore.setPosition(cella.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    cursore.insertText(testo, formato);
}

void TableCursor::scrivi(const QString& testo, const QString& carattere)
{
    QTextCharFormat formato = formatoCella();
    // An empty family keeps the font family the cell already had.
    if (!carattere.isEmpty())
        formato.setFontFamilies({carattere});
    sostituisci(testo, formato);
}

void TableCursor::scriviCasella(bool spuntato)
{
    // The cell's format is read before the cell is replaced, so the check box takes over the
    // format of the text it replaces.
    sostituisci(SheetDocument::casella(spuntato), SheetDocument::formatoCasella(formatoCella()));
}

} // namespace printing
