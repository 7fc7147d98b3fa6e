#pragma once

#include <QDialog>

class QLineEdit;
class QToolButton;

namespace transmission {

// The contact e-mail prompt. Contract for callers: set gEmailValida to false, open the window
// modally (ui::openModal or ui::openWindow("frmMailAggInst")), then gEmailValida true means a valid
// address was confirmed and is now the per-user setting "E-Mail"; false means the user left without
// one. Accepted only after a valid address.
class frmMailAggInst : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpTopic = 18000;

    explicit frmMailAggInst(QWidget* parent = nullptr);

    void imgConferma_Click();
    void imgAnnulla_Click();

private:
    QLineEdit* m_txtEMail;
};

} // namespace transmission
