#pragma once

#include "shell/clsFileINI.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace shell {

// The options dialog: installation type and database (they take effect at the next start, so a
// change ends the program), contact e-mail address, support mail server, and the three display
// options of the main window's menu labels (applied at once).
class frmOpzioni : public QDialog {
    Q_OBJECT
public:
    explicit frmOpzioni(QWidget* parent = nullptr);

    void cmdSfoglia_Click();
    void cmdSalva_Click();
    void cmdAnnulla_Click();
    // Validates every entry first and writes only when all pass; returns false (the dialog stays
    // open) when one fails. An installation change ends the program after writing.
    bool SalvaOpzioni();

    bool modificato() const { return m_modificato; }
    bool installazioneCambiata() const { return m_installazioneCambiata; }

    static constexpr int HelpTopic = 1200;
    // The support service's mail servers: the default and its internal alternative.
    static QString serverPosta();
    static QString serverPostaInterno();

private:
    void caricaValori();

    clsFileINI m_ini;
    bool m_modificato = false;
    bool m_installazioneCambiata = false;

    QRadioButton* m_optLocale;
    QRadioButton* m_optMultiutenza;
    QLineEdit* m_txtDatabase;
    QLineEdit* m_txtEMail;
    QRadioButton* m_optServZAL;
    QRadioButton* m_optServZALINT;
    QRadioButton* m_optMioServ;
    QLineEdit* m_txtMioServ;
    QLabel* m_lblUltimoAgg;
    QCheckBox* m_ckSottolinea;
    QCheckBox* m_ckAumenta;
    QCheckBox* m_ckCambia;
};

} // namespace shell
