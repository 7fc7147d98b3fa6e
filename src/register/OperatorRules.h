#pragma once

#include "register/ValidationFailure.h"

#include <QString>

#include <optional>

namespace reg {

// The texts of the proposing-entity window that its validation looks at.
struct OperatorForm {
    QString txtDenomi;
    QString cmbCorrispondenza; // the list's text
    QString txtLegNome;
    QString txtcomleg;
    QString txtProvLeg;
    bool provLegEnabled = true; // disabled: a birth place abroad, with no province
    QString txtGGLeg;
    QString txtMMLeg;
    QString txtAAAALeg;
    QString txtProvCC;
    QString txtCodCC;
    QString txtAnnCC;
    QString txtDomPrece;
    QString txtGGPrece;
    QString txtMMPrece;
    QString txtAAAAPrece;
    QString cmbDomProv; // the list's text
    QString txtDirettiva;
    QString txtAnnoDirettiva;
};

// The rules of the section 1.2 record in their order; the first that fails, or nothing.
std::optional<ValidationFailure> ControllaDatiOp(const OperatorForm& form);

} // namespace reg
