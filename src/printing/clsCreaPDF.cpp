/*
 * Collects the filled sheets under the number of their first page and turns them into one A4 PDF.
 * scrivi lays out each sheet whose number lies between 1 and TotPagine. It draws the sheet's pages
 * one by one with their pictures and a centred page number, numbering a sheet's later pages from
 * its own number onward. CreatePDF needs FilePDF and TotPagine to be set first. It writes through
 * QSaveFile and, once a write has been attempted, empties the collected sheets whether it succeeds
 * or fails.
 */
#include "printing/clsCreaPDF.h"

#include "printing/ErroreStampa.h"
#include "printing/PaginaA4.h"
#include "shell/Program.h"
#include "shell/Version.h"
#include "ui/Messages.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace printing {

namespace {

QString xmlEscape(const QString& text)
{
    // Escapes the characters that would break the XMP's XML text, such as <, > and &.
    return text.toHtmlEscaped();
}

// Qt writes the title and the creator into the document information; the author and the date of
// the job travel in the XMP metadata, which readers show beside it.
QByteArray metadatiXmp(const QDateTime& data)
{
    const QString creatore = u"ORVANTESKAL "_s + shell::versioneProgramma();
    // The time is fixed to its own UTC offset, so the ISO text carries that offset.
    const QString quando = data.toOffsetFromUtc(data.offsetFromUtc()).toString(Qt::ISODate);
    const QString xmp = u"<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
                        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                        "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                        "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\""
                        " xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n"
                        "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">"_s +
                        xmlEscape(clsCreaPDF::titolo()) +
                        u"</rdf:li></rdf:Alt></dc:title>\n"
                        "<dc:creator><rdf:Seq><rdf:li>"_s +
                        xmlEscape(clsCreaPDF::autore()) +
                        u"</rdf:li></rdf:Seq></dc:creator>\n"
                        "<xmp:CreatorTool>"_s +
                        xmlEscape(creatore) + u"</xmp:CreatorTool>\n<xmp:CreateDate>"_s + quando +
                        u"</xmp:CreateDate>\n<pdf:Producer>Qt "_s + QString::fromLatin1(qVersion()) +
                        u"</pdf:Producer>\n"
                        "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end='w'?>"_s;
    return xmp.toUtf8();
}

void disegnaPiePagina(QPainter& painter, const QSizeF& pagina, int numero)
{
    QFont carattere(u"Arial"_s);
    carattere.setPointSizeF(10);
    painter.setFont(carattere);
    painter.setPen(Qt::black);
    // The bottom margin in millimetres is turned into points (divided by 25.4, times 72), then
    // into painter units. The number is centred in a band from three quarters to one quarter of
    // that margin above the page's lower edge.
    const double fondo = PaginaA4::daPunti(PaginaA4::marginiMm().bottom() / 25.4 * 72.0);
    const QRectF area(0, pagina.height() - fondo * 0.75, pagina.width(), fondo * 0.5);
    painter.drawText(area, Qt::AlignCenter, QString::number(numero));
}

void disegnaSovrapposizione(QPainter& painter, const Sovrapposizione& s)
{
    const QImage& img = s.immagine;
    // The picture's own size: its pixels at its resolution, 96 dpi when it records none.
    const double dpiX = img.dotsPerMeterX() > 0 ? img.dotsPerMeterX() * 0.0254 : 96.0;
    const double dpiY = img.dotsPerMeterY() > 0 ? img.dotsPerMeterY() * 0.0254 : 96.0;
    const QSizeF punti(img.width() * 72.0 / dpiX * s.scala, img.height() * 72.0 / dpiY * s.scala);
    const QRectF area(PaginaA4::daPunti(s.angoloPunti.x()), PaginaA4::daPunti(s.angoloPunti.y()),
                      PaginaA4::daPunti(punti.width()), PaginaA4::daPunti(punti.height()));
    painter.drawImage(area, img);
}

} // namespace

void clsCreaPDF::SaveTmpRTF(int numPagina, std::unique_ptr<SheetDocument> foglio)
{
    // A second sheet saved under the same page number replaces the first.
    m_fogli[numPagina] = std::move(foglio);
}

int clsCreaPDF::pagineFisiche() const
{
    int pagine = 0;
    // This sums every collected sheet, including those outside 1 to TotPagine that scrivi leaves
    // out.
    for (const auto& [numero, foglio] : m_fogli)
        pagine += foglio->numeroPagine();
    return pagine;
}

void clsCreaPDF::scrivi(QIODevice& destinazione, const QDateTime& data) const
{
    QPdfWriter writer(&destinazione);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // With zero margins the painter's origin is the paper's corner, the same corner the picture
    // positions are measured from.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(PaginaA4::Risoluzione);
    writer.setTitle(titolo());
    writer.setCreator(u"ORVANTESKAL "_s + shell::versioneProgramma());
    writer.setDocumentXmpMetadata(metadatiXmp(data));

    QPainter painter;
    if (!painter.begin(&writer))
        throw ErroreStampa(ErroreStampa::PdfNonScritto, u"Impossibile scrivere il file PDF "_s + FilePDF);
    const QSizeF pagina = PaginaA4::dimensione();
    // The writer already opens on a first page, so newPage is called only between pages.
    bool prima = true;
    for (const auto& [numero, foglio] : m_fogli) {
        if (numero < 1 || numero > TotPagine)
            continue;
        // The sheet is laid out on the PDF page before its pages are counted, so pageCount matches
        // the pages drawn.
        foglio->impagina();
        QTextDocument& doc = foglio->documento();
        const int pagine = doc.pageCount();
        for (int i = 0; i < pagine; ++i) {
            if (!prima)
                writer.newPage();
            prima = false;
            painter.save();
            // For page i the contents are shifted up by i page heights and clipped to the slice
            // from i*h to (i+1)*h. With i = 2, that slice lands at 0 to h on the new page.
            painter.translate(0, -i * pagina.height());
            doc.drawContents(&painter, QRectF(0, i * pagina.height(), pagina.width(), pagina.height()));
            painter.restore();
            for (const Sovrapposizione& s : foglio->sovrapposizioni()) {
                if (s.pagina == i)
                    disegnaSovrapposizione(painter, s);
            }
            // A sheet saved as page 3 that runs over two pages is numbered 3 and 4.
            disegnaPiePagina(painter, pagina, numero + i);
        }
    }
    if (!painter.end())
        throw ErroreStampa(ErroreStampa::PdfNonScritto, u"Impossibile scrivere il file PDF "_s + FilePDF);
}

bool clsCreaPDF::CreatePDF()
{
    // Both early checks return before anything is written and keep the collected sheets.
    if (FilePDF.isEmpty()) {
        ui::warn(u"Il nome del file PDF non è stato impostato.\nImpossibile creare il PDF!"_s, u"Errore"_s);
        return false;
    }
    if (TotPagine == 0) {
        ui::warn(u"Il numero delle pagine create non è stato impostato.\nImpossibile creare il PDF!"_s, u"Errore"_s);
        return false;
    }
    try {
        // QSaveFile writes to a temporary file and replaces FilePDF only on commit, so a failed
        // write leaves any earlier file untouched.
        QSaveFile file(FilePDF);
        // errorString is read when the error is built, so it reports the step that failed.
        const auto nonScritto = [&] {
            return ErroreStampa(ErroreStampa::PdfNonScritto,
                                u"Impossibile scrivere il file PDF "_s + FilePDF + u": "_s + file.errorString());
        };
        if (!file.open(QIODevice::WriteOnly))
            throw nonScritto();
        scrivi(file, shell::now());
        if (!file.commit())
            throw nonScritto();
    } catch (const ErroreStampa& errore) {
        // The sheets are dropped on failure too, so a new attempt needs them saved again.
        m_fogli.clear();
        ui::warn(u"Errore "_s + QString::number(errore.numero()) + u" --> "_s + errore.descrizione(),
                 u"Errore generico"_s);
        return false;
    }
    m_fogli.clear();
    return true;
}

} // namespace printing
