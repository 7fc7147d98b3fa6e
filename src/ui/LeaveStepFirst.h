#pragma once

class QWidget;

namespace ui {

// A command acts only after the focused box has run its leave-box step (its focus-out handler:
// a look-up, a padding, an editor committing its cell). Picture buttons take no focus on a click, so
// without this a typed value would be saved before the box had settled it.
//
// Each window with leave-box steps calls this once at the end of its constructor, when its buttons
// exist. Every button of the window (picture, push, tick and option buttons) then takes the focus
// itself when pressed with the mouse, before it goes down, so the box that had the focus runs its
// focus-out step first, as the original's focus change did before the click. When that step asks
// the user anything (a message box or a modal window) or keeps the focus on a box, the press is
// dropped and the command does not run: the user sees the outcome and clicks again. Tab bars do the
// same, so a page is not changed under a box that is still settling its text.
// Buttons added to the window later need a second call; calling twice is harmless.
void leaveStepFirst(QWidget* window);

} // namespace ui
