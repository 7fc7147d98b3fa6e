#pragma once

#include <QDialog>
#include <QString>

#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace net {
class ServiceClient;
}

namespace reg {

// The registration dialog "Installazione Applicativo": asks the central registration service for
// the number of a new application of gGrupOpe, gOperatore in gProv and writes the new application.
// On success gNumDoma holds the new number and gNumRegOttenuto is true; otherwise neither changes.
class FrmnReg : public QDialog {
    Q_OBJECT
public:
    explicit FrmnReg(QWidget* parent = nullptr);

    static constexpr int HelpTopic = 15000;

    // The number a reply carries: digits only once blanks are trimmed, no "ERRORE", and a positive
    // number that fits NumDoma. Anything else gives none.
    static std::optional<qint32> numeroRegistrazione(const QString& reply);

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void CmdnReg_Click();
    void Command2_Click();
    // One attempt; false when the user asked for a new one after a connection failure.
    bool tentativo();
    bool chiediEmail();
    void salvaDomanda(qint32 numDoma);

    bool m_busy = false;
    QLabel* m_lblAttesa = nullptr;
    QProgressBar* m_pgrBar = nullptr;
    QPushButton* m_cmdnReg = nullptr;
    QPushButton* m_command2 = nullptr;
    net::ServiceClient* m_inet = nullptr;
};

} // namespace reg
