#include "ui/LeaveStepFirst.h"

#include "ui/Modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTabBar>

namespace ui {

namespace {

class LeaveStepFirst final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
            return false;
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        auto* button = static_cast<QWidget*>(watched);
        QWidget* box = QApplication::focusWidget();
        if (!box || box == button || box->window() != button->window())
            return false;

        const quint64 asked = modalsOpened();
        QPointer<QWidget> alive(button);
        button->setFocus(Qt::MouseFocusReason);
        if (!alive)
            return true;
        return QApplication::focusWidget() != button || modalsOpened() != asked || !button->isEnabled() ||
               !button->isVisible();
    }
};

} // namespace

void leaveStepFirst(QWidget* window)
{
    const char* const mark = "orvLeaveStepFirst";
    QObject* filter = window->findChild<QObject*>(QString::fromLatin1(mark), Qt::FindDirectChildrenOnly);
    if (!filter) {
        filter = new LeaveStepFirst(window);
        filter->setObjectName(QString::fromLatin1(mark));
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->window() != window || button->property(mark).toBool())
            continue;
        button->setProperty(mark, true);
        // The filter gives the focus itself, after Qt would have, so that it sees what the step did.
        button->setFocusPolicy((button->focusPolicy() & Qt::TabFocus) ? Qt::TabFocus : Qt::NoFocus);
        button->installEventFilter(filter);
    }
    // A tab click hides the page of the focused box: its step runs before the page goes, or the
    // hidden box would take the focus back and ask again.
    for (QTabBar* bar : window->findChildren<QTabBar*>()) {
        if (bar->window() != window || bar->property(mark).toBool())
            continue;
        bar->setProperty(mark, true);
        bar->installEventFilter(filter);
    }
}

} // namespace ui
