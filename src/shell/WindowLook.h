#pragma once

#include <QString>

class QToolButton;
class QWidget;

namespace shell {

// What every window of the shell takes when it loads.

// The background picture imgSfondoForm.
void applicaSfondo(QWidget* window);
// A picture button: the picture above its caption.
QToolButton* pulsanteImmagine(QWidget* parent, const QString& name, const QString& caption, const QString& picture);
// F1 anywhere in the window shows its help topic.
void tastoAiuto(QWidget* window, int topic);

} // namespace shell
