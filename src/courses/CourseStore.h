#pragma once

#include "db/Connection.h"

#include <QString>
#include <QStringList>

#include <optional>

// The course record and its rows as the course window stores them. Every value is bound; failures
// throw db::Error for the window to report. Nothing is written for an application printed in final:
// the writers throw db::Error with code SolaLettura instead.
namespace courses {

constexpr int SolaLettura = -3001;
// A seat and plan hold courses up to "9999": the code has four characters.
constexpr int TroppiCorsi = -3002;
constexpr int UltimoCodice = 9999;

// A course is identified by application, plan, seat and code.
struct CourseKey {
    qint64 numDoma = 0;
    QString pfa;
    qint64 sede = 0;
    QString corso;
};

// Throws db::Error(SolaLettura) when the application is printed in final, db::Error(3021) when another
// station has deleted it.
void verificaScrivibile(const db::Connection& c, qint64 numDoma);
// The same, and db::Error(3021) when another station has deleted the course: the itinerary and tool
// rows written for it would pass to the next course given its code.
void verificaCorsoScrivibile(const db::Connection& c, const CourseKey& key);
// For deletions: db::Error(SolaLettura) when printed in final; the rows of a deleted application may go.
void verificaEliminabile(const db::Connection& c, qint64 numDoma);

// The next code of the application, seat and plan: the highest code + 1, four digits ("0001" first).
// Throws db::Error(TroppiCorsi) past "9999".
QString ProgrCorso(const db::Connection& c, qint64 numDoma, qint64 sede, const QString& pfa);
QString MessaggioTroppiCorsi();

// Adds the course under the next code (key.corso is ignored) and returns that code; the code is
// chosen inside the insert's transaction. values are the record's other columns; CompoResp is Null
// and CodQualif empty, as on every store. Throws db::Error(TroppiCorsi) past "9999", storing nothing.
QString inserisciCorso(db::Connection& c, const CourseKey& key, db::Fields values);

// Adds the course again under its own code, after another station deleted it.
void reinserisciCorso(db::Connection& c, const CourseKey& key, db::Fields values);

// Rewrites the stored course; db::DeletedRowError when another station deleted it.
void aggiornaCorso(db::Connection& c, const CourseKey& key, db::Fields values);

// Removes the course with its itinerary, tool and check-list rows, all or nothing. False when the
// course was already gone (its leftover rows are removed all the same).
bool eliminaCorso(db::Connection& c, const CourseKey& key);

// Copies the course under the next code of its application, seat and plan, with its check-list values
// and its itinerary and tool rows (in their order, numbered after the rows already there), all or
// nothing. Returns the copy's code. The work tables hold no row of the copy afterwards. Throws
// db::Error(TroppiCorsi) past "9999".
QString duplicaCorso(db::Connection& c, const CourseKey& source);

// The codes of the application's courses for the seat and plan, in code order.
QStringList ElencoCorsi(const db::Connection& c, qint64 numDoma, qint64 sede, const QString& pfa);

// The course to show after deleting one from the list: the next, else the previous, else none.
std::optional<QString> CorsoDopoEliminazione(const QStringList& codes, const QString& deleted);

// The course to show in the list re-read after a deletion: the chosen one when it is still there,
// else the first of the list (another station removed it), else none.
std::optional<QString> CorsoDaMostrare(const QStringList& codes, const std::optional<QString>& chosen);

// The next row number of a row table for the course: highest Progre + 1, 1 for the first, counted
// under the course's whole key as the database numbers the rows. table is one of CorsiIter,
// CorsiStrum, CorsiIter_App, CorsiStrum_App.
qint64 ProssimoProgre(const db::Connection& c, const QString& table, const CourseKey& key);

// Hours of the course's itinerary rows.
struct OreIter {
    double teoria = 0;
    double pratica = 0;
    double fad = 0;
    double totale() const { return teoria + pratica + fad; }
};
OreIter SommaOreIter(const db::Connection& c, const CourseKey& key);

} // namespace courses
