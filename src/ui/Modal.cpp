#include "ui/Modal.h"

#include "ui/WindowFit.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

namespace ui {

namespace {

ModalHook& hook()
{
    static ModalHook h;
    return h;
}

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

} // namespace

int openModal(QDialog& dialog)
{
    countModalOpened();
    fitToScreen(dialog);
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
    const auto it = factories().constFind(name);
    QPointer<QDialog> dialog = it != factories().constEnd() ? (*it)(parent) : makePlaceholder(name, parent);
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(name);
    const int result = openModal(*dialog);
    delete dialog.data();
    return result;
}

QDialog* showWindow(const QString& name, QWidget* parent)
{
    const auto it = factories().constFind(name);
    QDialog* dialog = it != factories().constEnd() ? (*it)(parent) : makePlaceholder(name, parent);
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(name);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(false);
    fitToScreen(*dialog);
    dialog->show();
    return dialog;
}

} // namespace ui
