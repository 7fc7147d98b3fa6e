/*
 * Runs the sample application's print from start to finish and checks the PDF it writes, then
 * checks the heading font of every template. The first test copies the template and province
 * resources into the sample's folder and adds one course row for the sample's NumDoma. It then
 * sets the shared print type in `shell::state()` and runs a `LavoroStampa` for each of the two
 * types. Each PDF is read back with `PdfLetto` and checked page by page. The second test loads
 * each `_SAVRENO_*.html` template as a `SheetDocument` and inspects the text block that holds
 * `<ver>`.
 */
#include "PdfLetto.h"
#include "SampleApplication.h"
#include "ScriptedMessages.h"
#include "db/Connection.h"
#include "printing/LavoroStampa.h"
#include "printing/SheetDocument.h"
#include "shell/DE.h"
#include "shell/State.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using printing::LavoroStampa;

namespace {

// The sample application on the database the build makes, with a course of the sample reference
// tables: both prints are whole, every placeholder filled, and the final one makes its PDF.
TEST(Campione, TheSampleApplicationPrintsWholeInDraftAndFinal)
{
    test::SampleApplication campione;
    // Both resource folders are copied flat into one folder; `QFile::copy` does not overwrite, so
    // if a name occurs in both folders, the first copy stays.
    for (const char* parte : {"modelli", "province"}) {
        const QDir origine(QStringLiteral(ORV_SOURCE_DIR "/resources/") + QString::fromLatin1(parte));
        for (const QString& nome : origine.entryList(QDir::Files))
            QFile::copy(origine.filePath(nome), campione.folder.filePath(nome));
    }
    db::Connection& c = shell::DE::CorsiDB();
    // The `?` is bound to the sample's NumDoma, so the course belongs to the sample application;
    // its DenCorso is the TESSITURA text that page 8 must show.
    c.exec(u"INSERT INTO CorsiProp (NumDoma, PFA, SedeInteressata, Corso, GrupOpe, Operatore, DenCorso, CodAsse, "
           "CodMisura, CodAzione, CodDest, CodScol, CodCert, NumAll, DurataAnnOre, DurataAnnOreFAD, a11_ParamA1, "
           "a11_Ore, a11_ParamC1, Spesa1_10euro) VALUES (?, '0001', 1, '0001', 'A', 118, 'TESSITURA', 'IV', '12', "
           "'02', 1, 2, 1, 10, 100, 20, 12.5, 100, 10, 500)"_s,
           {test::SampleApplication::NumDoma});
    // Both print types write this same path, so each pass reads back the file its own run has just
    // written.
    const QString file = campione.folder.filePath(u"ORVANTESKAL-A118-MR-Domanda1001.pdf"_s);
    for (const QString& tipo : {LavoroStampa::bozza(), LavoroStampa::originale()}) {
        SCOPED_TRACE(tipo.toStdString());
        // A new `ScriptedMessages` for each pass, so `last()` can only report a message from the
        // current run.
        test::ScriptedMessages messages;
        messages.answer();
        // The shared state and the job get the same type; page 4 must then name that type in its
        // heading.
        shell::state().gTipoStampa = tipo;
        LavoroStampa lavoro(tipo);
        ASSERT_TRUE(lavoro.esegui());
        EXPECT_TRUE(lavoro.errori().isEmpty());
        EXPECT_EQ(messages.last().text, u"E' stato creato il file "_s + file + u"."_s);

        const test::PdfLetto pdf = test::PdfLetto::leggi(file);
        ASSERT_EQ(pdf.pagine, 9);
        // Any text still shaped like `<name>` is a placeholder that was never replaced.
        EXPECT_FALSE(pdf.tutto().contains(QRegularExpression(u"<[A-Za-z0-9_]+>"_s)));
        EXPECT_TRUE(pdf.pagina(1).contains(u"Il soggetto attuatore ACCADEMIA DONDERI SCARL"_s));
        EXPECT_TRUE(pdf.pagina(4).contains(u"Stampa "_s + tipo + u" del "_s));
        EXPECT_TRUE(pdf.pagina(7).contains(u"Costo complessivo del piano (euro) 13.000,00"_s))
            << pdf.pagina(7).toStdString();
        EXPECT_TRUE(pdf.pagina(8).contains(u"TESSITURA"_s));
        EXPECT_TRUE(pdf.pagina(9).contains(u"Totale preventivo (euro) 12.500,00"_s)) << pdf.pagina(9).toStdString();
    }
}

// The heading of every page (type of print, date and version) is set in one font.
TEST(Campione, EveryTemplatesHeadingIsInOneFont)
{
    const QString cartella = QStringLiteral(ORV_RESOURCES_DIR "/modelli/");
    // Only templates matching `_SAVRENO_*.html` are checked; the next assert stops a wrong folder
    // from letting the loop pass with nothing tested.
    const QStringList modelli = QDir(cartella).entryList({u"_SAVRENO_*.html"_s}, QDir::Files);
    ASSERT_FALSE(modelli.isEmpty());
    for (const QString& nome : modelli) {
        SCOPED_TRACE(nome.toStdString());
        const auto foglio = printing::SheetDocument::carica(cartella, nome);
        QTextBlock intestazione;
        // The loop stops at the first block that contains `<ver>`; that block is taken as the page
        // heading.
        for (QTextBlock b = foglio->documento().begin(); b.isValid() && !intestazione.isValid(); b = b.next())
            if (b.text().contains(u"<ver>"_s))
                intestazione = b;
        ASSERT_TRUE(intestazione.isValid());
        QSet<QString> caratteri;
        // Each fragment carries a single character format, so the set gathers the distinct font
        // families used in the heading; exactly one is allowed.
        for (auto it = intestazione.begin(); !it.atEnd(); ++it)
            caratteri << it.fragment().charFormat().font().family();
        EXPECT_EQ(caratteri.size(), 1) << QStringList(caratteri.values()).join(u", "_s).toStdString();
    }
}

} // namespace
