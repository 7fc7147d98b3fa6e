/*
 * Checks the legal seat's contact boxes against the window's rules and tells whether they still
 * match the application row; both work on copies of the box texts, so no widget is touched here.
 */
#include "register/ComponenRules.h"

namespace reg {

namespace {

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

std::optional<ValidationFailure> ControllaDatiComponen(const ComponenForm& f, const VerificaEmail& verificaEmail)
{
    const QString titolo = QStringLiteral("Controllo dati");
    // The e-mail box may stay blank; verificaEmail runs only on a box with non-blank text.
    if (!f.txtPostaElettronica.trimmed().isEmpty() && !verificaEmail(QStringLiteral("txtPostaElettronica")))
        return ValidationFailure{QStringLiteral("1"), {}, {}, QStringLiteral("txtPostaElettronica"), -1};
    // The PEC box is tested untrimmed, so one holding only spaces passes this rule and then skips
    // the e-mail check below.
    if (f.txtPEC.isEmpty())
        return ValidationFailure{QStringLiteral("2"), QStringLiteral("Inserire l'indirizzo di posta certificata."),
                                 titolo, QStringLiteral("txtPEC"), -1};
    if (!f.txtPEC.trimmed().isEmpty() && !verificaEmail(QStringLiteral("txtPEC")))
        return ValidationFailure{QStringLiteral("3"), {}, {}, QStringLiteral("txtPEC"), -1};
    if (f.txtRiferimento.isEmpty())
        return ValidationFailure{
            QStringLiteral("4"), QStringLiteral("Inserire la persona di riferimento."), titolo, {}, -1};
    return std::nullopt;
}

bool DatiInvariatiComponen(const ContattiDomanda& d, const ComponenForm& f)
{
    return text(d.Email) == f.txtPostaElettronica && text(d.Riferimento) == f.txtRiferimento &&
           text(d.Tel) == f.txtTel && text(d.Fax) == f.txtFax && text(d.PECSL) == f.txtPEC && text(d.Cap) == f.txtCap;
}

} // namespace reg
