#include "printing/SheetDocument.h"

#include "printing/ErroreStampa.h"
#include "printing/PaginaA4.h"
#include "shell/ProgramFiles.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextTable>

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
    }
}

} // namespace printing
