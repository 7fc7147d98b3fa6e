#pragma once

#include <QDialog>
#include <QString>

class QPushButton;
class QTableView;

namespace plan {

class SoggettiModel;

// "Sezione 1.1.6 - Soggetti Promotori": the promoting and supporting entities of the current
// application. Every change is stored at once; an application printed in final is shown read-only.
class frmSoggettiPromotori : public QDialog {
    Q_OBJECT
public:
    explicit frmSoggettiPromotori(QWidget* parent = nullptr);

    static constexpr int HelpTopic = 2000;
    enum Column { ColNumDoma, ColGruppo, ColCodice, ColDenominazione, ColPromotore, ColumnCount };

    // The operator picker's choice: "" and 0 when nothing was chosen.
    QString GrupOpeScelto;
    qint32 OperatoreScelto = 0;

    void cmdAggiungi_Click();
    void cmdRimuovi_Click();
    void cmdOk_Click();
    void cmdAiuto_Click();
    void AbilitaControlli(bool abilita);

    int currentRow() const;
    void setCurrentRow(int row);
    int rowCount() const;
    QString cella(int row, int column) const;

private:
    void Form_Load();
    void AssociaGriglia();
    void AggiungiSoggetto();
    void RimuoviSoggetto();

    SoggettiModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QPushButton* m_aggiungi = nullptr;
    QPushButton* m_rimuovi = nullptr;
    bool m_solaLettura = false;
};

} // namespace plan
