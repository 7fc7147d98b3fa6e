#pragma once

#include <QDialog>
#include <QString>

class QListWidget;

namespace courses {

// "Elenco Corsi inseriti": the courses of the application, seat and plan (gNumDoma, gComponente,
// gPFA), read afresh from the table, each as its code, one blank and its title. The chosen code
// (gCorsoScelto) starts as the course on screen and changes only on "Conferma" or a double click.
class EleCorsi : public QDialog {
    Q_OBJECT
public:
    EleCorsi(const QString& corsoScelto, QWidget* parent = nullptr);

    static constexpr int HelpTopic = 6000;

    QString corsoScelto() const { return m_corsoScelto; }

    void cmdSele2_Click();
    void cmdEsci2_Click();

private:
    void Form_Load();

    QListWidget* m_lstAllCorsi = nullptr;
    QString m_corsoScelto;
};

} // namespace courses
