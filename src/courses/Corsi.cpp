/*
 * The dialog for a plan's proposed courses. It keeps the course codes of the current application,
 * plan and component (m_corsi), and the code on screen lives in shell::state().gCorsoCorrente.
 * Form_Load builds the check list and the lists and then reads the courses; AggControl fills the
 * screen from QryCorsi. Insert, duplicate, print, navigation and exit each first check the course
 * on screen (VerifCorso), store it (AggQuery) and then its ticks (SalvaValoriChk). m_NuovoCorso
 * marks a course not yet stored, m_NessunCorso an empty list, and m_solaLettura an application
 * printed in final.
 */
#include "courses/Corsi.h"

#include "courses/CheckList.h"
#include "courses/CorsiCampi.h"
#include "courses/CorsiForm.h"
#include "courses/CorsiListe.h"
#include "courses/CorsiRighe.h"
#include "courses/CourseLists.h"
#include "courses/CourseRecord.h"
#include "courses/CourseRules.h"
#include "courses/EleCorsi.h"
#include "db/RowsModel.h"
#include "shell/DE.h"
#include "shell/Errors.h"
#include "shell/LookUps.h"
#include "shell/Program.h"
#include "shell/SaveFlow.h"
#include "shell/State.h"
#include "shell/TextHelpers.h"
#include "shell/WaitCursor.h"
#include "shell/WindowLook.h"
#include "ui/LeaveStepFirst.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace courses {

namespace {

const QString TitoloCorsi = u"Corsi proposti"_s;

// Every query of this window goes to the courses database that shell::DE returns.
db::Connection& cn()
{
    return shell::DE::CorsiDB();
}

// A box waits for the user: whatever hourglass a command set is taken down first.
void puntatoreNormale()
{
    // Override cursors stack, so restoring until none is left removes every level that nested
    // commands pushed.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

QString anomalia()
{
    // Asked by AggControl when the course on screen cannot be read; Yes deletes the course and its
    // rows.
    return u"Il corso che si sta cercando di visualizzare presenta delle anomalie.\r\n"
           u"E' possibile che il precedente tentativo di salvataggio non sia andato a buon fine.\r\n"
           u"Si consiglia di eliminare il corso in questione, quindi reinserirlo al successivo avvio.\r\n"
           u"Eliminare il corso?"_s;
}

} // namespace

Corsi::Corsi(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(u"Corsi"_s);
    setWindowTitle(u"Sezione 3 - Corsi Proposti"_s);
    // The widgets are built first, because every helper below takes m_w.
    m_w = CorsiWidgets::build(this);
    m_campi = new CorsiCampi(m_w, this);
    m_liste = new CorsiListe(
        m_w, [this] { return m_NuovoCorso; }, this);
    m_checkList = std::make_unique<CorsiCheckList>(m_w);
    // These callbacks give both row grids what they need from the window: the current key, whether
    // the course is new, a way to store it, a way to show it again and a way to close.
    const CorsiRighe::Finestra finestra{[this] { return chiave(shell::state().gCorsoCorrente); },
                                        [this] { return m_NuovoCorso; }, [this] { return InserisciCorso(); },
                                        [this] { AggControl(); }, [this] { chiudi(); }};
    m_iter = new CorsiRighe(TipoRighe::Iter, m_w.GrdIter, m_w.righeIter, m_w.cmdInsIter, m_w.cmdModIter,
                            m_w.cmdCancIter, finestra, this);
    m_strum = new CorsiRighe(TipoRighe::Strum, m_w.GrdStrum, m_w.righeStrum, m_w.cmdInsStru, m_w.cmdModStru,
                             m_w.cmdCancStru, finestra, this);
    shell::tastoAiuto(this, HelpTopic);

    // The lambdas are connected by index to m_w.comandi, so their order (insert, duplicate,
    // delete, save, print, help, exit) must match the order in which CorsiWidgets::build fills
    // that array.
    const std::array<std::function<void()>, 7> comandi = {
        [this] { cmdInserisci_Click(); }, [this] { cmdDuplica_Click(); }, [this] { cmdElimina_Click(); },
        [this] { cmdSalva_Click(); },     [this] { cmdStampa_Click(); },  [this] { cmdAiuto_Click(); },
        [this] { cmdEsci_Click(); },
    };
    for (size_t i = 0; i < comandi.size(); ++i)
        connect(m_w.comandi[i], &QToolButton::clicked, this, comandi[i]);
    // Connected by index in the same way: first, previous, next, last, go to.
    const std::array<std::function<void()>, 5> mosse = {
        [this] { cmdFirst_Click(); }, [this] { cmdPrevious_Click(); }, [this] { cmdNext_Click(); },
        [this] { cmdLast_Click(); },  [this] { cmdVai_Click(); },
    };
    for (size_t i = 0; i < mosse.size(); ++i)
        connect(m_w.navigazione[i], &QToolButton::clicked, this, mosse[i]);
    connect(m_w.SSTab1, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });

    resize(1180, 690);
    ui::leaveStepFirst(this);
    // m_caricata is false when the user cancelled a loading step; exec then returns Rejected
    // without showing the window.
    m_caricata = Form_Load();
    // The check list's boxes came with the loading.
    ui::leaveStepFirst(this);
}

int Corsi::exec()
{
    if (!m_caricata)
        return QDialog::Rejected;
    return QDialog::exec();
}

void Corsi::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_attivata) {
        m_attivata = true;
        // Queued with a zero timer so that Form_Activate runs once, after the window has been
        // shown, and its question appears over the visible window.
        QTimer::singleShot(0, this, [this] { Form_Activate(); });
    }
}

CourseKey Corsi::chiave(const QString& corso) const
{
    const shell::State& s = shell::state();
    // A component that is not a number gives sede 0 (toLongLong).
    return {s.gNumDoma, s.gPFA, s.gComponente.trimmed().toLongLong(), corso};
}

qsizetype Corsi::indiceCorrente() const
{
    // The result is -1 when the code on screen is not in the list, for example after PulisciCorso
    // has cleared it.
    return m_corsi.indexOf(shell::state().gCorsoCorrente);
}

void Corsi::leggiCorsi()
{
    const shell::State& s = shell::state();
    m_corsi = shell::riprovaOFine(
        u"CountCorsi"_s, [&] { return ElencoCorsi(cn(), s.gNumDoma, s.gComponente.trimmed().toLongLong(), s.gPFA); });
}

// Returns false only when the user cancels one of the two loading steps. The check list is built
// and the lists are filled before the courses are read, because AggControl shows a course through
// them. A read-only application overrides the buttons and fields only after the normal setup.
bool Corsi::Form_Load()
{
    shell::WaitCursor wait;
    shell::State& s = shell::state();
    m_PrimaAttivazione = true;
    m_ContestoAiuto = HelpTopic;
    m_solaLettura = s.gDomandaStampata;
    m_campi->azzera();
    m_w.lblGrOpe->setText(s.gGrupOpe);
    m_w.lblOpe->setText(s.gOperatore.trimmed());
    m_w.lblDenOpe->setText(s.gDenominazioneOP);
    m_w.lblProposta->setText(QString::number(s.gNumDoma));
    m_w.lblProvincia->setText(shell::RecuperaSigProv(s.gProv));
    m_w.lblPiano->setText(s.gPFA);
    m_w.lblCorso->setText(u" ---- "_s);
    m_w.lblDenCorso->clear();
    m_NuovoCorso = false;

    // Cancel on a loading step of its own closes the window before it shows.
    QList<VoceChk> voci;
    if (!shell::riprovaOAnnulla(u"Form_Load"_s, [&] { voci = CaricaMetadati(cn(), s.gProv); }))
        return false;
    m_checkList->costruisci(voci);
    m_liste->caricaTutte();
    m_w.SSTab1->setCurrentIndex(0);

    if (!shell::riprovaOAnnulla(u"Form_Load"_s, [&] {
            m_corsi = ElencoCorsi(cn(), s.gNumDoma, s.gComponente.trimmed().toLongLong(), s.gPFA);
        }))
        return false;
    // With no course the screen is cleared and the fields are disabled; Form_Activate then offers
    // to insert a course.
    if (m_corsi.isEmpty()) {
        PulisciCorso();
        m_NessunCorso = true;
        Pulsanti(StatoComandi::PulsantiNessunCorso);
        CorsiForm::navigazione(m_w, StatoNav::Disabilita);
        AbilitaCampi(false);
    } else {
        m_NessunCorso = false;
        AbilitaCampi(true);
        s.gCorsoCorrente = m_corsi.first();
        AggControl();
        Pulsanti(StatoComandi::PulsantiConsultazione);
        // Navigation is enabled only with two or more courses, starting from the first; a single
        // course leaves it disabled.
        CorsiForm::navigazione(m_w, m_corsi.size() >= 2 ? StatoNav::Inizio : StatoNav::Disabilita);
    }
    // The hourglass is taken down before the read-only box, so the box does not wait under it.
    wait.restore();
    if (m_solaLettura) {
        ui::msgBox(u"Domanda già stampata in definitivo\r\nNon sarà possibile modificarne i dati"_s, ui::Buttons::Ok,
                   ui::Icon::Exclamation, u"Sezione 3 - Corsi"_s);
        Pulsanti(StatoComandi::PulsantiSolaLettura);
        CorsiForm::navigazione(m_w, m_corsi.size() >= 2 ? StatoNav::Inizio : StatoNav::Disabilita);
        AbilitaCampi(false);
    }
    return true;
}

void Corsi::Form_Activate()
{
    // The question is asked only on the first activation, only with an empty list, and never for a
    // read-only application.
    const bool chiedi = m_NessunCorso && m_PrimaAttivazione && !m_solaLettura;
    m_PrimaAttivazione = false;
    if (!chiedi)
        return;
    if (ui::msgBox(u" Nessun corso \r\n Vuoi inserirne uno ? "_s, ui::Buttons::YesNo, ui::Icon::Information,
                   TitoloCorsi) == ui::Button::Yes)
        cmdInserisci_Click();
}

void Corsi::AbilitaCampi(bool on)
{
    CorsiForm::abilitaCampi(m_w, on, m_solaLettura);
}

void Corsi::Pulsanti(StatoComandi stato)
{
    CorsiForm::pulsanti(m_w, stato, m_NessunCorso);
}

void Corsi::AggiornaNav()
{
    CorsiForm::navigazione(m_w, NavPerPosizione(indiceCorrente(), m_corsi.size()));
}

void Corsi::SSTab1_Click()
{
    // Only the cost page has a step of its own; the help topic is the window's on every page.
    if (m_w.SSTab1->currentIndex() == 2 && !m_solaLettura) {
        try {
            // A failure here is reported and the page change goes on.
            m_campi->ImpostaMassimali();
        } catch (const db::Error& error) {
            shell::erroreInatteso(u"ImpostaMassimali"_s, error.description());
        }
    }
    m_ContestoAiuto = HelpTopic;
}

// Loops until the course's row is read. An empty result is turned into code 3021 so that it
// follows the same path as a database error. In diagnostic mode a "Resume" box repeats the read up
// to SaveFlow::diagnosticAttempts times. After that, Yes to the anomaly box deletes the course and
// ends the program; otherwise erroreImprevistoRiprova decides whether to retry or end the program.
void Corsi::AggControl()
{
    shell::WaitCursor wait;
    shell::State& s = shell::state();
    const CourseKey key = chiave(s.gCorsoCorrente);
    db::Rows row;
    int tentativi = 0;
    for (;;) {
        int numero = 0;
        QString descrizione;
        try {
            row = cn().query(u"SELECT * FROM QryCorsi WHERE NumDoma = ? AND PFA = ? AND SedeInteressata = ? "
                             u"AND Corso = ?"_s,
                             {key.numDoma, key.pfa, key.sede, key.corso});
            // Null columns are shown as empty boxes: only a course that is not there cannot be shown.
            if (row.isEmpty()) {
                numero = 3021;
                descrizione = u"Nessun record corrente."_s;
            }
        } catch (const db::Error& error) {
            numero = error.code();
            descrizione = error.description();
        }
        if (numero == 0)
            break;
        wait.restore();
        // The diagnostic mode repeats the step a few times before it asks.
        if (shell::isDebug() && ++tentativi <= shell::SaveFlow::diagnosticAttempts) {
            ui::msgBox(u"Resume - "_s + descrizione);
            continue;
        }
        if (ui::msgBox(anomalia(), ui::Buttons::YesNo, ui::Icon::Critical, u"Anomalia del corso"_s) ==
            ui::Button::Yes) {
            // Only the course being shown, with its rows, so that no later course inherits them.
            try {
                eliminaCorso(cn(), key);
            } catch (const db::Error& error) {
                shell::erroreInatteso(u"AggControl"_s, error.description());
            }
            shell::endProgram();
        }
        if (!shell::erroreImprevistoRiprova(numero, descrizione, u"AggControl"_s))
            shell::endProgram();
    }

    // Marks the fields as being filled from the record until the filling below is done.
    m_campi->setCaricamentoCorso(true);
    const CourseScreen sc = SchermoDaRiga(row);
    const CourseForm& f = sc.form;
    m_w.lblCorso->setText(key.corso);
    m_w.lblDenCorso->setText(f.txtDenCorso);
    m_w.chkIF_1->setChecked(f.chkIF_1);
    // The qualification list is hidden and the title box shown for every course, as PulisciCorso
    // also does.
    m_w.cmbQualifica->hide();
    m_w.Shape37->show();
    m_w.txtDenCorso->show();
    m_w.txtPresenza->setText(f.txtPresenza);
    m_w.txtDenCorso->setText(f.txtDenCorso);
    // A stored value the lists no longer offer is kept and shown, and named to the user.
    QStringList nonPrevisti;
    // voce matches a list entry by item, testo by its text. A false return adds "field: value" to
    // the message; only item values are trimmed there.
    const auto voce = [&](QComboBox* list, const QString& item, const QString& campo) {
        if (!m_liste->mostraVoce(list, item))
            nonPrevisti << campo + u": "_s + item.trimmed();
    };
    const auto testo = [&](QComboBox* list, const QString& text, const QString& campo) {
        if (!m_liste->mostraTesto(list, text))
            nonPrevisti << campo + u": "_s + text;
    };
    voce(m_w.cmbAsse, f.cmbAsse, u"Misura"_s);
    voce(m_w.cmbMisura, f.cmbMisura, u"Linea di intervento"_s);
    voce(m_w.cmbAzione, f.cmbAzione, u"Azione"_s);
    voce(m_w.cmbDest, f.cmbDest, u"Destinatari"_s);
    voce(m_w.cmbScol, f.cmbScol, u"Scolarità"_s);
    testo(m_w.cmbArea, f.cmbArea, u"Area"_s);
    testo(m_w.cmbSottoArea, f.cmbSottoArea, u"Sottoarea"_s);
    testo(m_w.cmbFinalita, f.cmbFinalita, u"Finalità"_s);
    m_w.txtDurataOre->setText(f.txtDurataOre);
    m_w.txtDurataOreFaD->setText(f.txtDurataOreFaD);
    m_w.txtNumAll->setText(f.txtNumAll);
    voce(m_w.cmbCert, f.cmbCert, u"Certificazione"_s);
    m_w.chkGINO->setChecked(sc.flags.giNo);
    m_w.chkGISI->setChecked(sc.flags.giSi);
    m_w.chkSLNO->setChecked(sc.flags.slNo);
    m_w.chkSLSI->setChecked(sc.flags.slSi);
    m_w.txt11A1->setText(f.txt11A1);
    m_w.txt11Ore->setText(f.txt11Ore);
    m_w.txt11C1->setText(f.txt11C1);
    m_w.txtSpesa1_10euro->setText(f.txtSpesa1_10euro);
    m_w.txtSpesa1_10NumAll->setText(f.txtSpesa1_10NumAll);
    // The stored flags are read by the widgets' index, one per POC box.
    for (size_t i = 0; i < m_w.chkPOC.size(); ++i)
        m_w.chkPOC[i]->setChecked(sc.chkPOC[i]);
    m_w.txtMotivCorso->setPlainText(sc.txtMotivCorso);
    m_w.txtConAzi->setPlainText(sc.txtConAzi);
    m_w.txtProfIn->setPlainText(sc.txtProfIn);
    m_iter->carica();
    m_strum->carica();
    // Each course shows its own ticks, so none is carried over to the next.
    try {
        m_checkList->mostra(LeggiValoriChk(cn(), key, s.gProv));
    } catch (const db::Error& error) {
        // When the ticks cannot be read they are cleared rather than left over from the course
        // shown before.
        m_checkList->azzera();
        shell::erroreInatteso(u"AggControl"_s, error.description());
    }
    try {
        m_campi->ImpostaMassimali();
    } catch (const db::Error& error) {
        shell::erroreInatteso(u"ImpostaMassimali"_s, error.description());
    }
    m_campi->setCaricamentoCorso(false);
    // Told once per course while the window is open.
    if (!nonPrevisti.isEmpty() && !m_avvisati.contains(key.corso)) {
        // m_avvisati belongs to this window, so reopening the window warns about the same course
        // again.
        m_avvisati.insert(key.corso);
        wait.restore();
        ui::msgBox(u"Il corso "_s + key.corso + u" contiene dati che gli elenchi non prevedono più:\r\n"_s +
                       nonPrevisti.join(u"\r\n"_s) +
                       u"\r\nI dati memorizzati sono conservati; dove possibile scegliere una voce prevista."_s,
                   ui::Buttons::Ok, ui::Icon::Exclamation, TitoloCorsi);
    }
}

// Builds the fields from the screen plus the operator group and operator, then stores them through
// SaveFlow. A new course starts with an empty code, which inserisciCorso supplies. TroppiCorsi is
// caught inside the save step and only flagged; any other error goes back to the flow. An existing
// course is updated, with a reinsert step and its message.
Corsi::Esito Corsi::AggQuery()
{
    shell::WaitCursor wait;
    shell::State& s = shell::state();
    const db::Fields values = CampiDaSchermo(CorsiForm::leggi(m_w), s.gGrupOpe, s.gOperatore);
    const QString prima = s.gCorsoCorrente;
    CourseKey key = chiave(m_NuovoCorso ? QString() : prima);
    bool troppi = false;
    shell::SaveFlow flow(u"AggQuery - Accesso concorrente"_s);
    if (m_NuovoCorso) {
        // The code is chosen inside the insert; a repeated store adds the course again, never over another.
        flow.save([&] {
            try {
                key.corso = inserisciCorso(cn(), key, values);
            } catch (const db::Error& error) {
                if (error.code() != TroppiCorsi)
                    throw;
                troppi = true;
            }
        });
    } else {
        flow.save([&] { aggiornaCorso(cn(), key, values); });
        flow.reinsert([&] { reinserisciCorso(cn(), key, values); }, u"Corso reinserito."_s);
    }
    const shell::SaveFlow::Outcome outcome = flow.diagnostic(shell::isDebug()).run();
    wait.restore();
    // The too-many flag is checked before the outcome, so that failure returns NonSalvato whatever
    // the flow reports.
    if (troppi) {
        ui::msgBox(MessaggioTroppiCorsi(), ui::Buttons::Ok, ui::Icon::Exclamation, u"Inserimento Corso"_s);
        return Esito::NonSalvato;
    }
    switch (outcome) {
    case shell::SaveFlow::Outcome::Saved:
        // Only after a successful insert is the new code adopted as the current one; the
        // new-course mark is cleared here.
        if (m_NuovoCorso) {
            m_w.lblCorso->setText(key.corso);
            s.gCorsoCorrente = key.corso;
            m_NuovoCorso = false;
        }
        leggiCorsi();
        return Esito::Salvato;
    case shell::SaveFlow::Outcome::NotReinserted: {
        // The course is gone: the one that now stands in its place is shown.
        const QStringList before = m_corsi;
        leggiCorsi();
        // The neighbour is picked from the list as it was before reading it again, then matched
        // against the new list; none left means the empty state.
        const std::optional<QString> next = CorsoDaMostrare(m_corsi, CorsoDopoEliminazione(before, prima));
        if (!next) {
            statoNessunCorso();
            return Esito::NonSalvato;
        }
        s.gCorsoCorrente = *next;
        AggControl();
        AggiornaNav();
        return Esito::NonSalvato;
    }
    // Cancelled closes the whole window, and callers see Chiusa.
    case shell::SaveFlow::Outcome::Cancelled: chiudi(); return Esito::Chiusa;
    case shell::SaveFlow::Outcome::GaveUp: return Esito::NonSalvato;
    }
    return Esito::NonSalvato;
}

void Corsi::statoNessunCorso()
{
    PulisciCorso();
    m_NessunCorso = true;
    m_NuovoCorso = false;
    // A read-only application keeps its read-only buttons even when no course is left.
    Pulsanti(m_solaLettura ? StatoComandi::PulsantiSolaLettura : StatoComandi::PulsantiNessunCorso);
    CorsiForm::navigazione(m_w, StatoNav::Disabilita);
    AbilitaCampi(false);
}

// Resets every field to a blank course: number boxes "0", lists to their first entry or emptied,
// ticks and rows cleared. It also clears gCorsoCorrente, so indiceCorrente is -1 afterwards. The
// plan's axis, measure and action are then preselected.
void Corsi::PulisciCorso()
{
    shell::State& s = shell::state();
    m_w.lblCorso->setText(u" ---- "_s);
    m_w.lblDenCorso->clear();
    s.gCorsoCorrente.clear();
    m_w.chkIF_1->setChecked(false);
    m_liste->scegliIndice(m_w.cmbQualifica, 0);
    m_w.cmbQualifica->hide();
    m_w.Shape37->show();
    m_w.txtDenCorso->show();
    m_w.txtPresenza->clear();
    m_w.txtDenCorso->clear();
    m_liste->svuota(m_w.cmbDest);
    m_liste->scegliIndice(m_w.cmbArea, 0);
    m_liste->scegliIndice(m_w.cmbSottoArea, 0);
    m_liste->scegliIndice(m_w.cmbFinalita, 0);
    m_liste->svuota(m_w.cmbScol);
    m_liste->scegliIndice(m_w.cmbSetto, 0);
    m_liste->svuota(m_w.cmbCompa);
    for (QLineEdit* box : {m_w.txtDurataOre, m_w.txtDurataOreFaD, m_w.txtNumAll})
        box->setText(u"0"_s);
    m_liste->scegliIndice(m_w.cmbCert, 0);
    for (QCheckBox* box : {m_w.chkGISI, m_w.chkGINO, m_w.chkSLSI, m_w.chkSLNO})
        box->setChecked(false);
    for (QLineEdit* box : {m_w.txt11A1, m_w.txt11Ore, m_w.txt11C1, m_w.txtSpesa1_10euro, m_w.txtSpesa1_10NumAll})
        box->setText(u"0"_s);
    for (QCheckBox* box : m_w.chkPOC)
        box->setChecked(false);
    m_checkList->azzera();
    for (QPlainTextEdit* box : {m_w.txtMotivCorso, m_w.txtConAzi, m_w.txtProfIn})
        box->clear();
    m_iter->svuota();
    m_strum->svuota();

    // The plan's axis, measure and action, chosen as the user would.
    AsseMisuraAzione piano;
    try {
        // If this read fails, piano keeps its default values and the lists are set from those.
        piano = AzioniPiano(s.gNumDoma, s.gPFA);
    } catch (const db::Error& error) {
        shell::erroreInatteso(u"PulisciCorso"_s, error.description());
    }
    m_liste->scegliCodice(m_w.cmbAsse, CodiceVoce(piano.asse));
    m_liste->scegliCodice(m_w.cmbMisura, CodiceVoce(piano.misura));
    m_liste->scegliCodice(m_w.cmbAzione, CodiceVoce(piano.azione));
}

bool Corsi::VerifCorso()
{
    // Restores the cursor, optionally shows the failure, moves to its page and gives focus to its
    // field only when a name is given and the widget is enabled and visible. It always returns
    // false.
    const auto fallisce = [this](const CourseFailure& failure, bool conMessaggio) {
        puntatoreNormale();
        if (conMessaggio)
            ui::msgBox(failure.message, ui::Buttons::Ok, failure.critical ? ui::Icon::Critical : ui::Icon::None,
                       failure.title);
        if (failure.tab >= 0)
            m_w.SSTab1->setCurrentIndex(failure.tab);
        if (auto* field = findChild<QWidget*>(failure.focus); field && !failure.focus.isEmpty()) {
            if (field->isEnabled() && field->isVisibleTo(this))
                field->setFocus();
        }
        return false;
    };
    const CourseForm form = CorsiForm::leggi(m_w).form;
    // Passed as a callable, so the ceilings are set and read only if the rule check asks for them.
    const auto massimali = [this] {
        shell::riprovaOFine(u"VerifCorso"_s, [this] { m_campi->ImpostaMassimali(); });
        return Massimali{m_campi->massimaleA1(), m_campi->massimaleC1()};
    };
    if (const std::optional<CourseFailure> failure = courses::VerifCorso(form, massimali))
        return fallisce(*failure, true);
    // A read-only application stops after the rule check; the hours question is never asked for
    // it.
    if (m_solaLettura)
        return true;

    // The itinerary's hours against the duration; No stores the course all the same.
    OreIter ore;
    // A new course has no stored itinerary yet, so ore keeps its default value.
    if (!m_NuovoCorso)
        ore = shell::riprovaOFine(u"VerifCorso"_s,
                                  [this] { return SommaOreIter(cn(), chiave(shell::state().gCorsoCorrente)); });
    const DomandaIter domanda = VerificaOreIter(form, ore);
    if (domanda != DomandaIter::Nessuna)
        puntatoreNormale();
    const bool correggere =
        domanda != DomandaIter::Nessuna && ui::msgBox(TestoDomandaIter(domanda), ui::Buttons::YesNo,
                                                      ui::Icon::Exclamation, TitoloDomandaIter()) == ui::Button::Yes;
    // The grid is read again, as the sum was.
    if (!m_NuovoCorso)
        m_iter->carica();
    // Yes means the user wants to fix the hours: the failure only moves focus, with no second
    // message.
    if (correggere)
        return fallisce(FallimentoIter(), false);
    return true;
}

// A new course goes through InserisciCorso, which also stores the ticks and shows the course
// again. An existing course is checked and stored, and its ticks are written only after the record
// has been stored.
bool Corsi::SalvaCorso()
{
    if (m_NuovoCorso) {
        if (!InserisciCorso())
            return false;
        puntatoreNormale();
        ui::msgBox(u"VERIFICHE OK\r\nCorso inserito"_s, ui::Buttons::Ok, ui::Icon::Information, u"Inserimento Corso"_s);
        return true;
    }
    if (!VerifCorso())
        return false;
    if (AggQuery() != Esito::Salvato)
        return false;
    SalvaValoriChk();
    return true;
}

// Also reached from the row grids through the window callbacks, so that a new course is stored
// before its rows.
bool Corsi::InserisciCorso()
{
    if (!VerifCorso())
        return false;
    if (AggQuery() != Esito::Salvato)
        return false;
    // A course now exists, so the empty-list state ends before the screen and buttons are
    // refreshed.
    m_NessunCorso = false;
    SalvaValoriChk();
    AggControl();
    Pulsanti(StatoComandi::PulsantiConsultazione);
    AggiornaNav();
    return true;
}

bool Corsi::CorsoInvariato()
{
    // A course never stored always counts as changed.
    if (m_NuovoCorso)
        return false;
    const CourseKey key = chiave(shell::state().gCorsoCorrente);
    try {
        const db::Rows stored = cn().query(u"SELECT * FROM CorsiProp WHERE NumDoma = ? AND PFA = ? AND "
                                           u"SedeInteressata = ? AND Corso = ?"_s,
                                           {key.numDoma, key.pfa, key.sede, key.corso});
        CourseScreen screen = CorsiForm::leggi(m_w);
        screen.spunte = m_checkList->spunte();
        // Both the fields and the ticks on screen are compared with what is stored.
        return courses::CorsoInvariato(screen, false, stored, LeggiValoriChk(cn(), key, shell::state().gProv));
    } catch (const db::Error&) {
        // What cannot be compared is offered for saving.
        return false;
    }
}

void Corsi::SalvaValoriChk()
{
    const shell::State& s = shell::state();
    // The check list goes with the plan the course window was opened for.
    CourseKey key = chiave(s.gCorsoCorrente);
    key.pfa = s.gPFAcopia;
    shell::riprovaOFine(u"SalvaValoriChk"_s, [&] {
        try {
            courses::SalvaValoriChk(cn(), key, s.gProv, m_checkList->spunte());
        } catch (const db::Error&) {
            // The cursor is restored before the error goes on to riprovaOFine.
            puntatoreNormale();
            throw;
        }
    });
}

void Corsi::chiudi()
{
    // Every way out of the window ends with Accepted.
    QDialog::done(QDialog::Accepted);
}

// Escape and the window's close request go through the exit checks instead of closing directly.
void Corsi::reject()
{
    cmdEsci_Click();
}

void Corsi::cmdInserisci_Click()
{
    // The course on screen is stored first, unless the list is empty or a new course is already
    // being entered; in that case the unsaved fields are simply cleared.
    if (!m_NessunCorso && !m_NuovoCorso) {
        if (!VerifCorso())
            return;
        if (AggQuery() != Esito::Salvato)
            return;
        SalvaValoriChk();
    }
    m_NuovoCorso = true;
    m_campi->setPresetMassimali(true);
    AbilitaCampi(true);
    PulisciCorso();
    Pulsanti(StatoComandi::PulsantiInserimento);
    CorsiForm::navigazione(m_w, StatoNav::Disabilita);
    m_w.SSTab1->setCurrentIndex(0);
    m_w.txtDenCorso->setFocus();
}

void Corsi::cmdSalva_Click()
{
    shell::WaitCursor wait;
    SalvaCorso();
}

void Corsi::cmdEsci_Click()
{
    // Nothing of a printed application is checked or written: the window only shows it.
    if (m_solaLettura || (m_NessunCorso && !m_NuovoCorso)) {
        chiudi();
        return;
    }
    // An unchanged course is still checked; if the check fails, the window stays open on the
    // failing field.
    if (CorsoInvariato()) {
        if (VerifCorso())
            chiudi();
        return;
    }
    switch (ui::msgBox(u"Sono stati modificati uno o più dati del corso\r\nSalvare le modifiche ?"_s,
                       ui::Buttons::YesNoCancel, ui::Icon::Information, TitoloCorsi)) {
    case ui::Button::Yes:
        if (SalvaCorso())
            chiudi();
        return;
    case ui::Button::No: chiudi(); return;
    // Cancel, or a closed box, keeps the window open.
    default: return;
    }
}

void Corsi::cmdStampa_Click()
{
    shell::State& s = shell::state();
    if (!m_solaLettura) {
        if (!VerifCorso())
            return;
        if (AggQuery() != Esito::Salvato)
            return;
        // The course is shown again from the database afterwards: its ticks go with it.
        SalvaValoriChk();
    }
    // Tells the print window what to print.
    s.gTipoStampa = u"BOZZA CORSO"_s;
    // The code is kept because the list is read again after printing; the course is shown again
    // only if it still exists.
    const QString corso = s.gCorsoCorrente;
    const int result = ui::openWindow(u"ViewStam"_s, this);
    leggiCorsi();
    if (m_corsi.contains(corso)) {
        s.gCorsoCorrente = corso;
        AggControl();
        AggiornaNav();
    }
    // Only a job that made its PDF is reported as done; the print window reports its own failures.
    if (result == QDialog::Accepted)
        ui::msgBox(u"Stampa Bozza del Corso effettuata."_s, ui::Buttons::Ok, ui::Icon::Information, u"Stampa Corso"_s);
}

void Corsi::cmdAiuto_Click()
{
    shell::VisualizzaAiuto(m_ContestoAiuto);
}

// When the application is read-only nothing is stored, so the list is read again here; otherwise
// AggQuery has already read it. Example with 3 courses: index 2 and Successivo gives min(3, 2) = 2
// and stays put. Index -1 and Successivo gives 0, Precedente gives max(-2, 0) = 0. With no course
// Ultimo gives -1 and leads to the empty state.
void Corsi::Naviga(Navigazione direzione, const QString& scelto)
{
    shell::WaitCursor wait;
    if (!m_solaLettura) {
        if (!VerifCorso())
            return;
        // The ticks after the record, so that none are written for a course another station removed.
        if (AggQuery() != Esito::Salvato)
            return;
        SalvaValoriChk();
    } else {
        leggiCorsi();
    }
    const qsizetype count = m_corsi.size();
    qsizetype indice = indiceCorrente();
    switch (direzione) {
    case Navigazione::Primo: indice = 0; break;
    case Navigazione::Ultimo: indice = count - 1; break;
    case Navigazione::Successivo: indice = std::min(indice + 1, count - 1); break;
    case Navigazione::Precedente: indice = std::max<qsizetype>(indice - 1, 0); break;
    case Navigazione::Vai:
        // A course no longer there keeps the course on screen.
        if (m_corsi.contains(scelto))
            indice = m_corsi.indexOf(scelto);
        break;
    }
    if (indice < 0 || indice >= count) {
        if (count == 0)
            statoNessunCorso();
        return;
    }
    shell::state().gCorsoCorrente = m_corsi.at(indice);
    AggControl();
    AggiornaNav();
}

void Corsi::cmdFirst_Click()
{
    Naviga(Navigazione::Primo);
}

void Corsi::cmdPrevious_Click()
{
    Naviga(Navigazione::Precedente);
}

void Corsi::cmdNext_Click()
{
    Naviga(Navigazione::Successivo);
}

void Corsi::cmdLast_Click()
{
    Naviga(Navigazione::Ultimo);
}

void Corsi::cmdVai_Click()
{
    const QString corrente = shell::state().gCorsoCorrente;
    EleCorsi picker(corrente, this);
    ui::openModal(picker);
    // Nothing is stored or reloaded when the user keeps the same course.
    if (picker.corsoScelto() != corrente)
        Naviga(Navigazione::Vai, picker.corsoScelto());
}

void Corsi::cmdElimina_Click()
{
    shell::State& s = shell::state();
    if (ui::msgBox(u"Confermi cancellazione corso?"_s, ui::Buttons::YesNo, ui::Icon::Information, TitoloCorsi) !=
        ui::Button::Yes)
        return;
    const QString eliminato = s.gCorsoCorrente;
    // The neighbour is worked out from the list before the deletion.
    const std::optional<QString> dopo = CorsoDopoEliminazione(m_corsi, eliminato);
    // The only course: the window is empty before the course goes.
    if (!dopo)
        statoNessunCorso();
    // With its itinerary, tool and check-list rows, so that no later course of its code inherits them.
    const bool cancellato =
        shell::riprovaOFine(u"cmdElimina_Click"_s, [&] { return eliminaCorso(cn(), chiave(eliminato)); });
    if (!cancellato)
        ui::msgBox(u"Il record che si è deciso di eliminare è già stato cancellato da un altro operatore. "_s,
                   ui::Buttons::Ok, ui::Icon::Exclamation, u"Accesso concorrente"_s);
    leggiCorsi();
    if (const std::optional<QString> mostrato = CorsoDaMostrare(m_corsi, dopo)) {
        // The window had emptied itself above, so it is switched back to showing courses.
        if (m_NessunCorso) {
            // Another station added a course meanwhile: it is shown.
            m_NessunCorso = false;
            AbilitaCampi(true);
            Pulsanti(StatoComandi::PulsantiConsultazione);
        }
        s.gCorsoCorrente = *mostrato;
        AggControl();
        AggiornaNav();
        return;
    }
    // Skipped when the window has already been emptied before the deletion.
    if (!m_NessunCorso)
        statoNessunCorso();
    if (ui::msgBox(u" Nessun corso \r\n Vuoi inserirne uno ? "_s, ui::Buttons::YesNo, ui::Icon::Information,
                   TitoloCorsi) == ui::Button::Yes)
        cmdInserisci_Click();
}

void Corsi::cmdDuplica_Click()
{
    shell::State& s = shell::state();
    // The course on screen is stored first, so the copy is made from what it now holds.
    if (!m_NessunCorso) {
        if (!VerifCorso())
            return;
        if (AggQuery() != Esito::Salvato)
            return;
        SalvaValoriChk();
    }
    // The copy is shown on the first page, where its title takes the focus.
    m_w.SSTab1->setCurrentIndex(0);
    shell::WaitCursor wait;
    QString copia;
    try {
        // The record, its ticks and its rows, as just stored, all or nothing.
        copia = duplicaCorso(cn(), chiave(s.gCorsoCorrente));
    } catch (const db::Error& error) {
        wait.restore();
        // Too many courses keeps the window open; any other error closes it.
        if (error.code() == TroppiCorsi) {
            ui::msgBox(MessaggioTroppiCorsi(), ui::Buttons::Ok, ui::Icon::Critical, u"Duplicazione Corso"_s);
            return;
        }
        ui::msgBox(u"Errore "_s + QString::number(error.code()) + u"\n"_s + error.description() +
                       u"\n\ndurante la duplicazione del corso"_s,
                   ui::Buttons::Ok, ui::Icon::Critical, u"cmdDuplica_Click - Duplicazione Corso"_s);
        chiudi();
        return;
    }
    leggiCorsi();
    s.gCorsoCorrente = copia;
    AggControl();
    Pulsanti(StatoComandi::PulsantiConsultazione);
    AggiornaNav();
    wait.restore();
    ui::msgBox(u"Verifiche OK.\r\nCorso duplicato"_s, ui::Buttons::Ok, ui::Icon::Information, u"Duplica Corso"_s);
    // The title box takes the focus if it is visible, otherwise the qualification list.
    if (m_w.txtDenCorso->isVisibleTo(this))
        m_w.txtDenCorso->setFocus();
    else
        m_w.cmbQualifica->setFocus();
}

} // namespace courses
