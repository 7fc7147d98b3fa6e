#pragma once

#include <QDialog>

namespace printing {

// "Prova stampa modelli": advice on print failures and the test print of the empty templates, which
// needs no current application.
class frmNOTEstampa : public QDialog {
    Q_OBJECT
public:
    explicit frmNOTEstampa(QWidget* parent = nullptr);

    void cmdProvaStampa_Click();
};

} // namespace printing
