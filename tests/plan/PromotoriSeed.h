/*
 * Seeds the course database with a small fixture for the promoting-entities tests and points the
 * shared shell state at an application of operator A 1. The helpers registro, domanda and soggetto
 * each insert one row into the register, the applications table and the per-application entity
 * table. all() calls them in a fixed order and ends with corrente(20), so every test starts on an
 * application that lists no entity and is not printed. Tests call all() once the database file
 * exists, and may call corrente again to switch the application in view.
 */
#pragma once

#include "db/Connection.h"
#include "shell/DE.h"
#include "shell/State.h"

#include <QString>

// Promoting entities: the register A 8, B 5, C 9, C 3 (accented name), D 1, D 2, D 4 (group F empty);
// applications of operator A 1: 20 (current, no entity), 21 (B 5 promoter with its details, C 9),
// 22 (other province: D 4), 23 (no entity), 24 (printed in final, no entity); application 30 of
// operator A 2 lists D 1; application 40 is operator B 7's only one.
namespace promo {

// Converts a UTF-8 literal, so accented names such as "Forlì" and the "Sì" expected in grids reach
// Qt unchanged.
inline QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Adds one register entry. The type is always "T1" and the legal seat always 1, so only group,
// number, name and code differ between entries.
inline void registro(db::Connection& c, const char* grup, int numero, const char* nome, const char* codFisc)
{
    db::insertRow(c, s("PromotoriSostenitori_Oper"),
                  {{s("GrupOpe"), s(grup)},
                   {s("Operatore"), numero},
                   {s("Denominazione"), s(nome)},
                   {s("TipoOper"), s("T1")},
                   {s("CodFisc"), s(codFisc)},
                   {s("ProgrSedeLeg"), 1}});
}

// DomandaStampata is stored as 1 or 0; application 24 is the only one seeded with it set.
inline void domanda(db::Connection& c, int numDoma, const char* grup, int numero, const char* prov,
                    bool stampata = false)
{
    db::insertRow(c, s("Domande"),
                  {{s("NumDoma"), numDoma},
                   {s("GrupOpe"), s(grup)},
                   {s("Operatore"), numero},
                   {s("PROV"), s(prov)},
                   {s("Domanda"), 1},
                   {s("DomandaStampata"), stampata ? 1 : 0}});
}

// Promotore defaults to 0 and the three detail columns to null. Only the B 5 row of application 21
// gets all of them, and the import test checks them on the copy.
inline void soggetto(db::Connection& c, int numDoma, const char* grup, int numero, bool promotore = false,
                     const QVariant& corrispondenza = {}, const QVariant& email = {}, const QVariant& riferimento = {})
{
    db::insertRow(c, s("SchedePromotoriSostenitori"),
                  {{s("NumDoma"), numDoma},
                   {s("GrupOpe"), s(grup)},
                   {s("Operatore"), numero},
                   {s("Promotore"), promotore ? 1 : 0},
                   {s("Corrispondenza"), corrispondenza},
                   {s("Email"), email},
                   {s("Riferimento"), riferimento}});
}

// Group and operator are stored as text. Tests that need operator B 7 overwrite those two fields
// after this call.
inline void corrente(int numDoma, bool stampata = false)
{
    shell::State& st = shell::state();
    st.gNumDoma = numDoma;
    st.gGrupOpe = s("A");
    st.gOperatore = s("1");
    st.gDomandaStampata = stampata;
}

// Defaults to the course database, so tests call it with no argument once SetUp has created the
// database.
inline void all(db::Connection& c = shell::DE::CorsiDB())
{
    db::insertRow(c, s("Province"), {{s("PROV"), s("001")}, {s("SIGPROV"), s("AL")}, {s("DESPROV"), s("ALTAVILLA")}});
    // Application 22 is the only one seeded in province 002.
    db::insertRow(c, s("Province"), {{s("PROV"), s("002")}, {s("SIGPROV"), s("BR")}, {s("DESPROV"), s("BRENTOLA")}});
    // The names are chosen so that "BETA" matches B 5, C 9 and D 2. The quote, the accent and the
    // percent sign give the picker's search its awkward inputs.
    registro(c, "A", 8, "ALFA PROMO", "00000000A08");
    registro(c, "B", 5, "BETA D'ORO", "00000000B05");
    registro(c, "C", 3, "Forlì Servizi", "00000000C03");
    registro(c, "C", 9, "CASA BETA", "00000000C09");
    registro(c, "D", 1, "DELTA UNO", "00000000D01");
    registro(c, "D", 2, "DELTA BETA", "00000000D02");
    registro(c, "D", 4, "DELTA 100% QUATTRO", "00000000D04");
    domanda(c, 20, "A", 1, "001");
    domanda(c, 21, "A", 1, "001");
    domanda(c, 22, "A", 1, "002");
    domanda(c, 23, "A", 1, "001");
    domanda(c, 24, "A", 1, "001", true);
    domanda(c, 30, "A", 2, "001");
    domanda(c, 40, "B", 7, "001");
    // This is the only entity row seeded with the promoter flag and details: correspondence 3, an
    // email and a reference.
    soggetto(c, 21, "B", 5, true, 3, s("promo@beta.example"), s("ROSSI"));
    soggetto(c, 21, "C", 9);
    soggetto(c, 22, "D", 4);
    soggetto(c, 30, "D", 1);
    corrente(20);
}

} // namespace promo
