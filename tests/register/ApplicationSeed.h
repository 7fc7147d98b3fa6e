/*
 * Helpers that insert operator, seat, application and province rows through a db::Connection, plus
 * all, which builds the whole set. Most text columns are made from the operator or component
 * number, so each copied value shows which row it came from. all inserts provinces, then
 * operators, then their seats, then applications. Each application names an operator and province
 * that exist earlier in the set, except B 7, which has no application.
 */
#pragma once

#include "db/Connection.h"
#include "shell/DE.h"

#include <QString>

// A small register and application set for the application-list tests:
// operators A 1 (legal seat 1 and a second seat), A 2 (name with two blanks in a row, two legal
// seats), B 7 (no legal seat); provinces 001 (offered) and 002; applications 10 (A 1, 001,
// progressive 1), 11 (A 1, 001, progressive 3, printed), 12 (A 2, 001), 13 (A 1, 002).
namespace seed {

// Turns a UTF-8 literal into a QString.
inline QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// The operator's number becomes part of most fields. For operator 1, TipoOper is "T1", CodFisc is
// "CF1", CodCCIAA is "123451" and AttEcono is 801.
inline void operatore(db::Connection& c, const char* grup, int numero, const char* nome)
{
    const QString n = QString::number(numero);
    db::insertRow(c, s("CorsiOper"),
                  {{s("GrupOpe"), s(grup)},
                   {s("Operatore"), numero},
                   {s("Denominazione"), s(nome)},
                   {s("TipoOper"), QString(s("T") + n)},
                   {s("CodFisc"), QString(s("CF") + n)},
                   {s("LegNome"), QString(s("LEGALE ") + n)},
                   {s("LegComNasc"), s("H501")},
                   {s("LegProvNasc"), s("RM")},
                   {s("LegGGNasc"), s("01")},
                   {s("LegMMNasc"), s("02")},
                   {s("LegAAAANasc"), s("1970")},
                   {s("ProvCCIAA"), s("TS")},
                   {s("CodCCIAA"), QString(s("12345") + n)},
                   {s("AnnoCCIAA"), s("1999")},
                   {s("AttEcono"), 800 + numero},
                   {s("Corrispondenza"), 2},
                   {s("ContIBAN"), s("IT60X0542811101000000123456")},
                   {s("ContDesBanca"), QString(s("BANCA ") + n)},
                   {s("ContAge"), QString(s("AG") + n)},
                   {s("ContIndirAge"), QString(s("VIA BANCA ") + n)},
                   {s("ContNumCC"), QString(s("CC") + n)},
                   {s("ContIntCC"), QString(s("INTESTATARIO ") + n)}});
}

inline void sede(db::Connection& c, const char* grup, int numero, int componente, const char* tipo, const char* nome)
{
    const QString k = QString::number(componente);
    db::insertRow(c, s("CorsiCompo"),
                  {{s("GrupOpe"), s(grup)},
                   {s("Operatore"), numero},
                   {s("Componente"), componente},
                   {s("TipoCompo"), s(tipo)},
                   {s("Denominazione"), s(nome)},
                   {s("CodComune"), s("L424")},
                   {s("Cap"), QString(s("3410") + k)},
                   {s("Indirizzo"), QString(s("VIA ROMA ") + k)},
                   {s("Tel"), QString(s("040-") + k)},
                   {s("Fax"), QString(s("041-") + k)},
                   {s("Cod_Quartiere"), 5 + componente},
                   {s("StatoEstero"), QString(s("ESTERO ") + k)},
                   {s("CittaEstero"), QString(s("CITTA ") + k)},
                   {s("Email"), QString(s("sede") + k + s("@example.org"))},
                   {s("Riferimento"), QString(s("RIF ") + k)},
                   {s("PEC"), QString(s("pec") + k + s("@example.org"))}});
}

// The name stored in the application differs from the register's name, for example "NOME IN
// DOMANDA 10". The printed flag sets DomandaStampata and DomandaTrasmessa together.
inline void domanda(db::Connection& c, int numDoma, const char* grup, int numero, const char* prov, int progressivo,
                    bool stampata = false)
{
    db::insertRow(c, s("Domande"),
                  {{s("NumDoma"), numDoma},
                   {s("GrupOpe"), s(grup)},
                   {s("Operatore"), numero},
                   {s("PROV"), s(prov)},
                   {s("Domanda"), progressivo},
                   {s("DenominazioneOp"), QString(s("NOME IN DOMANDA ") + QString::number(numDoma))},
                   {s("DomandaStampata"), stampata ? 1 : 0},
                   {s("DomandaTrasmessa"), stampata ? 1 : 0}});
}

// With no argument, the rows go into the shared CorsiDB connection.
inline void all(db::Connection& c = shell::DE::CorsiDB())
{
    db::insertRow(c, s("Province"), {{s("PROV"), s("001")}, {s("SIGPROV"), s("AL")}, {s("DESPROV"), s("ALTAVILLA")}});
    db::insertRow(c, s("Province"), {{s("PROV"), s("002")}, {s("SIGPROV"), s("BR")}, {s("DESPROV"), s("BRENTOLA")}});
    operatore(c, "A", 1, "ALFA FORMAZIONE");
    // The two blanks in the name are stored as written.
    operatore(c, "A", 2, "BETA  SERVIZI SRL");
    operatore(c, "B", 7, "GAMMA");
    // For each operator, the seat with the higher component number is inserted first. So the
    // lowest-numbered legal seat is not the first row inserted.
    sede(c, "A", 1, 2, "SO", "ALFA SEDE OPERATIVA");
    sede(c, "A", 1, 1, "SL", "ALFA SEDE LEGALE");
    sede(c, "A", 2, 4, "SL", "BETA SECONDA SL");
    sede(c, "A", 2, 3, "SL", "BETA SEDE LEGALE");
    // B 7's only seat is of type SO, so it has no SL seat.
    sede(c, "B", 7, 1, "SO", "GAMMA OPERATIVA");
    domanda(c, 10, "A", 1, "001", 1);
    // Progressive 3 with no 2 leaves a gap in operator A 1's numbers in province 001.
    domanda(c, 11, "A", 1, "001", 3, true);
    domanda(c, 12, "A", 2, "001", 1);
    // Application 13 is in province 002 with progressive 7, so it is kept apart from A 1's
    // applications in province 001.
    domanda(c, 13, "A", 1, "002", 7);
}

} // namespace seed
