#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QRadioButton;
class QToolButton;

namespace printing {

// Seat choice of a draft or final request (gModoStampa): the courses of all seats or of one seat.
// Conferma sets gComponente (and for one seat gFiltroSede) and opens the print settings; the window
// stays open until Annulla.
class SelBozza : public QDialog {
    Q_OBJECT
public:
    explicit SelBozza(QWidget* parent = nullptr);

    int helpTopic() const { return m_helpTopic; }

    void Form_Activate();
    void OpzTuttiComp_Click();
    void OpzSelcomp_Click();
    void cmbCompoSt_Click();
    void cmdConfe_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();

    QLabel* m_lblTipoStampa = nullptr;
    QRadioButton* m_OpzTuttiComp = nullptr;
    QRadioButton* m_OpzSelcomp = nullptr;
    QComboBox* m_cmbCompoSt = nullptr;
    QToolButton* m_cmdConfe = nullptr;
    int m_helpTopic = 0;
    bool m_attivata = false;
};

} // namespace printing
