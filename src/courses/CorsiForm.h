#pragma once

#include "courses/CorsiWidgets.h"
#include "courses/CourseChange.h"
#include "courses/CourseModes.h"

// The course window's controls as one value and as one set of states: what the window converts to
// and from, and which controls and buttons each of its modes enables.
namespace courses::CorsiForm {

// The form value of what the controls show (the check list included when it is given).
CourseScreen leggi(const CorsiWidgets& w);

// AbilitaCampi: every input control on or off; the axis, measure and action lists stay off (their
// values come from the plan). An application printed in final shows its long texts through their
// "Visualizza tutto il testo" buttons.
void abilitaCampi(CorsiWidgets& w, bool on, bool stampata);

// The command buttons of a state and the navigation buttons of a position; a button's picture
// follows its state.
void pulsanti(CorsiWidgets& w, StatoComandi stato, bool nessunCorso);
void navigazione(CorsiWidgets& w, StatoNav stato);

} // namespace courses::CorsiForm
