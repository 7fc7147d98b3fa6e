#pragma once

#include "register/PickerDialog.h"

namespace reg {

// "Tabella Stati esteri": picks a foreign state; hands back gStatoSelCod and gStatoSelDenom.
class TabNaz : public PickerDialog {
    Q_OBJECT
public:
    explicit TabNaz(QWidget* parent = nullptr);

protected:
    void consegna(const QStringList& cells) override;
};

} // namespace reg
