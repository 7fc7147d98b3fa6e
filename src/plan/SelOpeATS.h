#pragma once

#include <QDialog>

class QComboBox;

namespace plan {

// Chooses the operator to add to the temporary association: only one with a seat in the
// application's territorial scope (or the applicant, through its legal seat). Hands back
// gGrupOpeSel and gOperatoreSel; gGrupOpeSel stays empty without a choice.
class SelOpeATS : public QDialog {
    Q_OBJECT
public:
    explicit SelOpeATS(QWidget* parent = nullptr);

    void cmdConfer_Click();
    void cmdAnnul_Click();

private:
    QComboBox* m_cmbOpe = nullptr;
};

} // namespace plan
