/*
 * Checks the section 1.2 texts against a fixed sequence of rules and reports the first that fails,
 * with the control to focus and the tab it lies on. A rule is tested only once all earlier ones
 * have passed, so the order decides which message the user sees.
 */
#include "register/OperatorRules.h"

#include "shell/TextHelpers.h"

namespace reg {

namespace {

// Only the empty text counts as missing: a box holding just spaces is filled.
bool filled(const QString& text)
{
    return !text.isEmpty();
}

// Packs rule code, message, window title, name of the control to focus and its tab index.
ValidationFailure failure(const char* rule, const QString& message, const QString& title, const char* focus, int tab)
{
    return {QString::fromLatin1(rule), message, title, QString::fromLatin1(focus), tab};
}

} // namespace

std::optional<ValidationFailure> ControllaDatiOp(const OperatorForm& f)
{
    const QString verifica = QStringLiteral("Verifica dati");
    const QString verificaD = QStringLiteral("Verifica Dati");

    if (!filled(f.txtDenomi))
        return failure("1", QStringLiteral("Inserire denominazione operatore"), verifica, "txtDenomi", 0);
    if (!filled(f.cmbCorrispondenza))
        return failure("2", QStringLiteral("Inserire il componente responsabile della corrispondenza"), verifica,
                       "cmbCorrispondenza", 0);
    if (!filled(f.txtLegNome))
        return failure("3", QStringLiteral("Inserire il legale rappresentante"), verifica, "txtLegNome", 0);
    // The province is demanded only while its box is enabled; rule 5 below asks for the town
    // whenever a province is present.
    if (filled(f.txtcomleg) && f.provLegEnabled && !filled(f.txtProvLeg))
        return failure("4", QStringLiteral("Inserire la provincia di nascita del legale rappresentante"), verificaD,
                       "txtProvLeg", 0);
    if (filled(f.txtProvLeg) && !filled(f.txtcomleg))
        return failure("5", QStringLiteral("Inserire il comune di nascita del legale rappresentante"), verificaD,
                       "txtcomleg", 0);

    // The three CCIAA boxes go all or none: with two filled the count is 2 and 6a fails; with all
    // three and year "98" the count is 3 but the size is 2, so 6b fails.
    const int cciaa = int(filled(f.txtProvCC)) + int(filled(f.txtCodCC)) + int(filled(f.txtAnnCC));
    if (cciaa != 0 && cciaa != 3)
        return failure("6a", QStringLiteral("Inserire tutti i dati relativi alla CCIAA"), verifica, "txtProvCC", 1);
    if (cciaa == 3 && f.txtAnnCC.size() != 4)
        return failure("6b", QStringLiteral("L'anno di iscrizione alla CCIAA non è valido"), verifica, "txtAnnCC", 1);

    const QString nascita = QStringLiteral("Data di nascita del legale\nrappresentante non valida");
    // Any filled part makes the whole birth date checked: a day of "12" alone leaves a year of
    // size 0 and fails 7a before DataValida runs.
    if (filled(f.txtGGLeg) || filled(f.txtMMLeg) || filled(f.txtAAAALeg)) {
        if (f.txtAAAALeg.size() != 4)
            return failure("7a", nascita, verifica, "txtAAAALeg", 0);
        if (!shell::DataValida(f.txtGGLeg, f.txtMMLeg, f.txtAAAALeg))
            return failure("7b", nascita, verifica, "txtGGLeg", 0);
    }

    const QString precedente = QStringLiteral("Data domanda precedente non valida ");
    if (filled(f.txtGGPrece) || filled(f.txtMMPrece) || filled(f.txtAAAAPrece)) {
        if (f.txtAAAAPrece.size() != 4)
            return failure("8a", precedente, verifica, "txtAAAAPrece", 1);
        if (!shell::DataValida(f.txtGGPrece, f.txtMMPrece, f.txtAAAAPrece))
            return failure("8b", precedente, verifica, "txtGGPrece", 1);
    }

    // Rules 8a and 8b run first, so a partial previous date fails there rather than at 9b; with
    // all seven filled only the directive year's length is left to check.
    const QString sette[] = {f.txtDomPrece, f.txtGGPrece,   f.txtMMPrece,      f.txtAAAAPrece,
                             f.cmbDomProv,  f.txtDirettiva, f.txtAnnoDirettiva};
    int compilati = 0;
    for (const QString& s : sette)
        compilati += int(filled(s));
    if (compilati == 7 && f.txtAnnoDirettiva.size() != 4)
        return failure("9a", QStringLiteral("L'anno indicato per la direttiva non è valido"), verifica,
                       "txtAnnoDirettiva", 1);
    // From one to six filled, for example five, fails here; this failure carries no control name
    // and tab -1, unlike every other rule.
    if (compilati != 0 && compilati != 7)
        return failure("9b",
                       QStringLiteral("Per i dati riguardanti l'eventuale domanda precedente è obbligatorio\n"
                                      "compilare tutti i campi o non compilarne nessuno."),
                       verifica, "", -1);
    return std::nullopt;
}

} // namespace reg
