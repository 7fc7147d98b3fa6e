#pragma once

#include <QDialog>

class QLineEdit;
class QRadioButton;
class QToolButton;

namespace shell {

// The installation dialog of the first run: local or network use and the database file. Its
// choices are left in gTipoInstallazione, gDatabase and gNFileDB for the start-up to write.
class Frm_Impostazioni : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Impostazioni(QWidget* parent = nullptr);

    // Handlers, public so that tests drive them as the user would.
    void Form_Activate();
    void cmdSfoglia_Click();
    void Cmd_Ok_Click();
    void cmdEsci_Click();
    void cmdHelp_Click();

    static constexpr int HelpTopic = 15000;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QRadioButton* m_optLocale;
    QRadioButton* m_optInRete;
    QLineEdit* m_txtDatabase;
    QString m_fileScelto; // the file chosen in the file-open dialog; the box only shows it
};

} // namespace shell
