#pragma once

#include "register/PickerDialog.h"

namespace plan {

// Picker of an entry for a list of the plan in view; refuses an entry the plan already has.
class frmTabCompo : public reg::PickerDialog {
    Q_OBJECT
public:
    explicit frmTabCompo(QWidget* parent = nullptr);

protected:
    bool rifiuta(const QStringList& cells) override;
    void consegna(const QStringList& cells) override;
};

} // namespace plan
