#pragma once

#include <QDialog>

class QRadioButton;

namespace courses {

// Chooses the area training plan ("0001" or "0002") whose courses are edited. The caller empties
// gPFA first and reads only gPFA afterwards: a plan code (gPFAcopia equal to it) or empty for none.
class selezionaPFA : public QDialog {
    Q_OBJECT
public:
    explicit selezionaPFA(QWidget* parent = nullptr);

    // Accepts only a plan filled in with an area; with no option chosen it tries "0002".
    void cmdConfer_Click();
    void cmdAnnul_Click();

private:
    // Throws db::Error when the count fails.
    static bool PFACompleto(const QString& PFA);

    QRadioButton* m_opt0001 = nullptr;
    QRadioButton* m_opt0002 = nullptr;
};

} // namespace courses
