#pragma once

#include <QDialog>
#include <QList>

class QListWidget;
class QTableView;

namespace plan {

class SoggettiModel;

// Stands in front of section 1.1: when the current application has no promoting entity and another
// application of the same operator has some, offers to copy them; every road ends by closing this
// window and opening "frmSoggettiPromotori" modally.
class frmElencoSchedePrecedenti : public QDialog {
    Q_OBJECT
public:
    explicit frmElencoSchedePrecedenti(QWidget* parent = nullptr);

    static constexpr int HelpTopic = 2000;

    // With nothing to offer the window is never shown: it goes straight on to section 1.1.
    int exec() override;
    // Going straight on, decided at loading, runs "Annulla".
    void Form_Activate();
    bool vaiDiretto() const { return m_vaiDiretto; }

    void lstDomande_Click();
    // Copies the selected application's entities, closes, opens section 1.1.
    void cmdSeleziona_Click();
    // Closes and opens section 1.1 without copying.
    void cmdAnnulla_Click();

    // Application numbers parallel to the items of lstDomande.
    const QList<qint32>& numeriDomande() const { return m_numeri; }

private:
    void Form_Load();
    void CaricaElencoDomande(const QList<qint32>& numeri);
    void MostraSoggettiDomanda();
    void ImportaSoggettiPromotori();
    void apriSezione();
    qint32 domandaSelezionata() const;

    QListWidget* m_lstDomande = nullptr;
    QTableView* m_grid = nullptr;
    SoggettiModel* m_model = nullptr;
    QList<qint32> m_numeri;
    bool m_vaiDiretto = false;
    bool m_chiusa = false;
};

} // namespace plan
