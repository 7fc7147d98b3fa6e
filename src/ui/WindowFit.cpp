#include "ui/WindowFit.h"

#include "ui/GridColumns.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

namespace ui {

namespace {

const QWidget* parentWindow(const QWidget& window)
{
    return window.parentWidget() ? window.parentWidget()->window() : nullptr;
}

} // namespace

QMargins frameAllowance()
{
    return {4, 34, 4, 4};
}

QMargins frameOf(const QWidget& window)
{
    if (window.windowFlags().testFlag(Qt::FramelessWindowHint))
        return {};
    const QMargins allowance = frameAllowance();
    if (!window.isVisible())
        return allowance;
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return {qMax(allowance.left(), inner.left() - outer.left()), qMax(allowance.top(), inner.top() - outer.top()),
            qMax(allowance.right(), outer.right() - inner.right()),
            qMax(allowance.bottom(), outer.bottom() - inner.bottom())};
}

QRect screenArea(const QWidget& window)
{
    const QWidget* parent = parentWindow(window);
    QScreen* screen = parent ? parent->screen() : window.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1366, 768);
}

QSize roomFor(const QWidget& window)
{
    return screenArea(window).size().shrunkBy(frameOf(window));
}

void fitToScreen(QWidget& window)
{
    if (!window.isWindow())
        return;
    window.ensurePolished();
    // Controls shown or hidden while a window that was never shown loaded leave stale sizes in the
    // layouts above their parents: what the window needs is known once every size is asked afresh.
    for (QWidget* child : window.findChildren<QWidget*>())
        child->updateGeometry();
    for (QLayout* layout : window.findChildren<QLayout*>())
        layout->invalidate();
    // Grids ask for no more than the screen leaves them beside the window's other controls.
    fitGrids(window);
    if (QLayout* layout = window.layout())
        layout->activate();
    const QMargins frame = frameOf(window);
    const QRect area = screenArea(window);
    QSize size = window.testAttribute(Qt::WA_Resized) ? window.size() : window.sizeHint();
    size = size.boundedTo(area.size().shrunkBy(frame)).expandedTo(window.minimumSize()).boundedTo(window.maximumSize());
    window.resize(size);

    const QSize outer = window.size().grownBy(frame);
    const QWidget* parent = parentWindow(window);
    const QPoint centre = parent && parent->isVisible() ? parent->frameGeometry().center() : area.center();
    QPoint corner = centre - QPoint(outer.width() / 2, outer.height() / 2);
    corner.setX(qMax(area.left(), qMin(corner.x(), area.left() + area.width() - outer.width())));
    corner.setY(qMax(area.top(), qMin(corner.y(), area.top() + area.height() - outer.height())));
    window.move(corner);
}

} // namespace ui
