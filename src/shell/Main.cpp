/*
 * Builds and drives the program's main window: link logos with a calendar arrow, a header showing
 * operator, province and application number, three columns of menu entries, two floating wait
 * panels and a status bar with a hint and a clock. The event filter turns mouse hovers into label
 * highlighting and status hints, and label releases into entry actions. Entry buttons, the cancel
 * button and F1 run through suClick, which reports errors and refreshes the header through
 * Form_Activate. Form_Load must run before activation: it reads options and the installation kind
 * and arms the first activation, which keeps asking for an application until one is selected,
 * while Form_Unload backs up a server installation and ends the program.
 */
#include "shell/Main.h"

#include "db/Connection.h"
#include "shell/CopiaDiRiserva.h"
#include "shell/DE.h"
#include "shell/Errors.h"
#include "shell/Immagini.h"
#include "shell/InstallHooks.h"
#include "shell/LookUps.h"
#include "shell/MainHooks.h"
#include "shell/Program.h"
#include "shell/State.h"
#include "shell/UserSettings.h"
#include "shell/Version.h"
#include "shell/WaitCursor.h"
#include "shell/WindowLook.h"
#include "shell/frmOpzioni.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace shell {

// A function-local static built on first call and shared by all callers. An empty
// ControllaDatiStampa lets printing go ahead, and an empty AnnullaInet is skipped.
MainHooks& mainHooks()
{
    static MainHooks hooks;
    return hooks;
}

namespace {

// Shown by gateDomanda when no application is selected (gNumDoma 0). TitoloGate also titles the
// refusals in cmdCorsi_Click.
const QString MessaggioGate = QStringLiteral("Selezionare prima la DOMANDA da compilare (Inserisci/Seleziona Domanda)");
const QString TitoloGate = QStringLiteral("Funzione non disponibile");
const QColor Blu(0x00, 0x00, 0xff); // the design's FF0000 in blue-green-red order
const QColor Rosso(0xff, 0x00, 0x00);
const QColor GrigioChiaro(0xe0, 0xe0, 0xe0);
// The calendar label shows the down arrow while the calendar is hidden, and lblCalendario_Click
// compares the label's text with it to decide which way to toggle.
const QString FrecciaGiu = QString(QChar(0x2193));
const QString FrecciaSu = QString(QChar(0x2191));
// The help anchor used by F1, by the help entry and by the first activation of a new installation.
constexpr int HelpTopic = 20000;
// The number the original reported when no program could open an address.
constexpr int ErroreNessunProgramma = 31;

// A caption's colour while its entry is usable: a disabled entry keeps the greyed text that tells it is
// out of use.
void coloreVoce(QPalette& look, const QColor& colour)
{
    // Only the Active and Inactive groups change, so Qt's Disabled group keeps its own colour for
    // a disabled label.
    look.setColor(QPalette::Active, QPalette::WindowText, colour);
    look.setColor(QPalette::Inactive, QPalette::WindowText, colour);
}

// A function-local static that setApriIndirizzo can replace. By default it opens the address
// through QDesktopServices, whose false result ApriCollegamento reports as an error.
Main::ApriIndirizzo& apriIndirizzo()
{
    static Main::ApriIndirizzo opener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return opener;
}

// A step of an entry whose database errors offer Retry/Cancel (Cancel ends the program); when the
// connection was found closed it is reopened once first. Repetitions after an error are the user's.
template <typename Step> auto conRiprova(Step step, bool riconnetti)
{
    // riconnesso allows at most one automatic reopening per call. Example: the connection is found
    // closed, so it is reopened before the first try. If the step then fails again, no second
    // reopening is made and the user is asked, where Retry repeats the step and Cancel calls
    // endProgram. The return type is deduced from step.
    bool riconnesso = false;
    if (riconnetti && !DE::CorsiDB().isOpen()) {
        riconnesso = true;
        try {
            DE::ApriDB();
        } catch (const db::Error&) {
            // the step reports it
        }
    }
    // The loop is left only by step returning a value or by endProgram. Each Retry from the user
    // runs one more pass.
    for (;;) {
        try {
            return step();
        } catch (const db::Error& e) {
            // The step failed while the connection was closed and nothing has been reopened yet,
            // so it is reopened once and the step runs again without asking the user.
            if (riconnetti && !riconnesso && !DE::CorsiDB().isOpen()) {
                riconnesso = true;
                try {
                    DE::ApriDB();
                } catch (const db::Error&) {
                    // the repeated step reports it
                }
                continue;
            }
            if (!erroreImprevistoRiprova(e))
                endProgram();
        }
    }
}

// Returns the first value of the query converted with toLongLong, so a result that is not a number
// counts as 0.
qlonglong contaRighe(const QString& sql, const QVariantList& params = {})
{
    return DE::CorsiDB().scalar(sql, params).toLongLong();
}

// The two parameters for "GrupOpe = ? AND Operatore = ?". An operator code that is not a number is
// bound as 0.
QVariantList operatore()
{
    const State& s = state();
    return {s.gGrupOpe, s.gOperatore.trimmed().toLongLong()};
}

// The object name is the key used by the event filter, EvidenziaEtichetta and findChild. Names can
// repeat: both header captions are named Label30.
QLabel* etichetta(QWidget* parent, const QString& name, const QString& text = {})
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// autoFill makes the sunken panel paint its palette's background instead of showing through to the
// window behind it.
QFrame* pannelloIncassato(QWidget* parent, const QString& name)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setAutoFillBackground(true);
    return panel;
}

} // namespace

// One menu entry: the caption shown beside the button, the button's object name (also the prefix
// of the step name used in error reports), the label's object name (the key for highlighting and
// hints), the status-bar hint, the icon's picture name, the member that runs the entry, and hover.
struct Main::Voce {
    QString caption;
    QString button;
    QString label;
    QString hint;
    QString picture;
    // Called on this window through suClick, either from the button or, for hover entries, from a
    // click on the label.
    void (Main::*handler)();
    // When false, the entry's button still works, but its label takes no clicks, shows no hint and
    // is never highlighted as the entry under the mouse.
    bool hover;
};

// Only builds the widgets. Form_Load fills in the state, options and icons and starts the clock,
// and it has to run before the first activation.
Main::Main(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(titoloBase());
    costruisci();
}

Main::~Main() = default;

// Form_Load resets the title to this before appending the SERVER or CLIENT marker, so loading
// again does not pile up markers.
QString Main::titoloBase()
{
    return QStringLiteral("Quintavel DIRETTIVA PIANI DI AREA 2016 - (ORVANTESKAL) - Ver.") + QLatin1Char(' ') +
           versioneProgramma();
}

void Main::setApriIndirizzo(ApriIndirizzo opener)
{
    // An empty opener puts the default back, so apriIndirizzo() never holds an empty function.
    apriIndirizzo() = opener ? std::move(opener) : [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

// Fills the central widget top to bottom: links and calendar arrow, header panels, fixed texts,
// the entry grid and the footer text. The calendar and the wait panels are not in the layout: they
// float over it and are placed by posizionaPannelli.
void Main::costruisci()
{
    m_centrale = new QWidget(this);
    m_centrale->setObjectName(QStringLiteral("MainSfondo"));
    m_centrale->setMouseTracking(true);
    // The background is watched so that a move over empty space clears the hint and the highlight.
    m_centrale->installEventFilter(this);
    setCentralWidget(m_centrale);
    auto* layout = new QVBoxLayout(m_centrale);
    layout->setSpacing(8);

    // Links and calendar.
    auto* top = new QHBoxLayout;
    // name is the label's object name, logo the picture name, site the first part of the tooltip,
    // description the words put into the confirmation sentence, and address the address to open.
    struct Link {
        QString name;
        QString logo;
        QString site;
        QString description;
        QString address;
    };
    const QList<Link> links = {
        {QStringLiteral("lblFSE"), QStringLiteral("logoFSE"), QStringLiteral("Fondo sociale europeo"),
         QStringLiteral(" Fondo sociale europeo"), QStringLiteral("https://ec.europa.eu/european-social-fund-plus/it")},
        {QStringLiteral("lblRegione"), QStringLiteral("logoRegione"),
         QStringLiteral("Regione Valdoria - Formazione professionale"),
         QStringLiteral("la Regione Valdoria (formazione professionale)"),
         QStringLiteral("https://www.regione.valdoria.example/formaz/")},
        {QStringLiteral("lblMinistero"), QStringLiteral("logoMinistero"), QStringLiteral("Ministero del lavoro"),
         QStringLiteral(" Ministero del lavoro"), QStringLiteral("https://www.lavoro.gov.it/")},
        {QStringLiteral("lblZAL"), QStringLiteral("logoZAL"), QStringLiteral("ZAL Valdoria"),
         QStringLiteral(" ZAL Valdoria"), QStringLiteral("https://www.zal-valdoria.example/")},
    };
    for (const Link& link : links) {
        QLabel* area = etichetta(m_centrale, link.name);
        area->setPixmap(Immagini::picture(link.logo));
        area->setToolTip(link.site + QStringLiteral(" - ") + link.address);
        area->setCursor(Immagini::mouse());
        area->installEventFilter(this);
        // Copies of the strings go into the lambda because link belongs to the list, which is gone
        // once costruisci returns.
        const QString description = link.description;
        const QString address = link.address;
        // m_click maps a watched widget to the action that the event filter runs on a left-button
        // release inside it.
        m_click.insert(area, [this, description, address] { ApriCollegamento(description, address); });
        m_etichette << area;
        top->addWidget(area);
    }
    top->addStretch();
    m_lblCalendario = etichetta(m_centrale, QStringLiteral("lblCalendario"), FrecciaGiu);
    QFont arrow = m_lblCalendario->font();
    arrow.setPointSize(16);
    arrow.setBold(true);
    m_lblCalendario->setFont(arrow);
    m_lblCalendario->setToolTip(QStringLiteral("Mostra calendario"));
    m_lblCalendario->setCursor(Immagini::mouse());
    m_lblCalendario->installEventFilter(this);
    m_click.insert(m_lblCalendario, [this] { lblCalendario_Click(); });
    m_etichette << m_lblCalendario;
    top->addWidget(m_lblCalendario);
    layout->addLayout(top);

    // Header: operator, province, application.
    auto* header = new QHBoxLayout;
    // The three header panels share the row in the ratio 5:3:2 for operator, province and
    // application.
    QFrame* ss1 = pannelloIncassato(m_centrale, QStringLiteral("SSPanel1"));
    auto* ss1Layout = new QHBoxLayout(ss1);
    QLabel* label6 = etichetta(ss1, QStringLiteral("Label6"), QStringLiteral("Op."));
    m_lblGrOpe = etichetta(ss1, QStringLiteral("lblGrOpe"));
    m_lblCodOpe = etichetta(ss1, QStringLiteral("lblCodOpe"));
    m_lblDenOpe = etichetta(ss1, QStringLiteral("lblDenOpe"));
    for (QLabel* l : {label6, m_lblGrOpe, m_lblCodOpe, m_lblDenOpe}) {
        ss1Layout->addWidget(l);
        m_etichette << l;
    }
    ss1Layout->addStretch();
    QFrame* ss2 = pannelloIncassato(m_centrale, QStringLiteral("SSPanel2"));
    auto* ss2Layout = new QHBoxLayout(ss2);
    QLabel* prov = etichetta(ss2, QStringLiteral("Label30"), QStringLiteral("Prov."));
    m_lblDenProv = etichetta(ss2, QStringLiteral("lblDenProv"));
    ss2Layout->addWidget(prov);
    ss2Layout->addWidget(m_lblDenProv);
    ss2Layout->addStretch();
    m_etichette << prov << m_lblDenProv;
    QFrame* ss3 = pannelloIncassato(m_centrale, QStringLiteral("SSPanel3"));
    auto* ss3Layout = new QHBoxLayout(ss3);
    // This reuses the name Label30, so both the "Prov." and the "Dom." captions fall under the one
    // exclusion in EvidenziaEtichetta.
    QLabel* dom = etichetta(ss3, QStringLiteral("Label30"), QStringLiteral("Dom."));
    m_lblNumDoma = etichetta(ss3, QStringLiteral("LblNumDoma"));
    ss3Layout->addWidget(dom);
    ss3Layout->addWidget(m_lblNumDoma);
    ss3Layout->addStretch();
    m_etichette << dom << m_lblNumDoma;
    header->addWidget(ss1, 5);
    header->addWidget(ss2, 3);
    header->addWidget(ss3, 2);
    layout->addLayout(header);
    // A hover over a widget in this list resets the highlighting without clearing the status-bar
    // hint.
    m_azzeranoSolo << ss1 << ss2 << ss3 << label6;

    // Fixed texts.
    QLabel* label4 = etichetta(m_centrale, QStringLiteral("Label4"),
                               QStringLiteral("PIANI FORMATIVI DI AREA - Bando della Città Metropolitana di Morlan"));
    QFont bold = label4->font();
    bold.setBold(true);
    bold.setPointSize(12);
    label4->setFont(bold);
    label4->setAlignment(Qt::AlignCenter);
    QLabel* label3 = etichetta(
        m_centrale, QStringLiteral("Label3"),
        QStringLiteral("Domanda di contributi destinati al finanziamento di azioni formative per lavoratori occupati. "
                       "Bando della Città Metropolitana di Morlan attuativo della Misura 3.10IV.12.02.02 – Piani "
                       "Formativi di Area a finanziamento indiretto per imprese e soggetti assimilabili realizzati da "
                       "operatori accreditati – Periodo 2016-2018"));
    label3->setWordWrap(true);
    label3->setAlignment(Qt::AlignCenter);
    layout->addWidget(label4);
    layout->addWidget(label3);
    m_etichette << label4 << label3;
    m_azzeranoSolo << label4 << label3;

    // Menu entries in three columns.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(10);
    // Three columns of five entries. The print notes entry has hover false, and several entries
    // share the picture imgSelDoma until Form_Load sets their own icons.
    const QList<QList<Voce>> columns = {
        {
            {QStringLiteral("Avvertenze sulla  stampa della domanda"), QStringLiteral("cmdProvaStampa"),
             QStringLiteral("Label17"), QString(), QStringLiteral("imgProvaStampa"), &Main::cmdProvaStampa_Click,
             false},
            {QStringLiteral("Inserisci / Seleziona Domanda"), QStringLiteral("cmdSelDoma"), QStringLiteral("Label8"),
             QStringLiteral("Inserimento/Cancellazione/Selezione Domanda da compilare"), QStringLiteral("imgSelDoma"),
             &Main::cmdSelDoma_Click, true},
            {QStringLiteral("Riepilogo dati della domanda"), QStringLiteral("cmdAllega"), QStringLiteral("Label18"),
             QStringLiteral("Riepilogo Dati Domanda"), QStringLiteral("imgAllega"), &Main::cmdAllega_Click, true},
            {QStringLiteral("Sezione 1.1 - Soggetto Proponente"), QStringLiteral("cmdOpe"), QStringLiteral("Label9"),
             QStringLiteral("Compilazione Sezione 1.2 - Scheda Soggetto Attuatore"), QStringLiteral("imgSelDoma"),
             &Main::cmdOpe_Click, true},
            {QStringLiteral("Sezione 1.1.6  -                  Soggetti Promotori"), QStringLiteral("cmdSoggPromotori"),
             QStringLiteral("Label10"),
             QStringLiteral("Compilazione Sezione 1 - Scheda Operatore (dati anagrafici Sede Legale)"),
             QStringLiteral("imgSelDoma"), &Main::cmdSoggPromotori_Click, true},
        },
        {
            {QStringLiteral("Sezione 2 -              Piano Formativo di Area"), QStringLiteral("cmdPianoArea"),
             QStringLiteral("Label1"), QStringLiteral("Compilazione Sezione 2 - Piano Formativo di Area"),
             QStringLiteral("imgPianoArea"), &Main::cmdPianoArea_Click, true},
            {QStringLiteral("Sezione 3 Corsi"), QStringLiteral("cmdCorsi"), QStringLiteral("Label11"),
             QStringLiteral("Compilazione schede Caratteristiche dei Corsi"), QStringLiteral("imgSelDoma"),
             &Main::cmdCorsi_Click, true},
            {QStringLiteral("Stampa Bozza"), QStringLiteral("cmdStBozza"), QStringLiteral("Label12"),
             QStringLiteral("Stampa Bozza della Domanda in compilazione"), QStringLiteral("imgSelDoma"),
             &Main::cmdStBozza_Click, true},
            {QStringLiteral("Stampa Definitivo Invio Domanda"), QStringLiteral("cmdInvia1"), QStringLiteral("Label13"),
             QStringLiteral("Stampa del modulo di Domanda in forma definitiva e invio dati alla Regione"),
             QStringLiteral("imgSelDoma"), &Main::cmdInvia1_Click, true},
            {QStringLiteral("Aggiorna base dati"), QStringLiteral("cmdAggInst"), QStringLiteral("lblAggiorna"),
             QStringLiteral("Aggiorna dati anagrafici operatori proponenti e sedi legali / aziende committenti dei "
                            "corsi"),
             QStringLiteral("imgAggiorna"), &Main::cmdAggInst_Click, true},
        },
        {
            {QStringLiteral("Contatta l'assistenza"), QStringLiteral("cmdMailHelp"), QStringLiteral("Label20"),
             QStringLiteral("Avvia il programma di Posta Elettronica  per contattare l'Assistenza Z.A.L."),
             QStringLiteral("imgMailHelp"), &Main::cmdMailHelp_Click, true},
            {QStringLiteral("Opzioni"), QStringLiteral("cmdOpzioni"), QStringLiteral("Label21"),
             QStringLiteral("Impostazioni grafiche schermata principale"), QStringLiteral("imgOpzioni"),
             &Main::cmdOpzioni_Click, true},
            {QStringLiteral("Aiuto (tasto F1)"), QStringLiteral("cmdHelp"), QStringLiteral("Label14"),
             QStringLiteral("Aiuto contestuale in linea"), QStringLiteral("imgSelDoma"), &Main::cmdHelp_Click, true},
            {QStringLiteral("Salvataggio/ Recupero Dati"), QStringLiteral("cmdBackup"), QStringLiteral("Label16"),
             QString(), QStringLiteral("imgSelDoma"), &Main::cmdBackup_Click, true},
            {QStringLiteral("Esci"), QStringLiteral("cmdEsci"), QStringLiteral("Label15"),
             QStringLiteral("Esci dal programma"), QStringLiteral("imgSelDoma"), &Main::cmdEsci_Click, true},
        },
    };
    layout->addSpacing(6);
    auto* entries = new QWidget(m_centrale);
    entries->setObjectName(QStringLiteral("Voci"));
    entries->setLayout(grid);
    entries->setMouseTracking(true);
    entries->installEventFilter(this);
    // Column c puts its buttons in grid column c*2 and its labels in c*2+1. For example the third
    // column uses grid columns 4 and 5. Only label columns stretch, so buttons keep their fixed
    // 54-pixel size.
    for (int c = 0; c < columns.size(); ++c) {
        for (int r = 0; r < columns[c].size(); ++r)
            aggiungiVoce(columns[c][r], grid, entries, c, r);
        grid->setColumnStretch(c * 2 + 1, 1);
    }
    layout->addWidget(entries, 1);
    // The windows of each entry, so that one not built yet says so under the entry's caption.
    const QList<std::pair<QString, QStringList>> finestre = {
        {QStringLiteral("cmdSelDoma"), {QStringLiteral("Seldoma")}},
        {QStringLiteral("cmdOpe"), {QStringLiteral("Operator")}},
        {QStringLiteral("cmdSoggPromotori"), {QStringLiteral("frmElencoSchedePrecedenti")}},
        {QStringLiteral("cmdPianoArea"), {QStringLiteral("frmPianoArea")}},
        {QStringLiteral("cmdCorsi"),
         {QStringLiteral("selezionaPFA"), QStringLiteral("SelComp"), QStringLiteral("Corsi")}},
        {QStringLiteral("cmdAllega"), {QStringLiteral("frmRiepDomanda")}},
        {QStringLiteral("cmdStBozza"), {QStringLiteral("SelBozza")}},
        {QStringLiteral("cmdInvia1"), {QStringLiteral("Invia")}},
        {QStringLiteral("cmdBackup"), {QStringLiteral("frmBackup")}},
        {QStringLiteral("cmdMailHelp"), {QStringLiteral("Browser")}},
        {QStringLiteral("cmdProvaStampa"), {QStringLiteral("frmNOTEstampa")}},
    };
    // Each window opened by an entry gets the entry's caption with its blank runs collapsed, for
    // example "Sezione 2 - Piano Formativo di Area". The Corsi entry titles all three of its
    // windows.
    for (const QList<Voce>& column : columns)
        for (const Voce& voce : column)
            for (const auto& [button, windows] : finestre)
                if (voce.button == button)
                    for (const QString& window : windows)
                        ui::setWindowCaption(window, voce.caption.simplified());

    QLabel* label5 = etichetta(
        m_centrale, QStringLiteral("Label5"),
        QStringLiteral("Tutti i dati e le informazioni raccolte dalla procedura si intendono autocertificati sotto la "
                       "responsabilità  dell'operatore che sottoscrive la domanda e sarannno ufficializzati solo a "
                       "seguito della presentazione, presso gli uffici della Città Metropolitana di Morlan preposti, "
                       "della modulistica cartacea della domanda"));
    label5->setWordWrap(true);
    QFont small = label5->font();
    small.setPointSize(8);
    label5->setFont(small);
    layout->addWidget(label5);
    m_etichette << label5;
    m_azzeranoSolo << label5;

    // The calendar, over the window under its label.
    m_calendario = new QCalendarWidget(m_centrale);
    m_calendario->setObjectName(QStringLiteral("calendario"));
    m_calendario->setVisible(false);
    m_calendario->setGridVisible(true);
    m_calendario->resize(m_calendario->sizeHint());
    m_azzeranoSolo << m_calendario;

    // Wait panels.
    m_panelAttesa = new QFrame(m_centrale);
    m_panelAttesa->setObjectName(QStringLiteral("panel_Attesa"));
    m_panelAttesa->setFrameShape(QFrame::Panel);
    m_panelAttesa->setFrameShadow(QFrame::Raised);
    m_panelAttesa->setLineWidth(2);
    m_panelAttesa->setAutoFillBackground(true);
    auto* attesaLayout = new QVBoxLayout(m_panelAttesa);
    auto* attesaCaption = new QLabel(QStringLiteral("Controllo dati in corso. Attendere..."), m_panelAttesa);
    attesaCaption->setAlignment(Qt::AlignCenter);
    QFont attesaFont = attesaCaption->font();
    attesaFont.setBold(true);
    attesaCaption->setFont(attesaFont);
    attesaLayout->addWidget(attesaCaption);
    m_pb1 = new QProgressBar(m_panelAttesa);
    m_pb1->setObjectName(QStringLiteral("PB1"));
    attesaLayout->addWidget(m_pb1);
    m_panelAttesa->resize(360, 90);

    // The panel shown during a database update. Its Annulla button runs cmdAnnullaAgg_Click
    // through suClick.
    m_pnlAttesa = new QFrame(m_centrale);
    m_pnlAttesa->setObjectName(QStringLiteral("pnlAttesa"));
    m_pnlAttesa->setFrameShape(QFrame::Panel);
    m_pnlAttesa->setFrameShadow(QFrame::Raised);
    m_pnlAttesa->setLineWidth(2);
    m_pnlAttesa->setAutoFillBackground(true);
    auto* pnlLayout = new QVBoxLayout(m_pnlAttesa);
    m_pnlAttesaCaption = new QLabel(QStringLiteral("Attendere..."), m_pnlAttesa);
    m_pnlAttesaCaption->setAlignment(Qt::AlignCenter);
    m_pnlAttesaCaption->setFont(attesaFont);
    pnlLayout->addWidget(m_pnlAttesaCaption);
    m_lblCont = etichetta(m_pnlAttesa, QStringLiteral("LblCont"));
    m_lblCont->setAlignment(Qt::AlignCenter);
    pnlLayout->addWidget(m_lblCont);
    m_etichette << m_lblCont;
    auto* annulla = new QPushButton(QStringLiteral("Annulla..."), m_pnlAttesa);
    annulla->setObjectName(QStringLiteral("cmdAnnullaAgg"));
    connect(annulla, &QPushButton::clicked, this,
            [this] { suClick([this] { cmdAnnullaAgg_Click(); }, QStringLiteral("cmdAnnullaAgg_Click")); });
    pnlLayout->addWidget(annulla, 0, Qt::AlignCenter);
    m_pnlAttesa->resize(360, 120);
    m_pnlAttesa->setVisible(false);

    // Status bar: fixed text, hint, clock.
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StBar"));
    bar->setSizeGripEnabled(false);
    // Panel 0 holds the fixed text, panel 1 the hint (420 pixels minimum and the only one
    // stretched), and panel 2 the clock, kept at the right as a permanent widget.
    for (int i = 0; i < 3; ++i) {
        m_stBar[i] = new QLabel(bar);
        m_stBar[i]->setObjectName(QStringLiteral("StBarPanel%1").arg(i + 1));
        m_stBar[i]->setFrameShape(QFrame::Panel);
        m_stBar[i]->setFrameShadow(QFrame::Sunken);
        m_stBar[i]->setMinimumWidth(i == 1 ? 420 : 110);
    }
    m_stBar[0]->setText(QStringLiteral("Z.A.L. Valdoria"));
    bar->addWidget(m_stBar[0]);
    bar->addWidget(m_stBar[1], 1);
    bar->addPermanentWidget(m_stBar[2]);
    setStatusBar(bar);

    // The timer ticks every second while the clock shows only hours and minutes, so a new minute
    // appears within a second. Form_Load starts it and Form_Unload stops it.
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer"));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, [this] { Timer_Timer(); });

    // A window-wide shortcut: F1 opens the help from anywhere in the main window, with errors
    // reported as step "Aiuto".
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this,
            [this] { suClick([] { VisualizzaAiuto(HelpTopic); }, QStringLiteral("Aiuto")); });

    // Mouse tracking makes moves without a pressed button reach the filter, which is what hover
    // highlighting needs.
    for (QWidget* w : std::as_const(m_azzeranoSolo)) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    resize(980, 700);
}

// Each entry becomes a button in grid column column*2 and a word-wrapped, fixed-width blue label
// next to it in column*2+1.
void Main::aggiungiVoce(const Voce& voce, QGridLayout* grid, QWidget* parent, int column, int row)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(voce.button);
    button->setIcon(Immagini::icon(voce.picture));
    button->setIconSize(QSize(40, 40));
    button->setAutoRaise(false);
    button->setFixedSize(54, 54);

    // The design broke the captions' lines with runs of blanks in a fixed-width label.
    QString shown = voce.caption;
    // A run of three or more blanks becomes a line break. For example "Sezione 1.1.6  -
    // Soggetti Promotori" keeps its double blank and is shown as "Sezione 1.1.6  -" over "Soggetti
    // Promotori".
    shown.replace(QRegularExpression(QStringLiteral(" {3,}")), QStringLiteral("\n"));
    QLabel* label = etichetta(parent, voce.label, shown);
    label->setWordWrap(true);
    label->setFixedWidth(170);
    label->setAutoFillBackground(true);
    QPalette look = label->palette();
    coloreVoce(look, Blu);
    look.setColor(QPalette::Window, GrigioChiaro);
    label->setPalette(look);
    QFont font = label->font();
    font.setPointSize(9);
    label->setFont(font);
    label->setMargin(3);
    m_etichette << label;
    grid->addWidget(button, row, column * 2);
    grid->addWidget(label, row, column * 2 + 1);

    const auto handler = voce.handler;
    // The step name, for example "cmdCorsi_Click", is what an error report names as the failing
    // procedure.
    const QString step = voce.button + QStringLiteral("_Click");
    const auto run = [this, handler, step] { suClick([this, handler] { (this->*handler)(); }, step); };
    connect(button, &QToolButton::clicked, this, run);
    // Both the button and the label map to the label's name, so a hover on either highlights the
    // label and shows the hint, and a click on the label runs the same action as the button.
    if (voce.hover) {
        m_click.insert(label, run);
        m_etichettaDi.insert(button, voce.label);
        m_etichettaDi.insert(label, voce.label);
        m_suggerimenti.insert(voce.label, voce.hint);
        button->installEventFilter(this);
        label->installEventFilter(this);
        button->setMouseTracking(true);
        label->setMouseTracking(true);
    }
    // The update entry's widgets are kept because Form_Load and aggiornaVoceAggiorna enable,
    // disable or hide them.
    if (voce.button == QLatin1String("cmdAggInst")) {
        m_cmdAggInst = button;
        m_lblAggiorna = label;
    }
}

// Form_Activate runs only after the handler returns normally, and it refreshes the header and the
// update entry. Its own errors are caught here too. ProgramEnded is passed on so that ending the
// program is not reported. A db::Error is reported as "Errore N - description" under the step's
// name.
void Main::suClick(const std::function<void()>& handler, const QString& step)
{
    try {
        handler();
        Form_Activate();
    } catch (const ProgramEnded&) {
        throw;
    } catch (const db::Error& e) {
        erroreInatteso(step,
                       QStringLiteral("Errore ") + QString::number(e.code()) + QStringLiteral(" - ") + e.description());
    } catch (const std::exception& e) {
        erroreInatteso(step, QString::fromLocal8Bit(e.what()));
    }
}

bool Main::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // An entry out of use (the update entry of a printed application) takes no click and gives no
    // hint: the mouse is over the window's background.
    if (const auto* control = qobject_cast<QWidget*>(watched);
        control && !control->isEnabled() && m_etichettaDi.contains(watched)) {
        if (type == QEvent::Enter || type == QEvent::MouseMove)
            lasciaVoce();
        return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
               type == QEvent::MouseButtonDblClick;
    }
    if (type == QEvent::Enter || type == QEvent::MouseMove) {
        const auto entry = m_etichettaDi.constFind(watched);
        if (entry != m_etichettaDi.constEnd()) {
            EvidenziaEtichetta(*entry);
            // The backup entry's hint is its label's caption at this moment.
            const QString hint = *entry == QLatin1String("Label16")
                                     ? findChild<QLabel*>(QStringLiteral("Label16"))->text()
                                     : m_suggerimenti.value(*entry);
            m_stBar[1]->setText(hint);
        } else if (watched == m_centrale || watched->objectName() == QLatin1String("Voci")) {
            // Only the background itself: a move over a control that ignores it reaches its parent
            // too, and must not undo the hint the control has just shown.
            auto* background = static_cast<QWidget*>(watched);
            // Enter and mouse-move events are both single-point events in Qt 6. Without a position
            // the background resets anyway, and with one it resets only when no child lies under
            // the pointer.
            const auto* mouse = dynamic_cast<const QSinglePointEvent*>(event);
            if (!mouse || !background->childAt(mouse->position().toPoint()))
                lasciaVoce();
        } else if (m_azzeranoSolo.contains(qobject_cast<QWidget*>(watched))) {
            // "XX" matches no label's name, so each label goes back to its plain look, while the
            // hint stays.
            EvidenziaEtichetta(QStringLiteral("XX"));
        }
    } else if (type == QEvent::Leave) {
        // Off an entry and out of the menu at once (a window opening over it keeps the hint).
        if (m_etichettaDi.contains(watched) && !QApplication::activeModalWidget())
            lasciaVoce();
    } else if (type == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const auto click = m_click.constFind(watched);
        auto* widget = qobject_cast<QWidget*>(watched);
        // The links and the calendar arrow too are out of use while the window is (the backup window).
        if (click != m_click.constEnd() && mouse->button() == Qt::LeftButton && widget && widget->isEnabled() &&
            widget->rect().contains(mouse->position().toPoint())) {
            (*click)();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void Main::lasciaVoce()
{
    // Clears the hint and, through the name "XX" that no label has, returns each label to its
    // plain look.
    m_stBar[1]->clear();
    EvidenziaEtichetta(QStringLiteral("XX"));
}

void Main::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    posizionaPannelli();
}

void Main::posizionaPannelli()
{
    // A resize can arrive before costruisci has created the central widget, and the panels cannot
    // be placed yet.
    if (!m_centrale)
        return;
    const QRect area = m_centrale->rect();
    // Both wait panels are centred in the central widget at each resize.
    m_panelAttesa->move(area.center() - m_panelAttesa->rect().center());
    m_pnlAttesa->move(area.center() - m_pnlAttesa->rect().center());
    const QPoint corner =
        m_lblCalendario->mapTo(m_centrale, QPoint(m_lblCalendario->width(), m_lblCalendario->height()));
    // The calendar's right edge lines up with the arrow label's right edge, two pixels below it,
    // and is clamped at the left edge. Example: label corner (900, 40) and calendar width 250 give
    // position (650, 42).
    m_calendario->move(qMax(0, corner.x() - m_calendario->width()), corner.y() + 2);
    // The raise order leaves the calendar above the wait panels, and all three above the entries.
    m_panelAttesa->raise();
    m_pnlAttesa->raise();
    m_calendario->raise();
}

void Main::Form_Load()
{
    // The wait cursor lasts until Form_Load returns. The invalid-version branch restores it early
    // so that the error message shows a normal pointer.
    WaitCursor wait;
    m_pb1->setVisible(false);
    m_panelAttesa->setVisible(true);
    State& s = state();
    // Relative paths used later resolve in the program folder.
    QDir::setCurrent(s.gPathApp);
    // The next Form_Activate does the one-time work: the application selection loop and the hand
    // cursors.
    m_primaAttivazione = true;
    applicaSfondo(m_centrale);
    // Called once directly so the clock shows at once instead of after the first one-second tick.
    Timer_Timer();
    setWindowTitle(titoloBase());
    m_lblGrOpe->clear();
    m_lblCodOpe->clear();
    m_lblDenOpe->clear();
    m_lblDenProv->clear();
    m_calendario->setSelectedDate(today());

    const QList<std::pair<QString, QString>> pictures = {
        {QStringLiteral("cmdOpe"), QStringLiteral("imgOperator")},
        {QStringLiteral("cmdCorsi"), QStringLiteral("imgCorsi")},
        {QStringLiteral("cmdStBozza"), QStringLiteral("imgStBozza")},
        {QStringLiteral("cmdInvia1"), QStringLiteral("imgMail")},
        {QStringLiteral("cmdHelp"), QStringLiteral("imgHelp")},
        {QStringLiteral("cmdBackup"), QStringLiteral("imgBackup")},
        {QStringLiteral("cmdEsci"), QStringLiteral("imgExit")},
        {QStringLiteral("cmdPianoArea"), QStringLiteral("ImgSedeLeg")},
        {QStringLiteral("cmdSoggPromotori"), QStringLiteral("imgComponen")},
    };
    // Each name must match a button built in costruisci, since findChild's result is used without
    // a check.
    for (const auto& [button, picture] : pictures)
        findChild<QToolButton*>(button)->setIcon(Immagini::icon(picture));

    // A stored option that is not a number counts as off.
    const auto option = [](const QString& key, const QString& defaultValue) {
        return GetSetting(key, defaultValue).trimmed().toInt() != 0;
    };
    // Underline and bold start off and the colour change starts on when nothing is stored.
    s.gOptSottolinea = option(QStringLiteral("OptSottolinea"), QStringLiteral("0"));
    s.gOptAumenta = option(QStringLiteral("OptAumenta"), QStringLiteral("0"));
    s.gOptCambia = option(QStringLiteral("OptCambia"), QStringLiteral("1"));

    s.gIni.setSezione(QStringLiteral("Installazione"));
    s.gVersione = s.gIni.Leggi(QStringLiteral("Versione"), QString());
    // SERVER enables the update entry and CLIENT greys it and hides its label. Any other value
    // closes the database and ends the program.
    if (s.gVersione == QLatin1String("SERVER")) {
        setWindowTitle(windowTitle() + QStringLiteral(" ***SERVER***"));
        m_cmdAggInst->setEnabled(true);
        m_cmdAggInst->setIcon(Immagini::icon(QStringLiteral("imgAggiorna")));
        m_lblAggiorna->setVisible(true);
    } else if (s.gVersione == QLatin1String("CLIENT")) {
        setWindowTitle(windowTitle() + QStringLiteral(" ___CLIENT___"));
        m_cmdAggInst->setEnabled(false);
        m_cmdAggInst->setIcon(Immagini::icon(QStringLiteral("imgAggiornaD")));
        m_lblAggiorna->setVisible(false);
    } else {
        wait.restore();
        ui::critical(QStringLiteral("Le impostazioni del file ") + QStringLiteral("ORVANTESKAL.INI") +
                         QStringLiteral(" riguardo la versione") +
                         QStringLiteral("\nNon sono valide. Contattare l'assistenza tecnica."),
                     QStringLiteral("Errore nel file ini"));
        DE::CorsiDB().close();
        endProgram();
    }
    m_timer->start();
    posizionaPannelli();
}

void Main::attiva()
{
    // The same reporting as suClick for an activation started by setInUso, under the step name
    // "Form_Activate".
    try {
        Form_Activate();
    } catch (const ProgramEnded&) {
        throw;
    } catch (const db::Error& e) {
        erroreInatteso(QStringLiteral("Form_Activate"),
                       QStringLiteral("Errore ") + QString::number(e.code()) + QStringLiteral(" - ") + e.description());
    } catch (const std::exception& e) {
        erroreInatteso(QStringLiteral("Form_Activate"), QString::fromLocal8Bit(e.what()));
    }
}

void Main::Form_Activate()
{
    // A window closing inside the first activation activates the window again: the outer
    // activation finishes the work.
    if (m_inAttivazione)
        return;
    // Fine clears the flag on every exit from this method, exceptions included, so a failed
    // activation does not block the next one.
    m_inAttivazione = true;
    struct Fine {
        bool& flag;
        ~Fine() { flag = false; }
    } fine{m_inAttivazione};

    // Paints the window and handles pending events before the blocking count query.
    repaint();
    QCoreApplication::processEvents();
    State& s = state();
    if (m_primaAttivazione) {
        // A new installation shows the help topic first and hides the checking panel so that it
        // does not stay over the help.
        if (s.gInstallazione) {
            m_panelAttesa->setVisible(false);
            VisualizzaAiuto(HelpTopic);
        }
        // The selection window opens when there are two or more applications or none is selected
        // yet, and the loop repeats while gNumDoma stays 0. Example: a single application that is
        // already selected skips the window. cmdSelDoma_Click exits the program when nothing was
        // chosen.
        do {
            qlonglong domande = 0;
            {
                WaitCursor wait;
                QCoreApplication::processEvents();
                domande = contaRighe(QStringLiteral("SELECT COUNT(*) FROM Domande"));
            }
            if (domande >= 2 || s.gNumDoma == 0) {
                m_panelAttesa->setVisible(false);
                cmdSelDoma_Click();
            }
            m_panelAttesa->setVisible(false);
        } while (s.gNumDoma == 0);

        const QCursor hand = Immagini::mouse();
        const QList<QWidget*> controls = findChildren<QWidget*>();
        for (QWidget* control : controls) {
            const QString name = control->objectName().toUpper();
            // Names are compared in upper case, so "cmdOpe" and "Label8" get the hand, while the
            // fixed texts Label3, Label4 and Label5 keep the normal pointer.
            if ((name.startsWith(QLatin1String("CMD")) || name.startsWith(QLatin1String("LABEL"))) &&
                name != QLatin1String("LABEL3") && name != QLatin1String("LABEL4") && name != QLatin1String("LABEL5"))
                control->setCursor(hand);
        }
        // "lblAggiorna" does not start with CMD or LABEL, so it is set here by itself.
        m_lblAggiorna->setCursor(hand);
        m_primaAttivazione = false;
    }
    // The steps after the first-activation block run at each activation: the header is refreshed,
    // the first-installation flag is cleared and the update entry is set again.
    mostraStato();
    s.gPrimaInstallazione = false;
    aggiornaVoceAggiorna();
}

void Main::mostraStato()
{
    const State& s = state();
    m_lblGrOpe->setText(s.gGrupOpe);
    bool numero = false;
    // The code is shown as a number, so " 007" appears as "7", and a code that is not a number
    // leaves the field blank.
    const qlonglong operatore = s.gOperatore.trimmed().toLongLong(&numero);
    m_lblCodOpe->setText(numero ? QString::number(operatore) : QString());
    // A name under 25 characters is shown whole. A longer one, for example of 30 characters, shows
    // its first 24 followed by "..." and gives the full name as a tooltip.
    if (s.gDenominazioneOP.size() < 25) {
        m_lblDenOpe->setText(QStringLiteral("-  ") + s.gDenominazioneOP);
        m_lblDenOpe->setToolTip(QString());
    } else {
        m_lblDenOpe->setText(QStringLiteral("-  ") + s.gDenominazioneOP.left(24) + QStringLiteral("..."));
        m_lblDenOpe->setToolTip(s.gDenominazioneOP);
    }
    m_lblDenProv->setText(s.gDesProv);
    m_lblNumDoma->setText(QString::number(s.gNumDoma));
}

void Main::aggiornaVoceAggiorna()
{
    const State& s = state();
    // A CLIENT installation keeps the entry that Form_Load disabled and hid.
    if (s.gVersione != QLatin1String("SERVER"))
        return;
    // An application that has been printed greys the update entry and its label.
    const bool usabile = !s.gDomandaStampata;
    m_cmdAggInst->setEnabled(usabile);
    m_cmdAggInst->setIcon(Immagini::icon(usabile ? QStringLiteral("imgAggiorna") : QStringLiteral("imgAggiornaD")));
    // The label follows its button both ways, so a usable entry is never left with a dead label.
    m_lblAggiorna->setEnabled(usabile);
}

void Main::EvidenziaEtichetta(const QString& nome)
{
    const State& s = state();
    const bool sottolinea = s.gOptSottolinea.toBool();
    const bool aumenta = s.gOptAumenta.toBool();
    const bool cambia = s.gOptCambia;
    // With all three options off, no label is ever restyled, so hovering changes only the hint.
    if (!sottolinea && !aumenta && !cambia)
        return;
    // Header captions, values and fixed texts are never restyled by hover.
    static const QStringList escluse = {
        QStringLiteral("Label3"),     QStringLiteral("Label4"),     QStringLiteral("Label5"),
        QStringLiteral("Label6"),     QStringLiteral("Label30"),    QStringLiteral("lblCalendario"),
        QStringLiteral("lblGrOpe"),   QStringLiteral("lblCodOpe"),  QStringLiteral("lblDenOpe"),
        QStringLiteral("lblDenProv"), QStringLiteral("LblNumDoma"),
    };
    for (QLabel* label : std::as_const(m_etichette)) {
        if (escluse.contains(label->objectName()))
            continue;
        QFont font = label->font();
        QPalette look = label->palette();
        // Only the properties of switched-on options change. With only the colour option on, the
        // bold and underline set elsewhere stay as they are.
        if (label->objectName() == nome) {
            if (cambia)
                coloreVoce(look, Rosso);
            if (aumenta)
                font.setBold(true);
            if (sottolinea)
                font.setUnderline(true);
        } else {
            // The disabled update label is skipped, so it is not painted blue over its greyed
            // look.
            if (label == m_lblAggiorna && !m_cmdAggInst->isEnabled())
                continue;
            if (cambia)
                coloreVoce(look, Blu);
            if (aumenta)
                font.setBold(false);
            if (sottolinea)
                font.setUnderline(false);
        }
        label->setFont(font);
        label->setPalette(look);
    }
}

void Main::lblCalendario_Click()
{
    // Any text other than the down arrow means the calendar is showing, so this click hides it.
    if (m_lblCalendario->text() != FrecciaGiu) {
        m_calendario->setVisible(false);
        m_lblCalendario->setText(FrecciaGiu);
        m_lblCalendario->setToolTip(QStringLiteral("Mostra calendario"));
    } else {
        // The calendar is placed for the window's current size before it is shown, since it may
        // have been resized while the calendar was hidden.
        posizionaPannelli();
        m_calendario->setVisible(true);
        m_calendario->raise();
        m_lblCalendario->setToolTip(QStringLiteral("Nascondi calendario"));
        m_lblCalendario->setText(FrecciaSu);
    }
}

void Main::Timer_Timer()
{
    m_stBar[2]->setText(now().toString(QStringLiteral("hh:mm")));
}

void Main::ApriCollegamento(const QString& descrizione, const QString& indirizzo)
{
    // The description follows "del" without a blank, so " Fondo sociale europeo" gives "del Fondo
    // sociale europeo" and "la Regione Valdoria ..." gives "della Regione Valdoria ...". Only Yes
    // goes on.
    if (ui::msgBox(QStringLiteral("Collegamento alla pagina principale del") + descrizione +
                       QStringLiteral(".\nProcedere?"),
                   ui::Buttons::YesNo, ui::Icon::Information,
                   QStringLiteral("Collegamento a ") + indirizzo) != ui::Button::Yes)
        return;
    bool aperto = false;
    {
        // The wait cursor covers only the call that opens the address, and it is gone before any
        // error message appears.
        WaitCursor wait;
        aperto = apriIndirizzo()(QUrl(indirizzo));
    }
    if (!aperto)
        ui::critical(QStringLiteral("Errore ") + QString::number(ErroreNessunProgramma) +
                         QStringLiteral("\nNessun programma disponibile per aprire l'indirizzo ") + indirizzo,
                     QStringLiteral("Errore di collegamento"));
}

bool Main::ControllaDatiStampa()
{
    // Without a hook the check passes and printing goes ahead.
    if (mainHooks().ControllaDatiStampa)
        return mainHooks().ControllaDatiStampa(*this);
    return true;
}

void Main::setInUso(bool inUso)
{
    // Enabling the window also runs a full activation, which refreshes the header after whatever
    // another window has changed.
    setEnabled(inUso);
    if (inUso)
        attiva();
}

bool Main::gateDomanda()
{
    if (state().gNumDoma != 0)
        return true;
    ui::warn(MessaggioGate, TitoloGate);
    return false;
}

// Callers read the state as soon as this returns, for example gPFA after selezionaPFA and gNumDoma
// after Seldoma.
void Main::apri(const QString& window)
{
    ui::openWindow(window, this);
}

// The option settings may have changed while the dialog was open, so the options label goes back
// to its plain 9-point blue look.
void Main::ripristinaLabel21()
{
    auto* label = findChild<QLabel*>(QStringLiteral("Label21"));
    QFont font = label->font();
    font.setUnderline(false);
    font.setPointSize(9);
    font.setBold(false);
    label->setFont(font);
    QPalette look = label->palette();
    look.setColor(QPalette::WindowText, Blu);
    label->setPalette(look);
}

// ---- Menu entries ---------------------------------------------------------------------------

void Main::cmdSelDoma_Click()
{
    apri(QStringLiteral("Seldoma"));
    // When the selection window returns with no application chosen, the program closes.
    if (state().gNumDoma == 0)
        cmdEsci_Click();
}

void Main::cmdOpe_Click()
{
    if (!gateDomanda())
        return;
    // Pending events are handled before the operator window opens.
    QCoreApplication::processEvents();
    apri(QStringLiteral("Operator"));
}

void Main::cmdSoggPromotori_Click()
{
    if (!gateDomanda())
        return;
    qlonglong promotori = 0;
    // Two tries: the first failure closes and reopens the connection (in debug mode it only
    // repeats) and tries again. A second failure shows a safety stop and ends the program. Each
    // failure goes to MsgDebug.
    for (int tentativo = 0;; ++tentativo) {
        try {
            promotori = contaRighe(QStringLiteral("SELECT COUNT(*) FROM PromotoriSostenitori_Oper"));
            break;
        } catch (const db::Error& e) {
            MsgDebug(e.description());
            if (tentativo == 0) {
                // One reconnection (not in DEBUG, which only repeats) and one repetition.
                if (!isDebug()) {
                    DE::CorsiDB().close();
                    try {
                        DE::ApriDB();
                    } catch (const db::Error&) {
                        // the repetition reports it
                    }
                }
                continue;
            }
            ui::critical(QStringLiteral("Si è verificato un errore nell'accesso ai dati. Per garantire il corretto "
                                        "funzionamento dell'applicativo si rende necessario riavviarlo."),
                         QStringLiteral("Arresto di sicurezza."));
            endProgram();
        }
    }
    // Without promoters in the database the list window would have nothing to offer, so the user
    // is told to update the database.
    if (promotori == 0) {
        ui::critical(QStringLiteral("Nessun Soggetto Promotore/Sostenitore presente. Scaricare uno o più Soggetti "
                                    "tramite l'apposita funziona di aggiornamento Base Dati."),
                     QStringLiteral("Attenzione!"));
        return;
    }
    apri(QStringLiteral("frmElencoSchedePrecedenti"));
}

void Main::cmdPianoArea_Click()
{
    if (!gateDomanda())
        return;
    apri(QStringLiteral("frmPianoArea"));
}

void Main::cmdCorsi_Click()
{
    if (!gateDomanda())
        return;
    State& s = state();

    // Three checks in order, each retried with one reconnection: the province's parameters, a
    // filled Section 2 plan and a legal-seat component. RecuperaSigProv runs inside the step, so a
    // retry looks it up again. A failed look-up gives "", which counts no rows.
    const bool parametri = conRiprova(
        [&] {
            return contaRighe(QStringLiteral("SELECT COUNT(*) FROM ParamPFA WHERE SIGPROV = ?"),
                              {RecuperaSigProv(s.gProv)}) > 0;
        },
        true);
    if (!parametri) {
        ui::critical(QStringLiteral("Per la provincia di '") + RecuperaDesProv(s.gProv) +
                         QStringLiteral("' non sono attualmente presenti i parametri attinenti questa direttiva.\n"
                                        "Effettuare l'aggiornamento della base dati.\n"
                                        "Se anche dopo l'aggiornamento detti parametri non fossero presenti, "
                                        "contattare il proprio referente provinciale."),
                     TitoloGate);
        return;
    }

    const bool piano = conRiprova(
        [&] {
            const db::Rows rows = DE::CorsiDB().query(
                QStringLiteral("SELECT COD_AREA FROM SchedePFA WHERE NumDoma = ? AND COD_AREA <> 0 ORDER BY PFA"),
                {s.gNumDoma});
            // Rows come in PFA order, and an empty result means that no plan with an area has been
            // filled in.
            return !rows.isEmpty() && rows.rows.first().first().toLongLong() != 0;
        },
        true);
    if (!piano) {
        ui::critical(QStringLiteral("Prima di procedere all'inserimento dei corsi è necessario compilare la Sezione "
                                    "2 - Piano Formativo di Area"),
                     TitoloGate);
        return;
    }

    const bool sedeLegale = conRiprova(
        [&] {
            return contaRighe(QStringLiteral("SELECT COUNT(*) FROM CorsiCompo WHERE GrupOpe = ? AND Operatore = ? "
                                             "AND TipoCompo = 'SL'"),
                              operatore()) > 0;
        },
        true);
    if (!sedeLegale) {
        ui::critical(QStringLiteral("Nessun Componente di tipo SEDE LEGALE trovato nella base dati per il Soggetto "
                                    "Attuatore della domanda selezionata.\nImpossibile gestire corsi "),
                     QStringLiteral("Gestione Corsi"));
        return;
    }

    // gPFA is cleared so that an empty value after selezionaPFA can only mean nothing was chosen.
    s.gPFA.clear();
    apri(QStringLiteral("selezionaPFA"));
    if (s.gPFA.isEmpty()) {
        ui::msgBox(QStringLiteral("Non è stato selezionato il PFA di riferimento."));
        return;
    }
    // gFormChiamante is set just before SelComp opens, naming this window as the caller.
    s.gFormChiamante = QStringLiteral("Main");
    apri(QStringLiteral("SelComp"));
}

void Main::cmdAllega_Click()
{
    if (!gateDomanda())
        return;
    m_pb1->setVisible(false);
    // The panel is shown and painted under a wait cursor before the summary window starts loading.
    m_panelAttesa->setVisible(true);
    m_panelAttesa->raise();
    {
        WaitCursor wait;
        QCoreApplication::processEvents();
    }
    apri(QStringLiteral("frmRiepDomanda"));
    // The summary hides the panel when it shows; a summary that never showed must not leave it.
    m_panelAttesa->setVisible(false);
}

void Main::cmdStBozza_Click()
{
    if (!gateDomanda())
        return;
    // Set first, so the print mode is in place before the check hook and the print window run.
    state().gModoStampa = QStringLiteral("Stampa Bozza");
    // Counts legal seats of the operator's components, through the query QryCompo.
    const qlonglong sedi = contaRighe(
        QStringLiteral("SELECT COUNT(*) FROM QryCompo WHERE GrupOpe = ? AND Operatore = ? AND TipoCompo = 'SL'"),
        operatore());
    if (sedi == 0) {
        ui::critical(QStringLiteral("Sede Legale del Soggetto Attuatore non trovata! Impossibile stampare la bozza "
                                    "della domanda."),
                     QStringLiteral("Stampa Bozza"));
        return;
    }
    if (ControllaDatiStampa())
        apri(QStringLiteral("SelBozza"));
}

void Main::cmdInvia1_Click()
{
    if (!gateDomanda())
        return;
    // No reconnection here: a database error only offers Retry or Cancel.
    const qlonglong corsi = conRiprova(
        [] {
            return contaRighe(QStringLiteral("SELECT COUNT(*) FROM CorsiProp WHERE NumDoma = ?"), {state().gNumDoma});
        },
        false);
    if (corsi < 1) {
        ui::critical(QStringLiteral("Nessun corso sulla domanda selezionata: impossibile stampare e inviare la "
                                    "domanda!"),
                     QStringLiteral("Invio domanda"));
        return;
    }
    if (ControllaDatiStampa())
        apri(QStringLiteral("Invia"));
}

void Main::cmdAggInst_Click()
{
    if (!gateDomanda())
        return;
    // Two confirmations come first. The exclusive opening is tried only after Yes, because ||
    // stops at the first true term.
    if (ui::msgBox(QStringLiteral("Attivazione collegamento con Internet.\n"
                                  "Procedere solo dopo aver aperto la connessione \n"
                                  "con il vostro Provider"),
                   ui::Buttons::OkCancel, ui::Icon::Information, QStringLiteral("Trasmissione dati")) != ui::Button::Ok)
        return;
    if (ui::msgBox(QStringLiteral("ATTENZIONE: prima di procedere assicurarsi che nessuna installazione CLIENT sia "
                                  "connessa alla base dati.\n\nContinuare ?"),
                   ui::Buttons::YesNo, ui::Icon::Information,
                   QStringLiteral("Aggiornamento Base Dati")) != ui::Button::Yes ||
        !DE::ApriDBEsclusivo(true)) {
        // A failed exclusive opening has already reopened the database in its normal mode.
        m_pnlAttesa->setVisible(false);
        return;
    }
    m_pnlAttesa->setVisible(true);
    m_pnlAttesa->raise();
    // A registered hook runs the update. Otherwise the flag window opens.
    if (installHooks().cmdAggInst)
        installHooks().cmdAggInst(this);
    else
        apri(QStringLiteral("frmFlagAgg"));
    m_pnlAttesa->setVisible(false);
    if (mainHooks().AnnullaInet)
        mainHooks().AnnullaInet();

    // Back to the normal mode: one reopening, then one more; a second failure ends the program as
    // a lost connection does.
    DE::CorsiDB().close();
    // Two opening attempts with no question in between. A second failure reports the error and
    // ends the program.
    for (int tentativo = 0;; ++tentativo) {
        try {
            QCoreApplication::processEvents();
            DE::ApriDB();
            QCoreApplication::processEvents();
            return;
        } catch (const db::Error& e) {
            if (tentativo == 0)
                continue;
            ui::critical(QStringLiteral("Errore ") + QString::number(e.code()) + QLatin1Char('\n') + e.description(),
                         QStringLiteral("Errore di connessione"));
            endProgram();
        }
    }
}

void Main::cmdAnnullaAgg_Click()
{
    // Cancel stops the transfer through the hook, if one is set, and removes the panel.
    if (mainHooks().AnnullaInet)
        mainHooks().AnnullaInet();
    m_pnlAttesa->setVisible(false);
}

void Main::cmdBackup_Click()
{
    ui::showWindow(QStringLiteral("frmBackup"), this);
}

void Main::cmdOpzioni_Click()
{
    {
        // The dialog is scoped so that it is destroyed before Label21 is restyled.
        frmOpzioni dialog(this);
        ui::openModal(dialog);
    }
    ripristinaLabel21();
}

void Main::cmdHelp_Click()
{
    VisualizzaAiuto(HelpTopic);
}

void Main::cmdMailHelp_Click()
{
    ui::msgBox(QStringLiteral("Verrà ora precompilata una mail da inviare all'assistenza Z.A.L.\n"
                              "E' opportuno indicare il numero di telefono, la persona di riferimento e il tipo di "
                              "problema riscontrato"),
               ui::Buttons::Ok, ui::Icon::Information);
    // The mail window opens only after the user has acknowledged the advice.
    ui::showWindow(QStringLiteral("Browser"), this);
}

void Main::cmdProvaStampa_Click()
{
    apri(QStringLiteral("frmNOTEstampa"));
}

void Main::cmdEsci_Click()
{
    Form_Unload();
}

// ---- Closing --------------------------------------------------------------------------------

void Main::closeEvent(QCloseEvent* event)
{
    // The close is accepted first, and Form_Unload then ends the program itself.
    event->accept();
    Form_Unload();
}

void Main::Form_Unload()
{
    // m_chiusa makes Form_Unload run once, whether it comes from Esci, from closing the window or
    // from both.
    if (m_chiusa)
        return;
    m_chiusa = true;
    m_timer->stop();
    // The picture cache is unloaded here, when the main window closes.
    Immagini::unload();
    State& s = state();
    s.gIni.setSezione(QStringLiteral("Installazione"));
    // The kind of installation is read again from the configuration file, and only SERVER takes a
    // backup.
    if (s.gIni.Leggi(QStringLiteral("Versione"), QString()) == QLatin1String("SERVER")) {
        // A consistent snapshot through the program's own connection, taken before it closes, so
        // that an exclusive opening needs no second connection.
        CopiaDiRiserva(s.gPathApp, [&s](const QString& target) {
            if (DE::CorsiDB().isOpen()) {
                DE::CorsiDB().snapshotTo(target);
                return;
            }
            db::Connection source;
            source.open(s.gDatabase, DE::databasePassword(), db::OpenMode::Shared);
            source.snapshotTo(target);
        });
    }
    // The database is closed after the backup, and then the program ends with code 0.
    DE::CorsiDB().close();
    endProgram(0);
}

} // namespace shell
