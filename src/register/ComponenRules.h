#pragma once

#include "register/ValidationFailure.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace reg {

// The contact boxes of the legal-seat window.
struct ComponenForm {
    QString txtCap;
    QString txtTel;
    QString txtFax;
    QString txtRiferimento;
    QString txtPostaElettronica;
    QString txtPEC;
};

// Runs the e-mail rules on the named box, reporting a broken rule itself; true when it passes.
using VerificaEmail = std::function<bool(const QString& box)>;

// The legal seat's rules in their order; the first that fails, or nothing. An e-mail failure has
// already been reported by verificaEmail and carries no message of its own.
std::optional<ValidationFailure> ControllaDatiComponen(const ComponenForm& form, const VerificaEmail& verificaEmail);

// The application row's contact columns as read (Cap, Tel, Fax, Email, Riferimento, PECSL).
struct ContattiDomanda {
    QVariant Cap;
    QVariant Tel;
    QVariant Fax;
    QVariant Email;
    QVariant Riferimento;
    QVariant PECSL;
};

// True when the legal seat's boxes still hold what the application row holds. Texts compare
// exactly; a Null column counts as the empty text, and the postal code is compared too, so no
// typed change is lost on leaving.
bool DatiInvariatiComponen(const ContattiDomanda& domanda, const ComponenForm& form);

} // namespace reg
