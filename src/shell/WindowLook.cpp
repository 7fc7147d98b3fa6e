/*
 * Gives shell windows a common look: a background picture, picture buttons, a confirm/cancel row
 * and an F1 help key. Every widget and shortcut created here is parented to the window passed in,
 * so Qt deletes it with that window; the row layout is the exception and goes to whatever layout
 * the caller adds it to.
 */
#include "shell/WindowLook.h"

#include "shell/Immagini.h"
#include "shell/LookUps.h"

#include <QHBoxLayout>
#include <QShortcut>
#include <QToolButton>

namespace shell {

void applicaSfondo(QWidget* window)
{
    // Without automatic filling the palette's Window brush is not painted behind a widget that is
    // not a top-level window.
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

QHBoxLayout* rigaConfermaAnnulla(QWidget* window, const QString& confirmName, const QString& cancelName,
                                 const std::function<void()>& confirm, const std::function<void()>& cancel)
{
    auto* conferma = pulsanteImmagine(window, confirmName, QStringLiteral("Conferma"), QStringLiteral("imgConferma"));
    auto* annulla = pulsanteImmagine(window, cancelName, QStringLiteral("Annulla"), QStringLiteral("imgAnnulla"));
    // With window as context the connections end when the window is destroyed, so confirm and
    // cancel never run on a deleted window.
    QObject::connect(conferma, &QToolButton::clicked, window, confirm);
    QObject::connect(annulla, &QToolButton::clicked, window, cancel);
    // Created without a parent: the caller must add it to a layout, which then owns it.
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(conferma);
    row->addWidget(annulla);
    return row;
}

void tastoAiuto(QWidget* window, int topic)
{
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F1), window);
    // Fires whichever child of the window has the focus, but not from other windows.
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, [topic] { VisualizzaAiuto(topic); });
}

} // namespace shell
