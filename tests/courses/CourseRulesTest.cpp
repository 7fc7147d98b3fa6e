/*
 * Exercises the course checks and cost helpers without a window. VerifCorso walks its rules in a
 * fixed order and returns the first failure, with its rule code, message, title, severity, box to
 * focus and tab page; it returns nothing when the form passes. The big table starts every case
 * from valido, which passes, and changes only the boxes that one rule needs. Order matters because
 * a later rule only shows once the earlier ones pass. Other tests cover the itinerary-hours
 * question, the cost totals and amount texts, the A1 preset with its per-province maximum read
 * from MassimaliPar, and the GI/SL yes/no pairs.
 */
#include "ProgramFolder.h"

#include "courses/CourseCost.h"
#include "courses/CourseRules.h"
#include "shell/DE.h"

#include <gtest/gtest.h>

#include <functional>

// Lets gtest print QString values as readable text when an expectation on them fails.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << text.toStdString();
}

namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// A course that passes every check: 40 hours, 12 students, A1 11,00.
courses::CourseForm valido()
{
    // Every combo holds "X", which is enough for the required-choice rules. Duration and classroom
    // hours are both 40 and both student boxes 12, so the rules comparing those pairs pass. A1
    // sits at 11,00, the highest value the tests accept.
    courses::CourseForm f;
    f.txtDenCorso = s("CORSO DI PROVA");
    for (QString* combo : {&f.cmbAsse, &f.cmbMisura, &f.cmbAzione, &f.cmbDest, &f.cmbScol, &f.cmbArea, &f.cmbSottoArea,
                           &f.cmbFinalita, &f.cmbCert})
        *combo = s("X");
    f.txtNumAll = s("12");
    f.txt11C1 = s("12");
    f.txtDurataOre = s("40");
    f.txt11Ore = s("40");
    f.txtDurataOreFaD = s("0");
    f.txt11A1 = s("11,00");
    f.txtSpesa1_10euro = s("0,00");
    f.txtSpesa1_10NumAll = s("0");
    return f;
}

// Sets the total and classroom hours together, so a duration case does not also trip the rules
// that compare the two.
void durata(courses::CourseForm& f, const char* ore)
{
    f.txtDurataOre = s(ore);
    f.txt11Ore = s(ore);
}

// Sets both student boxes together, so rule 24, which fires when they differ, stays quiet.
void allievi(courses::CourseForm& f, const char* n)
{
    f.txtNumAll = s(n);
    f.txt11C1 = s(n);
}

// An empty regola means the form must pass. focus and tab are compared only for failing cases. A
// disabled box reports an empty focus, and a disabled A1 box also reports tab -1.
struct Caso {
    const char* nome;
    std::function<void(courses::CourseForm&)> cambia;
    const char* regola; // "" passes
    const char* focus = nullptr;
    int tab = -2;
};

TEST(CourseRules, ChecksInTheirOrderWithMessageFocusAndPage)
{
    const QList<Caso> casi = {
        {"valid", [](auto&) {}, ""},
        {"presence required when constrained", [](auto& f) { f.chkIF_1 = true; }, "1", "txtPresenza", 0},
        {"no title", [](auto& f) { f.txtDenCorso.clear(); }, "2", "txtDenCorso", 0},
        {"blank title counts", [](auto& f) { f.txtDenCorso = s(" "); }, ""},
        {"no measure", [](auto& f) { f.cmbAsse.clear(); }, "3", "cmbAsse", 0},
        {"no schooling", [](auto& f) { f.cmbScol.clear(); }, "7", "cmbScol", 0},
        {"no area", [](auto& f) { f.cmbArea.clear(); }, "8", "cmbArea", 1},
        {"no certification", [](auto& f) { f.cmbCert.clear(); }, "11", "cmbCert", 1},
        {"presence 0",
         [](auto& f) {
             // With the constraint box ticked, the presence must be above 0 (rule 12) and below
             // the duration (rule 13): against 40 hours, 40 fails and 39 passes.
             f.chkIF_1 = true;
             f.txtPresenza = s("0");
         },
         "12", "txtPresenza", 0},
        {"presence = duration",
         [](auto& f) {
             f.chkIF_1 = true;
             f.txtPresenza = s("40");
         },
         "13", "txtPresenza", 0},
        {"presence = duration - 1",
         [](auto& f) {
             f.chkIF_1 = true;
             f.txtPresenza = s("39");
         },
         ""},
        {"constrained: any duration",
         [](auto& f) {
             // A constrained course of 5 hours passes, so the 16 to 200 range of rule 16 applies
             // only when the constraint box is off.
             f.chkIF_1 = true;
             f.txtPresenza = s("1");
             durata(f, "5");
         },
         ""},
        {"no students", [](auto& f) { allievi(f, "0"); }, "14", "txtNumAll", 1},
        {"no students, box off",
         [](auto& f) {
             // With the students box disabled, rule 14 still fires on page 1 but names no box to
             // focus.
             allievi(f, "0");
             f.numAllAbilitato = false;
         },
         "14", "", 1},
        {"no duration", [](auto& f) { durata(f, "0"); }, "15", "txtDurataOre", 1},
        {"duration 15", [](auto& f) { durata(f, "15"); }, "16", "txtDurataOre", 1},
        {"duration 16", [](auto& f) { durata(f, "16"); }, ""},
        {"duration 200", [](auto& f) { durata(f, "200"); }, ""},
        {"duration 201", [](auto& f) { durata(f, "201"); }, "16", "txtDurataOre", 1},
        {"no estimate", [](auto& f) { f.txt11A1 = s("0"); }, "17", "txt11A1", 2},
        {"no estimate, A1 off",
         [](auto& f) {
             // A disabled A1 box gives neither a focus nor a page.
             f.txt11A1 = s("0");
             f.a1Abilitato = false;
         },
         "17", "", -1},
        {"A1 11,01", [](auto& f) { f.txt11A1 = s("11,01"); }, "18", "txt11A1", 2},
        {"classroom 19 of 100",
         [](auto& f) {
             // 19 classroom hours of 100 and 5 of 16 both stop at rule 21, while 20 of 100 gets
             // past it and stops at rule 23.
             f.txtDurataOre = s("100");
             f.txt11Ore = s("19");
         },
         "21", "txt11Ore", 2},
        {"classroom 20 of 100",
         [](auto& f) {
             f.txtDurataOre = s("100");
             f.txt11Ore = s("20");
         },
         "23", "txt11Ore", 2},
        {"classroom 5",
         [](auto& f) {
             f.txtDurataOre = s("16");
             f.txt11Ore = s("5");
         },
         "21", "txt11Ore", 2},
        {"FaD 25 of 100",
         [](auto& f) {
             // 25 FaD hours of 100 pass, while 26 and also 11 stop at rule 22.
             durata(f, "100");
             f.txtDurataOreFaD = s("25");
         },
         ""},
        {"FaD 26 of 100",
         [](auto& f) {
             durata(f, "100");
             f.txtDurataOreFaD = s("26");
         },
         "22", "txtDurataOreFaD", 1},
        {"FaD 11",
         [](auto& f) {
             durata(f, "100");
             f.txtDurataOreFaD = s("11");
         },
         "22", "txtDurataOreFaD", 1},
        {"students differ", [](auto& f) { f.txt11C1 = s("11"); }, "24", "txt11C1", 2},
        {"expense without students", [](auto& f) { f.txtSpesa1_10euro = s("100,00"); }, "25", "txtSpesa1_10NumAll", 2},
        {"students without expense", [](auto& f) { f.txtSpesa1_10NumAll = s("3"); }, "26", "txtSpesa1_10euro", 2},
        {"expense with students",
         [](auto& f) {
             f.txtSpesa1_10euro = s("100");
             f.txtSpesa1_10NumAll = s("3");
         },
         ""},
        {"transfer students = students",
         [](auto& f) {
             f.txtSpesa1_10euro = s("100");
             f.txtSpesa1_10NumAll = s("12");
         },
         ""},
        {"more transfer students",
         [](auto& f) {
             // 13 transfer students exceed the 12 students and fail rule 27, while 12 pass.
             f.txtSpesa1_10euro = s("100");
             f.txtSpesa1_10NumAll = s("13");
         },
         "27", "txtSpesa1_10NumAll", 2},
        // Training 100,20: a transfer of 100,40 is the same in whole units, 100,60 is not.
        {"transfer 100,40",
         [](auto& f) {
             // 0,20875 × 40 hours × 12 students gives the training total of 100,20 used by the
             // comment above.
             f.txt11A1 = s("0,20875");
             f.txtSpesa1_10euro = s("100,40");
             f.txtSpesa1_10NumAll = s("3");
         },
         ""},
        {"transfer 100,60",
         [](auto& f) {
             f.txt11A1 = s("0,20875");
             f.txtSpesa1_10euro = s("100,60");
             f.txtSpesa1_10NumAll = s("3");
         },
         "28", "txtSpesa1_10euro", 2},
        {"empty transfer students read as 0", [](auto& f) { f.txtSpesa1_10NumAll.clear(); }, ""},
        {"two commas", [](auto& f) { f.txtSpesa1_10euro = s("1,,2"); }, "numero", "txtSpesa1_10euro", 2},
        // A box that is not a number is reported where its check comes, after the checks before it.
        {"two commas after missing students",
         [](auto& f) {
             // Zero students fail rule 14 before the malformed expense is reached; on its own, the
             // malformed expense gives "numero".
             allievi(f, "0");
             f.txtSpesa1_10euro = s("1,,2");
         },
         "14", "txtNumAll", 1},
        {"A1 not a number after a short duration",
         [](auto& f) {
             durata(f, "10");
             f.txt11A1 = s("1,,2");
         },
         "16", "txtDurataOre", 1},
        // Only the comparison with the presence reads the duration in 16 bits.
        {"unconstrained duration beyond 16 bits", [](auto& f) { durata(f, "32768"); }, "16", "txtDurataOre", 1},
        {"students beyond 16 bits", [](auto& f) { allievi(f, "40000"); }, "limite", "txtNumAll", 1},
        {"constrained duration beyond 16 bits",
         [](auto& f) {
             // 32767 is the 16-bit ceiling. An unconstrained 32768 hours only fails the 16 to 200
             // range, 40000 students give "limite", and a constrained 99999 hours gives "limite".
             f.chkIF_1 = true;
             f.txtPresenza = s("10");
             durata(f, "99999");
         },
         "limite", "txtDurataOre", 1},
    };
    // Each case starts from a fresh valido form and passes the default Massimali by value.
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        courses::CourseForm f = valido();
        caso.cambia(f);
        const auto failure = courses::VerifCorso(f, courses::Massimali{});
        // The streamed rule text is built only when the expectation fails, that is when failure
        // holds a value, so the dereference happens only in that case.
        if (!*caso.regola) {
            EXPECT_FALSE(failure.has_value()) << failure->rule.toStdString();
            continue;
        }
        // ASSERT ends the whole test on a missing failure, before failure is dereferenced below.
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->rule, s(caso.regola));
        EXPECT_EQ(failure->focus, s(caso.focus));
        EXPECT_EQ(failure->tab, caso.tab);
    }
}

TEST(CourseRules, MessagesAndTitles)
{
    courses::CourseForm f = valido();
    f.cmbFinalita.clear();
    auto failure = courses::VerifCorso(f, courses::Massimali{});
    // Required-choice failures are critical, with the title "Verifica dati". The duration range
    // uses "Verifica Dati", so titles differ in case from rule to rule.
    EXPECT_EQ(failure->message, s("Inserire la Finalità."));
    EXPECT_EQ(failure->title, s("Verifica dati"));
    EXPECT_TRUE(failure->critical);

    f = valido();
    durata(f, "201");
    failure = courses::VerifCorso(f, courses::Massimali{});
    EXPECT_EQ(failure->message, s("La DURATA in ore del corso deve essere compresa tra 16 e 200"));
    EXPECT_EQ(failure->title, s("Verifica Dati"));

    // The province's maximum: equal passes, above fails with the maximum shown.
    f = valido();
    f.txt11A1 = s("8,50");
    // The maxima are given as A1's, then C1's. 8,50 equals the A1 maximum and passes; 8,51 fails
    // rule 19, and the message shows the maximum as 8,50 after a CR LF break.
    EXPECT_FALSE(courses::VerifCorso(f, {8.5, 9999}).has_value());
    f.txt11A1 = s("8,51");
    failure = courses::VerifCorso(f, {8.5, 9999});
    EXPECT_EQ(failure->rule, s("19"));
    EXPECT_EQ(failure->message, s("Il parametro FORMAZIONE FRONTALE 'A1' delle spese\r\nnon deve superare E. 8,50"));

    // The maxima are read only once checks 1 to 18 have passed.
    int letture = 0;
    // VerifCorso also accepts a callable for the maxima. This one counts its calls, so the test
    // sees that it is not called when rule 17 or 18 fails and is called once when rule 19 is
    // reached.
    const auto massimali = [&letture] {
        ++letture;
        return courses::Massimali{8.5, 9999};
    };
    f = valido();
    f.txt11A1 = s("0");
    EXPECT_EQ(courses::VerifCorso(f, massimali)->rule, s("17"));
    f.txt11A1 = s("11,01");
    EXPECT_EQ(courses::VerifCorso(f, massimali)->rule, s("18"));
    EXPECT_EQ(letture, 0);
    f.txt11A1 = s("8,51");
    EXPECT_EQ(courses::VerifCorso(f, massimali)->rule, s("19"));
    EXPECT_EQ(letture, 1);

    f = valido();
    // 10000 students pass every earlier rule but exceed the C1 maximum, which is 9999 with the
    // default Massimali as the message shows, so rule 20 fails.
    allievi(f, "10000");
    failure = courses::VerifCorso(f, courses::Massimali{});
    EXPECT_EQ(failure->rule, s("20"));
    EXPECT_EQ(failure->message, s("Il parametro FORMAZIONE FRONTALE 'C1' delle spese\r\nnon deve superare  9999"));

    f = valido();
    f.txtSpesa1_10euro = s("100");
    // An expense with no transfer students is only a warning: its title is empty and it is not
    // critical.
    failure = courses::VerifCorso(f, courses::Massimali{});
    EXPECT_EQ(failure->message,
              s("E' stato indicato il valore per le spese di trasferta.\r\nDeve essere inserito anche "
                "il numero di allievi interessati."));
    EXPECT_TRUE(failure->title.isEmpty());
    EXPECT_FALSE(failure->critical);
}

TEST(CourseRules, ItineraryHoursQuestions)
{
    courses::CourseForm f = valido();
    // 4 FaD hours against the 40-hour duration of valido.
    f.txtDurataOreFaD = s("4");
    using courses::DomandaIter;
    // No hours gives no question. {30, 6, 4} adds up to 40 and its third figure equals the FaD 4,
    // so there is no question. {30, 6, 3} adds up to 39 and asks about the duration. {30, 7, 3}
    // adds up to 40, but its third figure differs from 4, so it asks about FaD.
    EXPECT_EQ(courses::VerificaOreIter(f, {}), DomandaIter::Nessuna);
    EXPECT_EQ(courses::VerificaOreIter(f, {30, 6, 4}), DomandaIter::Nessuna);
    EXPECT_EQ(courses::VerificaOreIter(f, {30, 6, 3}), DomandaIter::DurataDiversa);
    EXPECT_EQ(courses::VerificaOreIter(f, {30, 7, 3}), DomandaIter::FadDiversa);
    EXPECT_TRUE(courses::TestoDomandaIter(DomandaIter::FadDiversa).startsWith(s("ATTENZIONE: le ore di FAD indicate")));
    // The itinerary failure points at the GrdIter grid on tab 9.
    EXPECT_EQ(courses::FallimentoIter().focus, s("GrdIter"));
    EXPECT_EQ(courses::FallimentoIter().tab, 9);
}

TEST(CourseCost, TotalsOnTheBoxTexts)
{
    struct Riga {
        const char* a1;
        const char* ore;
        const char* c1;
        const char* spesa;
        const char* formazione;
        const char* totale;
    };
    // Each row gives the A1, hours, students and expense texts with the expected training total
    // and grand total. For example, 11 × 40 × 12 = 5.280,00, plus the 100 expense gives 5.380,00.
    // An empty or unreadable input makes the training total 0,00, while a valid expense alone
    // still counts toward the grand total, as 7,50 shows.
    const QList<Riga> righe = {
        {"11,00", "40", "12", "100,00", "5.280,00", "5.380,00"},
        {"11,00", "40", "12", "", "5.280,00", "5.280,00"},
        {"", "40", "12", "0", "0,00", "0,00"},
        {"11", "abc", "12", "", "0,00", "0,00"},
        {"11", "40", "", "7,5", "0,00", "7,50"},
        {"10", "2,5", "1", "", "20,00", "20,00"}, // hours rounded half to even
        {"10", "3,5", "1", "", "40,00", "40,00"},
        {"8,5", "1.500", "10", "", "127.500,00", "127.500,00"},
    };
    for (const Riga& r : righe) {
        SCOPED_TRACE(std::string(r.a1) + " " + r.ore + " " + r.c1 + " " + r.spesa);
        // Hours are rounded before multiplying: 2,5 becomes 2, so 10 × 2 × 1 = 20, and 3,5 becomes
        // 4, giving 40. "1.500" reads as 1500, so 8,5 × 1500 × 10 = 127.500,00.
        EXPECT_EQ(courses::FormatoImporto(courses::TotFormazione(s(r.a1), s(r.ore), s(r.c1))), s(r.formazione));
        EXPECT_EQ(courses::FormatoImporto(courses::TotPreventivo(s(r.a1), s(r.ore), s(r.c1), s(r.spesa))), s(r.totale));
    }
}

TEST(CourseCost, A1BoxAndAmountTexts)
{
    // A1 is accepted up to 11 inclusive, and an empty box is also accepted.
    EXPECT_TRUE(courses::A1Ammesso(s("11")));
    EXPECT_TRUE(courses::A1Ammesso(s("11,00")));
    EXPECT_TRUE(courses::A1Ammesso(s("")));
    EXPECT_FALSE(courses::A1Ammesso(s("12")));
    EXPECT_FALSE(courses::A1Ammesso(s("11,01")));
    EXPECT_EQ(courses::MessaggioA1(), s("Il parametro A1 non deve essere maggiore di 11"));
    EXPECT_EQ(courses::TitoloA1(), s("Preventivo spesa di Corso"));
    // TestoImporto rewrites a box with two decimals and dot grouping; empty or unreadable text
    // gives 0,00.
    EXPECT_EQ(courses::TestoImporto(s("7")), s("7,00"));
    EXPECT_EQ(courses::TestoImporto(s("")), s("0,00"));
    EXPECT_EQ(courses::TestoImporto(s("1,,2")), s("0,00"));
    EXPECT_EQ(courses::TestoImporto(s("1200,5")), s("1.200,50"));
}

TEST(CourseCost, PresetOfA1)
{
    // A preset is offered only when the first argument is 0, the flag is true and a maximum
    // exists; the preset is that maximum written with two decimals.
    EXPECT_EQ(courses::PresetA1(0, true, 8.5), std::optional<QString>(s("8,50")));
    EXPECT_EQ(courses::PresetA1(0, true, 11), std::optional<QString>(s("11,00")));
    EXPECT_FALSE(courses::PresetA1(0, true, courses::NessunMassimoA1).has_value());
    EXPECT_FALSE(courses::PresetA1(5, true, 8.5).has_value());
    EXPECT_FALSE(courses::PresetA1(0, false, 8.5).has_value());

    test::ProgramFolder folder;
    folder.createDatabase();
    // The maxima are inserted straight into the test database through the CorsiDB connection.
    shell::DE::CorsiDB().exec(s("INSERT INTO MassimaliPar (Prov, CodCentro, MaxParA1) VALUES ('001', 57, 8.5), "
                                "('001', 12, 3), ('002', 12, 4)"));
    // Only the row with CodCentro 57 sets a province's maximum. Province 001 gets 8.5 from it and
    // ignores the 3 under centre 12. Province 002, with a row only under centre 12, gets
    // NessunMassimoA1.
    EXPECT_DOUBLE_EQ(courses::MassimaleA1(s("001")), 8.5);
    EXPECT_DOUBLE_EQ(courses::MassimaleA1(s("002")), courses::NessunMassimoA1);
}

TEST(CourseCost, SiNoPairs)
{
    using courses::Casella;
    using courses::FlagCorso;
    struct Riga {
        const char* nome;
        FlagCorso prima; // the clicked box already holds its new value
        Casella box;
        bool caricamento;
        FlagCorso dopo;
        bool messaggio;
    };
    // Ticking one box of a pair unticks the other box of the same pair. Ticking GI yes while SL
    // yes is ticked, or the reverse, is refused: the clicked box is unticked and true is returned
    // to ask for the message. While loading nothing changes and no message is asked, and unticking
    // a box changes nothing.
    const QList<Riga> righe = {
        {"GI NO unticks GI SI", {true, true, false, false}, Casella::GINO, false, {false, true, false, false}, false},
        {"SL NO unticks SL SI", {false, false, true, true}, Casella::SLNO, false, {false, false, false, true}, false},
        {"GI SI unticks GI NO", {true, true, false, false}, Casella::GISI, false, {true, false, false, false}, false},
        {"SL SI unticks SL NO", {false, false, true, true}, Casella::SLSI, false, {false, false, true, false}, false},
        {"SL SI refused after GI SI",
         {true, false, true, false},
         Casella::SLSI,
         false,
         {true, false, false, false},
         true},
        {"GI SI refused after SL SI",
         {true, false, true, false},
         Casella::GISI,
         false,
         {false, false, true, false},
         true},
        {"SL NO allowed after GI SI",
         {true, false, false, true},
         Casella::SLNO,
         false,
         {true, false, false, true},
         false},
        {"loading never warns", {true, false, true, false}, Casella::SLSI, true, {true, false, true, false}, false},
        {"unticking does nothing",
         {false, true, false, false},
         Casella::GISI,
         false,
         {false, true, false, false},
         false},
    };
    // Each row edits its own copy of the flags and checks all four fields.
    for (const Riga& r : righe) {
        SCOPED_TRACE(r.nome);
        FlagCorso flags = r.prima;
        EXPECT_EQ(courses::CliccaCasella(flags, r.box, r.caricamento), r.messaggio);
        EXPECT_EQ(flags.giSi, r.dopo.giSi);
        EXPECT_EQ(flags.giNo, r.dopo.giNo);
        EXPECT_EQ(flags.slSi, r.dopo.slSi);
        EXPECT_EQ(flags.slNo, r.dopo.slNo);
    }
    // The line breaks and spaces of the message are compared exactly.
    EXPECT_EQ(courses::MessaggioIntervento(), s("L'intervento può essere relativo solo o alla \nGestione o Innovazione "
                                                "in campo ambientale \n o alla \n Sicurezza sul lavoro"));
}

} // namespace
