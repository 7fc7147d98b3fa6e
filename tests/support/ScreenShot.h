#pragma once

#include <QString>

class QWidget;

namespace test {

// Saves a picture of the screen the window is on as <folder>/<width>x<height>-<name>.png when
// ORV_SHOTS_DIR names a folder (tools/screenshot.sh sets it); does nothing otherwise.
void saveScreenShot(QWidget& window, const QString& name);

} // namespace test
