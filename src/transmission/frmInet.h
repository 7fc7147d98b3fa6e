#pragma once

#include "net/ServiceClient.h"

#include <QDialog>

class QLineEdit;
class QToolButton;

namespace transmission {

// The sending window: checks the sender's address and the program version, writes the transmission
// file afresh, uploads it and, once the service confirms, marks the application transmitted.
class frmInet : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpTopic = 9100;
    static constexpr char16_t Conferma[] = u"Trasmissione completata con successo";

    explicit frmInet(QWidget* parent = nullptr);

    void Cmd_Send_Click();
    // During an upload: cancels it, then closes the window once the upload has ended.
    void Cmd_Esci_Click();
    void reject() override;

    // The upload address, [CONNESSIONE] UPLOAD of the configuration file (the built-in address when
    // missing), and its account text from [CONNESSIONE] PWDUPLOAD, scrambled as PWD is.
    static QUrl indirizzoUpload(QString* account);

    net::ServiceClient& client() { return m_client; }

private:
    void invia();
    void esito(const net::ServiceClient::Reply& reply);

    net::ServiceClient m_client;
    QLineEdit* m_txFrom;
    QToolButton* m_cmdSend;
    QToolButton* m_cmdEsci;
    bool m_inCorso = false;
    bool m_esciRichiesto = false;
};

} // namespace transmission
