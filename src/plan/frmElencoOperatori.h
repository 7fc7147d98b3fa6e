#pragma once

#include "plan/PromotoriStore.h"

#include <QDialog>
#include <QString>

class QLineEdit;
class QRadioButton;
class QTableView;

namespace plan {

class SoggettiModel;

// "Elenco Operatori": picks one entity of the register of promoting and supporting entities for the
// current application. It never writes the database; the choice is read from GrupOpeScelto and
// OperatoreScelto once it has closed ("" and 0 unless it closed on a confirmed choice).
class frmElencoOperatori : public QDialog {
    Q_OBJECT
public:
    explicit frmElencoOperatori(QWidget* parent = nullptr);

    static constexpr int HelpTopic = 2000;
    enum Column { ColGr, ColOp, ColDenominazione, ColTipo, ColCodFisc, ColSL, ColumnCount };

    QString GrupOpeScelto;
    qint32 OperatoreScelto = 0;

    // Reads the register again; with no row it says so and closes without a choice, returning
    // false. The caller runs it before opening the picker.
    bool Form_Activate();

    // Group filter: "A", "B", "C", "D", "F", or "" for "Tutti".
    void FiltraGruppo(const QString& gruppo);
    void cmdCerca_Click();
    void cmdCercaCod_Click();
    void txtRicOper_Invio();
    void txtRicCod_Invio();
    void cmdConferma_Click();
    void cmdAnnulla_Click();
    // Every way of closing without a confirmed choice comes here.
    void reject() override;

    int currentRow() const;
    void setCurrentRow(int row);
    int rowCount() const;
    QString cella(int row, int column) const;

private:
    void Form_Load();
    void FiltraOperatori();
    void CercaOperatore(PromotoriStore::Criterio criterio, const QString& testo);
    bool VerificaOperatoreSelezionato();
    void nessunaScelta();

    QString m_gruppo;
    SoggettiModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QLineEdit* m_txtRicOper = nullptr;
    QLineEdit* m_txtRicCod = nullptr;
    QRadioButton* m_optTutti = nullptr;
};

} // namespace plan
