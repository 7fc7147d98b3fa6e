#pragma once

#include <QDialog>

class QRadioButton;

namespace maintenance {

// The choice of the database update: the operator register with the reference tables ("aggiornamento"),
// or the companies that can be promoting or supporting entities (the company selection opens from here,
// "aziende" or "annulla"), or nothing ("annulla"). The choice is left in gModoScarico; closing the window
// counts as "Annulla".
class frmFlagAgg : public QDialog {
    Q_OBJECT
public:
    explicit frmFlagAgg(QWidget* parent = nullptr);

    void cmdOk_Click();
    void cmdAnnulla_Click();
    void reject() override;

private:
    QRadioButton* m_optAggiorna;
    QRadioButton* m_optAziende;
};

} // namespace maintenance
