/*
 * Prints draft PDFs of application 567 and reads them back to check the sheets after the five
 * first ones: the association of members and promoters, a sheet and a totals sheet per plan, and
 * two sheets per course with its parametric cost. SetUp loads the reference rows and the
 * application; each test then adds member, promoter, plan, municipality, course and seat rows and
 * runs a job through bozza() or esegui. test::PdfLetto gives the page count, page texts and bold
 * runs, and righe turns a page into non-blank, space-collapsed lines so tests can compare whole
 * lines and footer numbers.
 */
#include "printing/FogliApplicazione.h"
#include "StampaFixture.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using printing::LavoroStampa;
using test::t;

namespace {

// Every test starts from the same reference tables and application 567, so pages 1 to 5 are there
// before the sheets under test.
class FogliApplicazione : public test::StampaFixture {
protected:
    void SetUp() override
    {
        StampaFixture::SetUp();
        riferimenti();
        domanda();
    }

    // Adds an operator and its membership in application 567's association. capofila ticks its box
    // and moves it first; erogazione and a non-zero seat number print after the box.
    static void membro(const char* grup, int numero, const char* nome, bool capofila, const QVariant& erogazione,
                       int sede)
    {
        riga("CorsiOper", {{u"GrupOpe"_s, t(grup)}, {u"Operatore"_s, numero}, {u"Denominazione"_s, t(nome)}});
        riga("CorsiOperAtt", {{u"NumDoma"_s, 567},
                              {u"GrupOpe"_s, t(grup)},
                              {u"Operatore"_s, numero},
                              {u"Componente"_s, sede},
                              {u"Capofila"_s, capofila},
                              {u"TipoErogazione"_s, erogazione}});
    }
    // Adds an operator flagged as promoter of application 567; promoters print by group and then
    // by number as a number, E3 before E20.
    static void promotore(const char* grup, int numero, const char* nome)
    {
        riga("PromotoriSostenitori_Oper",
             {{u"GrupOpe"_s, t(grup)}, {u"Operatore"_s, numero}, {u"Denominazione"_s, t(nome)}});
        riga("SchedePromotoriSostenitori",
             {{u"NumDoma"_s, 567}, {u"GrupOpe"_s, t(grup)}, {u"Operatore"_s, numero}, {u"Promotore"_s, 1}});
    }
    // Adds a plan of application 567. Areas 1, 2 and 3 tick the territorial, sectoral and
    // professional box, and area 0 prints no sheet at all; the three action codes print as
    // "1.2.3", and the profession text appears only for area 3.
    static void piano(const char* pfa, int area, const char* nome = "PIANO")
    {
        riga("SchedePFA", {{u"NumDoma"_s, 567},
                           {u"PFA"_s, t(pfa)},
                           {u"DenPFA"_s, t(nome)},
                           {u"COD_AREA"_s, area},
                           {u"AmbitoTerr"_s, QVariant()},
                           {u"Professionale_Descr"_s, u"SARTO MODELLISTA"_s},
                           {u"CodAsse"_s, u"1"_s},
                           {u"CodMisura"_s, u"2"_s},
                           {u"CodAzione"_s, u"3"_s},
                           {u"chkPOC"_s, 1},
                           {u"chkPOC2"_s, 0}});
    }
    // Adds the municipality to Comuni only the first time its code is used, so several calls can
    // share a code; a null name prints just the code.
    static void comune(const char* pfa, const QString& codice, const QString& nome)
    {
        if (c().scalar(u"SELECT COUNT(*) FROM Comuni WHERE CodComune = ?"_s, {codice}).toInt() == 0)
            riga("Comuni", {{u"CodComune"_s, codice}, {u"Denominazione"_s, nome}, {u"Prov"_s, u"001"_s}});
        riga("SchedePFA_Comuni", {{u"NumDoma"_s, 567}, {u"PFA"_s, t(pfa)}, {u"CodComune"_s, codice}});
    }
    // A course with its parametric cost and transfer amount.
    static void corso(const char* pfa, int sede, const char* codice, int allievi, int ore, double a1 = 10.5,
                      double trasferimento = 0)
    {
        // The cost sheet multiplies a11_ParamA1 by a11_Ore and a11_ParamC1; Spesa1_10euro is added
        // only to the plan's totals, not to the course's own total.
        riga("CorsiProp", {{u"NumDoma"_s, 567},
                           {u"PFA"_s, t(pfa)},
                           {u"SedeInteressata"_s, sede},
                           {u"Corso"_s, t(codice)},
                           {u"GrupOpe"_s, u"B"_s},
                           {u"Operatore"_s, 4711},
                           {u"DenCorso"_s, QString(u"CORSO "_s + t(pfa) + u"/"_s + t(codice))},
                           {u"IF_1"_s, 0},
                           {u"CodAsse"_s, u"IV"_s},
                           {u"CodMisura"_s, u"12"_s},
                           {u"CodAzione"_s, u"01"_s},
                           {u"CodDest"_s, 1},
                           {u"CodScol"_s, 2},
                           {u"CodCert"_s, 1},
                           {u"Area"_s, u"01  TESSILE"_s},
                           {u"SottoArea"_s, u"02  CONFEZIONE"_s},
                           {u"Finalita"_s, u"AGGIORNAMENTO"_s},
                           {u"NumAll"_s, allievi},
                           {u"DurataAnnOre"_s, ore},
                           {u"DurataAnnOreFAD"_s, 0},
                           {u"a11_ParamA1"_s, a1},
                           {u"a11_Ore"_s, ore},
                           {u"a11_ParamC1"_s, allievi},
                           {u"Spesa1_10euro"_s, trasferimento},
                           {u"chkPOC_0"_s, 1},
                           {u"chkPOC_1"_s, 0}});
    }
    // Seat 1 is the legal one (SL) and any other number is operative (SO).
    static void sede(int numero)
    {
        riga("CorsiCompo", {{u"GrupOpe"_s, u"B"_s},
                            {u"Operatore"_s, 4711},
                            {u"Componente"_s, numero},
                            {u"TipoCompo"_s, numero == 1 ? u"SL"_s : u"SO"_s},
                            {u"Denominazione"_s, QString(u"SEDE "_s + QString::number(numero))}});
    }

    QString pdfDomanda() const { return folder.filePath(u"ORVANTESKAL-B4711-MR-Domanda567.pdf"_s); }
    // Queues one answer for the closing box, runs a draft, expects no sheet errors and a file, and
    // reads that file back.
    test::PdfLetto bozza()
    {
        messages.answer();
        const LavoroStampa lavoro = esegui(LavoroStampa::bozza());
        EXPECT_TRUE(lavoro.errori().isEmpty());
        EXPECT_TRUE(lavoro.pdfCreato());
        return test::PdfLetto::leggi(pdfDomanda());
    }
    // Lines of the page's text, each with its runs of blanks made one.
    static QStringList righe(const test::PdfLetto& pdf, int pagina)
    {
        QStringList out;
        // Pages count from 1 here; value() gives an empty text past the end, so a missing page
        // yields an empty list.
        for (const QString& r : pdf.testoPagine.value(pagina - 1).split(u'\n')) {
            if (!r.trimmed().isEmpty())
                out.append(r.simplified());
        }
        return out;
    }
};

// Five members are added in mixed order with a mix of erogazione values and seats, plus two
// promoters added in reverse.
TEST_F(FogliApplicazione, AssociationListsMembersLeadFirstAndThePromoters)
{
    membro("C", 9, "GAMMA FORMAZIONE", false, u"L"_s, 3);
    membro("A", 123, "ALFA SERVIZI", false, u"F"_s, 0);
    membro("B", 50, "BETA CONSORZIO", true, u"N"_s, 1);
    membro("A", 7, "ALFA SETTE", false, u"E"_s, 2);
    membro("D", 1, "DELTA", false, QVariant(), 0);
    promotore("E", 20, "IMPRESA VENTI");
    promotore("E", 3, "IMPRESA TRE");
    const test::PdfLetto pdf = bozza();
    const QStringList r = righe(pdf, 5);
    // Traced order: lead B 50 first with a ticked box and seat 1, then group and number as
    // numbers, A 7 before A 123. F prints as X; N and null print nothing; seat 0 prints nothing.
    const QStringList attese{u"B - 50 BETA CONSORZIO \u2612 1"_s, u"A - 7 ALFA SETTE \u2610 E 2"_s,
                             u"A - 123 ALFA SERVIZI \u2610 X"_s, u"C - 9 GAMMA FORMAZIONE \u2610 L 3"_s,
                             u"D - 1 DELTA \u2610"_s};
    const qsizetype primo = r.indexOf(attese.first());
    ASSERT_GE(primo, 0) << r.join(u'\n').toStdString();
    EXPECT_EQ(r.mid(primo, 5), attese) << r.join(u'\n').toStdString();
    // The promoter rows follow their header line.
    const qsizetype promotori = r.indexOf(u"Codice Denominazione"_s);
    ASSERT_GE(promotori, 0);
    EXPECT_EQ(r.mid(promotori + 1, 2), (QStringList{u"E3 IMPRESA TRE"_s, u"E20 IMPRESA VENTI"_s}));
}

// Forty members overflow page 5 onto page 6, and the plan then starts on page 7.
TEST_F(FogliApplicazione, LongAssociationRunsOnAndTheFollowingPagesKeepTheirNumbers)
{
    db::Transaction insieme(c());
    for (int i = 1; i <= 40; ++i)
        membro("A", 100 + i, "CENTRO DI FORMAZIONE PROFESSIONALE", i == 1, u"F"_s, 1);
    insieme.commit();
    piano("0001", 3);
    const test::PdfLetto pdf = bozza();
    ASSERT_EQ(pdf.pagine, 8); // five first sheets, the association on two pages, the plan, its totals
    EXPECT_TRUE(pdf.pagina(6).contains(u"A - 140 CENTRO DI FORMAZIONE PROFESSIONALE"_s));
    EXPECT_TRUE(pdf.pagina(7).contains(u"SEZIONE 2 - PIANO FORMATIVO DI AREA"_s));
    // A page's footer number is its last non-blank line, so the counter must take the
    // association's extra page into account.
    for (int p = 1; p <= pdf.pagine; ++p)
        EXPECT_EQ(righe(pdf, p).last(), QString::number(p)) << p;
}

// Three plans are inserted out of code order with areas 2, 1 and 0; sheets follow plan code, and
// the area 0 plan prints neither itself nor its municipality.
TEST_F(FogliApplicazione, PlanSheetsByAreaKindInPlanOrder)
{
    piano("0002", 2, "PIANO SETTORIALE");
    piano("0001", 1, "PIANO TERRITORIALE");
    piano("0003", 0, "PIANO VUOTO");
    comune("0001", u"M003"_s, u"TERZO COMUNE"_s);
    comune("0001", u"M001"_s, u"MORLAN"_s);
    comune("0001", u"M002"_s, QString());
    comune("0003", u"M009"_s, u"COMUNE DEL PIANO VUOTO"_s);
    riga("DB_T_ATECO_2007", {{u"ID_ATECO"_s, 802}, {u"COD_GRUPPO"_s, u"13.2"_s}, {u"DESCR_GRUPPO"_s, u"TESSITURA"_s}});
    for (const int id : {802, 801})
        riga("SchedePFA_ATECO", {{u"NumDoma"_s, 567}, {u"PFA"_s, u"0002"_s}, {u"ID_ATECO"_s, id}});
    corso("0001", 1, "0001", 12, 40);
    corso("0001", 1, "0002", 15, 60, 10.5, 100.25);
    sede(1);

    const test::PdfLetto pdf = bozza();
    // Five first sheets, two printed plans each with a totals sheet, and two courses of two sheets
    // each.
    ASSERT_EQ(pdf.pagine, 5 + 4 + 4);
    EXPECT_FALSE(pdf.tutto().contains(u"PIANO VUOTO"_s));
    EXPECT_FALSE(pdf.tutto().contains(u"M009"_s));

    const QStringList territoriale = righe(pdf, 6);
    const qsizetype titolo = territoriale.indexOf(u"Area territoriale: ELENCO COMUNI"_s);
    ASSERT_GE(titolo, 0) << territoriale.join(u'\n').toStdString();
    // Municipalities print by code, M001 before M003, whatever the insert order, and nameless M002
    // shows just its code.
    EXPECT_EQ(territoriale.mid(titolo + 1, 4),
              (QStringList{u"- M001 MORLAN"_s, u"- M002"_s, u"- M003 TERZO COMUNE"_s, u"Area settoriale:"_s}));
    const QString t6 = pdf.pagina(6);
    EXPECT_TRUE(t6.contains(u"Codice del piano 0001 Denominazione del P.F.A. PIANO TERRITORIALE"_s));
    EXPECT_TRUE(t6.contains(u"Ambito territoriale di riferimento Linea di intervento, misura e azione 1.2.3"_s));
    EXPECT_TRUE(t6.contains(u"\u2612 territoriale \u2610 settoriale \u2610 professionale"_s)) << t6.toStdString();
    EXPECT_TRUE(t6.contains(u"Area professionale: Priorità"_s)) << t6.toStdString();
    EXPECT_TRUE(t6.contains(u"\u2612 P.F.A. strettamente"_s) && t6.contains(u"\u2610 P.F.A. le cui"_s));

    const QString t7 = pdf.pagina(7);
    EXPECT_TRUE(t7.contains(u"TOTALI DEL PIANO FORMATIVO DI AREA 0001"_s));
    // Totals traced: pupils 12 + 15 = 27; pupil hours 12x40 + 15x60 = 1380; cost 10.5x40x12 = 5040
    // plus 10.5x60x15 = 9450 plus the 100.25 transfer gives 14590.25, printed with Italian
    // separators.
    EXPECT_TRUE(t7.contains(u"Numero dei corsi 2 Numero degli allievi 27 Monte ore allievi (durata per allievi) "
                            "1.380 Costo complessivo del piano (euro) 14.590,25"_s))
        << t7.toStdString();

    // Sheet 8 is plan 0002, which is sectoral: the municipality heading is lower case with no
    // list, and ATECO codes are listed by id, 801 from the reference rows before 802.
    const QStringList settoriale = righe(pdf, 8);
    EXPECT_TRUE(settoriale.contains(u"Area territoriale: Elenco comuni"_s));
    const qsizetype ateco = settoriale.indexOf(u"Area settoriale: ELENCO CODICI ATECO"_s);
    ASSERT_GE(ateco, 0) << settoriale.join(u'\n').toStdString();
    EXPECT_EQ(settoriale.mid(ateco + 1, 2),
              (QStringList{u"- 801 - 85.5 ALTRI SERVIZI DI ISTRUZIONE"_s, u"- 802 - 13.2 TESSITURA"_s}));
    EXPECT_TRUE(pdf.pagina(8).contains(u"\u2610 territoriale \u2612 settoriale \u2610 professionale"_s));
    EXPECT_TRUE(pdf.pagina(8).contains(u"Area professionale: Indicazione della specifica professionalità/competenza "
                                       "(E' ammesso l'inserimento di una sola professione/competenza)"_s));
    // Plan 0002 has no courses, so its totals are zero.
    EXPECT_TRUE(pdf.pagina(9).contains(u"Numero dei corsi 0 Numero degli allievi 0 Monte ore allievi (durata per "
                                       "allievi) 0 Costo complessivo del piano (euro) 0,00"_s))
        << pdf.pagina(9).toStdString();
    // The figures in the totals are printed bold.
    for (const QString& grassetto : {u"27"_s, u"1.380"_s, u"14.590,25"_s})
        EXPECT_TRUE(pdf.grassetti.contains(grassetto)) << grassetto.toStdString();
}

// Area 3 prints both list headings bare and shows the plan's profession; one plan and no course
// give 5 + 2 pages.
TEST_F(FogliApplicazione, ProfessionalPlanPrintsItsDescriptionAndNoList)
{
    piano("0001", 3);
    const test::PdfLetto pdf = bozza();
    ASSERT_EQ(pdf.pagine, 7);
    const QStringList r = righe(pdf, 6);
    EXPECT_TRUE(r.contains(u"Area territoriale:"_s) && r.contains(u"Area settoriale:"_s))
        << r.join(u'\n').toStdString();
    EXPECT_TRUE(r.contains(u"Area professionale: SARTO MODELLISTA"_s));
    EXPECT_TRUE(pdf.pagina(6).contains(u"\u2610 territoriale \u2610 settoriale \u2612 professionale"_s));
}

// Calls the totals sheet directly after the course table is renamed, so its query fails: one error
// is recorded and shown, and the page keeps its labels with no figures.
TEST_F(FogliApplicazione, UnreadableTotalsPrintNothingAndAreReported)
{
    piano("0001", 1);
    shell::state().gTipoStampa = LavoroStampa::bozza();
    LavoroStampa lavoro(LavoroStampa::bozza());
    // Set by hand because no earlier sheet ran through esegui to advance it.
    lavoro.NumPaginaCorrente = 1;
    c().exec(u"ALTER TABLE CorsiProp RENAME TO CorsiPropAltrove"_s);
    messages.answer();
    printing::StampaMod06_1(lavoro, printing::Riga::prima(c().query(u"SELECT * FROM SchedePFA"_s)));
    ASSERT_EQ(lavoro.errori().size(), 1);
    EXPECT_EQ(messages.last().title, u"Errore in fase di stampa"_s);
    // Writes the single page drawn so far to a separate file so the test can read what the sheet
    // left.
    lavoro.objCreaPDF.FilePDF = folder.filePath(u"totali.pdf"_s);
    lavoro.objCreaPDF.TotPagine = 1;
    ASSERT_TRUE(lavoro.objCreaPDF.CreatePDF());
    const QString testo = test::PdfLetto::leggi(lavoro.objCreaPDF.FilePDF).pagina(1);
    EXPECT_TRUE(testo.contains(u"Numero dei corsi Numero degli allievi Monte ore allievi (durata per allievi) Costo "
                               "complessivo del piano (euro) Il costo"_s))
        << testo.toStdString();
}

// Two actions of 45 and 46 characters: the first prints whole, and the second is cut to 45 with
// "..." added.
TEST_F(FogliApplicazione, CourseSheetsPrintTheCourseAndItsParametricCost)
{
    const QString azione45 = u"FORMAZIONE PER LAVORATORI OCCUPATI COMPETENZE"_s;
    ASSERT_EQ(azione45.size(), 45);
    riga("Azione",
         {{u"CodAsse"_s, u"IV"_s}, {u"CodMisura"_s, u"12"_s}, {u"CodAzione"_s, u"01"_s}, {u"DesAzione"_s, azione45}});
    riga("Azione", {{u"CodAsse"_s, u"IV"_s},
                    {u"CodMisura"_s, u"12"_s},
                    {u"CodAzione"_s, u"02"_s},
                    {u"DesAzione"_s, QString(azione45 + u"G"_s)}});
    riga("Destin", {{u"CodDest"_s, 1}, {u"DesDest"_s, u"OCCUPATI"_s}});
    riga("Certif", {{u"CodCert"_s, 1}, {u"DesCert"_s, u"ATTESTATO"_s}});
    sede(1);
    corso("0001", 1, "0001", 8, 40, 10.5, 250);
    corso("0001", 1, "0002", 12, 1200, 10.5);
    // Course 0002 gets the longer action, a null distance-learning duration, the constraint flag
    // with 900 minimum hours, and the other POC box.
    c().exec(u"UPDATE CorsiProp SET CodAzione = '02', DurataAnnOreFAD = NULL, IF_1 = 1, PresenzaMinimaOre = 900, "
             "chkPOC_0 = 0, chkPOC_1 = 1 WHERE Corso = '0002'"_s);
    const test::PdfLetto pdf = bozza();
    // No plan row, so no plan sheet: 5 pages plus two courses of two pages.
    ASSERT_EQ(pdf.pagine, 9);

    const QString corso1 = pdf.pagina(6);
    for (const QString& atteso :
         {u"Piano formativo 0001 Corso n. 0001 Titolo del corso CORSO 0001/0001"_s,
          QString(u"Asse, misura, azione IV , 12 , 01 - "_s + azione45 + u" Destinatari 1 - OCCUPATI"_s),
          u"Scolarità 2 - Area professionale 01 TESSILE"_s,
          u"Certificazione 1 - ATTESTATO Numero allievi 8 Durata del corso (ore) 40 di cui in "
          "formazione a distanza (ore) 0 Finalità AGGIORNAMENTO"_s,
          u"\u2610 Intervento formativo"_s})
        EXPECT_TRUE(corso1.contains(atteso)) << atteso.toStdString() << "\n" << corso1.toStdString();
    const QString costo1 = pdf.pagina(7);
    EXPECT_TRUE(costo1.contains(u"Piano formativo 0001 - corso n. 0001"_s));
    // Cost traced: 10.50 x 40 x 8 = 3360.00; the 250 transfer is not part of the course total.
    EXPECT_TRUE(costo1.contains(u"A1 (euro) 10,50 Ore del corso 40 Allievi 8 Costo parametrico (A1 x ore x allievi) "
                                "3.360,00 Totale preventivo (euro) 3.360,00"_s))
        << costo1.toStdString();
    EXPECT_TRUE(costo1.contains(u"\u2612 Corso destinato"_s) && costo1.contains(u"\u2610 Corso su turismo"_s));

    const QString corso2 = pdf.pagina(8);
    EXPECT_TRUE(corso2.contains(u"IV , 12 , 02 - "_s + azione45 + u"... Destinatari"_s)) << corso2.toStdString();
    // 1200 hours print with a thousands dot, and the null duration prints as nothing.
    EXPECT_TRUE(corso2.contains(u"Durata del corso (ore) 1.200 di cui in formazione a distanza (ore) Finalità"_s));
    EXPECT_TRUE(corso2.contains(u"\u2612 Intervento formativo soggetto a particolari vincoli Presenza minima "
                                "obbligatoria richiesta dalla normativa (ore): 900"_s));
    EXPECT_TRUE(pdf.pagina(9).contains(u"\u2610 Corso destinato"_s) && pdf.pagina(9).contains(u"\u2612 Corso su"_s));
    EXPECT_TRUE(pdf.grassetti.contains(u"900"_s));
}

// Courses are inserted out of order at seats 1 and 3. They print by seat, then plan, then course;
// an empty gComponente ignores gFiltroSede and keeps it, while gComponente 3 prints only seat 3.
TEST_F(FogliApplicazione, AllSeatsInSeatOrderOrOneSeatAlone)
{
    sede(1);
    sede(3);
    corso("0002", 3, "0001", 5, 10);
    corso("0001", 3, "0001", 5, 10);
    corso("0002", 1, "0001", 5, 10);
    corso("0001", 1, "0002", 5, 10);
    corso("0001", 1, "0001", 5, 10);
    const auto ordine = [this] {
        messages.answer();
        esegui(LavoroStampa::bozza());
        const test::PdfLetto pdf = test::PdfLetto::leggi(pdfDomanda());
        QStringList corsi;
        // Course sheets start at page 6 and take two pages each; 23 is the length of the searched
        // text, and 9 is the length of "plan/course".
        for (int p = 6; p <= pdf.pagine; p += 2) {
            const QString testo = pdf.pagina(p);
            const qsizetype i = testo.indexOf(u"Titolo del corso CORSO "_s);
            corsi.append(testo.mid(i + 23, 9));
        }
        return corsi;
    };
    const QStringList tutte{u"0001/0001"_s, u"0001/0002"_s, u"0002/0001"_s, u"0001/0001"_s, u"0002/0001"_s};
    // A single-seat filter is left behind while gComponente is still empty.
    shell::state().gFiltroSede = u"NumDoma=567 AND SedeInteressata=1"_s;
    EXPECT_EQ(ordine(), tutte);
    // The choice of all seats stays, so the settings window prints them all again.
    EXPECT_EQ(shell::state().gComponente, u""_s);
    EXPECT_EQ(shell::state().gFiltroSede, u"NumDoma=567 AND SedeInteressata=1"_s);
    EXPECT_EQ(ordine(), tutte);

    shell::state().gComponente = u"3"_s;
    EXPECT_EQ(ordine(), (QStringList{u"0001/0001"_s, u"0002/0001"_s}));
}

// Sheets 1 to 5, a plan sheet of three pages, its totals and two courses: thirteen pages, each
// numbered in its footer.
TEST_F(FogliApplicazione, PageCounterFollowsMultiPageSheets)
{
    piano("0001", 1);
    db::Transaction insieme(c());
    // 110 municipalities, T000 to T109, stretch the plan sheet to pages 6 to 8, which pushes the
    // totals to page 9.
    for (int i = 0; i < 110; ++i)
        comune("0001", u"T%1"_s.arg(i, 3, 10, QChar(u'0')), u"COMUNE NUMERO %1"_s.arg(i));
    sede(1);
    corso("0001", 1, "0001", 5, 10);
    corso("0001", 1, "0002", 5, 10);
    insieme.commit();
    messages.answer();
    const LavoroStampa lavoro = esegui(LavoroStampa::bozza());
    // The job's own page total must match the pages read back.
    EXPECT_EQ(lavoro.objCreaPDF.TotPagine, 13);
    const test::PdfLetto pdf = test::PdfLetto::leggi(pdfDomanda());
    ASSERT_EQ(pdf.pagine, 13);
    EXPECT_TRUE(pdf.pagina(8).contains(u"COMUNE NUMERO 109"_s));
    EXPECT_TRUE(pdf.pagina(9).contains(u"TOTALI DEL PIANO"_s));
    for (int p = 1; p <= 13; ++p)
        EXPECT_EQ(righe(pdf, p).last(), QString::number(p)) << p;
}

// A course draft prints only the course picked by gPFA, gComponente and gCorsoCorrente: its two
// sheets go into a file named after the course, and a different closing box reports it.
TEST_F(FogliApplicazione, CourseDraftPrintsTheCourseOnScreen)
{
    sede(1);
    corso("0001", 1, "0001", 5, 10);
    corso("0002", 1, "0002", 7, 20);
    shell::State& s = shell::state();
    s.gPFA = u"0002"_s;
    s.gComponente = u"1"_s;
    s.gCorsoCorrente = u"0002"_s;
    messages.answer();
    const LavoroStampa lavoro = esegui(LavoroStampa::bozzaCorso());
    ASSERT_TRUE(lavoro.pdfCreato());
    const QString file = folder.filePath(u"ORVANTESKAL-B4711-MR-Domanda567-Corso0002.pdf"_s);
    EXPECT_EQ(messages.last().text, u"E' stato creato il file "_s + file + u"."_s);
    EXPECT_EQ(messages.last().title, u"stampa in PDF"_s);
    const test::PdfLetto pdf = test::PdfLetto::leggi(file);
    ASSERT_EQ(pdf.pagine, 2);
    EXPECT_TRUE(pdf.pagina(1).contains(u"Stampa BOZZA CORSO del"_s));
    EXPECT_TRUE(pdf.pagina(1).contains(u"CORSO 0002/0002"_s));
    EXPECT_TRUE(pdf.pagina(2).contains(u"Allievi 7"_s));

    // A course no longer there: reported, no PDF.
    s.gCorsoCorrente = u"0009"_s;
    messages.answer();
    EXPECT_FALSE(esegui(LavoroStampa::bozzaCorso()).pdfCreato());
    // A missing course gives a generic error box.
    EXPECT_EQ(messages.last().title, u"Errore generico"_s);
}

} // namespace
