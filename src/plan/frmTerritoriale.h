#pragma once

#include "register/PickerDialog.h"

namespace plan {

// Picker of an entry for a list of the plan in view; refuses an entry the plan already has.
class frmTerritoriale : public reg::PickerDialog {
    Q_OBJECT
public:
    explicit frmTerritoriale(QWidget* parent = nullptr);

protected:
    bool rifiuta(const QStringList& cells) override;
    void consegna(const QStringList& cells) override;
};

} // namespace plan
