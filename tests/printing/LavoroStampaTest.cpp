/*
 * Runs whole print jobs through LavoroStampa and checks the resulting PDF, the message boxes and
 * the error handling. Each test loads the application (on the fixture's reference rows or the
 * sample tables), queues answers for the boxes the job should show, and then runs a job of one
 * kind: draft, final, template test or course draft. nessunSegnaposto and intestazione check every
 * page for leftover template markers and for its heading and footer number. The error tests remove
 * templates or pictures or break the database, and check which job kinds stop and which go on.
 */
#include "StampaFixture.h"
#include "printing/FogliDomanda.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using printing::LavoroStampa;

namespace {

class LavoroStampaTest : public test::StampaFixture {
protected:
    QString pdfDomanda() const { return folder.filePath(u"ORVANTESKAL-B4711-MR-Domanda567.pdf"_s); }

    // No placeholder, nor table marker of the templates, left in the PDF.
    static void nessunSegnaposto(const test::PdfLetto& pdf)
    {
        // Built once; only letters, digits and underscore count between the brackets, so ordinary
        // text in brackets is not taken for a marker.
        static const QRegularExpression segnaposto(u"<[A-Za-z0-9_]+>|\\{[A-Za-z0-9_]+\\}"_s);
        EXPECT_FALSE(pdf.tutto().contains(segnaposto)) << pdf.tutto().toStdString();
    }
    // Each page must name the application and the job kind in its heading and end with its own
    // page number; the raw page text is added when a check fails.
    static void intestazione(const test::PdfLetto& pdf, const QString& numero, const QString& tipo)
    {
        for (int p = 1; p <= pdf.pagine; ++p) {
            SCOPED_TRACE(p);
            const QString testo = pdf.pagina(p);
            EXPECT_TRUE(testo.contains(u"Domanda n. "_s + numero)) << testo.toStdString();
            EXPECT_TRUE(testo.contains(u"Stampa "_s + tipo + u" del 12/12/2026 (ver. "_s)) << testo.toStdString();
            EXPECT_TRUE(testo.endsWith(u" "_s + QString::number(p))) << testo.toStdString() << "\n"
                                                                     << pdf.testoPagine.value(p - 1).toStdString();
        }
    }
};

// A draft with only the application gives the five first sheets, and an information box names the
// file.
TEST_F(LavoroStampaTest, DraftPrintsTheFirstSheetsWithEveryPlaceholderFilled)
{
    riferimenti();
    domanda();
    messages.answer();
    const LavoroStampa lavoro = esegui(LavoroStampa::bozza());
    ASSERT_TRUE(lavoro.pdfCreato());
    EXPECT_TRUE(lavoro.errori().isEmpty());
    EXPECT_EQ(messages.last().text, u"E' stato creato il file "_s + pdfDomanda() + u"."_s);
    EXPECT_EQ(messages.last().title, u"Compilazione File di stampa"_s);
    EXPECT_EQ(messages.last().icon, ui::Icon::Information);

    const test::PdfLetto pdf = test::PdfLetto::leggi(pdfDomanda());
    ASSERT_EQ(pdf.pagine, 5);
    nessunSegnaposto(pdf);
    intestazione(pdf, u"567"_s, u"BOZZA"_s);
    // With no promoter rows, sheet 5 says so in place of the list.
    EXPECT_TRUE(pdf.pagina(5).contains(u"Codice Denominazione NESSUN SOGGETTO PROMOTORE"_s))
        << pdf.pagina(5).toStdString();

    // Cover letter: the fixed addressee and office, the entity's name as stored.
    const QString lettera = pdf.pagina(1);
    EXPECT_TRUE(lettera.contains(u"Alla CITTA' METROPOLITANA di MORLAN Servizio Formazione Professionale "
                                 "Via dei Tessitori, 14 - 10901 MORLAN"_s))
        << lettera.toStdString();
    EXPECT_TRUE(lettera.contains(u"ISTITUTO TESSILE DI MORLAN"_s));
    // Attachments: the flags' boxes in order, the earlier application's date as stored.
    const QString allegati = pdf.pagina(3);
    EXPECT_TRUE(allegati.contains(u"\u2612 A"_s) && allegati.contains(u"\u2610 B"_s) &&
                allegati.contains(u"\u2612 C"_s) && allegati.contains(u"\u2610 D"_s) &&
                allegati.contains(u"\u2610 E"_s) && allegati.contains(u"\u2612 F"_s) &&
                allegati.contains(u"\u2610 G"_s))
        << allegati.toStdString();
    // The earlier application's date is printed as stored, empty part included.
    EXPECT_TRUE(allegati.contains(u"Domanda n. 4410 del 5//2015 presentata a PROVINCIA DI CASTELSERRA"_s))
        << allegati.toStdString();
    // An empty year prints as underscores.
    EXPECT_TRUE(allegati.contains(u"avviso AVVISO 2014 anno _______"_s)) << allegati.toStdString();
    // Proposing entity.
    const QString soggetto = pdf.pagina(4);
    for (const QString& atteso :
         {u"Gruppo e codice operatore B 4711"_s, u"Denominazione ISTITUTO TESSILE DI MORLAN Codice"_s,
          u"Sede per la corrispondenza 2"_s, u"Nato a CASTELSERRA (CS) il 05/03/1961"_s,
          u"Comune MORLAN (codice M001) CAP 10901"_s, u"Attività economica 801 ALTRI SERVIZI DI ISTRUZIONE"_s,
          u"\u2612 Il soggetto attuatore presenta la domanda in Raggruppamento"_s})
        EXPECT_TRUE(soggetto.contains(atteso)) << atteso.toStdString() << "\n" << soggetto.toStdString();
    // Bold where the sheets ask for it: the heading's number and kind, the operator and seat.
    for (const QString& grassetto : {u"567"_s, u"BOZZA"_s, u"B   4711"_s, u"Servizio Formazione Professionale"_s,
                                     u"4410"_s, u"PROVINCIA DI CASTELSERRA"_s})
        EXPECT_TRUE(pdf.grassetti.contains(grassetto)) << grassetto.toStdString();
    // Text outside the bold fields stays plain.
    EXPECT_FALSE(pdf.grassetti.contains(u"BIANCHI ANNA"_s));
}

// The same draft runs on the sample tables, with the municipality and province codes set to ones
// they hold; one plan with two municipalities and one course give 5 + 2 + 2 pages.
TEST_F(LavoroStampaTest, DraftOnTheSampleReferenceTables)
{
    tabelleCampione();
    domanda();
    c().exec(u"UPDATE Domande SET CodComune = '001002', A_DomPROV = 'VLD'"_s);
    c().exec(u"INSERT INTO SchedePFA (NumDoma, PFA, DenPFA, COD_AREA, CodAsse, CodMisura, CodAzione) "
             "VALUES (567, '0001', 'TESSILE DI MORLAN', 1, 'IV', '12', '02')"_s);
    c().exec(u"INSERT INTO SchedePFA_Comuni (NumDoma, PFA, CodComune) VALUES (567, '0001', '001002'), "
             "(567, '0001', '001001')"_s);
    c().exec(u"INSERT INTO CorsiProp (NumDoma, PFA, SedeInteressata, Corso, GrupOpe, Operatore, DenCorso, CodAsse, "
             "CodMisura, CodAzione, CodDest, CodScol, CodCert, NumAll, DurataAnnOre, a11_ParamA1, a11_Ore, "
             "a11_ParamC1, Spesa1_10euro) VALUES (567, '0001', 1, '0001', 'B', 4711, 'TESSITURA', 'IV', '12', '02', "
             "1, 2, 1, 10, 100, 12.5, 100, 10, 500)"_s);
    messages.answer();
    ASSERT_TRUE(esegui(LavoroStampa::bozza()).pdfCreato());
    const test::PdfLetto pdf = test::PdfLetto::leggi(pdfDomanda());
    ASSERT_EQ(pdf.pagine, 9);
    EXPECT_TRUE(pdf.pagina(3).contains(u"presentata a REGIONE VALDORIA"_s)) << pdf.pagina(3).toStdString();
    EXPECT_TRUE(pdf.pagina(4).contains(u"Comune BORGO SAN LIVIO (codice 001002)"_s)) << pdf.pagina(4).toStdString();
    EXPECT_TRUE(pdf.pagina(6).contains(u"ELENCO COMUNI - 001001 MORLAN - 001002 BORGO SAN LIVIO"_s))
        << pdf.pagina(6).toStdString();
    // Plan total traced: 12.5 x 100 x 10 = 12500 plus the 500 transfer gives 13000; the course's
    // own sheet shows only 12500.
    EXPECT_TRUE(pdf.pagina(7).contains(u"(euro) 13.000,00"_s)) << pdf.pagina(7).toStdString();
    const QString corso = pdf.pagina(8);
    // A long action description is cut and ends with "...".
    for (const QString& atteso : {u"IV , 12 , 02 - FORMAZIONE PER LAVORATORI OCCUPATI - COMPETEN... Destinatari"_s,
                                  u"Destinatari 1 - LAVORATORI DIPENDENTI A TEMPO INDETERMINATO"_s,
                                  u"Scolarità 2 - LICENZA MEDIA"_s, u"Certificazione 1 - ATTESTATO DI FREQUENZA"_s})
        EXPECT_TRUE(corso.contains(atteso)) << atteso.toStdString() << "\n" << corso.toStdString();
    EXPECT_TRUE(pdf.pagina(9).contains(u"Totale preventivo (euro) 12.500,00"_s)) << pdf.pagina(9).toStdString();
}

// A template test needs no rows: four pages, application number 0, fields shown as XXX or
// underscores, and the A and G attachment boxes ticked.
TEST_F(LavoroStampaTest, TemplateTestNeedsNoApplication)
{
    messages.answer();
    const LavoroStampa lavoro = esegui(LavoroStampa::provaVuota());
    ASSERT_TRUE(lavoro.pdfCreato());
    const test::PdfLetto pdf = test::PdfLetto::leggi(folder.filePath(u"ORVANTESKAL-Prova Modelli Vuoti-0.pdf"_s));
    ASSERT_EQ(pdf.pagine, 4);
    nessunSegnaposto(pdf);
    intestazione(pdf, u"0"_s, u"PROVA-VUOTA"_s);
    EXPECT_TRUE(pdf.pagina(1).contains(u"Il soggetto attuatore XXXXX"_s));
    const QString allegati = pdf.pagina(3);
    EXPECT_TRUE(allegati.contains(u"\u2612 A"_s) && allegati.contains(u"\u2610 B"_s) &&
                allegati.contains(u"\u2612 G"_s));
    // Empty values print as runs of underscores of fixed lengths.
    EXPECT_TRUE(
        allegati.contains(u"Domanda n. ______________ del ____/____/________ presentata a "_s + QString(24, u'_')));
    // Sheet 4 holds 32 XXX runs, and they print bold.
    EXPECT_EQ(pdf.pagina(4).count(u"XXX"_s), 32);
    EXPECT_TRUE(pdf.grassetti.contains(u"XXX"_s));
}

// The pause from the settings runs once after each of the four template sheets through the
// window's attendi callback, and a zero pause never calls it.
TEST_F(LavoroStampaTest, ThePauseOfTheSettingsFollowsEverySheet)
{
    for (const qint32 ritardo : {0, 2000}) {
        shell::state().gRitardoStampa = ritardo;
        QList<int> pause;
        LavoroStampa::Finestra finestra;
        // Records each pause instead of waiting, so the test takes no time.
        finestra.attendi = [&](int ms) { pause.append(ms); };
        shell::state().gTipoStampa = LavoroStampa::provaVuota();
        LavoroStampa lavoro(LavoroStampa::provaVuota(), finestra);
        messages.answer();
        ASSERT_TRUE(lavoro.esegui());
        EXPECT_EQ(pause, ritardo ? QList<int>(4, ritardo) : QList<int>());
    }
}

// With sheet 3's template gone, a final stops with no file, while a draft writes the file and
// lists the error in its closing box.
TEST_F(LavoroStampaTest, SheetErrorsStopAFinalAndAreListedByADraft)
{
    riferimenti();
    domanda();
    QFile::remove(folder.filePath(u"_SAVRENO_03.html"_s));
    const QString errore =
        u"53\nModello di stampa non trovato o illeggibile: "_s + folder.path() + u"_SAVRENO_03.html"_s;

    for (const QString& tipo : {LavoroStampa::originale(), LavoroStampa::bozza()}) {
        SCOPED_TRACE(tipo.toStdString());
        messages.clear();
        messages.answer().answer();
        const LavoroStampa lavoro = esegui(tipo);
        // Two boxes each time: the sheet error when it happens, then the closing report with the
        // exclamation icon.
        ASSERT_EQ(messages.shown().size(), 2);
        EXPECT_EQ(messages.shown().at(0).text, errore);
        EXPECT_EQ(messages.shown().at(0).title, u"Errore in fase di stampa"_s);
        EXPECT_EQ(messages.shown().at(0).icon, ui::Icon::Critical);
        EXPECT_EQ(messages.last().icon, ui::Icon::Exclamation);
        EXPECT_TRUE(messages.last().text.contains(u"- pagina 3 (_SAVRENO_03.html): 53 - Modello di stampa"_s));
        const bool finale = tipo == LavoroStampa::originale();
        EXPECT_EQ(lavoro.pdfCreato(), !finale);
        EXPECT_EQ(QFile::exists(pdfDomanda()), !finale);
        EXPECT_EQ(messages.last().text.startsWith(u"E' stato creato il file "_s), !finale);
    }

    // Not one template readable: the draft too makes no file.
    QFile::remove(pdfDomanda());
    // With no template at all, five sheet errors plus the closing box make six, and even a draft
    // writes no file.
    for (const QString& modello : QDir(folder.path()).entryList({u"_SAVRENO_*"_s}))
        QFile::remove(folder.filePath(modello));
    messages.clear();
    messages.answerOk(6);
    EXPECT_FALSE(esegui(LavoroStampa::bozza()).pdfCreato());
    ASSERT_EQ(messages.shown().size(), 6);
    EXPECT_TRUE(messages.last().text.startsWith(u"Il file PDF non è stato creato: nessun foglio è stato compilato.\n"
                                                "- pagina 1 (_SAVRENO_01.html): 53"_s))
        << messages.last().text.toStdString();
    EXPECT_FALSE(QFile::exists(pdfDomanda()));
}

// Dropping QryDomande makes a job step fail. Each failure but the last offers Retry/Cancel; the
// third shows OK only, and the job ends with no file.
TEST_F(LavoroStampaTest, AFailingJobStepIsRetriedAFewTimesAndNeverEndsTheProgram)
{
    riferimenti();
    domanda();
    c().exec(u"DROP VIEW QryDomande"_s);
    // Retry twice and then OK: three attempts in all.
    messages.answer(ui::Button::Retry).answer(ui::Button::Retry).answerOk();
    EXPECT_FALSE(esegui(LavoroStampa::bozza()).pdfCreato());
    ASSERT_EQ(messages.shown().size(), 3);
    // The last failure says so, with no Retry that would end the job anyway.
    EXPECT_EQ(messages.last().buttons, ui::Buttons::Ok);
    EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
    EXPECT_EQ(messages.last().title, u"Errore in fase di stampa"_s);
    for (const test::ShownBox& box : messages.shown().first(2)) {
        EXPECT_EQ(box.buttons, ui::Buttons::RetryCancel);
        EXPECT_EQ(box.icon, ui::Icon::Exclamation);
        EXPECT_TRUE(box.text.endsWith(u"\n\nSi è verificato un errore imprevisto,scegliere riprova per ritentare "
                                      "l'operazione."_s))
            << box.text.toStdString();
    }

    // Cancel on the first failure ends a final at once, with one box and no file.
    messages.clear();
    messages.answer(ui::Button::Cancel);
    EXPECT_FALSE(esegui(LavoroStampa::originale()).pdfCreato());
    EXPECT_EQ(messages.shown().size(), 1);
    EXPECT_FALSE(QFile::exists(pdfDomanda()));
}

// A draft with a current seat and course first shows the picture is embedded; then three bad
// province codes are tried against every job kind.
TEST_F(LavoroStampaTest, AMissingProvincePictureStopsOnlyAFinal)
{
    riferimenti();
    domanda();
    riga("CorsiCompo",
         {{u"GrupOpe"_s, u"B"_s}, {u"Operatore"_s, 4711}, {u"Componente"_s, 1}, {u"TipoCompo"_s, u"SL"_s}});
    riga("CorsiProp", {{u"NumDoma"_s, 567},
                       {u"PFA"_s, u"0001"_s},
                       {u"SedeInteressata"_s, 1},
                       {u"Corso"_s, u"0001"_s},
                       {u"GrupOpe"_s, u"B"_s},
                       {u"Operatore"_s, 4711}});
    shell::State& s = shell::state();
    s.gPFA = u"0001"_s;
    s.gComponente = u"1"_s;
    s.gCorsoCorrente = u"0001"_s;
    messages.answer();
    esegui(LavoroStampa::bozza());
    // pdfimages -list starts each row with its page number, so this counts the images on page 2.
    EXPECT_EQ(test::PdfLetto::esegui(u"pdfimages"_s, {u"-list"_s, pdfDomanda()}).count("\n   2 "),
              2); // the picture and its transparency
    QFile::remove(pdfDomanda());

    // A file named like a province that is not a picture; a name that would lead out of the folder.
    QFile rotta(folder.filePath(u"005"_s));
    ASSERT_TRUE(rotta.open(QIODevice::WriteOnly));
    rotta.write("not a picture");
    rotta.close();
    const struct {
        QString prov;
        int numero;
    } casi[] = {{u"004"_s, 53}, {u"../001"_s, 53}, {u"005"_s, 481}};
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.prov.toStdString());
        shell::state().gProv = caso.prov;
        const QString mancante =
            u"Immagine della provincia non trovata o non leggibile: "_s + folder.path() + caso.prov;

        messages.clear();
        messages.answer().answer();
        // A final stops at sheet 2, and its closing box names that sheet with the same error.
        const LavoroStampa finale = esegui(LavoroStampa::originale());
        EXPECT_FALSE(finale.pdfCreato());
        EXPECT_FALSE(QFile::exists(finale.objCreaPDF.FilePDF));
        ASSERT_EQ(messages.shown().size(), 2);
        EXPECT_EQ(messages.shown().at(0).text, QString::number(caso.numero) + u"\n"_s + mancante);
        EXPECT_EQ(messages.shown().at(0).title, u"Errore in fase di stampa"_s);
        EXPECT_EQ(messages.shown().at(0).icon, ui::Icon::Critical);
        EXPECT_TRUE(messages.last().text.startsWith(u"Il file PDF della stampa definitiva non è stato creato"_s));
        EXPECT_TRUE(messages.last().text.contains(u"- pagina 2 (_SAVRENO_02.html): "_s + QString::number(caso.numero) +
                                                  u" - "_s + mancante))
            << messages.last().text.toStdString();

        // A draft and a template test go on without the picture: warned, no sheet error.
        for (const QString& tipo : {LavoroStampa::bozza(), LavoroStampa::provaVuota()}) {
            SCOPED_TRACE(tipo.toStdString());
            messages.clear();
            messages.answer().answer();
            const LavoroStampa bozza = esegui(tipo);
            EXPECT_TRUE(bozza.pdfCreato());
            EXPECT_TRUE(bozza.errori().isEmpty());
            ASSERT_EQ(messages.shown().size(), 2);
            EXPECT_EQ(messages.shown().at(0).text, mancante + u"\nLa pagina viene stampata senza l'immagine."_s);
            EXPECT_EQ(messages.shown().at(0).icon, ui::Icon::Exclamation);
            EXPECT_EQ(messages.last().text, u"E' stato creato il file "_s + bozza.objCreaPDF.FilePDF + u"."_s);
            EXPECT_EQ(messages.last().icon, ui::Icon::Information);
            // No image on page 2: the page was drawn without the picture.
            EXPECT_EQ(test::PdfLetto::esegui(u"pdfimages"_s, {u"-list"_s, bozza.objCreaPDF.FilePDF}).count("\n   2 "),
                      0);
            QFile::remove(bozza.objCreaPDF.FilePDF);
        }

        // The course draft's sheets carry no picture: it goes on as if the picture were there.
        messages.clear();
        messages.answer();
        const LavoroStampa corso = esegui(LavoroStampa::bozzaCorso());
        EXPECT_TRUE(corso.pdfCreato());
        EXPECT_TRUE(corso.errori().isEmpty());
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.last().text, u"E' stato creato il file "_s + corso.objCreaPDF.FilePDF + u"."_s);
        EXPECT_EQ(messages.last().icon, ui::Icon::Information);
        EXPECT_TRUE(QFile::remove(corso.objCreaPDF.FilePDF));
    }
}

} // namespace
