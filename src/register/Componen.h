#pragma once

#include "db/Connection.h"
#include "register/ComponenRules.h"
#include "register/ComponenStore.h"
#include "shell/SaveFlow.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;

namespace reg {

// "Sede Legale": section 1.4 of the current application. Shows the operator's legal seats one at a
// time; the contact data are edited and saved into the application and the seat register. Read-only,
// and never written, for an application printed in final.
class Componen : public QDialog {
    Q_OBJECT
public:
    explicit Componen(QWidget* parent = nullptr);

    static constexpr int HelpTopic = 17000;

    bool chiudiAllAttivazione() const { return m_chiudiAllAttivazione; }
    bool solaLettura() const { return m_solaLettura; }
    bool chiusa() const { return m_chiusa; }
    // The seats shown by navigation and the position of the one on display.
    qsizetype numeroSedi() const { return m_sedi.size(); }
    qsizetype posizione() const { return m_pos; }

    ComponenForm modulo() const;

    bool ControllaDati();
    bool DatiInvariati() const;
    bool VerificaESalva();
    shell::SaveFlow::Outcome SalvaComponente();

    void Naviga(const QString& direzione);
    void cmdFirst_Click() { Naviga(QStringLiteral("Primo")); }
    void cmdPrevious_Click() { Naviga(QStringLiteral("Precedente")); }
    void cmdNext_Click() { Naviga(QStringLiteral("Successivo")); }
    void cmdLast_Click() { Naviga(QStringLiteral("Ultimo")); }
    void cmdVai_Click();
    void ControllaPuls(qint32 componente);
    void cmdSalva_Click();
    void cmdEsci_Click();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildUi();
    void Form_Load();
    void CaricaTipiCompo();
    bool caricaSedi(bool tutte);
    void VisualizzaComponente();
    void AbilitaContatti(bool abilita);
    void AbilitaPulsanti();
    void BloccaSalva();
    void PulsantiPrimo();
    void PulsantiUltimo();
    void PulsantiSpenti();
    void PulsantiAccesi();
    void pulsanti(bool first, bool previous, bool next, bool last, bool vai);
    void txtComDes_Change();
    void luogoEstero_Change(const QLineEdit* box);
    bool sedeLegale() const;
    qint32 componenteCorrente() const;
    // Saves the shown seat before a move; false when the window has closed meanwhile.
    bool salvaPrimaDiMuovere();

    QTabWidget* SSTab1 = nullptr;
    QLabel* lblGrOpePres = nullptr;
    QLabel* lblOpePres = nullptr;
    QLabel* lblDenOpePres = nullptr;
    QLabel* lblProposta = nullptr;
    QLabel* lblProvincia = nullptr;
    QLabel* lblComponente = nullptr;
    QPlainTextEdit* txtDenominazione = nullptr;
    QComboBox* cmbTipoCompo = nullptr;
    QLineEdit* txtIndirizzo = nullptr;
    QLineEdit* txtComDes = nullptr;
    QLabel* lblCodComune = nullptr;
    QLabel* lblProv = nullptr;
    QLineEdit* txtCap = nullptr;
    QLineEdit* txtTel = nullptr;
    QLineEdit* txtFax = nullptr;
    QLineEdit* txtStatoEstero = nullptr;
    QLineEdit* txtCittaEstero = nullptr;
    QLineEdit* txtRiferimento = nullptr;
    QLineEdit* txtPostaElettronica = nullptr;
    QLineEdit* txtPEC = nullptr;
    QToolButton* cmdSalva = nullptr;
    QToolButton* cmdAiuto = nullptr;
    QToolButton* cmdEsci = nullptr;
    QToolButton* cmdFirst = nullptr;
    QToolButton* cmdPrevious = nullptr;
    QToolButton* cmdNext = nullptr;
    QToolButton* cmdLast = nullptr;
    QToolButton* cmdVai = nullptr;

    QString m_grupOpe;
    qint32 m_operatore = 0;
    db::Rows m_sedi;     // the seat set: legal seats, or every seat after a jump
    qsizetype m_pos = 0; // the seat on display
    bool m_tutte = false;
    db::Rows m_rigaSede; // the shown seat's register row as read
    bool m_chiudiAllAttivazione = false;
    bool m_solaLettura = false;
    bool m_chiusa = false;
    bool m_controlloRichiesto = false;
};

} // namespace reg
