/*
 * A draft or final print is set up and started here. The constructor builds the widgets and then
 * calls Form_Load, which reads RichiestaStampa::corrente() and the shared state to fill the
 * caption, the job line and the application header. Conferma turns the typed interval into
 * gRitardoStampa, sets gTipoStampa and opens ViewStam modally. The window's state after a run
 * comes only from that dialog's result. The printer setup button keeps its QPrinter for the rest
 * of the run.
 */
#include "printing/StBozza.h"

#include "printing/LavoroStampa.h"
#include "printing/ViewStam.h"
#include "shell/LookUps.h"
#include "shell/State.h"
#include "shell/TextHelpers.h"
#include "shell/WindowLook.h"
#include "ui/KeyFilters.h"
#include "ui/Modal.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

using namespace Qt::StringLiterals;

namespace printing {

namespace {

// The help text under the interval field, telling the user that 0 sets no pause.
const QString Nota =
    u"E' possibile impostare un intervallo di stampa nel caso in cui lo spooler della stampante abbia una capacità "
    "ridotta di memoria e quindi potrebbe generare degli errori in fase di stampa per una mole di dati  eccessiva.\n"
    "Nota: per non impostare nessun intervallo di stampa lasciare 0 nell'apposito spazio."_s;

// A bold label named for lookup by object name; the parent given owns it, as Qt parents do.
QLabel* etichetta(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    QFont grassetto = label->font();
    grassetto.setBold(true);
    label->setFont(grassetto);
    return label;
}

} // namespace

StBozza::StBozza(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(u"StBozza"_s);
    shell::applicaSfondo(this);

    m_lblTipoStampa = etichetta(this, u"lblTipoStampa"_s);
    m_lblTipoStampa->setAlignment(Qt::AlignCenter);

    auto* frmOperPres = new QGroupBox(u"Domanda selezionata"_s, this);
    frmOperPres->setObjectName(u"frmOperPres"_s);
    m_lblGrOpePres = etichetta(frmOperPres, u"lblGrOpePres"_s);
    m_lblOpePres = etichetta(frmOperPres, u"lblOpePres"_s);
    m_lblDenOpePres = etichetta(frmOperPres, u"lblDenOpePres"_s);
    m_lblProposta = etichetta(frmOperPres, u"lblProposta"_s);
    m_lblProv = etichetta(frmOperPres, u"lblProv"_s);
    auto* header = new QGridLayout(frmOperPres);
    header->addWidget(new QLabel(u"Operatore"_s, frmOperPres), 0, 0);
    header->addWidget(m_lblGrOpePres, 0, 1);
    header->addWidget(m_lblOpePres, 0, 2);
    header->addWidget(m_lblDenOpePres, 0, 3, 1, 3);
    header->addWidget(new QLabel(u"Domanda"_s, frmOperPres), 1, 0);
    header->addWidget(m_lblProposta, 1, 1, 1, 2);
    header->addWidget(new QLabel(u"Prov."_s, frmOperPres), 1, 3);
    header->addWidget(m_lblProv, 1, 4);
    header->setColumnStretch(5, 1);

    auto* frame1 = new QGroupBox(u" Intervallo di stampa"_s, this);
    frame1->setObjectName(u"Frame1"_s);
    // It starts at "0", which ritardoMs turns into no pause; seven characters at most.
    m_txtIntervallo = new QLineEdit(u"0"_s, frame1);
    m_txtIntervallo->setObjectName(u"txtIntervallo"_s);
    m_txtIntervallo->setMaxLength(7);
    m_txtIntervallo->setFixedWidth(70);
    ui::attachFilter(m_txtIntervallo, ui::Filter::Numerico);
    auto* label1 = new QLabel(Nota, frame1);
    label1->setObjectName(u"Label1"_s);
    label1->setWordWrap(true);
    auto* riga = new QHBoxLayout;
    riga->addWidget(new QLabel(u"Intervallo di stampa:"_s, frame1));
    riga->addWidget(m_txtIntervallo);
    riga->addWidget(new QLabel(u"secondi."_s, frame1));
    riga->addStretch();
    auto* intervallo = new QVBoxLayout(frame1);
    intervallo->addLayout(riga);
    intervallo->addWidget(label1);

    auto* imp =
        shell::pulsanteImmagine(this, u"CmdImpStamp"_s, u"Imposta la stampante predefinita"_s, u"imgProvaStampa"_s);
    auto* conferma = shell::pulsanteImmagine(this, u"cmdSt"_s, u"Conferma"_s, u"imgConferma"_s);
    auto* annulla = shell::pulsanteImmagine(this, u"cmdAnnSt"_s, u"Annulla"_s, u"imgAnnulla"_s);
    auto* aiuto = shell::pulsanteImmagine(this, u"cmdAiuto"_s, u"Aiuto"_s, u"imgHelp"_s);
    // The help lambda reads m_helpTopic when clicked, so it gets the topic Form_Load sets below
    // and not the 0 held at connect time.
    connect(imp, &QToolButton::clicked, this, [this] { CmdImpStamp_Click(); });
    connect(conferma, &QToolButton::clicked, this, [this] { cmdSt_Click(); });
    connect(annulla, &QToolButton::clicked, this, &QDialog::reject);
    connect(aiuto, &QToolButton::clicked, this, [this] { shell::VisualizzaAiuto(m_helpTopic); });
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(imp);
    pulsanti->addStretch();
    pulsanti->addWidget(conferma);
    pulsanti->addWidget(annulla);
    pulsanti->addWidget(aiuto);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lblTipoStampa);
    layout->addWidget(frmOperPres);
    layout->addWidget(frame1);
    layout->addLayout(pulsanti);
    setFixedWidth(620);

    // Form_Load must run before tastoAiuto, since it sets m_helpTopic; called earlier, the key
    // would be bound with topic 0.
    Form_Load();
    shell::tastoAiuto(this, m_helpTopic);
}

// The mode text is compared exactly, case included; any other value gives the default request with
// both flags false, topic 0 and an empty title.
RichiestaStampa RichiestaStampa::corrente()
{
    const QString& modo = shell::state().gModoStampa;
    if (modo == u"Stampa Bozza"_s)
        return {true, false, 8000, u"Stampa Bozza"_s};
    if (modo == u"Stampa Definitivo"_s)
        return {false, true, 9000, u"Stampa Originale, Copia"_s};
    return {};
}

void StBozza::Form_Load()
{
    const shell::State& s = shell::state();
    const RichiestaStampa richiesta = RichiestaStampa::corrente();
    m_helpTopic = richiesta.aiuto;
    // With an unknown mode the window keeps its default title and the job label stays empty.
    if (!richiesta.titolo.isEmpty())
        setWindowTitle(richiesta.titolo);
    if (richiesta.bozza)
        m_lblTipoStampa->setText(u"STAMPA DELLA BOZZA DELLA DOMANDA."_s);
    else if (richiesta.definitiva)
        m_lblTipoStampa->setText(u"STAMPA DEL MODULO DI DOMANDA ORIGINALE E IN COPIA."_s);
    m_lblGrOpePres->setText(s.gGrupOpe);
    m_lblOpePres->setText(s.gOperatore.trimmed());
    m_lblDenOpePres->setText(s.gDenominazioneOP);
    m_lblProposta->setText(QString::number(s.gNumDoma));
    m_lblProv->setText(shell::RecuperaSigProv(s.gProv));
}

// Only the leading digits decide whether there is any pause: "-5", "0.9", "abc" or an empty field
// give an empty or zero prefix, which reads 0, so 0 is returned. For "3" the prefix reads 3, the
// whole text goes through LeggiNumero and ArrotondaPari, and 3000 is returned; a text LeggiNumero
// cannot read counts as 0.
qint32 StBozza::ritardoMs(const QString& intervallo)
{
    const QString testo = intervallo.trimmed();
    qsizetype cifre = 0;
    while (cifre < testo.size() && testo.at(cifre).isDigit())
        ++cifre;
    if (testo.left(cifre).toLongLong() < 1)
        return 0;
    const double secondi = shell::ArrotondaPari(shell::LeggiNumero(testo).value_or(0));
    // Milliseconds must fit their 32-bit value: a longer pause is cut there.
    constexpr double massimo = std::numeric_limits<qint32>::max() / 1000;
    // The integer division makes the cap 2147483 seconds, so the largest result, 2147483000, stays
    // below qint32's 2147483647.
    return qint32(std::min(secondi, massimo)) * 1000;
}

void StBozza::CmdImpStamp_Click()
{
    // A static local, built on the first click and kept until the program ends, so the settings
    // chosen in the setup dialog are still there the next time it opens.
    static QPrinter stampante;
    QPageSetupDialog dialogo(&stampante, this);
    dialogo.setObjectName(u"CRStampa"_s);
    ui::openModal(dialogo);
}

void StBozza::cmdSt_Click()
{
    shell::State& s = shell::state();
    // The pause is stored even when the request turns out to be neither draft nor final.
    s.gRitardoStampa = ritardoMs(m_txtIntervallo->text());
    const RichiestaStampa richiesta = RichiestaStampa::corrente();
    if (!richiesta.bozza && !richiesta.definitiva)
        return;
    // This must come before ViewStam is built, because its constructor reads gTipoStampa to make
    // its job.
    s.gTipoStampa = richiesta.definitiva ? LavoroStampa::originale() : LavoroStampa::bozza();
    ViewStam stampa(this);
    // ViewStam starts the job itself after it is first painted and closes with Accepted only when
    // the PDF was created.
    const int esito = ui::openModal(stampa);
    // The flag is only ever raised here, never cleared; a draft leaves it as it was. The settings
    // window stays open either way.
    if (richiesta.definitiva && esito == QDialog::Accepted)
        s.gStampaDefinitivaEseguita = true;
}

} // namespace printing
