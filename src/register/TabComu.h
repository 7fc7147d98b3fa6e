#pragma once

#include "register/PickerDialog.h"

namespace reg {

// "Tabella Comuni": picks an Italian commune; hands back gComuneSelCod, gComuneSelDenom and
// gComuneSelSigProv.
class TabComu : public PickerDialog {
    Q_OBJECT
public:
    explicit TabComu(QWidget* parent = nullptr);

protected:
    void consegna(const QStringList& cells) override;
};

} // namespace reg
