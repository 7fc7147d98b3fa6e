#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;

namespace plan {

// Chooses, for one member (gGrupOpeSel, gOperatoreSel), the seat it brings, its delivery type and,
// for the applicant only, the lead flag. gSedeSel is "0" unless a seat was confirmed, whatever way
// the window closes.
class SelCompoATS : public QDialog {
    Q_OBJECT
public:
    explicit SelCompoATS(QWidget* parent = nullptr);

    void cmdConfer_Click();
    void cmdAnnul_Click();
    // The delivery type as the box shows it ("F - Formazione"), an unoffered stored one included.
    QString testoTipoErogazione() const;

private:
    void CaricaTipoErogazione();

    QComboBox* m_cmbCompo = nullptr;
    QComboBox* m_cmbTipoEroga = nullptr;
    QCheckBox* m_chkCapofila = nullptr;
};

} // namespace plan
