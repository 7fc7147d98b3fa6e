#pragma once

#include <QDialog>
#include <QList>

class QCheckBox;
class QToolButton;

namespace reg {

// "Riepilogo dati della domanda (schede allegate)": the attachments checklist of the current
// application, stored in Allega_1 to Allega_7.
class frmRiepDomanda : public QDialog {
    Q_OBJECT
public:
    explicit frmRiepDomanda(QWidget* parent = nullptr);

    static constexpr int HelpTopic = 3000;
    static const QStringList& didascalie();

    // "Ok": stores the ticks and closes. An application printed in final is not written to.
    void cmdConferma_Click();
    void AbilitaAllegati(bool abilita);
    QCheckBox* casella(int k) const { return m_chk.value(k - 1); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    void CaricaAllegati();

    QList<QCheckBox*> m_chk;
    QToolButton* m_ok = nullptr;
    bool m_solaLettura = false;
};

} // namespace reg
