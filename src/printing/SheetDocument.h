#pragma once

#include "printing/TableCursor.h"

#include <QImage>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

namespace printing {

// A picture drawn over the text of one page of a sheet.
struct Sovrapposizione {
    int pagina = 0;      // page of the sheet, from 0
    QPointF angoloPunti; // top-left corner, in points from the page's corner
    QImage immagine;
    double scala = 1.0; // of the picture's own size
};

// One sheet being filled: a template of the program folder (HTML) loaded into a text document laid
// out on the PDF's page. The template's placeholders ("<NumDoma>") and table markers ("{SezATS}")
// are indexed when it loads, so a value typed later is never taken for a placeholder, whatever it
// holds. Values always go in as plain text.
class SheetDocument {
public:
    // Reads the template name (a bare file name) from folder, matched without regard to case.
    // Throws ErroreStampa FileNonTrovato naming the file when it is missing or unreadable.
    static std::unique_ptr<SheetDocument> carica(const QString& folder, const QString& name);
    SheetDocument(const QString& html, const QString& name);
    SheetDocument(const SheetDocument&) = delete;
    SheetDocument& operator=(const SheetDocument&) = delete;

    QString nome() const { return m_nome; }
    QTextDocument& documento() { return m_documento; }

    // Replaces the first placeholder not yet replaced whose text equals segnaposto without regard
    // to case. The value keeps the placeholder's character format, bold added when asked. Throws
    // ErroreStampa ElementoMancante when no such placeholder is left.
    void SostituisciTesto(const QString& valore, const QString& segnaposto, bool grassetto = false);
    // The same with a check box: the crossed box for spuntato, the empty one otherwise.
    void ScriviCheck(const QString& segnaposto, bool spuntato);

    // Replaces the placeholder (in a table cell) with titolo and returns a cursor on that cell, as
    // the list tables are filled. Throws as SostituisciTesto, or when the placeholder stands outside
    // a table.
    TableCursor tabellaAlSegnaposto(const QString& segnaposto, const QString& titolo);
    // A cursor on the cell that holds the marker ("{SezATS}" for the name "SezATS"). Throws
    // ErroreStampa ElementoMancante when the template has no such marker in a table.
    TableCursor tabellaAlSegnalibro(const QString& nome);

    // A picture over the first page.
    void aggiungiImmagine(const QImage& immagine, QPointF angoloPunti, double scala);
    const QList<Sovrapposizione>& sovrapposizioni() const { return m_sovrapposizioni; }

    // Deletes every marker left in the text (the template's bookmarks).
    void eliminaSegnalibri();
    // Placeholders of the template not replaced so far, in the template's order.
    QStringList segnapostiRimasti() const;
    // Pages of the sheet laid out on the PDF's page; from then on it is laid out there.
    int numeroPagine();
    void impagina();

    static QTextCharFormat formatoCasella(QTextCharFormat base);
    static QString casella(bool spuntato);

private:
    struct Voce {
        QString testo;
        QTextCursor cursore;
        bool usata = false;
    };
    Voce& voceLibera(const QString& segnaposto);
    void righeIntere();

    QString m_nome;
    QTextDocument m_documento;
    QList<Voce> m_segnaposti;
    QList<Voce> m_segnalibri;
    QList<Sovrapposizione> m_sovrapposizioni;
    bool m_impaginato = false;
};

} // namespace printing
