#include "printing/SheetDocument.h"

#include "printing/ErroreStampa.h"
#include "printing/PaginaA4.h"
#include "shell/ProgramFiles.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextTable>

#include <limits>

using namespace Qt::StringLiterals;

namespace printing {

namespace {

QList<QTextCursor> trova(const QTextDocument& documento, const QRegularExpression& modello)
{
    QList<QTextCursor> trovati;
    QTextCursor cursore(const_cast<QTextDocument*>(&documento));
    for (;;) {
        cursore = documento.find(modello, cursore);
        if (cursore.isNull())
            break;
        trovati.append(cursore);
    }
    return trovati;
}

} // namespace

std::unique_ptr<SheetDocument> SheetDocument::carica(const QString& folder, const QString& name)
{
    const QString percorso = shell::ProgramFiles::find(folder, name);
    QFile file(percorso.isEmpty() ? folder + name : percorso);
    if (percorso.isEmpty() || !file.open(QIODevice::ReadOnly))
        throw ErroreStampa(ErroreStampa::FileNonTrovato,
                           u"Modello di stampa non trovato o illeggibile: "_s + folder + name);
    return std::make_unique<SheetDocument>(QString::fromUtf8(file.readAll()), name);
}

SheetDocument::SheetDocument(const QString& html, const QString& name)
    : m_nome(name)
{
    m_documento.setHtml(html);
    static const QRegularExpression segnaposto(u"<[A-Za-z0-9_]+>"_s);
    static const QRegularExpression segnalibro(u"\\{[A-Za-z0-9_]+\\}"_s);
    for (const QTextCursor& c : trova(m_documento, segnaposto))
        m_segnaposti.append({c.selectedText(), c, false});
    for (const QTextCursor& c : trova(m_documento, segnalibro))
        m_segnalibri.append({c.selectedText(), c, false});
}

SheetDocument::Voce& SheetDocument::voceLibera(const QString& segnaposto)
{
    for (Voce& voce : m_segnaposti) {
        if (!voce.usata && voce.testo.compare(segnaposto, Qt::CaseInsensitive) == 0)
            return voce;
    }
    throw ErroreStampa(ErroreStampa::ElementoMancante,
                       u"Il modello "_s + m_nome + u" non contiene il segnaposto "_s + segnaposto);
}

void SheetDocument::SostituisciTesto(const QString& valore, const QString& segnaposto, bool grassetto)
{
    Voce& voce = voceLibera(segnaposto);
    QTextCharFormat formato = voce.cursore.charFormat();
    if (grassetto)
        formato.setFontWeight(QFont::Bold);
    voce.cursore.insertText(valore, formato);
    voce.usata = true;
}

QTextCharFormat SheetDocument::formatoCasella(QTextCharFormat base)
{
    // The boxes are drawn from a font that has them; the size stays the text's.
    base.setFontFamilies({u"DejaVu Sans"_s});
    return base;
}

QString SheetDocument::casella(bool spuntato)
{
    return spuntato ? u"\u2612"_s : u"\u2610"_s;
}

void SheetDocument::ScriviCheck(const QString& segnaposto, bool spuntato)
{
    Voce& voce = voceLibera(segnaposto);
    voce.cursore.insertText(casella(spuntato), formatoCasella(voce.cursore.charFormat()));
    voce.usata = true;
}

TableCursor SheetDocument::tabellaAlSegnaposto(const QString& segnaposto, const QString& titolo)
{
    Voce& voce = voceLibera(segnaposto);
    QTextTable* tabella = voce.cursore.currentTable();
    if (!tabella)
        throw ErroreStampa(ErroreStampa::ElementoMancante,
                           u"Il segnaposto "_s + segnaposto + u" del modello "_s + m_nome + u" non è in una tabella"_s);
    const QTextTableCell cella = tabella->cellAt(voce.cursore);
    SostituisciTesto(titolo, segnaposto);
    return TableCursor(tabella, cella.row() * tabella->columns() + cella.column());
}

TableCursor SheetDocument::tabellaAlSegnalibro(const QString& nome)
{
    const QString marcatore = u"{"_s + nome + u"}"_s;
    for (Voce& voce : m_segnalibri) {
        if (voce.usata || voce.testo.compare(marcatore, Qt::CaseInsensitive) != 0)
            continue;
        if (QTextTable* tabella = voce.cursore.currentTable()) {
            const QTextTableCell cella = tabella->cellAt(voce.cursore);
            voce.cursore.removeSelectedText();
            voce.usata = true;
            return TableCursor(tabella, cella.row() * tabella->columns() + cella.column());
        }
    }
    throw ErroreStampa(ErroreStampa::ElementoMancante,
                       u"Il modello "_s + m_nome + u" non contiene il segnalibro "_s + nome + u" in una tabella"_s);
}

void SheetDocument::aggiungiImmagine(const QImage& immagine, QPointF angoloPunti, double scala)
{
    m_sovrapposizioni.append({0, angoloPunti, immagine, scala});
}

void SheetDocument::eliminaSegnalibri()
{
    for (Voce& voce : m_segnalibri) {
        if (!voce.usata && voce.cursore.hasSelection())
            voce.cursore.removeSelectedText();
        voce.usata = true;
    }
}

QStringList SheetDocument::segnapostiRimasti() const
{
    QStringList rimasti;
    for (const Voce& voce : m_segnaposti) {
        if (!voce.usata)
            rimasti.append(voce.testo);
    }
    return rimasti;
}

int SheetDocument::numeroPagine()
{
    impagina();
    return m_documento.pageCount();
}

void SheetDocument::impagina()
{
    // Laid out on the page only once filled: every change before would lay the whole sheet out again.
    if (!m_impaginato) {
        PaginaA4::prepara(m_documento);
        m_impaginato = true;
        righeIntere();
    }
}

namespace {

QList<QTextTable*> tabelle(const QTextFrame* frame)
{
    QList<QTextTable*> trovate;
    for (QTextFrame* figlio : frame->childFrames()) {
        if (auto* tabella = qobject_cast<QTextTable*>(figlio))
            trovate.append(tabella);
        trovate += tabelle(figlio);
    }
    return trovate;
}

// Top and bottom of what the cells of a row show, in the layout's coordinates.
std::pair<qreal, qreal> estensioneRiga(QAbstractTextDocumentLayout& layout, const QTextTable& tabella, int riga)
{
    qreal alto = std::numeric_limits<qreal>::max();
    qreal basso = std::numeric_limits<qreal>::lowest();
    for (int colonna = 0; colonna < tabella.columns(); ++colonna) {
        const QTextTableCell cella = tabella.cellAt(riga, colonna);
        QTextBlock blocco = cella.firstCursorPosition().block();
        const QTextBlock ultimo = cella.lastCursorPosition().block();
        alto = std::min(alto, layout.blockBoundingRect(blocco).top());
        for (; blocco.isValid(); blocco = blocco.next()) {
            basso = std::max(basso, layout.blockBoundingRect(blocco).bottom());
            if (blocco == ultimo)
                break;
        }
    }
    return {alto, basso};
}

} // namespace

void SheetDocument::righeIntere()
{
    // The layout breaks a table row line by line at the page's end, so a member's name could start
    // on one page and end on the next. A row that would straddle two pages starts the next page
    // instead: the row before it grows to the page's end, as the layout does itself for a row that
    // does not fit at all. A table whose first row would straddle starts the next page, and a short
    // title line left alone above a table that starts a page goes with it.
    QAbstractTextDocumentLayout& layout = *m_documento.documentLayout();
    const qreal pagina = m_documento.pageSize().height();
    const auto numeroPagina = [pagina](qreal y) { return int(y / pagina); };
    const qreal fondo = PaginaA4::daPunti(PaginaA4::marginiMm().bottom() / 25.4 * 72.0);
    const qreal margine = PaginaA4::daPunti(2);
    const qreal pixel = 96.0 / PaginaA4::Risoluzione; // cell paddings are lengths of a 96-dpi screen
    for (QTextTable* tabella : tabelle(m_documento.rootFrame())) {
        // The line just above the table, when it is a short one outside any table.
        QTextBlock titolo = m_documento.findBlock(tabella->firstPosition() - 1);
        if (QTextCursor(titolo).currentTable() || layout.blockBoundingRect(titolo).height() > pagina / 20)
            titolo = QTextBlock();
        // Starts the next page with the title line, or the table; false when it does already.
        const auto spostaTabella = [&] {
            if (titolo.isValid()) {
                QTextCursor cursore(titolo);
                QTextBlockFormat formato = cursore.blockFormat();
                if (formato.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                    return false;
                formato.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                cursore.setBlockFormat(formato);
                return true;
            }
            QTextTableFormat formato = tabella->format();
            if (formato.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                return false;
            formato.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            tabella->setFormat(formato);
            return true;
        };

        int tentativi = 0;
        for (int riga = 0; riga < tabella->rows() && tentativi < 3 * tabella->rows(); ++riga) {
            const auto [alto, basso] = estensioneRiga(layout, *tabella, riga);
            const int paginaAlto = numeroPagina(alto);
            if (riga == 0 && titolo.isValid() && numeroPagina(layout.blockBoundingRect(titolo).bottom()) < paginaAlto) {
                if (spostaTabella()) {
                    ++tentativi;
                    --riga;
                }
                continue;
            }
            if (paginaAlto == numeroPagina(basso) || basso - alto > pagina / 2)
                continue;
            ++tentativi;
            const QTextTableFormat formatoTabella = tabella->format();
            if (riga <= formatoTabella.headerRowCount()) {
                if (!spostaTabella())
                    continue;
            } else {
                const qreal aggiunta = ((paginaAlto + 1) * pagina - fondo - alto + margine) * pixel;
                for (int colonna = 0; colonna < tabella->columns(); ++colonna) {
                    QTextTableCell cella = tabella->cellAt(riga - 1, colonna);
                    QTextTableCellFormat formato = cella.format().toTableCellFormat();
                    const qreal attuale = formato.hasProperty(QTextFormat::TableCellBottomPadding)
                                              ? formato.bottomPadding()
                                              : formatoTabella.cellPadding();
                    formato.setBottomPadding(attuale + aggiunta);
                    cella.setFormat(formato);
                }
            }
            // Looked at again once laid out anew.
            --riga;
        }
    }
}

} // namespace printing
