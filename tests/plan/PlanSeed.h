/*
 * Shared seed and helpers for the plan tests. esegui runs SQL scripts, all loads the fixture rows,
 * corrente makes an application current in the shell state, and conta and testo read one scalar.
 * Each helper goes through shell::DE::CorsiDB(), so the fixture must create the database before
 * any of them is called.
 */
#pragma once

#include "db/Connection.h"
#include "shell/DE.h"
#include "shell/State.h"

#include <QString>

// Section 2 data: province 001 "AL" (spending parameters) and 002; communes of both; operators
// A 1 (the applicant: legal seat 1 outside the scope, seat 2 in it), A 2 (seat 3 in the scope),
// B 7 (only seats outside the scope, its legal seat too); ATECO groups 5 and 15 (section C) and 30
// (section G); two axes for 001; applications 10 (A 1, association), 11 (A 1, printed),
// 12 (A 1, no association).
namespace pseed {

// Every literal in the tests passes through fromUtf8, so accented texts such as Attività compare
// equal to what the code produces.
inline QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// The script may hold several semicolon-separated statements, as in all() and in the cases of the
// validation test.
inline void esegui(const char* sql)
{
    shell::DE::CorsiDB().execScript(s(sql));
}

// Rows go in out of key order (ZETA before ALTAVILLA, ATECO 15 before 5, axis 2 before 1, action 7
// before 4), so each order the tests check comes from the code's sorting and not from insertion.
inline void all()
{
    esegui(R"(
INSERT INTO Province (PROV, SIGPROV, DESPROV) VALUES ('001', 'AL', 'ALTAVILLA'), ('002', 'BR', 'BRENTOLA');
INSERT INTO ParamPFA (SIGPROV, MinSpesaCorsi, MaxSpesaCorsi) VALUES ('AL', 1000, 50000);
INSERT INTO Comuni (CodComune, Denominazione, Prov, Cap, CodAreaTerr) VALUES
  ('001003', 'ZETA', '001', '34100', '6'), ('001001', 'ALTAVILLA', '001', '34101', '6'),
  ('001002', 'BORGO', '001', '34102', '2'), ('002001', 'BRENTOLA', '002', '35100', '6');
INSERT INTO CorsiOper (GrupOpe, Operatore, Denominazione) VALUES
  ('A', 1, 'ALFA FORMAZIONE'), ('A', 2, 'BETA SERVIZI'), ('B', 7, 'GAMMA');
INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo, Denominazione, Indirizzo, CodComune) VALUES
  ('A', 1, 1, 'SL', 'ALFA SEDE LEGALE', 'VIA ROMA 1', '001002'),
  ('A', 1, 2, 'SO', 'ALFA OPERATIVA', 'VIA ROMA 2', '001001'),
  ('A', 2, 3, 'SO', 'BETA OPERATIVA', 'VIA MARE 3', '001003'),
  ('B', 7, 1, 'SL', 'GAMMA LEGALE', 'VIA MONTI 1', '001002');
INSERT INTO DB_T_ATECO_2007 (ID_ATECO, COD_GRUPPO, DESCR_GRUPPO, COD_SEZIONE) VALUES
  (15, '10.1', 'LAVORAZIONE CARNE', 'C'), (5, '10.2', 'LAVORAZIONE PESCE', 'C'),
  (30, '47.1', 'COMMERCIO AL DETTAGLIO', 'G'), (31, '10.3', 'LAVORAZIONE FRUTTA', 'C'),
  (32, '10.4', 'OLI E GRASSI', 'C');
INSERT INTO Asse (CodAsse, DesAsse) VALUES ('2', 'ASSE DUE'), ('1', 'ASSE UNO'), ('3', 'ASSE TRE');
INSERT INTO Prov_Asse (Prov, CodAsse) VALUES ('001', '2'), ('001', '1'), ('002', '3');
INSERT INTO Misura (CodAsse, CodMisura, DesMisura) VALUES ('2', 'A', 'MISURA DI DUE'), ('1', 'B', 'MISURA DI UNO');
INSERT INTO Prov_Misura (Prov, CodAsse, CodMisura) VALUES ('001', '2', 'A'), ('001', '1', 'B');
INSERT INTO Azione (CodAsse, CodMisura, CodAzione, DesAzione) VALUES ('1', 'B', '7', 'AZIONE SETTE'),
  ('1', 'B', '4', 'AZIONE QUATTRO');
INSERT INTO Prov_Azione (Prov, CodAsse, CodMisura, CodAzione) VALUES ('001', '1', 'B', '7'), ('001', '1', 'B', '4');
INSERT INTO Domande (NumDoma, GrupOpe, Operatore, PROV, ATS, DomandaStampata) VALUES
  (10, 'A', 1, '001', 1, 0), (11, 'A', 1, '001', 1, 1), (12, 'A', 1, '001', 0, 0);
)");
}

// Only the application number varies. The applicant is always A 1 (ALFA FORMAZIONE) in province
// 001 with plan 0001. stampata sets only the state flag and not the Domande row.
inline void corrente(qint32 numDoma, bool stampata = false)
{
    shell::State& st = shell::state();
    st.gNumDoma = numDoma;
    st.gGrupOpe = s("A");
    st.gOperatore = s("1");
    st.gDenominazioneOP = s("ALFA FORMAZIONE");
    st.gProv = s("001");
    st.gDomandaStampata = stampata;
    // Plan 0001 is current; tests that use plan 0002 change gPFA themselves.
    st.gPFA = s("0001");
}

// Returns the first column of the first row as a 64-bit integer, for COUNT queries and single
// numeric columns.
inline qint64 conta(const char* sql)
{
    return shell::DE::CorsiDB().scalar(s(sql)).toLongLong();
}

// Same as conta but returns the value as text.
inline QString testo(const char* sql)
{
    return shell::DE::CorsiDB().scalar(s(sql)).toString();
}

} // namespace pseed
