#pragma once

#include "courses/CorsiWidgets.h"

#include <QObject>
#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace courses {

// How the course window's boxes behave while they are edited, whether the user types or the program
// fills them: key filters, number formats, the mirrors of duration and students in the cost
// estimate, the totals kept current, the A1 limit, the flag boxes' rules and the long texts edited in
// their dialog. The estimate's arithmetic and rules live in CourseCost.
class CorsiCampi : public QObject {
    Q_OBJECT
public:
    CorsiCampi(CorsiWidgets& w, QWidget* window);

    // While a course is copied into the controls the SI boxes accept a second SI without a word.
    void setCaricamentoCorso(bool loading) { m_CaricamentoCorso = loading; }
    bool caricamentoCorso() const { return m_CaricamentoCorso; }

    // The one-shot preset of a new course's A1 (PresetMassimali).
    void setPresetMassimali(bool preset) { m_PresetMassimali = preset; }
    double massimaleA1() const { return m_MassimaleA1; }
    int massimaleC1() const { return m_MassimaleC1; }
    // Reads the province's maxima and, once for a new course, presets A1. Throws db::Error.
    void ImpostaMassimali();

    // The long-text dialog on one of the three boxes, mode "READWRITE" or "READ".
    void ApriTestoMotivazione(const QString& modo);
    void ApriTestoContenuti(const QString& modo);
    void ApriTestoDestinatari(const QString& modo);

    // Focus and typing flags start cleared when the window loads.
    void azzera();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApriTesto(QPlainTextEdit* box, const QString& titolo, int righe, const QString& modo);
    void txtDurataOre_Change();
    void txtNumAll_Change();
    void txtPresenza_Change();
    void txt11A1_Change();
    void txt11Ore_Change();
    void txtSpesa1_10euro_Change();
    void CalcolaTotFormazione();
    void Tot_1_10();
    void CalcolaTotale();
    void chkIF_1_Click();
    void casella(int box);
    bool focusIn(QLineEdit* box);
    bool focusOut(QLineEdit* box);
    bool tastoTestoLungo(QPlainTextEdit* box, const QString& text);
    void apriTestoDi(QPlainTextEdit* box, const QString& modo);

    CorsiWidgets& m_w;
    QWidget* m_window;
    bool m_CaricamentoCorso = false;
    bool m_PresetMassimali = false;
    bool m_DigitazioneA1 = false;
    bool m_DigitazioneSpesa1_10 = false;
    double m_MassimaleA1 = 999999;
    int m_MassimaleC1 = 9999;
};

} // namespace courses
