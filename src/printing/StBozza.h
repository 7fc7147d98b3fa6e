#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;

namespace printing {

// The print request in the shared state (gModoStampa) as the print dialogs take it: a draft has the
// help topic 8000 and the caption "Stampa Bozza", the final print 9000 and "Stampa Originale, Copia";
// any other request neither.
struct RichiestaStampa {
    bool bozza = false;
    bool definitiva = false;
    int aiuto = 0;
    QString titolo;

    static RichiestaStampa corrente();
};

// Print settings of a draft or final request (gModoStampa): the current application's header, the
// pause after each sheet, the printer setup, and Conferma, which runs the print job. A final print
// whose PDF was created raises gStampaDefinitivaEseguita. The window stays open until Annulla.
class StBozza : public QDialog {
    Q_OBJECT
public:
    explicit StBozza(QWidget* parent = nullptr);

    // The pause in milliseconds for the interval typed in seconds: nothing below one whole second
    // typed, otherwise the value rounded to whole seconds, the half to the even neighbour.
    static qint32 ritardoMs(const QString& intervallo);

    int helpTopic() const { return m_helpTopic; }

    void CmdImpStamp_Click();
    void cmdSt_Click();

private:
    void Form_Load();

    QLabel* m_lblTipoStampa = nullptr;
    QLabel* m_lblGrOpePres = nullptr;
    QLabel* m_lblOpePres = nullptr;
    QLabel* m_lblDenOpePres = nullptr;
    QLabel* m_lblProposta = nullptr;
    QLabel* m_lblProv = nullptr;
    QLineEdit* m_txtIntervallo = nullptr;
    int m_helpTopic = 0;
};

} // namespace printing
