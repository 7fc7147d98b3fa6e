#pragma once

#include <QString>

#include <functional>

class QHBoxLayout;
class QToolButton;
class QWidget;

namespace shell {

// What every window of the shell takes when it loads.

// The background picture imgSfondoForm.
void applicaSfondo(QWidget* window);
// A picture button: the picture above its caption.
QToolButton* pulsanteImmagine(QWidget* parent, const QString& name, const QString& caption, const QString& picture);
// A chooser's "Conferma" and "Annulla" picture buttons (object names confirmName and cancelName) at the
// right of a row of their own; a click runs confirm, respectively cancel.
QHBoxLayout* rigaConfermaAnnulla(QWidget* window, const QString& confirmName, const QString& cancelName,
                                 const std::function<void()>& confirm, const std::function<void()>& cancel);
// F1 anywhere in the window shows its help topic.
void tastoAiuto(QWidget* window, int topic);

} // namespace shell
