#pragma once

#include "db/Connection.h"
#include "register/ListItem.h"
#include "register/OperatorRecord.h"
#include "register/OperatorRules.h"
#include "shell/SaveFlow.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace reg {

// "Sezione 1.1 - Soggetto Attuatore": section 1.2 of the current application, the proposing entity.
// Edits the application's copy of the operator's register data and writes it back to both the
// application and the register. Read-only for an application printed in final.
class Operator : public QDialog {
    Q_OBJECT
public:
    explicit Operator(QWidget* parent = nullptr);

    static constexpr int HelpTopic = 17000;

    // Set when loading found no row, or was given up: the window closes when it is first shown.
    bool chiudiAllAttivazione() const { return m_chiudiAllAttivazione; }
    bool solaLettura() const { return m_solaLettura; }
    // The window has closed itself (Esci, or Cancel after a failed save).
    bool chiusa() const { return m_chiusa; }
    int contestoAiuto() const { return m_contestoAiuto; }

    // What the boxes hold, as the save writes it and as validation reads it.
    OperatorRecord valoriControlli() const;
    OperatorForm modulo() const;

    bool DatiInvariatiOp() const;
    bool ControllaDatiOp();
    bool VerificaESalvaOp();
    shell::SaveFlow::Outcome SalvaOperatore();

    void cmdSalva_Click();
    void cmdEsci_Click();
    void cmdSedeLeg_Click();
    void cmdAiuto_Click();
    void cmdComuNasc_Click();
    void cmdStatoEstero_Click();
    void ChkATS_Click();
    void txtcomleg_GotFocus();
    void txtcomleg_LostFocus();

    static QString ZeroIniziale(const QString& testo);

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildUi();
    void applicaFiltri();
    void Form_Load();
    bool caricaRiga();
    void CaricaCombo();
    void VisualizzaOperatore();
    void ImpostaPulsantiOp();
    void AbilitaPulsantiOp();
    void AbilitaCampi(bool abilita);
    void txtcomleg_Change();
    void provinciaNascita(const QString& sigla, bool italia, bool scrivibile);
    void mostraErrore(const ValidationFailure& failure);

    QWidget* controllo(const QString& name) const;

    QTabWidget* SSTab1 = nullptr;
    QLabel* lblGrOpe = nullptr;
    QLabel* lblOpe = nullptr;
    QLabel* lblCodFisc = nullptr;
    QPlainTextEdit* txtDenomi = nullptr;
    QComboBox* cmbTOper = nullptr;
    QLineEdit* txtPartitaIva = nullptr;
    QComboBox* cmbCorrispondenza = nullptr;
    QLineEdit* txtLegNome = nullptr;
    QLineEdit* txtcomleg = nullptr;
    QPushButton* cmdComuNasc = nullptr;
    QPushButton* cmdStatoEstero = nullptr;
    QLineEdit* txtProvLeg = nullptr;
    QLineEdit* txtGGLeg = nullptr;
    QLineEdit* txtMMLeg = nullptr;
    QLineEdit* txtAAAALeg = nullptr;
    QLineEdit* txtDesBanca = nullptr;
    QLineEdit* txtContAge = nullptr;
    QLineEdit* txtIndirAge = nullptr;
    QLineEdit* txtNumCC = nullptr;
    QLineEdit* txtIntCC = nullptr;
    QLineEdit* txtContIBAN = nullptr;
    QCheckBox* ChkATS = nullptr;
    QComboBox* cmbAEco = nullptr;
    QLineEdit* txtProvCC = nullptr;
    QLineEdit* txtCodCC = nullptr;
    QLineEdit* txtAnnCC = nullptr;
    QLineEdit* txtDomPrece = nullptr;
    QLineEdit* txtGGPrece = nullptr;
    QLineEdit* txtMMPrece = nullptr;
    QLineEdit* txtAAAAPrece = nullptr;
    QComboBox* cmbDomProv = nullptr;
    QLineEdit* txtDirettiva = nullptr;
    QLineEdit* txtAnnoDirettiva = nullptr;
    QToolButton* cmdAiuto = nullptr;
    QToolButton* cmdSedeLeg = nullptr;
    QToolButton* cmdSalva = nullptr;
    QToolButton* cmdEsci = nullptr;

    db::Rows m_riga;          // the QryDomande row as read
    db::Rows m_rigaDomande;   // the whole Domande row, to put back after another station deleted it
    OperatorRecord m_salvato; // what the application row holds, for change detection
    bool m_chiudiAllAttivazione = false;
    bool m_solaLettura = false;
    bool m_chiusa = false;
    int m_contestoAiuto = HelpTopic;
    QString m_testoComuneNascita;
    bool m_riverificaComune = false;
    bool m_inVerifica = false;
};

} // namespace reg
