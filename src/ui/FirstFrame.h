#pragma once

class QWidget;

namespace ui {

// Ends the event loop (exit code 0) once the shown window is on the screen with its first frame
// painted: where a start-up measurement stops.
void quitAfterFirstFrame(QWidget& window);

} // namespace ui
