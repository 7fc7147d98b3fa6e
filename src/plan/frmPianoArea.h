#pragma once

#include "plan/PlanStore.h"
#include "plan/PlanValidation.h"

#include <QDialog>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QToolButton;

namespace db {
class RowsModel;
}

namespace plan {

// "Sezione 2 - Piano Formativo di Area": the application's area training plans "0001" and "0002",
// one at a time (gPFA), with their communes, sectors and accredited seats, and the members of the
// application's temporary association. Read-only for an application printed in final.
class frmPianoArea : public QDialog {
    Q_OBJECT
public:
    explicit frmPianoArea(QWidget* parent = nullptr);

    // Handlers, public so that tests drive the window as a user does.
    void cmbPFA_Click();
    void cmdSalva_Click();
    void cmdEsci_Click();
    void cmdSez23_Click();
    void optTerritoriale_Click();
    void optSettoriale_Click();
    void optProfessionale_Click();
    void cmdComu_Click();
    void cmdsett_Click();
    void lstSettoriale_DblClick();
    void lblChiudi_Click();
    void cmdAggCom_Click();
    void cmdEliminaCom_Click();
    void cmdAggSett_Click();
    void cmdCancSett_Click();
    void cmdAggiungi_Click();
    void cmdCancella_Click();
    void cmdElimina_Click();
    void cmdAggiungiEnte_Click();
    void cmdCancellaEnte_Click();
    void cmdSedeAccreditata_Click();
    void cmdRimuoviSede_Click();
    // The rule of the frame, grid and tab clicks: the pop-up panels close.
    void chiudiPannelli();

protected:
    // Escape does nothing, as the window has no cancel button. The title bar's close closes at once and
    // drops the card's unsaved edits (its lists are stored as they change): a way out even from a card
    // that fails the checks.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    // Puts the pop-up panels in their places over the page.
    void posizionaPannelli();
    void Form_Load();
    void ModalitaSolaLettura();
    void CaricaPFA();
    void PulisciScheda();
    void CaricaDatiScheda(const SchedaPFA& scheda);
    void mostraAreaNonSalvata();
    void CaricaTotali();
    bool CambioArea(QChar tipo);
    void mostraArea(QChar tipo);
    void CaricaComuni();
    void CaricaSettori();
    void CaricaSediAccreditate();
    void VisualizzaATS();
    void CaricaATS();
    void caricaGrigliaATS(bool capofilaPrima);
    bool VerificaDati();
    bool salvaScheda(bool perUscita);
    void SalvaDatiSedeAccreditata(const QString& grupOpe, const QString& operatore, const QString& sede, bool capofila,
                                  const QString& sedePrec, const QString& tipo);
    int areaScelta() const;
    void deselezionaAree();
    QString cellaATS(int column) const;
    QString cellaSedi(int column) const;
    // Runs one step; a database failure is reported under the step's name and the window goes on.
    bool passo(const QString& nome, const std::function<void()>& step);

    bool m_solaLettura = false;

    QComboBox* m_cmbPFA = nullptr;
    QLineEdit* m_txtDenPFA = nullptr;
    QComboBox* m_cmbAmbitoTerr = nullptr;
    QLabel* m_lblGrOpePres = nullptr;
    QLabel* m_lblOpePres = nullptr;
    QLabel* m_lblDenOpePres = nullptr;
    QLabel* m_lblProposta = nullptr;
    QLabel* m_lblProvincia = nullptr;
    QToolButton* m_cmdEsci = nullptr;
    QToolButton* m_cmdSalva = nullptr;
    QToolButton* m_cmdElimina = nullptr;
    QToolButton* m_cmdAiuto = nullptr;
    QTabWidget* m_SSTab1 = nullptr;
    QButtonGroup* m_aree = nullptr;
    QRadioButton* m_optTerritoriale = nullptr;
    QRadioButton* m_optSettoriale = nullptr;
    QRadioButton* m_optProfessionale = nullptr;
    QFrame* m_panTerritoriale = nullptr;
    QFrame* m_panSettoriale = nullptr;
    QFrame* m_panProfessionale = nullptr;
    QFrame* m_frmTerr = nullptr;
    QListWidget* m_lstTerritoriale = nullptr;
    QToolButton* m_cmdAggCom = nullptr;
    QToolButton* m_cmdEliminaCom = nullptr;
    QPushButton* m_cmdComu = nullptr;
    QFrame* m_frmSett = nullptr;
    QListWidget* m_lstSettoriale = nullptr;
    QToolButton* m_cmdAggSett = nullptr;
    QToolButton* m_cmdCancSett = nullptr;
    QPushButton* m_cmdsett = nullptr;
    QFrame* m_frmDesc = nullptr;
    QPlainTextEdit* m_txtDesc = nullptr;
    QToolButton* m_lblChiudi = nullptr;
    QLineEdit* m_txtProfessionale = nullptr;
    QFrame* m_ombraTxt = nullptr;
    QLabel* m_txtProfessionaleIstruzioni = nullptr;
    QGroupBox* m_area = nullptr;
    QGroupBox* m_Frame2 = nullptr;
    QTableView* m_grdSedi = nullptr;
    db::RowsModel* m_sedi = nullptr;
    QPushButton* m_cmdAggiungi = nullptr;
    QPushButton* m_cmdCancella = nullptr;
    QCheckBox* m_chkPOC = nullptr;
    QCheckBox* m_chkPOC2 = nullptr;
    QComboBox* m_cmbAsse = nullptr;
    QComboBox* m_cmbMisura = nullptr;
    QComboBox* m_cmbAzione = nullptr;
    QGroupBox* m_Frame4 = nullptr;
    QTableView* m_grdATSAtt = nullptr;
    db::RowsModel* m_ats = nullptr;
    QPushButton* m_cmdAggiungiEnte = nullptr;
    QPushButton* m_cmdCancellaEnte = nullptr;
    QPushButton* m_cmdSedeAccreditata = nullptr;
    QPushButton* m_cmdRimuoviSede = nullptr;
    QPushButton* m_cmdSez23 = nullptr;
    QFrame* m_frmDatiComp = nullptr;
    QLabel* m_lblTotC = nullptr;
    QLabel* m_lblTotA = nullptr;
    QLabel* m_lblMonte = nullptr;
    QLabel* m_lblFrontale = nullptr;
    QLabel* m_lblTrasferte = nullptr;
    QLabel* m_lblTotale = nullptr;
    QLabel* m_lblWarning = nullptr;
};

} // namespace plan
