/*
 * Saves a capture of the whole screen the window is on, but only when ORV_SHOTS_DIR is set, after
 * a short wait; the file name is prefixed with the screen's size.
 */
#include "ScreenShot.h"

#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace test {

void saveScreenShot(QWidget& window, const QString& name)
{
    const QString folder = qEnvironmentVariable("ORV_SHOTS_DIR");
    if (folder.isEmpty())
        return;
    // Painted first.
    QTest::qWait(150);
    QScreen* screen = window.screen();
    const QSize size = screen->geometry().size();
    QDir().mkpath(folder);
    screen->grabWindow(0).save(
        QStringLiteral("%1/%2x%3-%4.png").arg(folder).arg(size.width()).arg(size.height()).arg(name));
}

} // namespace test
