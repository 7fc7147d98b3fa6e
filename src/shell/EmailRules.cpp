/*
 * Checks an e-mail address against a fixed sequence of text rules and reports the first one it
 * breaks. ErroreEmail only returns the message. VerificaEmailCampo clears gEmailValida, checks the
 * text TestoControllo gives for the box, shows any message and sends the focus back. It sets the
 * flag only when nothing fails.
 */
#include "shell/EmailRules.h"

#include "shell/State.h"
#include "shell/TextHelpers.h"
#include "ui/Messages.h"

#include <QWidget>

namespace shell {

QString ErroreEmail(const QString& address)
{
    const QChar at = QLatin1Char('@');
    const QChar dot = QLatin1Char('.');
    if (address.contains(QLatin1Char(',')))
        return QStringLiteral("L'indirizzo e-mail non può contenere virgole.");
    // Only the blank counts here, not tabs or other spaces.
    if (address.contains(QLatin1Char(' ')))
        return QStringLiteral("L'indirizzo e-mail non può contenere spazi all'inizio, alla fine o internamente.");
    if (address.contains(QLatin1Char('/')))
        return QStringLiteral("L'indirizzo e-mail non può contenere il carattere '/'.");
    if (address.contains(QStringLiteral("..")))
        return QStringLiteral("L'indirizzo e-mail non può contenere punti consecutivi.");
    const qsizetype a = address.indexOf(at); // 0-based
    if (a < 0)
        return QStringLiteral("L'indirizzo e-mail deve contenere il carattere '@'.");
    // For "x@.it" the dot is found at a + 1 and the address fails; for "x@it" no dot follows, d is
    // -1 and it fails too.
    const qsizetype d = address.indexOf(dot, a + 1); // first "." after the "@"
    if (d < 0 || d == a + 1)
        return QStringLiteral("L'indirizzo di e-mail deve contenere almeno 1 '.' dopo il carattere '@', e non nella "
                              "forma '@.'");
    // Only the first dot after "@" is compared with the last position: in "x@it." a is 1 and d is
    // 4, the last index, so the address fails here.
    if (d == address.size() - 1)
        return QStringLiteral("Dopo l'ultimo '.' deve essere specificato il provider (es. 'it', 'com', ecc.)");
    if (a == 0 || address.startsWith(dot))
        return QStringLiteral("L'indirizzo e-mail deve iniziare con il proprio user-name (es. 'mario.rossi', "
                              "'mrossi', ecc.)");
    if (address.indexOf(at, a + 1) >= 0)
        return QStringLiteral("L'indirizzo e-mail non può contenere più di 1 carattere '@'.");
    return {};
}

void VerificaEmailCampo(QWidget* box)
{
    state().gEmailValida = false;
    const QString address = TestoControllo(box);
    const QString message =
        address.isEmpty() ? QStringLiteral("E' indispensabile indicare un indirizzo e-mail.") : ErroreEmail(address);
    if (!message.isEmpty()) {
        ui::msgBox(message, ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Indirizzo e-mail"));
        // The focus goes back only to a box the user can reach, that is one that is enabled and
        // visible.
        if (box->isEnabled() && box->isVisible())
            box->setFocus();
        return;
    }
    state().gEmailValida = true;
}

} // namespace shell
