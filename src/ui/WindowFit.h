#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

namespace ui {

// Where a window goes when it opens: every window of the program opens whole on its screen (a laptop
// screen of 1366x768 included), centred on the window it was opened from, or on the screen.

// The room the window manager's title bar and borders take around a window not shown yet.
QMargins frameAllowance();
// The frame the window has or will have: none for a frameless window, else the allowance, or the real
// frame once shown when that is bigger.
QMargins frameOf(const QWidget& window);
// The part of the screen a window may take, frame included: the available geometry of the screen of
// the window's parent (the primary screen when it has none).
QRect screenArea(const QWidget& window);
// The biggest size the window's own area may have on that screen.
QSize roomFor(const QWidget& window);

// Gives a top-level window the size it asks for (the size set on it, or its size hint), never more
// than its screen leaves nor less than its layout needs, and centres it on its parent window (on the
// screen when there is none or it is hidden), keeping it on the screen. Called for every window as it
// opens (openModal, showWindow) and by windows that show themselves.
void fitToScreen(QWidget& window);

} // namespace ui
