/*
 * Edits section 1.1 of an application: the operator's identity, legal representative, bank
 * details, chamber-of-commerce data and any previous application. Form_Load reads the application
 * row and its auxiliary row through OperatorStore, fills the four combos and copies the row into
 * m_salvato, an OperatorRecord that is the baseline for change detection. valoriControlli reads
 * the widgets back for comparing and saving, while modulo gathers the displayed texts for the
 * checks in ControllaDatiOp. SalvaOperatore writes through shell::SaveFlow and then refreshes the
 * baseline. gNumDoma, gGrupOpe and gOperatore select the rows; gDomandaStampata makes the whole
 * window read-only.
 */
#include "register/Operator.h"

#include "register/ComboCodes.h"
#include "register/Componen.h"
#include "register/OperatorStore.h"
#include "register/TabComu.h"
#include "register/TabNaz.h"
#include "shell/DE.h"
#include "shell/Errors.h"
#include "shell/Immagini.h"
#include "shell/LookUps.h"
#include "shell/Program.h"
#include "shell/State.h"
#include "shell/TextHelpers.h"
#include "shell/WindowLook.h"
#include "ui/KeyFilters.h"
#include "ui/LeaveStepFirst.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace reg {

namespace {

// A NULL column becomes an empty string, so missing values show as blank boxes.
QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// controllo looks widgets up by these object names, so a validation failure's focus name works
// only if it matches one of them.
template <typename W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The vertical centring is always added to the horizontal alignment that is passed in.
QLineEdit* box(QWidget* parent, const char* name, int maxLength, Qt::Alignment align = Qt::AlignLeft)
{
    auto* edit = named(new QLineEdit(parent), name);
    edit->setMaxLength(maxLength);
    edit->setAlignment(align | Qt::AlignVCenter);
    return edit;
}

QLabel* label(const QString& text, QWidget* parent)
{
    return new QLabel(text, parent);
}

// Focus changes caused by a message box coming and going are not the user's moves.
bool userFocusChange(const QEvent* event)
{
    // The message boxes opened by txtcomleg_LostFocus take focus away and give it back. Excluding
    // these reasons keeps those moves from counting as entering or leaving a field and starting
    // the check again.
    const auto reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

// The order matters: filters, the step-leaving hook and the help key act on widgets that buildUi
// creates, and Form_Load runs last so the row fills finished widgets.
Operator::Operator(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Operator"));
    setWindowTitle(QStringLiteral("Sezione 1.1 - Soggetto Attuatore"));
    setWindowIcon(shell::Immagini::icon(QStringLiteral("imgOperator")));
    shell::applicaSfondo(this);
    buildUi();
    shell::tastoAiuto(this, HelpTopic);
    applicaFiltri();
    ui::leaveStepFirst(this);
    Form_Load();
}

void Operator::buildUi()
{
    SSTab1 = named(new QTabWidget(this), "SSTab1");
    auto* tab0 = new QWidget(SSTab1);
    auto* tab1 = new QWidget(SSTab1);
    SSTab1->addTab(tab0, QStringLiteral("Sezioni 1.1.1 / 1.1.2"));
    SSTab1->addTab(tab1, QStringLiteral("Sezioni 1.1.3 / 1.1.4"));

    // Tab 0
    auto* Frame3 = named(new QGroupBox(QStringLiteral(" 1.1.1 Codici di identificazione "), tab0), "Frame3");
    auto* g3 = new QGridLayout(Frame3);
    lblGrOpe = named(label(QStringLiteral("X"), Frame3), "lblGrOpe");
    lblOpe = named(label(QStringLiteral("XXXXX"), Frame3), "lblOpe");
    txtDenomi = named(new QPlainTextEdit(Frame3), "txtDenomi");
    txtDenomi->setReadOnly(true);
    // Two text lines plus a margin, because a QPlainTextEdit's default height is much taller.
    txtDenomi->setFixedHeight(txtDenomi->fontMetrics().lineSpacing() * 2 + 12);
    // The window background makes the read-only denomination look like a label rather than an
    // input.
    txtDenomi->setStyleSheet(QStringLiteral("background-color: palette(window);"));
    cmbTOper = named(new QComboBox(Frame3), "cmbTOper");
    lblCodFisc = named(label(QStringLiteral("XXXXXXXXXXXXXXXX"), Frame3), "lblCodFisc");
    txtPartitaIva = box(Frame3, "txtPartitaIva", 11);
    // The VAT box is created and filtered but kept hidden; VisualizzaOperatore hides it again on
    // every load.
    txtPartitaIva->hide();
    cmbCorrispondenza = named(new QComboBox(Frame3), "cmbCorrispondenza");
    auto* codici = new QHBoxLayout;
    codici->addWidget(lblGrOpe);
    codici->addWidget(lblOpe);
    codici->addStretch();
    g3->addWidget(label(QStringLiteral("Codice anagrafico regionale del Soggetto Proponente"), Frame3), 0, 0);
    g3->addLayout(codici, 0, 1);
    g3->addWidget(label(QStringLiteral("Denominazione"), Frame3), 1, 0);
    g3->addWidget(txtDenomi, 1, 1);
    g3->addWidget(label(QStringLiteral("Tipo Operatore"), Frame3), 2, 0);
    g3->addWidget(cmbTOper, 2, 1);
    g3->addWidget(label(QStringLiteral("Codice Fiscale/Partita IVA"), Frame3), 3, 0);
    auto* fiscale = new QHBoxLayout;
    fiscale->addWidget(lblCodFisc);
    fiscale->addWidget(txtPartitaIva);
    fiscale->addStretch();
    g3->addLayout(fiscale, 3, 1);
    g3->addWidget(label(QStringLiteral("Componente responsabile della corrispondenza"), Frame3), 4, 0);
    g3->addWidget(cmbCorrispondenza, 4, 1);

    auto* Frame2 = named(new QGroupBox(QStringLiteral(" 1.1.2 Legale rappresentante o procuratore firmatario "
                                                      "dell'Atto di Adesione "),
                                       tab0),
                         "Frame2");
    auto* g2 = new QGridLayout(Frame2);
    txtLegNome = box(Frame2, "txtLegNome", 35);
    txtcomleg = box(Frame2, "txtcomleg", 30);
    cmdComuNasc = named(new QPushButton(QStringLiteral("Comune"), Frame2), "cmdComuNasc");
    cmdStatoEstero = named(new QPushButton(QStringLiteral("Stato Estero"), Frame2), "cmdStatoEstero");
    txtProvLeg = box(Frame2, "txtProvLeg", 2);
    txtProvLeg->setReadOnly(true);
    txtGGLeg = box(Frame2, "txtGGLeg", 2, Qt::AlignHCenter);
    txtMMLeg = box(Frame2, "txtMMLeg", 2, Qt::AlignHCenter);
    txtAAAALeg = box(Frame2, "txtAAAALeg", 4, Qt::AlignHCenter);
    g2->addWidget(label(QStringLiteral("Cognome e nome"), Frame2), 0, 0);
    g2->addWidget(txtLegNome, 0, 1, 1, 4);
    g2->addWidget(label(QStringLiteral("Luogo di nascita"), Frame2), 1, 0);
    g2->addWidget(txtcomleg, 1, 1);
    g2->addWidget(cmdComuNasc, 1, 2);
    g2->addWidget(cmdStatoEstero, 1, 3);
    auto* prov = new QHBoxLayout;
    prov->addWidget(label(QStringLiteral("Prov."), Frame2));
    prov->addWidget(txtProvLeg);
    g2->addLayout(prov, 1, 4);
    auto* nascita = new QHBoxLayout;
    nascita->addWidget(label(QStringLiteral("gg"), Frame2));
    nascita->addWidget(txtGGLeg);
    nascita->addWidget(label(QStringLiteral("/"), Frame2));
    nascita->addWidget(label(QStringLiteral("mm"), Frame2));
    nascita->addWidget(txtMMLeg);
    nascita->addWidget(label(QStringLiteral("/"), Frame2));
    nascita->addWidget(label(QStringLiteral("aaaa"), Frame2));
    nascita->addWidget(txtAAAALeg);
    nascita->addStretch();
    g2->addWidget(label(QStringLiteral("Data di nascita"), Frame2), 2, 0);
    g2->addLayout(nascita, 2, 1, 1, 4);

    auto* l0 = new QVBoxLayout(tab0);
    l0->addWidget(Frame3);
    l0->addWidget(Frame2);
    l0->addStretch();

    // Tab 1
    auto* Frame1 =
        named(new QGroupBox(QStringLiteral(" 1.1.3 Estremi per il versamento dei contributi "), tab1), "Frame1");
    auto* g1 = new QGridLayout(Frame1);
    txtDesBanca = box(Frame1, "txtDesBanca", 30);
    txtContAge = box(Frame1, "txtContAge", 5);
    txtIndirAge = box(Frame1, "txtIndirAge", 30);
    txtNumCC = box(Frame1, "txtNumCC", 15);
    txtIntCC = box(Frame1, "txtIntCC", 30);
    txtContIBAN = box(Frame1, "txtContIBAN", 27);
    g1->addWidget(label(QStringLiteral("Intest. conto"), Frame1), 0, 0);
    g1->addWidget(txtIntCC, 0, 1, 1, 3);
    g1->addWidget(label(QStringLiteral("Banca"), Frame1), 1, 0);
    g1->addWidget(txtDesBanca, 1, 1);
    g1->addWidget(label(QStringLiteral("Agenzia n."), Frame1), 1, 2);
    g1->addWidget(txtContAge, 1, 3);
    g1->addWidget(label(QStringLiteral("Indirizzo"), Frame1), 2, 0);
    g1->addWidget(txtIndirAge, 2, 1, 1, 3);
    g1->addWidget(label(QStringLiteral("Numero c/c"), Frame1), 3, 0);
    g1->addWidget(txtNumCC, 3, 1);
    g1->addWidget(label(QStringLiteral("Cod. IBAN"), Frame1), 3, 2);
    g1->addWidget(txtContIBAN, 3, 3);

    auto* Frame8 = named(new QGroupBox(QStringLiteral("1.1.4 dati anagrafici riferiti alla sede legale del soggetto "
                                                      "proponente"),
                                       tab1),
                         "Frame8");
    auto* g8 = new QGridLayout(Frame8);
    txtProvCC = box(Frame8, "txtProvCC", 2);
    txtCodCC = box(Frame8, "txtCodCC", 7, Qt::AlignRight);
    txtAnnCC = box(Frame8, "txtAnnCC", 4, Qt::AlignRight);
    cmbAEco = named(new QComboBox(Frame8), "cmbAEco");
    ChkATS = named(new QCheckBox(Frame8), "ChkATS");
    auto* cciaa = new QHBoxLayout;
    cciaa->addWidget(label(QStringLiteral("Prov."), Frame8));
    cciaa->addWidget(txtProvCC);
    cciaa->addWidget(label(QStringLiteral("Numero"), Frame8));
    cciaa->addWidget(txtCodCC);
    cciaa->addWidget(label(QStringLiteral("Anno iscrizione"), Frame8));
    cciaa->addWidget(txtAnnCC);
    cciaa->addStretch();
    g8->addWidget(label(QStringLiteral("CCIAA"), Frame8), 0, 0);
    g8->addLayout(cciaa, 0, 1);
    g8->addWidget(label(QStringLiteral("Attività Economica (ISTAT)"), Frame8), 1, 0);
    g8->addWidget(cmbAEco, 1, 1);
    auto* ats = new QHBoxLayout;
    ats->addWidget(ChkATS);
    auto* atsText = label(QStringLiteral("E' prevista, per la gestione del Piano, la costituzione di Raggruppamento "
                                         "Temporaneo."),
                          Frame8);
    atsText->setWordWrap(true);
    ats->addWidget(atsText, 1);
    g8->addLayout(ats, 2, 0, 1, 2);

    auto* Frame4 = named(new QGroupBox(QStringLiteral(" Eventuale domanda precedente "), tab1), "Frame4");
    auto* g4 = new QGridLayout(Frame4);
    auto* spiegazione =
        label(QStringLiteral("I soggetti attuatori e i componenti di RT che avessero già prodotto il documento "
                             "richiesto, in occasione di precedenti bandi, sono esentati da una nuova presentazione.  "
                             "In tal caso devono essere riportati gli estremi e il numero di protocollo della domanda "
                             "a cui tale documento è stato allegato ( Rispetto ai contenuti del citato documento si "
                             "dichiara che non sono intervenute modifiche ):"),
              Frame4);
    spiegazione->setWordWrap(true);
    // A wrapped label's height is not part of the dialog's size hint: room for its five lines.
    spiegazione->setMinimumHeight(spiegazione->fontMetrics().lineSpacing() * 5);
    txtDomPrece = box(Frame4, "txtDomPrece", 20);
    txtGGPrece = box(Frame4, "txtGGPrece", 2, Qt::AlignHCenter);
    txtMMPrece = box(Frame4, "txtMMPrece", 2, Qt::AlignHCenter);
    txtAAAAPrece = box(Frame4, "txtAAAAPrece", 4, Qt::AlignHCenter);
    cmbDomProv = named(new QComboBox(Frame4), "cmbDomProv");
    txtDirettiva = box(Frame4, "txtDirettiva", 80);
    txtAnnoDirettiva = box(Frame4, "txtAnnoDirettiva", 4);
    auto* estremi = new QHBoxLayout;
    estremi->addWidget(txtDomPrece);
    estremi->addWidget(label(QStringLiteral("del"), Frame4));
    estremi->addWidget(label(QStringLiteral("gg"), Frame4));
    estremi->addWidget(txtGGPrece);
    estremi->addWidget(label(QStringLiteral("/"), Frame4));
    estremi->addWidget(label(QStringLiteral("mm"), Frame4));
    estremi->addWidget(txtMMPrece);
    estremi->addWidget(label(QStringLiteral("/"), Frame4));
    estremi->addWidget(label(QStringLiteral("aaaa"), Frame4));
    estremi->addWidget(txtAAAAPrece);
    g4->addWidget(spiegazione, 0, 0, 1, 2);
    g4->addWidget(label(QStringLiteral("Domanda n."), Frame4), 1, 0);
    g4->addLayout(estremi, 1, 1);
    g4->addWidget(label(QStringLiteral("Presentata alla"), Frame4), 2, 0);
    g4->addWidget(cmbDomProv, 2, 1);
    g4->addWidget(label(QStringLiteral("sulla Direttiva / Bando"), Frame4), 3, 0);
    auto* direttiva = new QHBoxLayout;
    direttiva->addWidget(txtDirettiva, 1);
    direttiva->addWidget(label(QStringLiteral("anno"), Frame4));
    direttiva->addWidget(txtAnnoDirettiva);
    g4->addLayout(direttiva, 3, 1);

    auto* l1 = new QVBoxLayout(tab1);
    l1->addWidget(Frame1);
    l1->addWidget(Frame8);
    l1->addWidget(Frame4);
    l1->addStretch();

    // Buttons
    cmdAiuto =
        shell::pulsanteImmagine(this, QStringLiteral("cmdAiuto"), QStringLiteral("Aiuto"), QStringLiteral("imgHelp"));
    cmdSedeLeg = shell::pulsanteImmagine(this, QStringLiteral("cmdSedeLeg"), QStringLiteral("Sede Legale"),
                                         QStringLiteral("ImgSedeLeg"));
    cmdSalva =
        shell::pulsanteImmagine(this, QStringLiteral("cmdSalva"), QStringLiteral("Salva"), QStringLiteral("imgSalva"));
    cmdEsci =
        shell::pulsanteImmagine(this, QStringLiteral("cmdEsci"), QStringLiteral("Esci"), QStringLiteral("imgExit"));
    auto* buttons = new QHBoxLayout;
    for (QToolButton* b : {cmdAiuto, cmdSedeLeg, cmdSalva, cmdEsci})
        buttons->addWidget(b);
    // Push buttons in a dialog are auto-default, so without this Enter in a text box would press
    // Comune or Stato Estero.
    cmdComuNasc->setAutoDefault(false);
    cmdStatoEstero->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    layout->addLayout(buttons);

    // The operator type is shown from the row but cannot be changed in this window.
    cmbTOper->setEnabled(false);

    // Tab order chain through both tabs, starting from the operator type.
    setTabOrder(cmbTOper, txtDenomi);
    QWidget* order[] = {txtDenomi,    cmbCorrispondenza, txtLegNome,   cmdComuNasc,     cmdStatoEstero, txtcomleg,
                        txtProvLeg,   txtGGLeg,          txtMMLeg,     txtAAAALeg,      txtIntCC,       txtDesBanca,
                        txtContAge,   txtIndirAge,       txtNumCC,     txtContIBAN,     txtProvCC,      txtCodCC,
                        txtAnnCC,     cmbAEco,           ChkATS,       txtDomPrece,     txtGGPrece,     txtMMPrece,
                        txtAAAAPrece, cmbDomProv,        txtDirettiva, txtAnnoDirettiva};
    // Starting at 1 pairs each widget with the one before it; the array order is the order Tab
    // follows.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int) {
        // Both tabs share the window's topic.
        m_contestoAiuto = HelpTopic;
    });
    // cmdAiuto_Click opens help on m_contestoAiuto, which the tab-change handler above keeps on
    // HelpTopic.
    connect(cmdAiuto, &QToolButton::clicked, this, [this] { cmdAiuto_Click(); });
    connect(cmdSedeLeg, &QToolButton::clicked, this, [this] { cmdSedeLeg_Click(); });
    connect(cmdSalva, &QToolButton::clicked, this, [this] { cmdSalva_Click(); });
    connect(cmdEsci, &QToolButton::clicked, this, [this] { cmdEsci_Click(); });
    connect(cmdComuNasc, &QPushButton::clicked, this, [this] { cmdComuNasc_Click(); });
    connect(cmdStatoEstero, &QPushButton::clicked, this, [this] { cmdStatoEstero_Click(); });
    connect(ChkATS, &QCheckBox::clicked, this, [this] { ChkATS_Click(); });
    connect(txtcomleg, &QLineEdit::textChanged, this, [this] { txtcomleg_Change(); });

    // txtcomleg is watched for entering and leaving; the four day and month boxes only for the
    // zero padding when they are left.
    txtcomleg->installEventFilter(this);
    for (QLineEdit* e : {txtGGLeg, txtMMLeg, txtGGPrece, txtMMPrece})
        e->installEventFilter(this);
}

void Operator::applicaFiltri()
{
    using ui::Filter;
    // The IBAN leaves the program in a '#' record line: "#" is refused there too.
    ui::attachFilters({
        {txtDenomi, Filter::Maiuscole},    {txtLegNome, Filter::Maiuscole},      {txtcomleg, Filter::Maiuscole},
        {txtProvLeg, Filter::Maiuscole},   {txtGGLeg, Filter::Numerico},         {txtMMLeg, Filter::Numerico},
        {txtAAAALeg, Filter::Numerico},    {txtPartitaIva, Filter::Numerico},    {txtDesBanca, Filter::Maiuscole},
        {txtContAge, Filter::Cancelletto}, {txtIndirAge, Filter::Maiuscole},     {txtNumCC, Filter::Cancelletto},
        {txtIntCC, Filter::Maiuscole},     {txtContIBAN, Filter::Cancelletto},   {txtProvCC, Filter::Maiuscole},
        {txtCodCC, Filter::Cancelletto},   {txtAnnCC, Filter::Numerico},         {txtDomPrece, Filter::Numerico},
        {txtGGPrece, Filter::Numerico},    {txtMMPrece, Filter::Numerico},       {txtAAAAPrece, Filter::Numerico},
        {txtDirettiva, Filter::Maiuscole}, {txtAnnoDirettiva, Filter::Numerico},
    });
}

// Returns nullptr when no child has that name.
QWidget* Operator::controllo(const QString& name) const
{
    return findChild<QWidget*>(name);
}

// ---- Loading and display --------------------------------------------------------------------

void Operator::Form_Load()
{
    // caricaRiga sets this flag again if the user gives up after a database error; showEvent then
    // closes the window.
    m_chiudiAllAttivazione = false;
    m_contestoAiuto = HelpTopic;
    SSTab1->setCurrentIndex(0);
    m_riverificaComune = false;

    if (caricaRiga()) {
        ImpostaPulsantiOp();
    } else if (!m_chiudiAllAttivazione) {
        ui::msgBox(QStringLiteral("Nessun Operatore  \nImpossibile gestire la quintavel"), ui::Buttons::Ok,
                   ui::Icon::Exclamation, QStringLiteral("Sezione 1 - Operatore"));
        m_chiudiAllAttivazione = true;
    }

    // The read-only check runs even when loading failed.
    if (shell::state().gDomandaStampata) {
        m_solaLettura = true;
        ui::msgBox(QStringLiteral("Domanda già stampata in definitivo\nNon sarà possibile modificarne i dati"),
                   ui::Buttons::Ok, ui::Icon::Exclamation, QStringLiteral("Sezione 1.2 - Soggetto Attuatore"));
        AbilitaPulsantiOp();
        AbilitaCampi(false);
    }
}

// Reads the row and the lists and shows them; false when the row is missing or the user gave up
// after an error (the window then closes on activation).
bool Operator::caricaRiga()
{
    const qint32 numDoma = shell::state().gNumDoma;
    // The loop retries the whole read for as long as erroreImprevistoRiprova returns true.
    for (;;) {
        try {
            db::Connection& connection = shell::DE::CorsiDB();
            m_riga = OperatorStore::domanda(connection, numDoma);
            // A missing row returns false without the close flag; Form_Load adds the message and
            // sets the flag.
            if (m_riga.isEmpty())
                return false;
            m_rigaDomande = OperatorStore::rigaDomande(connection, numDoma);
            // The combos are filled before VisualizzaOperatore, because it selects items by their
            // codes.
            CaricaCombo();
            VisualizzaOperatore();
            return true;
        } catch (const db::Error& error) {
            if (!shell::erroreImprevistoRiprova(error, QStringLiteral("Sezione 1 - Operatore"))) {
                m_chiudiAllAttivazione = true;
                return false;
            }
        }
    }
}

void Operator::CaricaCombo()
{
    const shell::State& s = shell::state();
    const db::Connection& connection = shell::DE::CorsiDB();
    combo::riempi(cmbTOper, OperatorStore::tipiOperatore(connection, s.gGrupOpe));
    // The seats are those of the current operator; gOperatore is narrowed to qint32 after
    // toLongLong.
    combo::riempi(cmbCorrispondenza,
                  OperatorStore::sediOperatore(connection, s.gGrupOpe, static_cast<qint32>(s.gOperatore.toLongLong())));
    combo::riempi(cmbAEco, OperatorStore::attivitaEconomiche(connection));
    combo::riempi(cmbDomProv, OperatorStore::provinceDomanda(connection));
}

void Operator::VisualizzaOperatore()
{
    const db::Rows& r = m_riga;
    // v reads row 0 of m_riga by column name; t turns a NULL value into an empty string.
    const auto v = [&r](const char* column) { return r.value(0, QString::fromLatin1(column)); };
    const auto t = [&v](const char* column) { return text(v(column)); };
    // The saved record is the baseline that DatiInvariatiOp compares against and that a successful
    // save replaces.
    m_salvato = OperatorRecord::fromRow(r);

    lblGrOpe->setText(t("GrupOpe"));
    lblOpe->setText(t("Operatore"));
    txtDenomi->setPlainText(t("DenominazioneOp"));

    // Lists are selected by code; a stored code without its item keeps an item of its own, so the
    // rest still loads and a save does not blank it.
    combo::seleziona(cmbTOper, m_salvato.TipoOper,
                     m_salvato.TipoOper + QStringLiteral(" - ") + t("QryDomande.TipoOper.Descrizione"));
    // The fallback text for a missing seat is built from the seat columns joined into the row.
    combo::seleziona(cmbCorrispondenza, m_salvato.Corrispondenza,
                     OperatorStore::testoSede(m_salvato.Corrispondenza, v("CorsiCompo.Denominazione"),
                                              v("QryCompo.TipoCompo"), v("QryCompo.Indirizzo")));
    const QString gruppo = t("COD_GRUPPO");
    // Without a group code the fallback text is just the number, for example "0" when AttEcono is
    // 0.
    combo::seleziona(cmbAEco, m_salvato.AttEcono,
                     gruppo.isEmpty() ? QString::number(m_salvato.AttEcono)
                                      : gruppo + QStringLiteral("  ") + t("DESCR_GRUPPO"));
    // desProv stays empty for an empty code or the region's own code; otherwise it is the province
    // description, or the raw code when no description is found. It is only used as fallback text
    // when the code has no item.
    QString desProv;
    if (!m_salvato.A_DomPROV.isEmpty() && m_salvato.A_DomPROV != OperatorStore::codiceRegione()) {
        desProv = shell::RecuperaDesProv(m_salvato.A_DomPROV);
        if (desProv.isEmpty())
            desProv = m_salvato.A_DomPROV;
    }
    combo::seleziona(cmbDomProv, m_salvato.A_DomPROV, QStringLiteral("PROVINCIA DI ") + desProv);

    txtLegNome->setText(m_salvato.LegNome);
    txtcomleg->setText(m_salvato.LegComNasc);
    const QVariant provNasc = v("LegProvNasc");
    // A stored but empty province disables the box; a NULL one only clears it and leaves its
    // enabled state as it was.
    if (!provNasc.isNull()) {
        txtProvLeg->setText(provNasc.toString());
        txtProvLeg->setEnabled(!provNasc.toString().isEmpty());
    } else {
        txtProvLeg->clear();
    }
    // The province stays locked until a birth-place lookup or mostraErrore frees it.
    txtProvLeg->setReadOnly(true);
    txtGGLeg->setText(m_salvato.LegGGNasc);
    txtMMLeg->setText(m_salvato.LegMMNasc);
    txtAAAALeg->setText(m_salvato.LegAAAANasc);
    txtDesBanca->setText(m_salvato.ContDesBanca);
    txtContAge->setText(m_salvato.ContAge);
    txtIndirAge->setText(m_salvato.ContIndirAge);
    txtNumCC->setText(m_salvato.ContNumCC);
    txtIntCC->setText(m_salvato.ContIntCC);
    txtContIBAN->setText(m_salvato.ContIBAN);
    txtProvCC->setText(m_salvato.ProvCCIAA);
    txtCodCC->setText(m_salvato.CodCCIAA);
    txtAnnCC->setText(m_salvato.AnnoCCIAA);
    lblCodFisc->setText(t("CodFisc"));
    txtPartitaIva->hide();
    ChkATS->setChecked(m_salvato.ATS);
    txtDomPrece->setText(m_salvato.A_DomPrece);
    txtGGPrece->setText(m_salvato.A_GGPrece);
    txtMMPrece->setText(m_salvato.A_MMPrece);
    txtAAAAPrece->setText(m_salvato.A_AAAAPrece);
    txtDirettiva->setText(m_salvato.A_Direttiva);
    txtAnnoDirettiva->setText(m_salvato.A_AnnoDirettiva);
}

void Operator::ImpostaPulsantiOp()
{
    for (QToolButton* b : {cmdAiuto, cmdSalva, cmdEsci})
        b->setEnabled(true);
    // Restores the normal save icon, which AbilitaPulsantiOp swaps for another one.
    cmdSalva->setIcon(shell::Immagini::icon(QStringLiteral("imgSalva")));
}

void Operator::AbilitaPulsantiOp()
{
    // Despite its name, this disables saving for a read-only window and shows the alternate icon;
    // help and exit stay available.
    cmdSalva->setEnabled(false);
    cmdSalva->setIcon(shell::Immagini::icon(QStringLiteral("imgSalvaD")));
    cmdAiuto->setEnabled(true);
    cmdEsci->setEnabled(true);
}

void Operator::AbilitaCampi(bool abilita)
{
    // Every input on both tabs, including the two place buttons, so a printed application cannot
    // be edited through any of them.
    const QList<QWidget*> inputs = {txtDenomi,      cmbTOper,    cmbCorrispondenza, txtLegNome,      cmdComuNasc,
                                    cmdStatoEstero, txtcomleg,   txtProvLeg,        txtGGLeg,        txtMMLeg,
                                    txtAAAALeg,     txtContIBAN, txtDesBanca,       txtContAge,      txtIndirAge,
                                    txtNumCC,       txtIntCC,    txtProvCC,         txtCodCC,        txtAnnCC,
                                    cmbAEco,        ChkATS,      txtDomPrece,       txtGGPrece,      txtMMPrece,
                                    txtAAAAPrece,   cmbDomProv,  txtDirettiva,      txtAnnoDirettiva};
    for (QWidget* w : inputs)
        w->setEnabled(abilita);
}

void Operator::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Closing is deferred with a zero-delay timer so that reject runs after the window has been
    // shown and its event loop is running.
    if (m_chiudiAllAttivazione)
        QTimer::singleShot(0, this, [this] { reject(); });
}

void Operator::keyPressEvent(QKeyEvent* event)
{
    // Escape would close the window past the unsaved-changes question.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void Operator::done(int result)
{
    // Set by every way of closing; cmdEsci_Click reads it so that a save that already closed the
    // window does not lead to a second accept.
    m_chiusa = true;
    QDialog::done(result);
}

// ---- Editing --------------------------------------------------------------------------------

QString Operator::ZeroIniziale(const QString& testo)
{
    // "5" becomes "05"; empty text and two-digit text are returned unchanged.
    return testo.size() == 1 ? QStringLiteral("0") + testo : testo;
}

bool Operator::eventFilter(QObject* watched, QEvent* event)
{
    // Only txtcomleg reacts to entering; leaving either runs the birth-place check or pads the day
    // or month box. The event always continues to QDialog afterwards.
    if (watched == txtcomleg && event->type() == QEvent::FocusIn && userFocusChange(event))
        txtcomleg_GotFocus();
    else if (event->type() == QEvent::FocusOut && userFocusChange(event)) {
        if (watched == txtcomleg)
            txtcomleg_LostFocus();
        else if (auto* e = qobject_cast<QLineEdit*>(watched))
            e->setText(ZeroIniziale(e->text()));
    }
    return QDialog::eventFilter(watched, event);
}

void Operator::txtcomleg_GotFocus()
{
    // The snapshot lets txtcomleg_LostFocus skip the lookup when the text did not change.
    m_testoComuneNascita = txtcomleg->text();
}

void Operator::txtcomleg_Change()
{
    // Emptying the birthplace clears the province and makes it available again, unless the window
    // is read-only.
    if (txtcomleg->text().isEmpty()) {
        txtProvLeg->clear();
        if (!m_solaLettura)
            txtProvLeg->setEnabled(true);
    }
}

// Three uses: a listed commune (its code, enabled, locked), a foreign state (empty and disabled),
// and an unlisted Italian commune (empty, enabled, typable).
void Operator::provinciaNascita(const QString& sigla, bool italia, bool scrivibile)
{
    txtProvLeg->setText(sigla);
    txtProvLeg->setReadOnly(!scrivibile);
    if (!italia)
        txtProvLeg->setEnabled(false);
    else if (!m_solaLettura)
        txtProvLeg->setEnabled(true);
}

void Operator::txtcomleg_LostFocus()
{
    const QString testo = txtcomleg->text();
    // m_inVerifica stops re-entry while a question is open. Unchanged text is checked again only
    // when an earlier "No" set m_riverificaComune; blank text is never looked up.
    if (m_inVerifica || (testo == m_testoComuneNascita && !m_riverificaComune) || testo.trimmed().isEmpty())
        return;
    m_inVerifica = true;
    const QString titolo = QStringLiteral("Verifica Comune/Stato Estero");
    try {
        const auto esito = OperatorStore::cercaLuogoNascita(shell::DE::CorsiDB(), testo.trimmed());
        switch (esito.luogo) {
        case OperatorStore::Luogo::Comune:
            m_riverificaComune = false;
            provinciaNascita(esito.sigProv, true, false);
            break;
        case OperatorStore::Luogo::StatoEstero:
            m_riverificaComune = false;
            provinciaNascita(QString(), false, false);
            break;
        case OperatorStore::Luogo::NonTrovato:
            if (ui::msgBox(QStringLiteral("Il comune/stato estero inserito non è stato trovato nell'elenco\ndei "
                                          "comuni italiani/stati esteri. Mantenere la denominazione inserita ?"),
                           ui::Buttons::YesNo, ui::Icon::Exclamation, titolo) == ui::Button::No) {
                // The flag makes the next time the field is left run the check again even if the
                // text did not change, and focus goes back to the field.
                m_riverificaComune = true;
                txtcomleg->setFocus();
                break;
            }
            m_riverificaComune = false;
            if (ui::msgBox(QStringLiteral("La denominazione inserita corrisponde ad uno stato estero?\nRispondendo NO "
                                          "la denominazione sarà considerata un comune italiano."),
                           ui::Buttons::YesNo, ui::Icon::Information, titolo) == ui::Button::Yes) {
                provinciaNascita(QString(), false, false);
            } else if (!m_solaLettura) {
                // An unlisted Italian commune: the user types its province.
                provinciaNascita(QString(), true, true);
                txtProvLeg->setFocus();
            }
            break;
        }
    } catch (const db::Error& error) {
        shell::erroreInatteso(titolo, error.description());
    }
    // Cleared after a database error too, because the catch does not return.
    m_inVerifica = false;
}

void Operator::cmdComuNasc_Click()
{
    shell::State& s = shell::state();
    // The selection fields are cleared first, so an empty code afterwards means the picker closed
    // without a choice.
    s.gComuneSelCod = QString();
    s.gComuneSelDenom = QString();
    s.gComuneSelSigProv = QString();
    {
        // The picker is scoped so that it is destroyed before its result is read from the shared
        // state.
        TabComu picker(this);
        ui::openModal(picker);
    }
    if (s.gComuneSelCod.toString().isEmpty())
        return;
    txtcomleg->setText(s.gComuneSelDenom.toString());
    provinciaNascita(s.gComuneSelSigProv.toString(), true, false);
    // A value picked from the list needs no further lookup.
    m_riverificaComune = false;
}

void Operator::cmdStatoEstero_Click()
{
    shell::State& s = shell::state();
    s.gStatoSelCod.clear();
    s.gStatoSelDenom.clear();
    {
        TabNaz picker(this);
        ui::openModal(picker);
    }
    if (s.gStatoSelCod.isEmpty())
        return;
    txtcomleg->setText(s.gStatoSelDenom);
    provinciaNascita(QString(), false, false);
    m_riverificaComune = false;
}

void Operator::ChkATS_Click()
{
    // Acts only when the box is unchecked in an editable window; checking it needs no
    // confirmation.
    if (ChkATS->isChecked() || m_solaLettura)
        return;
    const qint32 numDoma = shell::state().gNumDoma;
    try {
        if (OperatorStore::ContaOperAttOp(shell::DE::CorsiDB(), numDoma) == 0)
            return;
        const auto risposta = ui::msgBox(
            QStringLiteral("Per questa domanda era stata compilata la sezione 1.1.5. (Sezione  - Piano Formativo di "
                           "Area)\nConfermando l'operazione le Componenti ATS precedentemente specificate \nverranno "
                           "rimosse. Procedere con la cancellazione?"),
            ui::Buttons::YesNo, ui::Icon::None, QStringLiteral("Associaz. Temporanea di scopo."));
        // Yes deletes the components at once, without waiting for Salva; No puts the tick back.
        if (risposta == ui::Button::Yes)
            OperatorStore::EliminaOperAtt(shell::DE::CorsiDB(), numDoma);
        else
            ChkATS->setChecked(true);
    } catch (const db::Error& error) {
        shell::erroreInatteso(QStringLiteral("Associaz. Temporanea di scopo."), error.description());
    }
}

// ---- Change detection, validation, saving, leaving ------------------------------------------

OperatorRecord Operator::valoriControlli() const
{
    OperatorRecord r;
    r.GrupOpe = lblGrOpe->text();
    // The operator code is parsed back from the label, so text that is not a number gives 0.
    r.Operatore = static_cast<qint32>(lblOpe->text().toLongLong());
    r.DenominazioneOp = txtDenomi->toPlainText();
    r.TipoOper = combo::codice(cmbTOper);
    r.CodFisc = lblCodFisc->text();
    // The correspondence seat and the economic activity are stored as numeric codes; the type and
    // province as text codes.
    r.Corrispondenza = combo::codiceNumerico(cmbCorrispondenza);
    r.LegNome = txtLegNome->text();
    r.LegComNasc = txtcomleg->text();
    r.LegProvNasc = txtProvLeg->text();
    r.LegGGNasc = txtGGLeg->text();
    r.LegMMNasc = txtMMLeg->text();
    r.LegAAAANasc = txtAAAALeg->text();
    r.ContIBAN = txtContIBAN->text();
    r.ContDesBanca = txtDesBanca->text();
    r.ContAge = txtContAge->text();
    r.ContIndirAge = txtIndirAge->text();
    r.ContNumCC = txtNumCC->text();
    r.ContIntCC = txtIntCC->text();
    r.ProvCCIAA = txtProvCC->text();
    r.CodCCIAA = txtCodCC->text();
    r.AnnoCCIAA = txtAnnCC->text();
    r.AttEcono = combo::codiceNumerico(cmbAEco);
    r.ATS = ChkATS->isChecked();
    r.A_GGPrece = txtGGPrece->text();
    r.A_MMPrece = txtMMPrece->text();
    r.A_AAAAPrece = txtAAAAPrece->text();
    r.A_DomPROV = combo::codice(cmbDomProv);
    r.A_DomPrece = txtDomPrece->text();
    r.A_Direttiva = txtDirettiva->text();
    r.A_AnnoDirettiva = txtAnnoDirettiva->text();
    return r;
}

OperatorForm Operator::modulo() const
{
    OperatorForm f;
    f.txtDenomi = txtDenomi->toPlainText();
    f.cmbCorrispondenza = cmbCorrispondenza->currentText();
    f.txtLegNome = txtLegNome->text();
    f.txtcomleg = txtcomleg->text();
    f.txtProvLeg = txtProvLeg->text();
    // The province's enabled state goes to the checks too, since a disabled province belongs to a
    // foreign state.
    f.provLegEnabled = txtProvLeg->isEnabled();
    f.txtGGLeg = txtGGLeg->text();
    f.txtMMLeg = txtMMLeg->text();
    f.txtAAAALeg = txtAAAALeg->text();
    f.txtProvCC = txtProvCC->text();
    f.txtCodCC = txtCodCC->text();
    f.txtAnnCC = txtAnnCC->text();
    f.txtDomPrece = txtDomPrece->text();
    f.txtGGPrece = txtGGPrece->text();
    f.txtMMPrece = txtMMPrece->text();
    f.txtAAAAPrece = txtAAAAPrece->text();
    f.cmbDomProv = cmbDomProv->currentText();
    f.txtDirettiva = txtDirettiva->text();
    f.txtAnnoDirettiva = txtAnnoDirettiva->text();
    return f;
}

bool Operator::DatiInvariatiOp() const
{
    // Compares the baseline from the last load or save with the current widget values.
    return reg::DatiInvariatiOp(m_salvato, valoriControlli());
}

void Operator::mostraErrore(const ValidationFailure& failure)
{
    ui::msgBox(failure.message, ui::Buttons::Ok, ui::Icon::Critical, failure.title);
    // A negative tab leaves the current tab in place.
    if (failure.tab >= 0)
        SSTab1->setCurrentIndex(failure.tab);
    QWidget* target = failure.focus.isEmpty() ? nullptr : controllo(failure.focus);
    if (target == txtProvLeg)
        txtProvLeg->setReadOnly(false); // the province must be typable when it is asked for
    // Disabled or unknown targets are skipped, for example the province of a foreign state.
    if (target != nullptr && target->isEnabled())
        target->setFocus();
}

bool Operator::ControllaDatiOp()
{
    const auto failure = reg::ControllaDatiOp(modulo());
    if (!failure)
        return true;
    mostraErrore(*failure);
    return false;
}

shell::SaveFlow::Outcome Operator::SalvaOperatore()
{
    const shell::State& s = shell::state();
    const qint32 numDoma = s.gNumDoma;
    const QString grupOpe = s.gGrupOpe;
    const qint32 operatore = static_cast<qint32>(s.gOperatore.toLongLong());
    // The values are captured before SaveFlow runs, so the callbacks and the new baseline use the
    // same record.
    const OperatorRecord record = valoriControlli();

    const auto outcome = shell::SaveFlow(QStringLiteral("Accesso concorrente"))
                             .save([&] {
                                 db::Connection& connection = shell::DE::CorsiDB();
                                 // The application row is stored first: a missing register row leaves it saved.
                                 OperatorStore::salvaDomanda(connection, numDoma, record);
                                 OperatorStore::salvaRegistro(connection, grupOpe, operatore, record);
                             })
                             .reinsert([&] { OperatorStore::reinserisciDomanda(shell::DE::CorsiDB(), m_rigaDomande); },
                                       QStringLiteral("Operatore reinserito."))
                             .diagnostic(shell::isDebug())
                             .run();

    try {
        switch (outcome) {
        case shell::SaveFlow::Outcome::Saved:
            m_salvato = record;
            // Rereading the auxiliary row keeps a later reinsert from restoring values from before
            // this save.
            m_rigaDomande = OperatorStore::rigaDomande(shell::DE::CorsiDB(), numDoma);
            break;
        case shell::SaveFlow::Outcome::NotReinserted:
            // Another change won: the window reloads from the database and closes if the
            // application no longer exists.
            if (!caricaRiga()) {
                // Nothing left to show: the application is gone.
                ui::msgBox(QStringLiteral("Nessun Operatore  \nImpossibile gestire la quintavel"), ui::Buttons::Ok,
                           ui::Icon::Exclamation, QStringLiteral("Sezione 1 - Operatore"));
                reject();
            }
            break;
        // Cancelled closes the window; GaveUp keeps it open with the edits, and VerificaESalvaOp
        // reports failure.
        case shell::SaveFlow::Outcome::Cancelled: reject(); break;
        case shell::SaveFlow::Outcome::GaveUp: break;
        }
    } catch (const db::Error& error) {
        shell::erroreInatteso(QStringLiteral("SalvaOperatore"), error.description());
    }
    return outcome;
}

bool Operator::VerificaESalvaOp()
{
    // A read-only window never saves, and a failed check has already shown its message and moved
    // the focus.
    if (m_solaLettura || !ControllaDatiOp())
        return false;
    // Cancelled and NotReinserted also count as true, even though the window may already be
    // closed; cmdEsci_Click checks m_chiusa for that reason.
    return SalvaOperatore() != shell::SaveFlow::Outcome::GaveUp;
}

void Operator::cmdSalva_Click()
{
    VerificaESalvaOp();
}

void Operator::cmdEsci_Click()
{
    // Nothing can have changed in a read-only window, and nothing may be written.
    if (m_solaLettura || DatiInvariatiOp()) {
        accept();
        return;
    }
    switch (ui::msgBox(QStringLiteral("Sono stati modificati uno o più dati dell' OPERATORE\nSalvare le modifiche ?"),
                       ui::Buttons::YesNoCancel, ui::Icon::Information, QStringLiteral("Sezione 1 - Operatore"))) {
    case ui::Button::Yes:
        // accept is skipped when the save flow has already closed the window.
        if (VerificaESalvaOp() && !m_chiusa)
            accept();
        break;
    // No closes the window and discards the edits.
    case ui::Button::No: accept(); break;
    // Cancel, or closing the question, keeps the window open unchanged.
    default: break;
    }
}

void Operator::cmdSedeLeg_Click()
{
    {
        // Scoped so that the seat window is destroyed before the row is reread.
        Componen sede(this);
        ui::openModal(sede);
    }
    // The legal-seat window may have written the application row.
    try {
        const db::Rows riga = OperatorStore::rigaDomande(shell::DE::CorsiDB(), shell::state().gNumDoma);
        // An empty result keeps the previous copy, so a later reinsert still has data.
        if (!riga.isEmpty())
            m_rigaDomande = riga;
    } catch (const db::Error& error) {
        shell::erroreInatteso(QStringLiteral("Sede Legale"), error.description());
    }
}

void Operator::cmdAiuto_Click()
{
    shell::VisualizzaAiuto(m_contestoAiuto);
}

} // namespace reg
