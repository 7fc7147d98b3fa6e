/*
 * Tests the printing layer piece by piece: `ValoreCampo`'s text for column values,
 * `SheetDocument`'s placeholder and checkbox replacement and its errors, and `clsCreaPDF`'s
 * joining of sheets into one PDF. Sheets are handed to `clsCreaPDF` through `SaveTmpRTF`, keyed by
 * a page number. `FilePDF` and `TotPagine` must be set before `CreatePDF`, and each failure is
 * reported through a message box. Output is read back with `PdfLetto` and checked page by page.
 * The fixture supplies the temporary folder and the scripted messages.
 */
#include "StampaFixture.h"
#include "printing/ErroreStampa.h"
#include "printing/SheetDocument.h"
#include "printing/ValoreCampo.h"
#include "printing/clsCreaPDF.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextBlock>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using printing::ErroreStampa;
using printing::SheetDocument;

namespace {

TEST(ValoreCampo, TurnsColumnValuesIntoTheSheetsText)
{
    // A null value and a null string both give empty text, and strings pass through unchanged,
    // spaces included. Non-negative numbers gain a leading space where negatives carry '-', so
    // both have the same width; for example, 3.0 prints as " 3", with no decimals.
    const struct {
        QVariant valore;
        QString atteso;
    } casi[] = {
        {QVariant(), u""_s},
        {QVariant(QMetaType(QMetaType::QString)), u""_s},
        {u" testo "_s, u" testo "_s},
        {qint64(7), u" 7"_s},
        {qint64(0), u" 0"_s},
        {qint64(-2), u"-2"_s},
        {1.5, u" 1.5"_s},
        {-0.25, u"-0.25"_s},
        {3.0, u" 3"_s},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.valore.toString().toStdString());
        EXPECT_EQ(printing::ValoreCampo(c.valore), c.atteso);
    }
}

// The body is wrapped in Arial 10pt, the base format the tests compare against; placeholders must
// be written as `&lt;…&gt;` so they are text and not tags.
QString html(const char* corpo)
{
    return u"<html><body style=\"font-family:Arial; font-size:10pt\">"_s + QString::fromUtf8(corpo) +
           u"</body></html>"_s;
}

// The character format at the start of the first occurrence of text.
QTextCharFormat formatoDi(QTextDocument& doc, const QString& text)
{
    QTextCursor c = doc.find(text);
    EXPECT_FALSE(c.isNull()) << text.toStdString();
    QTextCursor inizio(&doc);
    // A cursor's `charFormat` is the format of the character before its position, so start + 1
    // reads the first matched character.
    inizio.setPosition(c.selectionStart() + 1);
    return inizio.charFormat();
}

TEST(SheetDocument, ReplacesOnePlaceholderKeepingItsFormatBoldOnRequest)
{
    SheetDocument doc(html("<p><i>&lt;Nome&gt;</i> &lt;Cognome&gt; <span style=\"font-size:14pt\">&lt;tel&gt;</span> "
                           "&lt;Tel&gt;</p>"),
                      u"prova"_s);
    doc.SostituisciTesto(u"Anna"_s, u"<NOME>"_s); // found without regard to case
    doc.SostituisciTesto(u"Bianchi"_s, u"<Cognome>"_s, true);
    doc.SostituisciTesto(u"<Tel> 011"_s, u"<Tel>"_s); // the first of two; its value is not a placeholder
    EXPECT_EQ(doc.segnapostiRimasti(), QStringList{u"<Tel>"_s});
    doc.SostituisciTesto(u"022"_s, u"<Tel>"_s);
    EXPECT_TRUE(doc.segnapostiRimasti().isEmpty());
    EXPECT_THROW(doc.SostituisciTesto(u"x"_s, u"<Tel>"_s), ErroreStampa);

    QTextDocument& d = doc.documento();
    EXPECT_EQ(d.toPlainText(), u"Anna Bianchi <Tel> 011 022"_s);
    EXPECT_TRUE(formatoDi(d, u"Anna"_s).fontItalic());
    EXPECT_NE(formatoDi(d, u"Anna"_s).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatoDi(d, u"Bianchi"_s).fontWeight(), QFont::Bold);
    // The replacement keeps the 14pt size of the span it replaced, while the final `<Tel>` stays
    // at the base size.
    EXPECT_EQ(formatoDi(d, u"<Tel> 011"_s).fontPointSize(), 14);
    EXPECT_NE(formatoDi(d, u"022"_s).fontPointSize(), 14);
}

TEST(SheetDocument, MissingPlaceholderOrTemplateIsNamed)
{
    SheetDocument doc(html("<p>&lt;chk1&gt; &lt;chk2&gt;</p>"), u"_SAVRENO_09.html"_s);
    doc.ScriviCheck(u"<chk1>"_s, true);
    doc.ScriviCheck(u"<chk2>"_s, false);
    // `ScriviCheck` writes ☒ (U+2612) for true and ☐ (U+2610) for false in place of the
    // placeholder.
    EXPECT_EQ(doc.documento().toPlainText(), u"\u2612 \u2610"_s);
    try {
        doc.SostituisciTesto(u"x"_s, u"<Manca>"_s);
        // This is reached only if no exception was thrown, so a missing throw fails the test.
        ADD_FAILURE();
    } catch (const ErroreStampa& e) {
        EXPECT_EQ(e.numero(), ErroreStampa::ElementoMancante);
        EXPECT_EQ(e.descrizione(), u"Il modello _SAVRENO_09.html non contiene il segnaposto <Manca>"_s);
    }
    test::ProgramFolder folder;
    try {
        SheetDocument::carica(folder.path(), u"_SAVRENO_09.html"_s);
        ADD_FAILURE();
    } catch (const ErroreStampa& e) {
        EXPECT_EQ(e.numero(), ErroreStampa::FileNonTrovato);
        // The description is expected to end with the folder path joined directly to the template
        // name.
        EXPECT_TRUE(e.descrizione().endsWith(folder.path() + u"_SAVRENO_09.html"_s));
    }
}

class ClsCreaPDF : public test::StampaFixture {
protected:
    // Builds one sheet of `righe` paragraphs, each reading "text riga i"; a large `righe` makes
    // the sheet run over several pages.
    static std::unique_ptr<SheetDocument> foglio(const QString& testo, int righe = 1)
    {
        QString corpo;
        for (int i = 0; i < righe; ++i)
            corpo += u"<p>"_s + testo + u" riga "_s + QString::number(i) + u"</p>"_s;
        return std::make_unique<SheetDocument>(corpo, u"prova"_s);
    }
};

TEST_F(ClsCreaPDF, PagesInOrderEachWithItsOwnNumberAndTheMetadata)
{
    printing::clsCreaPDF pdf;
    auto lungo = foglio(u"LUNGO"_s, 120);
    ASSERT_GE(lungo->numeroPagine(), 2);
    const int pagineLungo = lungo->numeroPagine();
    // Sheets are registered out of page order; the output must still follow the keys, with the
    // long sheet first.
    pdf.SaveTmpRTF(3, foglio(u"TERZO"_s));
    pdf.SaveTmpRTF(1, std::move(lungo));
    pdf.SaveTmpRTF(1 + pagineLungo + 1, foglio(u"OLTRE"_s)); // beyond TotPagine: left out
    pdf.FilePDF = folder.filePath(u"prova.pdf"_s);
    pdf.TotPagine = 3;
    ASSERT_TRUE(pdf.CreatePDF());

    const test::PdfLetto letto = test::PdfLetto::leggi(pdf.FilePDF);
    // The long sheet contributes all its pages; the key-3 sheet adds one more, and OLTRE adds
    // none.
    ASSERT_EQ(letto.pagine, pagineLungo + 1);
    for (int p = 1; p <= pagineLungo; ++p) {
        EXPECT_TRUE(letto.pagina(p).contains(u"LUNGO"_s));
        // Each page's text must end with its page number.
        EXPECT_TRUE(letto.pagina(p).endsWith(u" "_s + QString::number(p))) << letto.pagina(p).toStdString();
    }
    EXPECT_TRUE(letto.pagina(pagineLungo + 1).startsWith(u"TERZO riga 0"_s));
    EXPECT_TRUE(letto.pagina(pagineLungo + 1).endsWith(u" 3"_s));
    EXPECT_FALSE(letto.tutto().contains(u"OLTRE"_s));
    EXPECT_EQ(letto.titolo, u"Quintavel QUERTALO - 2013 - primi anni"_s);
    EXPECT_TRUE(letto.creatore.startsWith(u"ORVANTESKAL "_s));
    // The author and the creation date are checked inside the XMP packet rather than in the info
    // fields.
    EXPECT_TRUE(letto.xmp.contains(u"<rdf:li>ZAL Valdoria</rdf:li>"_s)) << letto.xmp.toStdString();
    EXPECT_TRUE(letto.xmp.contains(u"<xmp:CreateDate>2026-12-12T10:00:00"_s)) << letto.xmp.toStdString();
}

// Tables that run over pages: their heading row starts every page, no row is cut in two, and the
// line that titles a table never stays alone at the foot of a page.
TEST_F(ClsCreaPDF, TableRowsStayWholeAndTheirHeadingGoesWithThem)
{
    printing::clsCreaPDF pdf;
    int pagina = 1;
    // Lines before the table's title, so that the title falls in turn on every line at a page's foot.
    for (int riempimento = 50; riempimento < 70; ++riempimento) {
        QString corpo;
        for (int i = 0; i < riempimento; ++i)
            corpo += u"<p style=\"margin-top:0; margin-bottom:0\">testo</p>"_s;
        corpo += u"<p><b>TITOLO %1</b></p><table border=\"1\" cellpadding=\"4\"><thead><tr><td>Codice</td>"
                 "<td>Nome</td></tr></thead>"_s.arg(riempimento);
        for (int r = 1; r <= 40; ++r)
            corpo += u"<tr><td>R%1</td><td>PRIMA RIGA %1<br/>SECONDA RIGA %1</td></tr>"_s.arg(r);
        auto foglio = std::make_unique<SheetDocument>(corpo + u"</table>"_s, u"prova"_s);
        const int pagine = foglio->numeroPagine();
        pdf.SaveTmpRTF(pagina, std::move(foglio));
        // The next sheet's key is the first page after this one's, so the keys run on without
        // gaps.
        pagina += pagine;
    }
    pdf.FilePDF = folder.filePath(u"tabelle.pdf"_s);
    // `pagina` stops one past the last page written, hence the -1.
    pdf.TotPagine = pagina - 1;
    ASSERT_TRUE(pdf.CreatePDF());

    const test::PdfLetto letto = test::PdfLetto::leggi(pdf.FilePDF);
    ASSERT_EQ(letto.pagine, pagina - 1);
    static const QRegularExpression seconda(u"SECONDA RIGA (\\d+)"_s);
    for (int p = 1; p <= letto.pagine; ++p) {
        const QString testo = letto.pagina(p);
        SCOPED_TRACE(testo.toStdString());
        // For every second line of a row found on a page, that row's code and first line must be
        // on the same page, so no row is split.
        for (auto it = seconda.globalMatch(testo); it.hasNext();) {
            const QString r = it.next().captured(1);
            EXPECT_TRUE(testo.contains(u"R"_s + r + u" PRIMA RIGA "_s + r));
        }
        if (testo.contains(u"RIGA"_s)) {
            // Any page that holds rows must open its table part with the repeated heading row.
            EXPECT_TRUE(testo.contains(u"Codice Nome R"_s));
        }
        if (testo.contains(u"TITOLO"_s)) {
            // The title must be followed on the same page by the heading and row 1, so it never
            // ends a page alone.
            EXPECT_TRUE(
                testo.contains(QRegularExpression(u"TITOLO \\d+ Codice Nome R1 PRIMA RIGA 1 SECONDA RIGA 1"_s)));
        }
    }
}

TEST_F(ClsCreaPDF, RefusesWithoutNameOrPagesAndReportsAFailedWrite)
{
    printing::clsCreaPDF pdf;
    pdf.SaveTmpRTF(1, foglio(u"UNO"_s));
    pdf.TotPagine = 1;
    // A reply is queued before each failing call, since each failure raises its own message.
    messages.answer();
    EXPECT_FALSE(pdf.CreatePDF());
    EXPECT_EQ(messages.last().text, u"Il nome del file PDF non è stato impostato.\nImpossibile creare il PDF!"_s);
    EXPECT_EQ(messages.last().title, u"Errore"_s);
    EXPECT_EQ(messages.last().icon, ui::Icon::Exclamation);

    pdf.FilePDF = folder.filePath(u"a.pdf"_s);
    pdf.TotPagine = 0;
    messages.answer();
    EXPECT_FALSE(pdf.CreatePDF());
    EXPECT_EQ(messages.last().text,
              u"Il numero delle pagine create non è stato impostato.\nImpossibile creare il PDF!"_s);

    // A folder that is not there: reported, nothing ends, nothing written.
    pdf.FilePDF = folder.filePath(u"manca/a.pdf"_s);
    pdf.TotPagine = 1;
    messages.answer();
    EXPECT_FALSE(pdf.CreatePDF());
    EXPECT_EQ(messages.last().title, u"Errore generico"_s);
    EXPECT_TRUE(
        messages.last().text.startsWith(u"Errore 75 --> Impossibile scrivere il file PDF "_s + pdf.FilePDF + u": "_s))
        << messages.last().text.toStdString();
    // The failed write must leave no partial file behind.
    EXPECT_FALSE(QFile::exists(pdf.FilePDF));
}

} // namespace
