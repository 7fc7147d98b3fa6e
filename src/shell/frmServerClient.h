#pragma once

#include <QDialog>

class QRadioButton;

namespace shell {

// The role dialog of the first run: SERVER or CLIENT, written to [Installazione] Versione.
class frmServerClient : public QDialog {
    Q_OBJECT
public:
    explicit frmServerClient(QWidget* parent = nullptr);

    void cmdOk_Click();
    void cmdAnnulla_Click();

    // The window's close box asks as "Annulla" does: the dialog closes only with a role chosen or
    // with the installation left.
    void reject() override;

private:
    QRadioButton* m_optServer;
    QRadioButton* m_optClient;
};

} // namespace shell
