#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace net {
class ServiceClient;
}

namespace maintenance {

// "Selezione Operatori": the user lists operators by group and number and asks the central service
// ([CONNESSIONE] AGGIORNADB) for their register; the package is unpacked into the register files of
// the program folder and confirmed in frmConferma. Neither window touches the database.
// The window is accepted after a confirmed download (the register files stay for the caller to
// load); "ANNULLA" rejects it with gModoScarico "annulla".
class frmInstOper : public QDialog {
    Q_OBJECT
public:
    static constexpr int MaxVoci = 150;

    explicit frmInstOper(QWidget* parent = nullptr);

    // The list item of an operator: the group, six blanks, "-", one blank and the number
    // right-aligned in five characters.
    static QString voce(const QString& gruppo, const QString& operatore);

    // True when an item of the list is exactly text.
    bool TrovaDoppi(const QString& text) const;
    // The database update fills the list and replaces the instruction text before showing the window.
    QListWidget* LstElenco() const { return m_lstElenco; }
    void setIstruzioni(const QString& text);

    // The files the last confirmed download unpacked into the program folder.
    QStringList fileScaricati() const { return m_scaricati; }
    net::ServiceClient& client() const { return *m_client; }

    void CmdIns_Click();
    void CmdCanc_Click();
    void cmdConferma_Click();
    void cmdAnnulla_Click();
    // Closing the window is "ANNULLA"; refused while a request is under way.
    void reject() override;

private:
    void LstElenco_Click();
    bool scarica(const QByteArray& body);
    void eliminaScaricati();

    QLabel* m_label1;
    QLineEdit* m_txtGrup;
    QLineEdit* m_txtOper;
    QListWidget* m_lstElenco;
    QPushButton* m_cmdConferma;
    QPushButton* m_cmdAnnulla;
    net::ServiceClient* m_client;
    QStringList m_scaricati;
};

} // namespace maintenance
