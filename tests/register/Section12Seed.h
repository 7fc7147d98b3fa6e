/*
 * Seeds a fresh test database and the shell's global state for the register tests. riferimenti()
 * writes the lookup tables. registro(), operatore(), sede() and domanda() write one operator, seat
 * or application, and domanda() reuses the operator's field list. all() runs them in that order on
 * one connection. corrente() sets the shell state directly, without touching the database.
 * vietaScritture() installs triggers so that writing to the saved tables aborts.
 */
#pragma once

#include "db/Connection.h"
#include "shell/DE.h"
#include "shell/State.h"

#include <QString>

// Data for the proposing-entity, legal-seat and summary tests:
// - provinces 001 AL and 002 BR of the region, 050 outside it; communes of both, one with an
//   apostrophe, one with an accented letter; foreign states whose key order is not alphabetical;
// - operator A 1: legal seat 1, seat 2 (SO), seat 5 in province 002, seat 6 whose type has no
//   description; applications 10 (current, full section 1.2) and 11 (printed in final);
// - operator A 3: legal seats 1 (in Italy), 2 (abroad) and 3 (Null contact and address columns),
//   seat 4 (SO, Null contacts); application 30;
// - operator A 4: no legal seat; application 40.
namespace s12 {

// Every literal in the seed goes through this helper, so the accented names such as "Forlì" and
// "ATTIVITÀ" arrive in the QString as UTF-8 characters rather than Latin-1 bytes.
inline QString s(const char* text)
{
    return QString::fromUtf8(text);
}

inline void riferimenti(db::Connection& c)
{
    // Binds the connection once, so each insert below names only its table and its column/value
    // pairs.
    const auto row = [&c](const char* table, db::Fields f) { db::insertRow(c, s(table), f); };
    row("Province",
        {{s("PROV"), s("001")}, {s("SIGPROV"), s("AL")}, {s("DESPROV"), s("ALTAVILLA")}, {s("REGIONE"), s("01")}});
    row("Province",
        {{s("PROV"), s("002")}, {s("SIGPROV"), s("BR")}, {s("DESPROV"), s("BRENTOLA")}, {s("REGIONE"), s("01")}});
    row("Province",
        {{s("PROV"), s("050")}, {s("SIGPROV"), s("FU")}, {s("DESPROV"), s("FUORIVALLE")}, {s("REGIONE"), s("05")}});
    // Fixes the column order for communes: code, name, province key, postal code.
    const auto comune = [&row](const char* cod, const char* nome, const char* prov, const char* cap) {
        row("Comuni",
            {{s("CodComune"), s(cod)}, {s("Denominazione"), s(nome)}, {s("Prov"), s(prov)}, {s("Cap"), s(cap)}});
    };
    comune("C001", "ALTAVILLA", "001", "34100");
    comune("C002", "SANT'ANGELO IN VADO", "001", "34110");
    comune("C003", "SANTA MARIA", "001", "34120");
    comune("C004", "Forlì", "002", "47100");
    comune("C005", "BRENTOLA", "002", "47000");
    const auto stato = [&row](const char* cod, const char* nome) {
        row("StatiEsteri", {{s("CodStato"), s(cod)}, {s("DenomStato"), s(nome)}});
    };
    stato("Z001", "SVIZZERA");
    stato("Z002", "AUSTRIA");
    stato("Z003", "SLOVENIA");
    stato("Z004", "COSTA D'AVORIO");
    // Type 01 exists in both group A and group B with different descriptions, so a lookup that
    // ignores GrupOpe finds two rows for it.
    row("TipoOper", {{s("GrupOpe"), s("A")}, {s("TipoOper"), s("01")}, {s("Descrizione"), s("AGENZIA FORMATIVA")}});
    row("TipoOper", {{s("GrupOpe"), s("A")}, {s("TipoOper"), s("02")}, {s("Descrizione"), s("CONSORZIO")}});
    row("TipoOper", {{s("GrupOpe"), s("B")}, {s("TipoOper"), s("01")}, {s("Descrizione"), s("ALTRO GRUPPO")}});
    // registro() sets AttEcono to 801 for every operator, so every seeded operator resolves to
    // group 85.5. Row 802 exists only as a second choice.
    row("DB_T_ATECO_2007",
        {{s("ID_ATECO"), 801}, {s("COD_GRUPPO"), s("85.5")}, {s("DESCR_GRUPPO"), s("ALTRI SERVIZI DI ISTRUZIONE")}});
    row("DB_T_ATECO_2007", {{s("ID_ATECO"), 802},
                            {s("COD_GRUPPO"), s("85.6")},
                            {s("DESCR_GRUPPO"), s("ATTIVITÀ DI SUPPORTO ALL'ISTRUZIONE")}});
    // Only SL and SO get descriptions. Seat 6 of operator A 1 uses type XX, which has no row here.
    row("TipoCompo", {{s("TipoCompo"), s("SL")}, {s("Descrizione"), s("SEDE LEGALE")}});
    row("TipoCompo", {{s("TipoCompo"), s("SO")}, {s("Descrizione"), s("SEDE OPERATIVA")}});
}

// Builds the CorsiOper field list from the group and number. The name and the tax code derive from
// the number: for example, numero 3 gives Denominazione "ENTE 3" and CodFisc "01234567893". The
// order matters, because domanda() renames the field at index 2.
inline db::Fields registro(const char* grup, int numero)
{
    const QString n = QString::number(numero);
    return {{s("GrupOpe"), s(grup)},
            {s("Operatore"), numero},
            {s("Denominazione"), QString(s("ENTE ") + n)},
            {s("TipoOper"), s("01")},
            {s("CodFisc"), QString(s("0123456789") + n)},
            {s("LegNome"), s("ROSSI MARIO")},
            {s("LegComNasc"), s("ALTAVILLA")},
            {s("LegProvNasc"), s("AL")},
            {s("LegGGNasc"), s("05")},
            {s("LegMMNasc"), s("03")},
            {s("LegAAAANasc"), s("1970")},
            {s("ProvCCIAA"), s("AL")},
            {s("CodCCIAA"), s("123456")},
            {s("AnnoCCIAA"), s("1999")},
            {s("AttEcono"), 801},
            {s("Corrispondenza"), 1},
            {s("ContIBAN"), s("IT60X0542811101000000123456")},
            {s("ContDesBanca"), s("BANCA ALTAVILLA")},
            {s("ContAge"), s("00012")},
            {s("ContIndirAge"), s("VIA DELLA BANCA 1")},
            {s("ContNumCC"), s("000123456")},
            {s("ContIntCC"), QString(s("ENTE ") + n)}};
}

inline void operatore(db::Connection& c, const char* grup, int numero)
{
    db::insertRow(c, s("CorsiOper"), registro(grup, numero));
}

// The fields other than componente are QVariant, so a caller can pass either an empty string or a
// default-constructed QVariant. all() passes the default QVariant for the Null columns of operator
// A 3's seats 3 and 4.
struct Sede {
    int componente;
    QVariant tipo;
    QVariant nome;
    QVariant comune;
    QVariant cap;
    QVariant indirizzo;
    QVariant tel;
    QVariant fax;
    QVariant stato;
    QVariant citta;
    QVariant email;
    QVariant riferimento;
    QVariant pec;
};

// Maps each Sede field onto its CorsiCompo column: stato goes to StatoEstero and citta to
// CittaEstero. The group and number come from the caller, not from the Sede.
inline void sede(db::Connection& c, const char* grup, int numero, const Sede& d)
{
    db::insertRow(c, s("CorsiCompo"),
                  {{s("GrupOpe"), s(grup)},
                   {s("Operatore"), numero},
                   {s("Componente"), d.componente},
                   {s("TipoCompo"), d.tipo},
                   {s("Denominazione"), d.nome},
                   {s("CodComune"), d.comune},
                   {s("Cap"), d.cap},
                   {s("Indirizzo"), d.indirizzo},
                   {s("Tel"), d.tel},
                   {s("Fax"), d.fax},
                   {s("StatoEstero"), d.stato},
                   {s("CittaEstero"), d.citta},
                   {s("Email"), d.email},
                   {s("Riferimento"), d.riferimento},
                   {s("PEC"), d.pec}});
}

// An application made from the register row, as the creation writes it, with its legal seat's
// contact data of its own.
inline void domanda(db::Connection& c, int numDoma, const char* grup, int numero, bool stampata = false)
{
    // Starts from the register fields, so the application carries the same operator data as its
    // CorsiOper row.
    db::Fields f = registro(grup, numero);
    // Index 2 is Denominazione (after GrupOpe and Operatore). In Domande the column is called
    // DenominazioneOp.
    f[2].first = s("DenominazioneOp");
    // The prepend must come after the rename. Done first, it would shift Denominazione to index 3,
    // and index 2 would then be Operatore.
    f.prepend({s("NumDoma"), numDoma});
    // Appends province 001 and progressive number 1. It also appends the legal seat's own
    // contacts, which differ from seat 1 of operator A 1 (Cap 34199 against 34100, Tel 040111
    // against 040100), so the two sources can be told apart. DomandaStampata becomes 1 only when
    // stampata is true.
    f << std::pair{s("PROV"), QVariant(s("001"))} << std::pair{s("Domanda"), QVariant(1)}
      << std::pair{s("Componente"), QVariant(1)} << std::pair{s("TipoCompo"), QVariant(s("SL"))}
      << std::pair{s("Cap"), QVariant(s("34199"))} << std::pair{s("Tel"), QVariant(s("040111"))}
      << std::pair{s("Fax"), QVariant(s("040222"))} << std::pair{s("Email"), QVariant(s("domanda@example.org"))}
      << std::pair{s("Riferimento"), QVariant(s("BIANCHI"))} << std::pair{s("PECSL"), QVariant(s("pec@example.org"))}
      << std::pair{s("ATS"), QVariant(0)} << std::pair{s("A_DomPrece"), QVariant(s("77"))}
      << std::pair{s("A_GGPrece"), QVariant(s("01"))} << std::pair{s("A_MMPrece"), QVariant(s("02"))}
      << std::pair{s("A_AAAAPrece"), QVariant(s("2015"))} << std::pair{s("A_DomPROV"), QVariant(s("VLD"))}
      << std::pair{s("A_Direttiva"), QVariant(s("BANDO FORMAZIONE"))}
      << std::pair{s("A_AnnoDirettiva"), QVariant(s("2015"))}
      << std::pair{s("DomandaStampata"), QVariant(stampata ? 1 : 0)};
    db::insertRow(c, s("Domande"), f);
}

// By default it seeds the shared courses connection. The lookup tables go first, then the
// operators, their seats and finally their applications.
inline void all(db::Connection& c = shell::DE::CorsiDB())
{
    riferimenti(c);
    operatore(c, "A", 1);
    operatore(c, "A", 3);
    operatore(c, "A", 4);
    // A default QVariant, passed below wherever a column must stay Null rather than hold an empty
    // string.
    const QVariant null;
    // The values follow the Sede field order: component, type, name, commune, cap, address, tel,
    // fax, state, city, email, referent, PEC.
    sede(c, "A", 1,
         {1, s("SL"), s("ENTE 1 SEDE LEGALE"), s("C001"), s("34100"), s("VIA ROMA 1"), s("040100"), s("040101"), s(""),
          s(""), s("sede1@example.org"), s("VERDI"), s("sede1@pec.example.org")});
    sede(c, "A", 1,
         {2, s("SO"), s("ENTE 1 SEDE OPERATIVA"), s("C002"), s("34110"), s("VIA MARE 2"), s("040200"), s("040201"),
          s(""), s(""), s("sede2@example.org"), s("NERI"), s("sede2@pec.example.org")});
    sede(c, "A", 1,
         {5, s("SO"), s("ENTE 1 SEDE DI BRENTOLA"), s("C005"), s("47000"), s("VIA MONTE 5"), s(""), s(""), s(""), s(""),
          s(""), s(""), s("")});
    sede(c, "A", 1,
         {6, s("XX"), s("ENTE 1 SEDE SENZA TIPO"), s("C003"), s("34120"), s("VIA LAGO 6"), s("0406"), s(""), s(""),
          s(""), s(""), s("GIALLI"), s("sede6@pec.example.org")});
    sede(c, "A", 3,
         {1, s("SL"), s("ENTE 3 PRIMA SEDE"), s("C001"), s("34100"), s("VIA UNO 1"), s("0311"), s("0312"), s(""), s(""),
          s("uno@example.org"), s("UNO"), s("uno@pec.example.org")});
    // The foreign seat still carries commune C001 and cap 34100. Its state is written by name
    // (SVIZZERA), not by key (Z001).
    sede(c, "A", 3,
         {2, s("SL"), s("ENTE 3 SEDE ESTERA"), s("C001"), s("34100"), s("RUE DU LAC 2"), s("0321"), s("0322"),
          s("SVIZZERA"), s("GINEVRA"), s("due@example.org"), s("DUE"), s("due@pec.example.org")});
    // Only the component, type and name are set. Every other column gets the Null QVariant.
    sede(c, "A", 3, {3, s("SL"), s("ENTE 3 SEDE VUOTA"), null, null, null, null, null, null, null, null, null, null});
    sede(c, "A", 3,
         {4, s("SO"), s("ENTE 3 OPERATIVA"), s("C003"), null, s("VIA QUATTRO 4"), null, null, null, null, null, null,
          null});
    sede(c, "A", 4,
         {1, s("SO"), s("ENTE 4 OPERATIVA"), s("C001"), s("34100"), s("VIA SOLA 1"), s(""), s(""), s(""), s(""), s(""),
          s(""), s("")});
    // Each application has progressive number 1 and province 001. Only 11 is written with
    // DomandaStampata set to 1.
    domanda(c, 10, "A", 1);
    domanda(c, 11, "A", 1, true);
    domanda(c, 30, "A", 3);
    domanda(c, 40, "A", 4);
}

// Makes an application current as the application list does.
inline void corrente(int numDoma, const char* grup, int numero, bool stampata = false)
{
    // Writes the globals directly, without reading the database. The province is always 001
    // ALTAVILLA, whatever the application.
    shell::State& st = shell::state();
    st.gNumDoma = numDoma;
    st.gGrupOpe = s(grup);
    st.gOperatore = QString::number(numero);
    st.gDenominazioneOP = s("ENTE ") + QString::number(numero);
    st.gProv = s("001");
    st.gDesProv = s("ALTAVILLA");
    st.gDomandaStampata = stampata;
    // For example, corrente(30, "A", 3) gives gOperatore "3", gDenominazioneOP "ENTE 3" and the
    // filter "GrupOpe='A' AND Operatore=3". The number is left unquoted.
    st.gFiltroOperatore = s("GrupOpe='") + st.gGrupOpe + s("' AND Operatore=") + st.gOperatore;
}

// Any write to the tables the windows save makes the test fail through an unexpected message box.
inline void vietaScritture(db::Connection& c = shell::DE::CorsiDB())
{
    // Creates twelve triggers, one per table and statement kind, with names such as
    // vieta_Domande_INSERT. RAISE(ABORT) makes SQLite abort the statement with that message. A
    // second call on the same database would try to create triggers with names that already exist.
    for (const char* table : {"Domande", "CorsiOper", "CorsiCompo", "CorsiOperAtt"})
        for (const char* op : {"INSERT", "UPDATE", "DELETE"})
            c.execScript(s("CREATE TRIGGER vieta_") + s(table) + s("_") + s(op) + s(" BEFORE ") + s(op) + s(" ON ") +
                         s(table) + s(" BEGIN SELECT RAISE(ABORT, 'scrittura vietata'); END;"));
}

} // namespace s12
