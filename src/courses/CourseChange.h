#pragma once

#include "courses/CourseRules.h"
#include "db/Connection.h"

#include <QString>

#include <array>

namespace courses {

// What the course window shows of a course, beyond what its validation reads.
struct CourseScreen {
    CourseForm form;
    std::array<bool, 5> chkPOC{};
    QString txtMotivCorso;
    QString txtConAzi;
    QString txtProfIn;
};

// True when the course on screen is a saved course (nuovoCorso false) and every compared box still
// holds what the stored row (a CorsiProp row: row index 0 of stored) holds. The flag pairs, the
// qualification and the sector lists are not compared. A numeric box that is not a number counts as
// a change, so the user is asked rather than the text lost.
bool CorsoInvariato(const CourseScreen& screen, bool nuovoCorso, const db::Rows& stored);

} // namespace courses
