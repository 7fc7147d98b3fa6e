#include "shell/WindowLook.h"

#include "shell/Immagini.h"
#include "shell/LookUps.h"

#include <QShortcut>
#include <QToolButton>

namespace shell {

void applicaSfondo(QWidget* window)
{
    window->setAutoFillBackground(true);
    QPalette ground = window->palette();
    ground.setBrush(QPalette::Window, QBrush(Immagini::picture(QStringLiteral("imgSfondoForm"))));
    window->setPalette(ground);
}

QToolButton* pulsanteImmagine(QWidget* parent, const QString& name, const QString& caption, const QString& picture)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setIcon(Immagini::icon(picture));
    button->setIconSize(QSize(32, 32));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setMinimumWidth(90);
    return button;
}

void tastoAiuto(QWidget* window, int topic)
{
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F1), window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, [topic] { VisualizzaAiuto(topic); });
}

} // namespace shell
