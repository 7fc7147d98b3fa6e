#pragma once

#include "courses/CourseCost.h"
#include "courses/CourseRules.h"
#include "db/Connection.h"

#include <QMap>
#include <QString>

#include <array>

namespace courses {

// What the course window shows of a course: the form value the window converts its controls to and
// from. List fields hold the list's text ("code  description", or the whole item for area, sub-area
// and purpose).
struct CourseScreen {
    CourseForm form;
    FlagCorso flags;
    std::array<bool, 5> chkPOC{};
    QString txtMotivCorso;
    QString txtConAzi;
    QString txtProfIn;
    // The province check list: the tick of each item, by the item's ID.
    QMap<qint64, bool> spunte;
};

// True when the course on screen is a saved course (nuovoCorso false) and every compared box still
// holds what the stored row (a CorsiProp row: row index 0 of stored) holds, and every tick of the
// check list what storedTicks holds (a missing row is an unticked box). The flag pairs count by the
// value they store. The qualification and the sector lists are not compared. A stored Null compares
// as the empty text, or 0; a numeric box that is not a number counts as a change, so the user is
// asked rather than the text lost.
bool CorsoInvariato(const CourseScreen& screen, bool nuovoCorso, const db::Rows& stored,
                    const QMap<qint64, bool>& storedTicks = {});

} // namespace courses
