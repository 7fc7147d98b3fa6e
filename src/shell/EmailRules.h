#pragma once

#include <QString>

class QWidget;

namespace shell {

// The e-mail address rules shared by every window that asks for an address.

// The message of the first rule address breaks, or "" when it passes; shows nothing and leaves
// gEmailValida alone. An empty text fails the "@" rule.
QString ErroreEmail(const QString& address);

// Checks the box's text as it stands: gEmailValida is false from the start and true only when
// every rule passes; the first broken rule (an empty box included) is shown under
// "Indirizzo e-mail" and the focus goes back to the box.
void VerificaEmailCampo(QWidget* box);

} // namespace shell
