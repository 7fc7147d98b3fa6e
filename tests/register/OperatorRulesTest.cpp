/*
 * Table-driven checks of reg::ControllaDatiOp and of OperatorStore::testoSede. Each rule case
 * copies the record built by valido(), applies its change lambda, and then expects one of two
 * outcomes. Either there is no failure, or there is one failure whose rule id, message, title,
 * focus box name and tab index all match exactly. Only the first failing rule comes back, so the
 * cases also fix the order in which the rules run. The seat test passes raw QVariant columns, Null
 * included, and compares the list text character for character.
 */
#include "register/OperatorRules.h"
#include "register/OperatorStore.h"

#include <functional>

#include <gtest/gtest.h>

using reg::OperatorForm;

namespace {

// Converts from UTF-8 so that expected messages with accented letters, such as è, compare equal to
// what the code produces.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// A record that passes every rule: a birth place in Italy, a CCIAA registration, no earlier
// application.
OperatorForm valido()
{
    OperatorForm f;
    f.txtDenomi = s("ENTE 1");
    // This is the text testoSede builds for seat 1 in the second test, so the record holds what a
    // real list choice would hold.
    f.cmbCorrispondenza = s("    1 - ENTE 1 SEDE LEGALE - SL - VIA ROMA 1");
    f.txtLegNome = s("ROSSI MARIO");
    f.txtcomleg = s("ALTAVILLA");
    f.txtProvLeg = s("AL");
    f.txtGGLeg = s("05");
    f.txtMMLeg = s("03");
    f.txtAAAALeg = s("1970");
    f.txtProvCC = s("AL");
    f.txtCodCC = s("123456");
    f.txtAnnCC = s("1999");
    return f;
}

// Fills every field of the earlier-application group. Cases start from this and drop one field to
// reach rule 9b, or alter one date part to reach 8a or 9a.
void precedente(OperatorForm& f)
{
    f.txtDomPrece = s("77");
    f.txtGGPrece = s("01");
    f.txtMMPrece = s("02");
    f.txtAAAAPrece = s("2015");
    f.cmbDomProv = s("REGIONE VALDORIA");
    f.txtDirettiva = s("BANDO");
    f.txtAnnoDirettiva = s("2015");
}

// One rule case. The change is applied to a fresh valid record, and message, title, focus and tab
// are compared only when rule is not empty. A tab of -1 with an empty focus means no page or box
// is expected.
struct Case {
    const char* name;
    std::function<void(OperatorForm&)> change;
    const char* rule; // "" = passes
    const char* message;
    const char* title;
    const char* focus;
    int tab;
};

// Shared by every 7a and 7b case. Comparisons are exact, so the trailing blank in dataPrec and the
// capital D of "Verifica Dati" in rules 4 and 5 must stay as written.
const char* const nascita = "Data di nascita del legale\nrappresentante non valida";
const char* const dataPrec = "Data domanda precedente non valida ";
const char* const tuttiONessuno = "Per i dati riguardanti l'eventuale domanda precedente è obbligatorio\n"
                                  "compilare tutti i campi o non compilarne nessuno.";

const Case cases[] = {
    {"valid", [](OperatorForm&) {}, "", "", "", "", -1},
    {"no name", [](OperatorForm& f) { f.txtDenomi.clear(); }, "1", "Inserire denominazione operatore", "Verifica dati",
     "txtDenomi", 0},
    {"name of blanks is filled", [](OperatorForm& f) { f.txtDenomi = s("   "); }, "", "", "", "", -1},
    {"no correspondence seat", [](OperatorForm& f) { f.cmbCorrispondenza.clear(); }, "2",
     "Inserire il componente responsabile della corrispondenza", "Verifica dati", "cmbCorrispondenza", 0},
    {"no representative", [](OperatorForm& f) { f.txtLegNome.clear(); }, "3", "Inserire il legale rappresentante",
     "Verifica dati", "txtLegNome", 0},
    {"Italian birth place without province", [](OperatorForm& f) { f.txtProvLeg.clear(); }, "4",
     "Inserire la provincia di nascita del legale rappresentante", "Verifica Dati", "txtProvLeg", 0},
    {"birth place abroad needs no province",
     [](OperatorForm& f) {
         // With provLegEnabled false, an empty province passes rule 4, which otherwise fails on
         // it.
         f.txtcomleg = s("SVIZZERA");
         f.txtProvLeg.clear();
         f.provLegEnabled = false;
     },
     "", "", "", "", -1},
    {"province without birth place", [](OperatorForm& f) { f.txtcomleg.clear(); }, "5",
     "Inserire il comune di nascita del legale rappresentante", "Verifica Dati", "txtcomleg", 0},
    {"only the CCIAA province",
     [](OperatorForm& f) {
         // Any incomplete CCIAA group gives rule 6a with focus on txtProvCC, whichever field is
         // missing.
         f.txtCodCC.clear();
         f.txtAnnCC.clear();
     },
     "6a", "Inserire tutti i dati relativi alla CCIAA", "Verifica dati", "txtProvCC", 1},
    {"CCIAA province and number without the year", [](OperatorForm& f) { f.txtAnnCC.clear(); }, "6a",
     "Inserire tutti i dati relativi alla CCIAA", "Verifica dati", "txtProvCC", 1},
    {"no CCIAA at all",
     [](OperatorForm& f) {
         // All three CCIAA fields empty passes, because the group is all or nothing.
         f.txtProvCC.clear();
         f.txtCodCC.clear();
         f.txtAnnCC.clear();
     },
     "", "", "", "", -1},
    {"CCIAA year of three digits", [](OperatorForm& f) { f.txtAnnCC = s("203"); }, "6b",
     "L'anno di iscrizione alla CCIAA non è valido", "Verifica dati", "txtAnnCC", 1},
    {"birth year of two digits", [](OperatorForm& f) { f.txtAAAALeg = s("70"); }, "7a", nascita, "Verifica dati",
     "txtAAAALeg", 0},
    {"birth date of the year only",
     [](OperatorForm& f) {
         // A year without day and month fails 7b, while an entirely empty date passes.
         f.txtGGLeg.clear();
         f.txtMMLeg.clear();
     },
     "7b", nascita, "Verifica dati", "txtGGLeg", 0},
    {"31-04-1970",
     [](OperatorForm& f) {
         // April has 30 days, so day 31 fails 7b.
         f.txtGGLeg = s("31");
         f.txtMMLeg = s("04");
     },
     "7b", nascita, "Verifica dati", "txtGGLeg", 0},
    {"29-02-1900",
     [](OperatorForm& f) {
         // 1900 is divisible by 100 but not by 400, so it has no 29 February.
         f.txtGGLeg = s("29");
         f.txtMMLeg = s("02");
         f.txtAAAALeg = s("1900");
     },
     "7b", nascita, "Verifica dati", "txtGGLeg", 0},
    {"29-02-2000",
     [](OperatorForm& f) {
         // 2000 is divisible by 400, so 29 February exists and the record passes.
         f.txtGGLeg = s("29");
         f.txtMMLeg = s("02");
         f.txtAAAALeg = s("2000");
     },
     "", "", "", "", -1},
    {"one-digit day and month",
     [](OperatorForm& f) {
         // Single digits pass the rules; padding to two places is done by the window, not by
         // ControllaDatiOp.
         f.txtGGLeg = s("5");
         f.txtMMLeg = s("3");
     },
     "", "", "", "", -1},
    {"month 13", [](OperatorForm& f) { f.txtMMLeg = s("13"); }, "7b", nascita, "Verifica dati", "txtGGLeg", 0},
    {"a comma in the day", [](OperatorForm& f) { f.txtGGLeg = s("1,"); }, "7b", nascita, "Verifica dati", "txtGGLeg",
     0},
    {"no birth date at all",
     [](OperatorForm& f) {
         f.txtGGLeg.clear();
         f.txtMMLeg.clear();
         f.txtAAAALeg.clear();
     },
     "", "", "", "", -1},
    {"earlier application complete", [](OperatorForm& f) { precedente(f); }, "", "", "", "", -1},
    {"earlier application of the number only", [](OperatorForm& f) { f.txtDomPrece = s("77"); }, "9b", tuttiONessuno,
     "Verifica dati", "", -1},
    {"earlier application date year of two digits",
     [](OperatorForm& f) {
         precedente(f);
         f.txtAAAAPrece = s("15");
     },
     "8a", dataPrec, "Verifica dati", "txtAAAAPrece", 1},
    {"earlier application date 29-02-1900 before the group rule",
     [](OperatorForm& f) {
         // Only the date is set, so the group is incomplete as well. Getting 8b rather than 9b
         // shows that the date checks run before the all-or-none check.
         f.txtGGPrece = s("29");
         f.txtMMPrece = s("02");
         f.txtAAAAPrece = s("1900");
     },
     "8b", dataPrec, "Verifica dati", "txtGGPrece", 1},
    {"call year of two digits",
     [](OperatorForm& f) {
         precedente(f);
         f.txtAnnoDirettiva = s("17");
     },
     "9a", "L'anno indicato per la direttiva non è valido", "Verifica dati", "txtAnnoDirettiva", 1},
    {"earlier application without its body",
     [](OperatorForm& f) {
         // Dropping one field of an otherwise complete group gives 9b, with no focus and no tab.
         precedente(f);
         f.cmbDomProv.clear();
     },
     "9b", tuttiONessuno, "Verifica dati", "", -1},
    {"rules in order: the name before the dates",
     [](OperatorForm& f) {
         // Both the name and the birth year fail, and rule 1 is the one reported.
         f.txtDenomi.clear();
         f.txtAAAALeg = s("70");
     },
     "1", "Inserire denominazione operatore", "Verifica dati", "txtDenomi", 0},
};

TEST(OperatorRules, EachRuleWithItsMessageTitleFocusAndTab)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy per case keeps changes from piling up across cases.
        OperatorForm form = valido();
        c.change(form);
        const auto failure = reg::ControllaDatiOp(form);
        if (*c.rule == '\0') {
            // The streamed rule is only evaluated when the expectation fails, that is, when a
            // failure is present.
            EXPECT_FALSE(failure.has_value()) << failure->rule.toStdString();
            continue;
        }
        // ASSERT leaves the whole test, so the cases after a missing failure are not checked.
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->rule, s(c.rule));
        EXPECT_EQ(failure->message, s(c.message));
        EXPECT_EQ(failure->title, s(c.title));
        EXPECT_EQ(failure->focus, s(c.focus));
        EXPECT_EQ(failure->tab, c.tab);
    }
}

// A seat of the correspondence list: its number right-aligned in five places, at most the first 35
// characters of its name, then its type and address; a stored Null shows as nothing.
TEST(OperatorStore, CorrespondenceSeatText)
{
    // Exactly 35 characters, as checked below, so the seats with 34, 35 and 36 characters sit on
    // either side of the cut.
    const QString nome35 = s("SEDE DI FORMAZIONE PROFESSIONALE 35");
    ASSERT_EQ(nome35.size(), 35);
    // The number 12345 fills all five places, and the 36-character name loses its last character.
    // A six-digit number is shown whole, with each Null column left empty between the separators.
    const struct {
        QVariant componente;
        QVariant nome;
        QVariant tipo;
        QVariant indirizzo;
        QString testo;
    } seats[] = {
        {1, s("ENTE 1 SEDE LEGALE"), s("SL"), s("VIA ROMA 1"), s("    1 - ENTE 1 SEDE LEGALE - SL - VIA ROMA 1")},
        {12345, nome35.left(34), s("SO"), s("VIA PO 2"), s("12345 - ") + nome35.left(34) + s(" - SO - VIA PO 2")},
        {7, nome35, s("SO"), s("VIA PO 2"), s("    7 - ") + nome35 + s(" - SO - VIA PO 2")},
        {7, QString(nome35 + s("X")), s("SO"), s("VIA PO 2"), s("    7 - ") + nome35 + s(" - SO - VIA PO 2")},
        {123456, QVariant(), QVariant(), QVariant(), s("123456 -  -  - ")},
    };
    for (const auto& c : seats)
        EXPECT_EQ(reg::OperatorStore::testoSede(c.componente, c.nome, c.tipo, c.indirizzo), c.testo)
            << c.testo.toStdString();
}

} // namespace
