/*
 * Keeps process-wide registries in function-local statics: a factory and a caption for each window
 * name, the test hook and the count of opened modals. openWindow and showWindow turn a name into a
 * dialog through makeWindow, which uses the registered factory, the placeholder, or ends the run.
 * Both pass the dialog through prepara (Enter filter, fit to screen) before it opens. openModal
 * counts the opening, then lets the hook drive the dialog or runs exec().
 */
#include "ui/Modal.h"

#include "ui/WindowFit.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include <memory>

namespace ui {

namespace {

ModalHook& hook()
{
    static ModalHook h;
    return h;
}

// Never reset; callers compare the value read before and after a step, so only a change matters.
quint64 g_modalsOpened = 0;

QHash<QString, WindowFactory>& factories()
{
    static QHash<QString, WindowFactory> f;
    return f;
}

QHash<QString, QString>& captions()
{
    static QHash<QString, QString> c;
    return c;
}

QDialog* makePlaceholder(const QString& name, QWidget* parent)
{
    // A name without a caption is shown as the name itself.
    const QString caption = captions().value(name, name);
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(name);
    dialog->setWindowTitle(caption);
    auto* layout = new QVBoxLayout(dialog);
    auto* text = new QLabel(QStringLiteral("La funzione \u201C") + caption +
                                QStringLiteral("\u201D non è ancora disponibile in questa versione del programma."),
                            dialog);
    text->setObjectName(QStringLiteral("lblNonDisponibile"));
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return dialog;
}

bool g_unregisteredFatal = false;

QDialog* makeWindow(const QString& name, QWidget* parent)
{
    const auto it = factories().constFind(name);
    // A factory may return nullptr after telling the user why; callers then open nothing.
    if (it != factories().constEnd())
        return (*it)(parent);
    // qFatal ends the process, so no placeholder is made.
    if (g_unregisteredFatal)
        qFatal("No window is registered under the name \"%s\"", qPrintable(name));
    return makePlaceholder(name, parent);
}

// Enter in a box presses a button only where the window has a default button of its own (set before
// it opens, or the OK of a standard button row), as the original's Default button. Qt would otherwise
// make the first push button of any window its default and press it: Enter on the application list
// would ask for a new application's number. Enter on a focused push button still presses it.
class EnterOnlyForDefault final : public QObject {
public:
    explicit EnterOnlyForDefault(QDialog& dialog)
        : QObject(&dialog)
        , m_dialog(dialog)
    {
        setObjectName(QStringLiteral("orvEnterOnlyForDefault"));
        // Only buttons already default when the filter is built count as the window's own; prepara
        // builds it just before the window opens.
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->isDefault())
                m_own.insert(button);
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_dialog || event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        // The button QDialog would press.
        for (QPushButton* button : m_dialog.findChildren<QPushButton*>()) {
            if (button->window() != &m_dialog || !button->isDefault() || !button->isVisible())
                continue;
            if (m_own.contains(button) || qobject_cast<QDialogButtonBox*>(button->parentWidget()))
                return false;
            break;
        }
        event->accept();
        return true;
    }

private:
    QDialog& m_dialog;
    QSet<const QPushButton*> m_own;
};

void prepara(QDialog& dialog)
{
    // The object name marks a window already prepared, so a second opening adds no second filter.
    if (!dialog.findChild<QObject*>(QStringLiteral("orvEnterOnlyForDefault"), Qt::FindDirectChildrenOnly))
        new EnterOnlyForDefault(dialog);
    fitToScreen(dialog);
}

} // namespace

int openModal(QDialog& dialog)
{
    countModalOpened();
    prepara(dialog);
    // A hook that handles the dialog must leave the result code set on it before returning true.
    if (hook() && hook()(dialog))
        return dialog.result();
    return dialog.exec();
}

quint64 modalsOpened()
{
    return g_modalsOpened;
}

void countModalOpened()
{
    ++g_modalsOpened;
}

void setModalHook(ModalHook h)
{
    hook() = std::move(h);
}

void registerWindow(const QString& name, WindowFactory factory)
{
    factories().insert(name, std::move(factory));
}

void setWindowCaption(const QString& name, const QString& caption)
{
    captions().insert(name, caption);
}

void setUnregisteredWindowFatal(bool fatal)
{
    g_unregisteredFatal = fatal;
}

bool isWindowRegistered(const QString& name)
{
    return factories().contains(name);
}

QStringList registeredWindows()
{
    QStringList names = factories().keys();
    names.sort();
    return names;
}

int openWindow(const QString& name, QWidget* parent)
{
    // The QPointer goes null if the dialog is destroyed while open; deleting null then does
    // nothing.
    QPointer<QDialog> dialog = makeWindow(name, parent);
    if (!dialog)
        return QDialog::Rejected;
    // The name is what showWindow matches an open window by.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(name);
    const int result = openModal(*dialog);
    delete dialog.data();
    return result;
}

QDialog* showWindow(const QString& name, QWidget* parent)
{
    // One window of a name: asked again, the open one comes to the front.
    for (QWidget* open : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(open);
        // A hidden window, or one with another parent, is not reused; a new one is made beside it.
        if (dialog && dialog->isVisible() && dialog->objectName() == name && dialog->parentWidget() == parent) {
            dialog->raise();
            dialog->activateWindow();
            return dialog;
        }
    }
    QDialog* dialog = makeWindow(name, parent);
    if (!dialog)
        return nullptr;
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(name);
    // Nobody keeps the returned pointer past the close, so the window deletes itself; it is not
    // counted in modalsOpened.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(false);
    prepara(*dialog);
    dialog->show();
    return dialog;
}

} // namespace ui
