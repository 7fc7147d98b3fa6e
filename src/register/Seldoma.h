#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QToolButton;

namespace db {
class Error;
class RowsModel;
} // namespace db

namespace reg {

// The application list "Selezione Domanda": the applications of one operator in one province; it
// makes one current, creates one, deletes one, or closes.
class Seldoma : public QDialog {
    Q_OBJECT
public:
    explicit Seldoma(QWidget* parent = nullptr);

    static constexpr int HelpTopic = 1000;
    // Grid columns.
    enum Column { ColNumDoma, ColDomanda, ColStampata, ColTrasmessa, ColumnCount };

protected:
    bool event(QEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    void cmbOpe_Click();
    void cmbProv_Click();
    void AggiornaGriglia();
    void cmdConfer_Click();
    void cmdAnnul_Click();
    void cmdElimina_Click();
    void cmdInserisci_Click();

    // Reads the applications again and puts the grid on gNumDoma (no current row when absent).
    void refill();
    void positionOn(qint32 numDoma);
    // Column 0 and column 2 of the grid's current row; empty when no row is current.
    QString currentText(int column) const;
    void showWait(bool on);
    // Loading and deletion steps: an error asks Retry/Cancel; Cancel ends the program.
    template <typename Step> void withRetry(const QString& title, Step step);

    bool m_loading = false;
    QString m_filtroOperatore;
    QString m_grupOpe;
    qint64 m_operatore = 0;
    QString m_denominazione;
    QString m_prov;
    QString m_desProv;

    QComboBox* m_cmbOpe = nullptr;
    QComboBox* m_cmbProv = nullptr;
    QTableView* m_grdDomande = nullptr;
    db::RowsModel* m_model = nullptr;
    QPushButton* m_cmdInserisci = nullptr;
    QPushButton* m_cmdElimina = nullptr;
    QToolButton* m_cmdConfer = nullptr;
    QToolButton* m_cmdAnnul = nullptr;
    QLabel* m_panelAttesa = nullptr;
};

} // namespace reg
