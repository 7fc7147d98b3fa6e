/*
 * Builds the seat-choice dialog in code and fills it from the application's seats before it is
 * shown. Form_Load lists the seats in the combo box, or sets gNessunCorso when there are none or
 * the read fails. On the first showEvent, Form_Activate selects every seat unless gNessunCorso is
 * set. The radio buttons and the combo box only toggle the combo box and Conferma. cmdConfe_Click
 * writes the choice into shared state and opens StBozza modally over this dialog.
 */
#include "printing/SelBozza.h"

#include "printing/StBozza.h"
#include "shell/DE.h"
#include "shell/Errors.h"
#include "shell/State.h"
#include "shell/WindowLook.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace printing {

SelBozza::SelBozza(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(u"SelBozza"_s);
    // Kept only when the request carries no title of its own.
    setWindowTitle(u"Stampa XXXX"_s);
    shell::applicaSfondo(this);

    m_lblTipoStampa = new QLabel(this);
    m_lblTipoStampa->setObjectName(u"lblTipoStampa"_s);
    QFont grassetto = m_lblTipoStampa->font();
    grassetto.setBold(true);
    m_lblTipoStampa->setFont(grassetto);
    m_lblTipoStampa->setAlignment(Qt::AlignCenter);

    auto* frame1 = new QGroupBox(u"Opzioni possibili"_s, this);
    frame1->setObjectName(u"Frame1"_s);
    m_OpzTuttiComp = new QRadioButton(u"Stampa per tutte le sedi che presentano corsi"_s, frame1);
    m_OpzTuttiComp->setObjectName(u"OpzTuttiComp"_s);
    m_OpzSelcomp = new QRadioButton(u"Seleziona sede per cui si desidera stampare la bozza"_s, frame1);
    m_OpzSelcomp->setObjectName(u"OpzSelcomp"_s);
    m_cmbCompoSt = new QComboBox(frame1);
    m_cmbCompoSt->setObjectName(u"cmbCompoSt"_s);
    m_cmbCompoSt->setMinimumWidth(460);
    m_cmbCompoSt->setEnabled(false);
    auto* opzioni = new QVBoxLayout(frame1);
    opzioni->addWidget(m_OpzTuttiComp);
    opzioni->addWidget(m_OpzSelcomp);
    opzioni->addWidget(m_cmbCompoSt);

    m_cmdConfe = shell::pulsanteImmagine(this, u"cmdConfe"_s, u"Conferma"_s, u"imgConferma"_s);
    // Conferma starts disabled; it is enabled once the combo box is filled or a choice is made.
    m_cmdConfe->setEnabled(false);
    auto* annulla = shell::pulsanteImmagine(this, u"cmdAnnul"_s, u"Annulla"_s, u"imgAnnulla"_s);
    connect(m_OpzTuttiComp, &QRadioButton::clicked, this, [this] { OpzTuttiComp_Click(); });
    connect(m_OpzSelcomp, &QRadioButton::clicked, this, [this] { OpzSelcomp_Click(); });
    connect(m_cmbCompoSt, &QComboBox::activated, this, [this] { cmbCompoSt_Click(); });
    connect(m_cmdConfe, &QToolButton::clicked, this, [this] { cmdConfe_Click(); });
    connect(annulla, &QToolButton::clicked, this, &QDialog::reject);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(m_cmdConfe);
    pulsanti->addWidget(annulla);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lblTipoStampa);
    layout->addWidget(frame1);
    layout->addLayout(pulsanti);

    // Form_Load must run first: it sets m_helpTopic, which is read here for the help key.
    Form_Load();
    shell::tastoAiuto(this, m_helpTopic);
}

void SelBozza::Form_Load()
{
    shell::State& s = shell::state();
    // Cleared on each load, so an earlier dialog's empty result does not carry over.
    s.gNessunCorso = false;
    const RichiestaStampa richiesta = RichiestaStampa::corrente();
    m_helpTopic = richiesta.aiuto;
    if (!richiesta.titolo.isEmpty())
        setWindowTitle(richiesta.titolo);
    if (richiesta.bozza)
        m_lblTipoStampa->setText(u"Stampa della bozza della domanda."_s);
    else if (richiesta.definitiva)
        m_lblTipoStampa->setText(u"Stampa del modulo di domanda originale e in copia."_s);

    db::Rows sedi;
    try {
        sedi = shell::DE::CorsiDB().query(u"SELECT Componente, \"CorsiCompo.Denominazione\", TipoCompo, Indirizzo "
                                          "FROM QryCompoCorsi WHERE NumDoma = ? ORDER BY Componente"_s,
                                          {s.gNumDoma});
    } catch (const db::Error& errore) {
        shell::erroreInatteso(u"SelBozza"_s, errore.description());
        s.gNessunCorso = true;
        return;
    }
    if (sedi.isEmpty()) {
        ui::critical(u"Nessun corso nella domanda selezionata: impossibile effettuare la stampa!"_s,
                     u"Stampa Modulo di Domanda"_s);
        s.gNessunCorso = true;
        return;
    }
    for (const QVariantList& riga : sedi.rows) {
        // Each entry reads "code - name (first 30 characters) - kind - address"; cmdConfe_Click
        // takes the text before the first " - " back as the seat code.
        m_cmbCompoSt->addItem(riga.value(0).toString() + u" - "_s + riga.value(1).toString().left(30) + u" - "_s +
                              riga.value(2).toString() + u" - "_s + riga.value(3).toString());
    }
    m_cmbCompoSt->setCurrentIndex(0);
    // Enables Conferma; with no seats or a failed read this line is not reached, so Conferma stays
    // disabled.
    cmbCompoSt_Click();
}

void SelBozza::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void SelBozza::Form_Activate()
{
    // Only the first show selects all seats; later shows keep the user's choice.
    if (m_attivata)
        return;
    m_attivata = true;
    if (!shell::state().gNessunCorso) {
        m_OpzTuttiComp->setChecked(true);
        OpzTuttiComp_Click();
    }
}

void SelBozza::OpzTuttiComp_Click()
{
    // The state is read from the button, so a repeated click gives the same result.
    m_cmbCompoSt->setEnabled(!m_OpzTuttiComp->isChecked());
    m_cmdConfe->setEnabled(true);
}

void SelBozza::OpzSelcomp_Click()
{
    m_cmbCompoSt->setEnabled(m_OpzSelcomp->isChecked());
    // Choosing one seat disables Conferma until an entry of the combo box is activated.
    m_cmdConfe->setEnabled(false);
}

void SelBozza::cmbCompoSt_Click()
{
    m_cmdConfe->setEnabled(true);
}

void SelBozza::cmdConfe_Click()
{
    shell::State& s = shell::state();
    // Choosing one seat with an empty combo box falls to the else branch and prints every seat.
    if (m_OpzSelcomp->isChecked() && !m_cmbCompoSt->currentText().isEmpty()) {
        s.gComponente = m_cmbCompoSt->currentText().section(u" - "_s, 0, 0).trimmed();
        // e.g. seat "7" of application 42 gives "NumDoma=42 AND SedeInteressata=7"; with every
        // seat, gFiltroSede keeps its earlier value.
        s.gFiltroSede = u"NumDoma="_s + QString::number(s.gNumDoma) + u" AND SedeInteressata="_s + s.gComponente;
    } else {
        s.gComponente.clear();
    }
    // The settings window opens modally on the stack; this dialog stays open beneath it and after
    // it closes.
    StBozza impostazioni(this);
    ui::openModal(impostazioni);
}

} // namespace printing
