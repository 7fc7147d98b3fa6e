#pragma once

#include "courses/CourseStore.h"
#include "db/Connection.h"

#include <QString>

#include <array>
#include <optional>

// The itinerary rows (CorsiIter) and tool rows (CorsiStrum) of a course, as its grids show and change
// them. Rows are numbered (Progre) by the database after the rows already there for the course. Every
// value is bound; failures throw db::Error; nothing is written for an application printed in final
// (db::Error(SolaLettura)).
namespace courses {

enum class TipoRighe { Iter, Strum };

// The grid's columns, in this order: the course's key columns (NumDoma, SedeInteressata, Corso,
// Progre, GrupOpe, Operatore), then Argomento, Ore_Teo, Ore_Pra, Ore_FAD or Descrizione, Quant.
db::Rows LeggiRighe(const db::Connection& c, TipoRighe tipo, const CourseKey& key);

// A row's own values: the topic with its three hours, or the tool's description with its quantity
// (the first of valori).
struct Riga {
    QString testo;
    std::array<double, 3> valori{};
};

// Adds the row under the course and returns the number the database gave it.
qint64 InserisciRiga(db::Connection& c, TipoRighe tipo, const CourseKey& key, const QString& grupOpe,
                     const QString& operatore, const Riga& riga);
// Rewrites the row, its key columns included; db::DeletedRowError when another station deleted it.
void AggiornaRiga(db::Connection& c, TipoRighe tipo, const CourseKey& key, qint64 progre, const QString& grupOpe,
                  const QString& operatore, const Riga& riga);
// False when the row was already gone.
bool EliminaRiga(db::Connection& c, TipoRighe tipo, const CourseKey& key, qint64 progre);

// An answer to an hours or quantity prompt: up to four digits, with a decimal part after "," or ".";
// nothing for any other text (which the window refuses with a message).
std::optional<double> LeggiQuantita(const QString& answer);
// A description as stored: trimmed, cut to width, in capitals.
QString DescrizioneRiga(const QString& answer, int width);

} // namespace courses
