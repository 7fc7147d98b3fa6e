#pragma once

#include "net/ServiceClient.h"

#include <QDialog>

class QLabel;
class QToolButton;

namespace transmission {

// The transmission dialog: the final print of the current application, a saved copy of its
// transmission file in the folder TrasmissioniORVANTE, and the sending window. Saving and sending
// are enabled only once the application is printed in final form.
class Trasmis : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpTopic = 9000;

    explicit Trasmis(QWidget* parent = nullptr);

    // True when the current application is printed in final form in the database.
    static bool TrasDoma();

    void AbilitaPulsanti();
    void cmdStampa_Click();
    // Marks the current application printed in final form; false (reported) when the database
    // refused, so the application stays unlocked.
    bool ImpostaDomandaStampata();
    void cmdSalva_Click();
    void cmdSend_Click();
    void cmdEsci_Click();

    net::ServiceClient& client() { return m_client; }

private:
    void abilitaSalvaInvia(bool enabled);
    void salva();

    net::ServiceClient m_client;
    QToolButton* m_cmdStampa;
    QToolButton* m_cmdSalva;
    QToolButton* m_cmdSend;
    QToolButton* m_cmdEsci;
    QToolButton* m_cmdAiuto;
    QLabel* m_lblEsci;
};

} // namespace transmission
