#pragma once

#include "courses/CorsiCheckList.h"
#include "courses/CorsiWidgets.h"
#include "courses/CourseModes.h"
#include "courses/CourseStore.h"

#include <QDialog>
#include <QMap>
#include <QSet>
#include <QStringList>

#include <memory>

namespace courses {

class CorsiCampi;
class CorsiListe;
class CorsiRighe;

// "Sezione 3 - Corsi Proposti": the courses one seat (gComponente) proposes in one plan (gPFA) of the
// current application, one at a time. Every step that leaves the course on screen checks it first and
// stores it; an application printed in final is only shown, and nothing of it is written.
class Corsi : public QDialog {
    Q_OBJECT
public:
    explicit Corsi(QWidget* parent = nullptr);

    static constexpr int HelpTopic = 6000;

    // The window did not load (Cancel on a failed loading step): it closes without showing.
    int exec() override;

    // Handlers, public so that tests drive the window as a user does.
    void Form_Activate();
    void cmdInserisci_Click();
    void cmdDuplica_Click();
    void cmdElimina_Click();
    void cmdSalva_Click();
    void cmdEsci_Click();
    void cmdStampa_Click();
    void cmdAiuto_Click();
    void cmdFirst_Click();
    void cmdPrevious_Click();
    void cmdNext_Click();
    void cmdLast_Click();
    void cmdVai_Click();

    // Escape and the title bar's close take the exit's road, so changes are never dropped unseen.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    enum class Esito { Salvato, NonSalvato, Chiusa };

    bool Form_Load();
    void AggControl();
    Esito AggQuery();
    void PulisciCorso();
    bool VerifCorso();
    bool SalvaCorso();
    bool InserisciCorso();
    bool CorsoInvariato();
    void SalvaValoriChk();
    void Naviga(Navigazione direzione, const QString& scelto = {});
    void AbilitaCampi(bool on);
    void Pulsanti(StatoComandi stato);
    void AggiornaNav();
    void SSTab1_Click();
    // No course left to show: the empty window in its no-course state.
    void statoNessunCorso();
    // Reads the codes of the seat's and plan's courses again.
    void leggiCorsi();
    void chiudi();

    CourseKey chiave(const QString& corso) const;
    qsizetype indiceCorrente() const;

    CorsiWidgets m_w;
    CorsiCampi* m_campi = nullptr;
    CorsiListe* m_liste = nullptr;
    CorsiRighe* m_iter = nullptr;
    CorsiRighe* m_strum = nullptr;
    std::unique_ptr<CorsiCheckList> m_checkList;

    bool m_PrimaAttivazione = true;
    bool m_NessunCorso = false;
    bool m_NuovoCorso = false;
    int m_ContestoAiuto = HelpTopic;
    bool m_solaLettura = false;
    bool m_caricata = false;
    bool m_attivata = false;
    // The codes of the seat's and plan's courses in code order (the window's course list).
    QStringList m_corsi;
    // Courses the user has been told hold values the lists no longer offer.
    QSet<QString> m_avvisati;
};

} // namespace courses
