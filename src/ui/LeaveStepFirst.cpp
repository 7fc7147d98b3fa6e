#include "ui/LeaveStepFirst.h"

#include "ui/Modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>

namespace ui {

namespace {

class LeaveStepFirst final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        QWidget* target = nullptr;
        Qt::FocusReason reason = Qt::MouseFocusReason;
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
                return false;
            target = static_cast<QWidget*>(watched);
        } else if (event->type() == QEvent::KeyPress) {
            // Ctrl+Tab and Ctrl+PgUp/PgDn change the page from the keyboard: the tab bar takes the focus first.
            auto* tabs = qobject_cast<QTabWidget*>(watched);
            if (!tabs || !cambiaPagina(*static_cast<QKeyEvent*>(event)))
                return false;
            target = tabs->tabBar();
            reason = Qt::TabFocusReason;
        } else {
            return false;
        }
        QWidget* box = QApplication::focusWidget();
        if (!box || box == target || box->window() != target->window())
            return false;

        const quint64 asked = modalsOpened();
        QPointer<QWidget> alive(target);
        target->setFocus(reason);
        if (!alive)
            return true;
        return QApplication::focusWidget() != target || modalsOpened() != asked || !target->isEnabled() ||
               !target->isVisible();
    }

private:
    static bool cambiaPagina(const QKeyEvent& key)
    {
        if (!(key.modifiers() & Qt::ControlModifier))
            return false;
        switch (key.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: return true;
        default: return false;
        }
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
    // Changing the page hides the focused box: its step runs before the page goes, or the hidden
    // box would take the focus back and ask again.
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        if (tabs->window() != window || tabs->property(mark).toBool())
            continue;
        tabs->setProperty(mark, true);
        tabs->installEventFilter(filter);
        tabs->tabBar()->installEventFilter(filter);
    }
}

} // namespace ui
