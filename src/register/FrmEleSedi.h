#pragma once

#include <QDialog>

class QListWidget;

namespace reg {

// "Elenco Sedi Interessate": the operator's seats in the application's province; hands the chosen
// seat back in gComponenteVai with gComponenteVaiOK True. Never writes the database.
class FrmEleSedi : public QDialog {
    Q_OBJECT
public:
    explicit FrmEleSedi(QWidget* parent = nullptr);

    static constexpr int HelpTopic = 4000;

    // One line of the list.
    static QString riga(const QVariant& componente, const QVariant& denominazione, const QVariant& tipoCompo,
                        const QVariant& indirizzo);

    void cmdSele2_Click();
    void cmdEsci2_Click();

private:
    void Form_Load();

    QListWidget* m_list = nullptr;
};

} // namespace reg
