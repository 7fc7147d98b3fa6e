/*
 * Quits the event loop once a window is first exposed: at once when it has no native window or is
 * already exposed, otherwise through a filter that waits for its first exposing Expose event.
 */
#include "ui/FirstFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace ui {

namespace {

void quitSoon()
{
    // Queued: the exposure's painting and flushing end first.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}

class FirstExposure final : public QObject {
public:
    explicit FirstExposure(QWindow& window)
        : QObject(&window)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Expose also arrives when a window becomes obscured; only an exposed state counts.
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            quitSoon();
        }
        return false;
    }
};

} // namespace

void quitAfterFirstFrame(QWidget& window)
{
    QWindow* handle = window.windowHandle();
    if (!handle || handle->isExposed()) {
        quitSoon();
        return;
    }
    new FirstExposure(*handle);
}

} // namespace ui
