#pragma once

#include "courses/CourseChange.h"
#include "db/Connection.h"

#include <QString>
#include <QVariant>

// The course record (a row of CorsiProp, read through QryCorsi with the descriptions of its codes) as
// the course window's controls show it, and back. Nothing here touches widgets or the database.
namespace courses {

// A list item: the code, two blanks, the description (a Null description leaves the blanks).
QString VoceCodice(const QVariant& code, const QVariant& description);
// The code of a list item: its text up to the two blanks, trimmed; "" for the empty item.
QString CodiceVoce(const QString& item);

// The controls' texts for the row: numbers as their text, amounts "##,##0.00", codes with their
// descriptions, each pair with NO ticked for anything but True. The check list is not part of it.
// Rows written by other stations, earlier versions or by hand may hold Null anywhere: a Null text
// shows empty, a Null number as the empty box's "0" ("0,00" for amounts), a Null tick unticked.
CourseScreen SchermoDaRiga(const db::Rows& row);

// The record's columns besides its key, in the order the record is written, from the controls'
// texts: codes from the list items, numbers read under Italian settings (the stored number is the
// one shown), the cost line 0 when the training total shown is not above 0, each pair No only when its
// NO box is ticked. grupOpe and operatore are the application's operator.
db::Fields CampiDaSchermo(const CourseScreen& screen, const QString& grupOpe, const QString& operatore);

} // namespace courses
