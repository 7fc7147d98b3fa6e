#pragma once

#include <QDialog>

class QComboBox;

namespace courses {

// Stands between the plan chooser and the course window: while loading it picks the operator's
// legal seat, sets gComponente, gDenComponente and gFiltroSede and runs the course window "Corsi"
// modally; it then closes without ever being shown. It stays on screen only when the seat list is
// empty although a legal seat exists.
class SelComp : public QDialog {
    Q_OBJECT
public:
    explicit SelComp(QWidget* parent = nullptr);

    static constexpr int HelpTopic = 6000;

    // A chooser whose seat has been handled, or that found no legal seat, closes instead of showing.
    int exec() override;
    // Closes the chooser, once, when its seat has been handled or there is no legal seat.
    void Form_Activate();

    void cmdConfer_Click();
    void cmdAnnul_Click();

    bool anomaliaSede() const { return m_AnomaliaSede; }

private:
    void Form_Load();
    // The text of cmbCompo: its current item, or the legal seat's text shown over an empty list.
    QString testoCompo() const;
    bool daChiudere() const;

    QComboBox* m_cmbCompo = nullptr;
    QString m_denSedeLegale;
    bool m_AnomaliaSede = false;
    bool m_caricata = false;
    bool m_corsiAperti = false;
    bool m_chiusa = false;
};

} // namespace courses
