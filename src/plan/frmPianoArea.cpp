/*
 * A modal dialog that edits section 2 of the application and plan numbers held in shell::state().
 * The first page holds the plan's card (name, territorial scope, area, regional priorities), the
 * area's list of communes, sectors or a profession, and the plan's accredited seats. The second
 * page holds the temporary association's members and the plan's totals. The constructor builds the
 * widgets, wires each signal to its *_Click handler and then runs Form_Load, which selects plan
 * "0001" and so loads it through cmbPFA_Click and CaricaPFA. Every database step runs inside
 * passo, so a db::Error becomes a message and a false result that stops the handler. Choices made
 * in other windows come back through shell::state() fields, which are cleared before each window
 * opens.
 */
#include "plan/frmPianoArea.h"

#include "db/RowsModel.h"
#include "plan/AssociationStore.h"
#include "shell/DE.h"
#include "shell/Errors.h"
#include "shell/Immagini.h"
#include "shell/LookUps.h"
#include "shell/Program.h"
#include "shell/SaveFlow.h"
#include "shell/State.h"
#include "shell/TextHelpers.h"
#include "shell/Totals.h"
#include "shell/WaitCursor.h"
#include "shell/WindowLook.h"
#include "ui/GridColumns.h"
#include "ui/KeyFilters.h"
#include "ui/LeaveStepFirst.h"
#include "ui/Messages.h"
#include "ui/Modal.h"
#include "ui/WrappingCheckBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace plan {

namespace {

// Used as the window title and as the title of the read-only warning and of the save confirmation.
const QString titolo = u"Sezione 2 - Piano Formativo di Area"_s;
// The toggle buttons decide from their panel's visibility, not from these captions, so the
// captions only have to follow that state.
const QString visualizzaElenco = u"Visualizza elenco"_s;
const QString nascondiElenco = u"Nascondi elenco"_s;
const QString visualizzaDati = u"Visualizza dati complessivi del piano formativo >>"_s;
const QString nascondiDati = u"Nascondi dati complessivi del piano formativo <<"_s;

// Sets the marker's background through its style sheet and also stores the same colour string in
// the dynamic property "colore".
void coloraMarcatore(QFrame* marker, const char* colour)
{
    marker->setStyleSheet(u"background-color: "_s + QLatin1StringView(colour) + u";"_s);
    marker->setProperty("colore", QString::fromLatin1(colour));
}

// Builds a read-only table that selects one whole row at a time; nameColumn goes to
// ui::fitColumns, 5 for the seats grid and 3 for the members grid.
QTableView* griglia(QWidget* parent, const QString& name, db::RowsModel* model, int nameColumn)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    ui::fitColumns(*grid, nameColumn);
    return grid;
}

// Makes row 0 current so that cellaSedi and cellaATS have a row to read. An empty model leaves no
// valid current index, so those helpers return an empty string and the delete handlers stop.
void primaRiga(QTableView* grid)
{
    if (grid->model()->rowCount() > 0) {
        grid->setCurrentIndex(grid->model()->index(0, 1));
        grid->selectRow(0);
    }
}

} // namespace

// Order matters: Form_Load's selection of plan "0001" emits currentIndexChanged, and cmbPFA_Click
// needs every widget and connection that buildUi creates.
frmPianoArea::frmPianoArea(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(u"frmPianoArea"_s);
    setWindowTitle(titolo);
    buildUi();
    ui::leaveStepFirst(this);
    Form_Load();
}

void frmPianoArea::buildUi()
{
    // Labels are created with the dialog as parent and are moved by the layouts. named() returns a
    // plain QWidget*, so callers cast it back to the type they created.
    auto label = [this](const QString& text) { return new QLabel(text, this); };
    auto named = [](QWidget* w, const QString& name) {
        w->setObjectName(name);
        return w;
    };

    // Frame "Sez 2.1"
    auto* scheda = new QGroupBox(u"Sez 2.1 Scheda del PFA."_s, this);
    m_cmbPFA = new QComboBox(scheda);
    named(m_cmbPFA, u"cmbPFA"_s);
    m_txtDenPFA = new QLineEdit(scheda);
    named(m_txtDenPFA, u"txtDenPFA"_s);
    m_txtDenPFA->setMaxLength(255);
    m_cmbAmbitoTerr = new QComboBox(scheda);
    named(m_cmbAmbitoTerr, u"cmbAmbitoTerr"_s);
    // Captions beside their boxes keep the card low, so the window fits a laptop screen.
    auto* schedaLayout = new QGridLayout(scheda);
    schedaLayout->addWidget(label(u"Progressivo del piano"_s), 0, 0);
    schedaLayout->addWidget(m_cmbPFA, 0, 1);
    schedaLayout->addWidget(label(u"( è consentito inserire al massimo due piani)"_s), 0, 2);
    schedaLayout->addWidget(label(u"Denominazione del P.F.A."_s), 1, 0);
    schedaLayout->addWidget(m_txtDenPFA, 1, 1, 1, 2);
    auto* ambito = label(u"Ambito territoriale ottimale di riferimento del P.F.A."_s);
    ambito->setWordWrap(true);
    schedaLayout->addWidget(ambito, 2, 0);
    schedaLayout->addWidget(m_cmbAmbitoTerr, 2, 1, 1, 2);
    schedaLayout->setColumnStretch(2, 1);

    auto* domanda = new QGroupBox(u" Domanda selezionata"_s, this);
    // The cast restores the QLabel type that named() dropped; the pointer is the label that
    // label() just built.
    m_lblGrOpePres = static_cast<QLabel*>(named(label({}), u"lblGrOpePres"_s));
    m_lblOpePres = static_cast<QLabel*>(named(label({}), u"lblOpePres"_s));
    m_lblDenOpePres = static_cast<QLabel*>(named(label({}), u"lblDenOpePres"_s));
    m_lblProposta = static_cast<QLabel*>(named(label({}), u"lblProposta"_s));
    m_lblProvincia = static_cast<QLabel*>(named(label({}), u"lblProvincia"_s));
    auto* domandaLayout = new QGridLayout(domanda);
    domandaLayout->addWidget(m_lblGrOpePres, 0, 0);
    domandaLayout->addWidget(m_lblOpePres, 0, 1);
    domandaLayout->addWidget(m_lblDenOpePres, 0, 2);
    domandaLayout->addWidget(label(u"Domanda"_s), 1, 0);
    domandaLayout->addWidget(m_lblProposta, 1, 1);
    domandaLayout->addWidget(label(u"Prov."_s), 1, 2);
    domandaLayout->addWidget(m_lblProvincia, 1, 3);

    m_cmdEsci = shell::pulsanteImmagine(this, u"cmdEsci"_s, {}, u"imgExit"_s);
    m_cmdEsci->setToolTip(u"Esci dalla Scheda piano formativo di area"_s);
    m_cmdSalva = shell::pulsanteImmagine(this, u"cmdSalva"_s, {}, u"imgSalva"_s);
    m_cmdSalva->setToolTip(u"Salva piano formativo di area"_s);
    m_cmdElimina = shell::pulsanteImmagine(this, u"cmdElimina"_s, {}, u"imgCance"_s);
    m_cmdElimina->setToolTip(u"Cancella piano formativo di area"_s);
    m_cmdAiuto = shell::pulsanteImmagine(this, u"cmdAiuto"_s, {}, u"imgHelp"_s);
    m_cmdAiuto->setToolTip(u"Aiuto"_s);

    // Page "Sezioni 2.2/2.4"
    m_SSTab1 = new QTabWidget(this);
    m_SSTab1->setObjectName(u"SSTab1"_s);
    auto* pagina1 = new QWidget(m_SSTab1);
    m_optTerritoriale = new QRadioButton(u"Territoriale"_s, pagina1);
    named(m_optTerritoriale, u"optTerritoriale"_s);
    m_optSettoriale = new QRadioButton(u"Settoriale"_s, pagina1);
    named(m_optSettoriale, u"optSettoriale"_s);
    m_optProfessionale = new QRadioButton(u"Professionale"_s, pagina1);
    named(m_optProfessionale, u"optProfessionale"_s);
    // The button ids are the stored area codes: areaScelta returns checkedId as codArea, and
    // CaricaDatiScheda's switch maps 1, 2 and 3 back to Territoriale, Settoriale and
    // Professionale.
    m_aree = new QButtonGroup(this);
    m_aree->addButton(m_optTerritoriale, 1);
    m_aree->addButton(m_optSettoriale, 2);
    m_aree->addButton(m_optProfessionale, 3);
    // Small 14x14 squares beside each option; mostraArea and PulisciScheda recolour them through
    // coloraMarcatore.
    auto marker = [pagina1](const QString& name) {
        auto* f = new QFrame(pagina1);
        f->setObjectName(name);
        f->setFixedSize(14, 14);
        return f;
    };
    m_panTerritoriale = marker(u"panTerritoriale"_s);
    m_panSettoriale = marker(u"panSettoriale"_s);
    m_panProfessionale = marker(u"panProfessionale"_s);

    // Shown only while the territorial area is chosen; it opens and closes the communes panel.
    m_cmdComu = new QPushButton(visualizzaElenco, pagina1);
    named(m_cmdComu, u"cmdComu"_s);
    m_frmTerr = new QFrame(pagina1);
    named(m_frmTerr, u"frmTerr"_s);
    m_frmTerr->setFrameShape(QFrame::Box);
    // Each item keeps its database key under Qt::UserRole, which cmdEliminaCom_Click reads back.
    m_lstTerritoriale = new QListWidget(m_frmTerr);
    named(m_lstTerritoriale, u"lstTerritoriale"_s);
    m_cmdAggCom = shell::pulsanteImmagine(m_frmTerr, u"cmdAggCom"_s, u"Aggiungi"_s, u"imgConferma"_s);
    m_cmdEliminaCom = shell::pulsanteImmagine(m_frmTerr, u"cmdEliminaCom"_s, u"Elimina"_s, u"imgCance"_s);
    auto* terrLayout = new QVBoxLayout(m_frmTerr);
    terrLayout->addWidget(m_lstTerritoriale);
    auto* terrButtons = new QHBoxLayout;
    terrButtons->addWidget(m_cmdAggCom);
    terrButtons->addWidget(m_cmdEliminaCom);
    terrLayout->addLayout(terrButtons);

    m_cmdsett = new QPushButton(visualizzaElenco, pagina1);
    named(m_cmdsett, u"cmdsett"_s);
    m_frmSett = new QFrame(pagina1);
    named(m_frmSett, u"frmSett"_s);
    m_frmSett->setFrameShape(QFrame::Box);
    m_lstSettoriale = new QListWidget(m_frmSett);
    named(m_lstSettoriale, u"lstSettoriale"_s);
    // A double click copies the selected item's full text into the description panel.
    m_lstSettoriale->setToolTip(u"Doppio click per descrizione completa"_s);
    m_cmdAggSett = shell::pulsanteImmagine(m_frmSett, u"cmdAggSett"_s, u"Aggiungi"_s, u"imgConferma"_s);
    m_cmdCancSett = shell::pulsanteImmagine(m_frmSett, u"cmdCancSett"_s, u"Elimina"_s, u"imgCance"_s);
    auto* settLayout = new QVBoxLayout(m_frmSett);
    settLayout->addWidget(m_lstSettoriale);
    auto* settButtons = new QHBoxLayout;
    settButtons->addWidget(m_cmdAggSett);
    settButtons->addWidget(m_cmdCancSett);
    settLayout->addLayout(settButtons);

    // Read-only panel that shows one sector's text; it is closed with its "X" button or by
    // PulisciScheda.
    m_frmDesc = new QFrame(pagina1);
    named(m_frmDesc, u"frmDesc"_s);
    m_frmDesc->setFrameShape(QFrame::Box);
    m_txtDesc = new QPlainTextEdit(m_frmDesc);
    named(m_txtDesc, u"txtDesc"_s);
    m_txtDesc->setReadOnly(true);
    m_lblChiudi = new QToolButton(m_frmDesc);
    named(m_lblChiudi, u"lblChiudi"_s);
    m_lblChiudi->setText(u"X"_s);
    m_lblChiudi->setAutoRaise(true);
    auto* descLayout = new QHBoxLayout(m_frmDesc);
    descLayout->addWidget(m_txtDesc);
    descLayout->addWidget(m_lblChiudi, 0, Qt::AlignTop);

    // Raised frame around the profession box; mostraArea shows it only for the professional area.
    m_ombraTxt = new QFrame(pagina1);
    named(m_ombraTxt, u"ombraTxt"_s);
    m_ombraTxt->setFrameShape(QFrame::Panel);
    m_ombraTxt->setFrameShadow(QFrame::Raised);
    m_txtProfessionale = new QLineEdit(m_ombraTxt);
    named(m_txtProfessionale, u"txtProfessionale"_s);
    m_txtProfessionale->setMaxLength(255);
    (new QHBoxLayout(m_ombraTxt))->addWidget(m_txtProfessionale);
    m_txtProfessionaleIstruzioni = label(u"Indicare una sola professione o una sola competenza."_s);
    named(m_txtProfessionaleIstruzioni, u"txtProfessionaleIstruzioni"_s);

    auto* area = new QGroupBox(u"Sez 2.2.Area del P.F.A."_s, pagina1);
    auto* areaLayout = new QGridLayout(area);
    areaLayout->addWidget(m_panTerritoriale, 0, 0);
    areaLayout->addWidget(m_optTerritoriale, 0, 1);
    areaLayout->addWidget(m_cmdComu, 0, 2);
    areaLayout->addWidget(m_panSettoriale, 1, 0);
    areaLayout->addWidget(m_optSettoriale, 1, 1);
    areaLayout->addWidget(m_cmdsett, 1, 2);
    areaLayout->addWidget(m_panProfessionale, 2, 0);
    areaLayout->addWidget(m_optProfessionale, 2, 1);
    areaLayout->addWidget(m_ombraTxt, 3, 0, 1, 3);
    areaLayout->addWidget(m_txtProfessionaleIstruzioni, 4, 0, 1, 3);
    // The option rows keep their place whatever shows: a hidden list button leaves its row as high,
    // and the free height goes below them.
    for (int row = 0; row < 3; ++row)
        areaLayout->setRowMinimumHeight(row, m_cmdComu->sizeHint().height());
    // Row 5 is empty and takes the spare height, so the option rows and the profession box stay at
    // the top.
    areaLayout->setRowStretch(5, 1);
    // As wide as with every option's controls shown, so that the seats frame beside it never moves.
    area->setFixedWidth(area->sizeHint().width());
    // Kept so that posizionaPannelli can map the area frame's rectangle into page coordinates.
    m_area = area;
    // The lists and the description pop up over the page, below the options, as panels: opening
    // one moves nothing under the mouse.
    for (QFrame* panel : {m_frmTerr, m_frmSett, m_frmDesc}) {
        // These panels are not in any layout. They are children of the page that posizionaPannelli
        // places by hand, and they fill their background so they cover the widgets beneath.
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Raised);
        panel->setAutoFillBackground(true);
        panel->hide();
    }
    // The filter receives the page's Resize events, and eventFilter then moves the floating
    // panels.
    pagina1->installEventFilter(this);

    m_Frame2 = new QGroupBox(u"Sedi accreditate di possibile utilizzo nella realizzazione del P.F.A."_s, pagina1);
    named(m_Frame2, u"Frame2"_s);
    // Owned by the dialog; CaricaSediAccreditate replaces its rows each time the seats are
    // reloaded.
    m_sedi = new db::RowsModel(this);
    m_grdSedi = griglia(m_Frame2, u"grdSedi"_s, m_sedi, 5); // Denominazione componente
    // Removal uses columns 2, 3 and 4 of the current row (GrupOpe, Operatore, Cod Componente) as
    // the seat's key.
    m_cmdAggiungi = new QPushButton(u"Aggiungi sede"_s, m_Frame2);
    named(m_cmdAggiungi, u"cmdAggiungi"_s);
    m_cmdCancella = new QPushButton(u"Elimina sede"_s, m_Frame2);
    named(m_cmdCancella, u"cmdCancella"_s);
    auto* f2 = new QVBoxLayout(m_Frame2);
    f2->addWidget(m_grdSedi);
    auto* f2b = new QHBoxLayout;
    f2b->addWidget(m_cmdAggiungi);
    f2b->addWidget(m_cmdCancella);
    f2b->addStretch();
    f2->addLayout(f2b);

    auto* frame5 = new QGroupBox(u"Sez. 2.3 ACCREDITAMENTO"_s, pagina1);
    frame5->setObjectName(u"Frame5"_s);
    auto* avviso = new QLabel(
        u"L'accreditamento delle sedi non è richiesto per la presentazione del piano: è verificato dopo "
        u"l'approvazione, per ogni edizione dei corsi. Il soggetto proponente deve disporre di almeno una sede "
        u"accreditata nell'ambito territoriale del piano."_s,
        frame5);
    avviso->setWordWrap(true);
    (new QVBoxLayout(frame5))->addWidget(avviso);

    auto* frame3 = new QGroupBox(u"Sez. 2.4 PRIORITA' REGIONALI SPECIFICHE"_s, pagina1);
    frame3->setObjectName(u"Frame3"_s);
    m_chkPOC2 =
        new ui::WrappingCheckBox(u"P.F.A. le cui singole edizioni siano tutte destinate a lavoratori di 5 o più "
                                 u"imprese/Enti committenti"_s,
                                 frame3);
    named(m_chkPOC2, u"chkPOC2"_s);
    m_chkPOC =
        new ui::WrappingCheckBox(u"P.F.A. strettamente connessi allo sviluppo di progetti innovativi in materia di "
                                 u"biotecnologie, aereospazio, meccatronica, mobilità sostenibile, green economy"_s,
                                 frame3);
    named(m_chkPOC, u"chkPOC"_s);
    // Each of these combos gets at most one item, in Form_Load; the save keeps only the code at
    // the front of its text.
    m_cmbAsse = new QComboBox(frame3);
    named(m_cmbAsse, u"cmbAsse"_s);
    m_cmbMisura = new QComboBox(frame3);
    named(m_cmbMisura, u"cmbMisura"_s);
    m_cmbAzione = new QComboBox(frame3);
    named(m_cmbAzione, u"cmbAzione"_s);
    auto* f3 = new QGridLayout(frame3);
    f3->addWidget(m_chkPOC2, 0, 0, 1, 2);
    f3->addWidget(m_chkPOC, 1, 0, 1, 2);
    f3->addWidget(label(u"Linea Intervento"_s), 2, 0);
    f3->addWidget(m_cmbAsse, 2, 1);
    f3->addWidget(label(u"Misura"_s), 3, 0);
    f3->addWidget(m_cmbMisura, 3, 1);
    f3->addWidget(label(u"Azione"_s), 4, 0);
    f3->addWidget(m_cmbAzione, 4, 1);
    f3->setColumnStretch(1, 1);

    auto* destra = new QVBoxLayout;
    destra->addWidget(m_Frame2, 1);
    destra->addWidget(frame5);
    auto* sopra = new QHBoxLayout;
    sopra->addWidget(area);
    sopra->addLayout(destra, 1);
    auto* p1 = new QVBoxLayout(pagina1);
    p1->addLayout(sopra, 1);
    p1->addWidget(frame3);
    m_SSTab1->addTab(pagina1, u"Sezioni 2.2/2.4"_s);

    // Page "Sezione 1.1.5"
    auto* pagina2 = new QWidget(m_SSTab1);
    m_Frame4 = new QGroupBox(u"Soggetti formanti R.T oltre all'attuatore"_s, pagina2);
    named(m_Frame4, u"Frame4"_s);
    m_ats = new db::RowsModel(this);
    // Column 0 holds the application number and is hidden after every load by caricaGrigliaATS.
    m_grdATSAtt = griglia(m_Frame4, u"grdATSAtt"_s, m_ats, 3); // Denominazione operatore
    m_cmdAggiungiEnte = new QPushButton(u"Aggiungi Ente/cons."_s, m_Frame4);
    named(m_cmdAggiungiEnte, u"cmdAggiungiEnte"_s);
    m_cmdCancellaEnte = new QPushButton(u"Elimina Ente/cons."_s, m_Frame4);
    named(m_cmdCancellaEnte, u"cmdCancellaEnte"_s);
    m_cmdSedeAccreditata = new QPushButton(u"Sede Accreditata"_s, m_Frame4);
    named(m_cmdSedeAccreditata, u"cmdSedeAccreditata"_s);
    m_cmdSedeAccreditata->setToolTip(u"Specificare una sede accreditata"_s);
    m_cmdRimuoviSede = new QPushButton(u"Rimuovi Sede"_s, m_Frame4);
    named(m_cmdRimuoviSede, u"cmdRimuoviSede"_s);
    m_cmdRimuoviSede->setToolTip(u"rimuovere la sede accreditata specificata"_s);
    auto* f4 = new QVBoxLayout(m_Frame4);
    f4->addWidget(m_grdATSAtt);
    auto* f4b = new QHBoxLayout;
    for (QPushButton* b : {m_cmdAggiungiEnte, m_cmdCancellaEnte, m_cmdSedeAccreditata, m_cmdRimuoviSede})
        f4b->addWidget(b);
    f4->addLayout(f4b);
    f4->addWidget(new QLabel(u"Nota: questi dati sono al ivello di domanda e non di P.F.A."_s, m_Frame4));

    // Toggles the totals frame; opening it also checks the province's spending parameters.
    m_cmdSez23 = new QPushButton(visualizzaDati, pagina2);
    named(m_cmdSez23, u"cmdSez23"_s);
    m_frmDatiComp = new QFrame(pagina2);
    named(m_frmDatiComp, u"frmDatiComp"_s);
    m_frmDatiComp->setFrameShape(QFrame::Box);
    auto* dc = new QGridLayout(m_frmDatiComp);
    // Adds one row of caption, unit and right-aligned value to the totals grid and returns the
    // value label, which CaricaTotali fills.
    auto riga = [&](int row, const QString& caption, const QString& name, const QString& unit) {
        auto* value = new QLabel(m_frmDatiComp);
        value->setObjectName(name);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        dc->addWidget(new QLabel(caption, m_frmDatiComp), row, 0);
        dc->addWidget(new QLabel(unit, m_frmDatiComp), row, 1);
        dc->addWidget(value, row, 2);
        return value;
    };
    m_lblTotC = riga(0, u"Totale corsi"_s, u"lblTotC"_s, u"N."_s);
    m_lblTotA = riga(1, u"Totale allievi"_s, u"lblTotA"_s, u"N."_s);
    m_lblMonte = riga(2, u"Monte ore per allievi complessivo"_s, u"lblMonte"_s, u"N."_s);
    m_lblFrontale = riga(3, u"Spese Formazione Frontale"_s, u"lblFrontale"_s, u"Euro"_s);
    m_lblTrasferte = riga(4, u"Trasferte"_s, u"lblTrasferte"_s, u"Euro"_s);
    m_lblTotale = riga(5, u"Totale"_s, u"lblTotale"_s, u"Euro"_s);
    // Filled and shown only when the province has no maximum course spending; otherwise
    // cmdSez23_Click hides it.
    m_lblWarning = new QLabel(m_frmDatiComp);
    m_lblWarning->setObjectName(u"lblWarning"_s);
    m_lblWarning->setWordWrap(true);
    dc->addWidget(m_lblWarning, 6, 0, 1, 3);
    auto* p2 = new QVBoxLayout(pagina2);
    p2->addWidget(m_Frame4);
    p2->addWidget(m_cmdSez23, 0, Qt::AlignLeft);
    p2->addWidget(m_frmDatiComp);
    p2->addStretch();
    m_SSTab1->addTab(pagina2, u"Sezione 1.1.5"_s);

    auto* top = new QHBoxLayout;
    top->addWidget(scheda, 2);
    top->addWidget(domanda, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QToolButton* b : {m_cmdSalva, m_cmdElimina, m_cmdAiuto, m_cmdEsci})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_SSTab1, 1);
    layout->addLayout(buttons);
    resize(1000, 760);

    ui::attachFilters({{m_txtDenPFA, ui::Filter::Maiuscole}, {m_txtProfessionale, ui::Filter::Maiuscole}});
    // F1 help uses topic 4000, the same topic that the Aiuto button opens.
    shell::tastoAiuto(this, 4000);

    // currentIndexChanged also fires on changes made by the code. Form_Load and the reset to
    // "0001" in cmbPFA_Click rely on this, and the restore after a failed check blocks it.
    connect(m_cmbPFA, &QComboBox::currentIndexChanged, this, [this] { cmbPFA_Click(); });
    connect(m_cmdSalva, &QToolButton::clicked, this, [this] { cmdSalva_Click(); });
    connect(m_cmdEsci, &QToolButton::clicked, this, [this] { cmdEsci_Click(); });
    connect(m_cmdElimina, &QToolButton::clicked, this, [this] { cmdElimina_Click(); });
    connect(m_cmdAiuto, &QToolButton::clicked, this, [] { shell::VisualizzaAiuto(4000); });
    connect(m_cmdSez23, &QPushButton::clicked, this, [this] { cmdSez23_Click(); });
    // These connect to clicked, not toggled, so setChecked made by the code calls no handler. That
    // is why CaricaDatiScheda, mostraAreaNonSalvata and CambioArea call the matching *_Click
    // themselves after checking a button.
    connect(m_optTerritoriale, &QRadioButton::clicked, this, [this] { optTerritoriale_Click(); });
    connect(m_optSettoriale, &QRadioButton::clicked, this, [this] { optSettoriale_Click(); });
    connect(m_optProfessionale, &QRadioButton::clicked, this, [this] { optProfessionale_Click(); });
    connect(m_cmdComu, &QPushButton::clicked, this, [this] { cmdComu_Click(); });
    connect(m_cmdsett, &QPushButton::clicked, this, [this] { cmdsett_Click(); });
    connect(m_lstSettoriale, &QListWidget::itemDoubleClicked, this, [this] { lstSettoriale_DblClick(); });
    connect(m_lblChiudi, &QToolButton::clicked, this, [this] { lblChiudi_Click(); });
    connect(m_cmdAggCom, &QToolButton::clicked, this, [this] { cmdAggCom_Click(); });
    connect(m_cmdEliminaCom, &QToolButton::clicked, this, [this] { cmdEliminaCom_Click(); });
    connect(m_cmdAggSett, &QToolButton::clicked, this, [this] { cmdAggSett_Click(); });
    connect(m_cmdCancSett, &QToolButton::clicked, this, [this] { cmdCancSett_Click(); });
    connect(m_cmdAggiungi, &QPushButton::clicked, this, [this] { cmdAggiungi_Click(); });
    connect(m_cmdCancella, &QPushButton::clicked, this, [this] { cmdCancella_Click(); });
    connect(m_cmdAggiungiEnte, &QPushButton::clicked, this, [this] { cmdAggiungiEnte_Click(); });
    connect(m_cmdCancellaEnte, &QPushButton::clicked, this, [this] { cmdCancellaEnte_Click(); });
    connect(m_cmdSedeAccreditata, &QPushButton::clicked, this, [this] { cmdSedeAccreditata_Click(); });
    connect(m_cmdRimuoviSede, &QPushButton::clicked, this, [this] { cmdRimuoviSede_Click(); });
    // Any click on a tab or in either grid closes the floating lists and the totals frame.
    connect(m_SSTab1, &QTabWidget::tabBarClicked, this, [this] { chiudiPannelli(); });
    connect(m_grdSedi, &QTableView::clicked, this, [this] { chiudiPannelli(); });
    connect(m_grdATSAtt, &QTableView::clicked, this, [this] { chiudiPannelli(); });
    // Mouse presses that reach the two group boxes themselves close the panels, through
    // eventFilter.
    m_Frame2->installEventFilter(this);
    m_Frame4->installEventFilter(this);
}

// Watches the page, for Resize, and the two group boxes, for MouseButtonPress.
bool frmPianoArea::eventFilter(QObject* watched, QEvent* event)
{
    // The panels' parent is the first tab page; they follow its size because they sit outside
    // every layout.
    if (event->type() == QEvent::Resize && watched == m_frmTerr->parentWidget())
        posizionaPannelli();
    if ((watched == m_Frame2 || watched == m_Frame4) && event->type() == QEvent::MouseButtonPress)
        chiudiPannelli();
    // Events are passed on and never consumed, so the watched widgets still handle them.
    return QDialog::eventFilter(watched, event);
}

// Runs one database step. A db::Error is shown through shell::erroreInatteso with nome as the
// step's label, and the result is false; any other exception type passes through. Work done inside
// step before the throw is not rolled back here.
bool frmPianoArea::passo(const QString& nome, const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const db::Error& error) {
        shell::erroreInatteso(nome, error.description());
        return false;
    }
}

void frmPianoArea::Form_Load()
{
    const shell::State& s = shell::state();
    m_lblGrOpePres->setText(s.gGrupOpe);
    m_lblOpePres->setText(s.gOperatore.trimmed());
    m_lblDenOpePres->setText(s.gDenominazioneOP);
    m_lblProposta->setText(QString::number(s.gNumDoma));
    m_lblProvincia->setText(shell::RecuperaSigProv(s.gProv));
    // Read once at load; the save, exit and area handlers check this copy rather than the state.
    m_solaLettura = s.gDomandaStampata;

    // The province's first axis, measure and action; a province without them leaves the list empty. A
    // failed read offers Retry under the list's filler, Cancel ends the program.
    const QString asse = shell::riprovaOFine(u"IniAsse"_s, [&] { return primoAsse(s.gProv); });
    if (!asse.isEmpty())
        m_cmbAsse->addItem(asse);
    // shell::EstraiElemento takes element 0 of the shown item, with two spaces as separator. With
    // no item the text is empty, and so is the code handed to the next query.
    const QString codAsse = shell::EstraiElemento(m_cmbAsse->currentText(), u"  "_s, 0);
    const QString misura = shell::riprovaOFine(u"IniMisura"_s, [&] { return primaMisura(s.gProv, codAsse); });
    if (!misura.isEmpty())
        m_cmbMisura->addItem(misura);
    const QString codMisura = shell::EstraiElemento(m_cmbMisura->currentText(), u"  "_s, 0);
    const QString azione =
        shell::riprovaOFine(u"IniAzione"_s, [&] { return primaAzione(s.gProv, codAsse, codMisura); });
    if (!azione.isEmpty())
        m_cmbAzione->addItem(azione);
    m_cmbAmbitoTerr->addItem(u"TERRITORIO DELLA CITTA' METROPOLITANA DI MORLAN"_s);
    m_cmbAmbitoTerr->setCurrentIndex(0);

    {
        // The blocker keeps addItems from announcing its automatic selection. Forcing the index to
        // -1 makes the following setCurrentIndex(0) a real change, which emits once and loads plan
        // "0001" through cmbPFA_Click.
        const QSignalBlocker block(m_cmbPFA);
        m_cmbPFA->addItems({u"0001"_s, u"0002"_s});
        m_cmbPFA->setCurrentIndex(-1);
    }
    m_cmbPFA->setCurrentIndex(0);
    shell::state().gPFA = u"0001"_s;
    m_SSTab1->setCurrentIndex(0);

    // Called after the first plan is loaded, so its data is on screen before the controls are
    // disabled.
    if (m_solaLettura)
        ModalitaSolaLettura();
    m_cmbPFA->setFocus();
}

// Shows the warning, then disables every control that edits data.
void frmPianoArea::ModalitaSolaLettura()
{
    ui::msgBox(u"Domanda già stampata in definitivo\r\nNon sarà possibile modificarne i dati"_s, ui::Buttons::Ok,
               ui::Icon::Exclamation, titolo);
    // The plan selector, the tabs, the list and totals toggles, Aiuto and Esci stay enabled, so a
    // printed application can still be browsed and left.
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_txtDenPFA,      m_cmbAmbitoTerr, m_optTerritoriale, m_optSettoriale,   m_optProfessionale,
             m_cmdAggCom,      m_cmdEliminaCom, m_cmdAggSett,      m_cmdCancSett,     m_txtProfessionale,
             m_cmdAggiungi,    m_cmdCancella,   m_cmdAggiungiEnte, m_cmdCancellaEnte, m_cmdSedeAccreditata,
             m_cmdRimuoviSede, m_cmdElimina,    m_cmdSalva,        m_cmbAsse,         m_cmbAzione,
             m_cmbMisura,      m_chkPOC,        m_chkPOC2})
        w->setEnabled(false);
    // Disabled buttons show the image variants whose names end in "D".
    m_cmdElimina->setIcon(shell::Immagini::icon(u"imgCanceD"_s));
    m_cmdSalva->setIcon(shell::Immagini::icon(u"imgSalvaD"_s));
}

// Plan "0001" always loads. Plan "0002" loads only when EsistePFA returns more than zero plans for
// the application.
void frmPianoArea::cmbPFA_Click()
{
    shell::State& s = shell::state();
    if (m_cmbPFA->currentText() == u"0001"_s) {
        s.gPFA = u"0001"_s;
        CaricaPFA();
    } else if (m_cmbPFA->currentText() == u"0002"_s) {
        int piani = 0;
        // When the check fails, the selector goes back to the plan in view, with signals blocked
        // so that nothing is reloaded.
        if (!passo(u"EsistePFA"_s, [&] { piani = EsistePFA(s.gNumDoma); })) {
            // The card in view stays, so the selector goes back to it.
            const QSignalBlocker hold(m_cmbPFA);
            m_cmbPFA->setCurrentIndex(m_cmbPFA->findText(s.gPFA));
            return;
        }
        if (piani > 0) {
            s.gPFA = u"0002"_s;
            CaricaPFA();
        } else {
            ui::msgBox(u"Compilare prima i dati del PFA 0001"_s);
            // This change is not blocked: it re-enters cmbPFA_Click with "0001", which sets gPFA
            // and loads plan 0001.
            m_cmbPFA->setCurrentIndex(0);
        }
    }
}

void frmPianoArea::CaricaPFA()
{
    // The wait cursor lasts for the whole function, including the list reloads in PulisciScheda.
    shell::WaitCursor wait;
    const shell::State& s = shell::state();
    std::optional<SchedaPFA> scheda;
    // A plan never saved with an area keeps its lists: only a missing card row is written.
    passo(u"CaricaPFA"_s, [&] {
        assicuraSegnaposto(s.gNumDoma, s.gPFA);
        scheda = leggiScheda(s.gNumDoma, s.gPFA);
    });
    // Clears the previous plan's controls and reloads its lists before the card's own values are
    // applied.
    PulisciScheda();
    // codArea 0 marks a card row with no area chosen yet.
    if (scheda && scheda->codArea != 0)
        CaricaDatiScheda(*scheda);
    else
        mostraAreaNonSalvata();
    // Totals are read last, for gPFA as it stands after the load.
    CaricaTotali();
}

// The lists are stored as they are edited, the card only by its save: a card left unsaved may hold
// communes or sectors. They are shown with the area they imply, an unsaved choice that the exit
// validates and saves like one made now, so no later question speaks of rows out of sight.
void frmPianoArea::mostraAreaNonSalvata()
{
    const shell::State& s = shell::state();
    Presenze p;
    if (!passo(u"CaricaPFA"_s, [&] { p = leggiPresenze(s.gNumDoma, s.gPFA); }))
        return;
    // Communes take precedence over sectors. A stored description alone selects nothing here. The
    // matching handler runs because setChecked does not emit clicked, and CambioArea then finds
    // that area's rows and returns true.
    if (p.comuni) {
        m_optTerritoriale->setChecked(true);
        optTerritoriale_Click();
    } else if (p.settori) {
        m_optSettoriale->setChecked(true);
        optSettoriale_Click();
    }
}

// The totals are read by plan number only. Counts are shown as integers, and amounts are shown
// through shell::FormatoNumero with the mask "##,##0.00".
void frmPianoArea::CaricaTotali()
{
    passo(u"CaricaPFA"_s, [&] {
        const shell::TotaliPFA t = shell::LeggiTotaliPFA(shell::state().gPFA);
        m_lblTotC->setText(QString::number(t.numCorsi));
        m_lblTotA->setText(QString::number(t.numAllievi));
        m_lblMonte->setText(QString::number(t.oreAllievo));
        m_lblFrontale->setText(shell::FormatoNumero(t.totParam, u"##,##0.00"_s));
        m_lblTrasferte->setText(shell::FormatoNumero(t.totSpesa1_10, u"##,##0.00"_s));
        m_lblTotale->setText(shell::FormatoNumero(t.totCosto, u"##,##0.00"_s));
    });
}

// An exclusive group will not uncheck its checked button, so exclusivity is turned off while every
// option is cleared. Afterwards checkedId is -1.
void frmPianoArea::deselezionaAree()
{
    m_aree->setExclusive(false);
    for (QAbstractButton* b : m_aree->buttons())
        b->setChecked(false);
    m_aree->setExclusive(true);
}

// Returns 0 when no option is checked, otherwise the button id, 1 to 3.
int frmPianoArea::areaScelta() const
{
    const int id = m_aree->checkedId();
    return id < 0 ? 0 : id;
}

// Resets every card control to its empty state and then reloads the lists, seats and members of
// the current gPFA. The same call refreshes the window after a plan is deleted.
void frmPianoArea::PulisciScheda()
{
    m_txtDenPFA->clear();
    m_frmTerr->hide();
    m_frmSett->hide();
    m_frmDesc->hide();
    m_cmdComu->setText(visualizzaElenco);
    m_cmdComu->hide();
    m_cmdsett->setText(visualizzaElenco);
    m_cmdsett->hide();
    m_frmDatiComp->hide();
    m_cmdSez23->setText(visualizzaDati);
    deselezionaAree();
    m_txtProfessionale->clear();
    m_ombraTxt->hide();
    m_txtProfessionaleIstruzioni->hide();
    m_chkPOC->setChecked(false);
    m_chkPOC2->setChecked(false);
    for (QFrame* f : {m_panTerritoriale, m_panSettoriale, m_panProfessionale})
        coloraMarcatore(f, "#808080");
    for (QComboBox* c : {m_cmbAsse, m_cmbMisura, m_cmbAzione})
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    CaricaComuni();
    CaricaSediAccreditate();
    CaricaSettori();
    VisualizzaATS();
}

// Expects PulisciScheda to have run first. Each option handler goes through CambioArea, so stored
// rows that belong to a different area can still trigger its question. A codArea outside 1–3
// checks no option.
void frmPianoArea::CaricaDatiScheda(const SchedaPFA& scheda)
{
    m_txtDenPFA->setText(scheda.denPFA);
    m_cmbAmbitoTerr->setCurrentText(scheda.ambitoTerr);
    m_chkPOC->setChecked(scheda.chkPOC);
    m_chkPOC2->setChecked(scheda.chkPOC2);
    switch (scheda.codArea) {
    case 1:
        m_optTerritoriale->setChecked(true);
        optTerritoriale_Click();
        CaricaComuni();
        break;
    case 2:
        m_optSettoriale->setChecked(true);
        optSettoriale_Click();
        CaricaSettori();
        break;
    case 3:
        m_optProfessionale->setChecked(true);
        optProfessionale_Click();
        // The text is set after the handler, because mostraArea clears the profession box whenever
        // the area is not 'P'.
        m_txtProfessionale->setText(scheda.professionaleDescr);
        break;
    default: break;
    }
    CaricaSediAccreditate();
    VisualizzaATS();
}

// For tipo 'S', for example: the S marker turns light grey and T and P turn dark grey. The
// communes button and panel are hidden, the sectors button is shown, and the profession box is
// cleared and hidden.
void frmPianoArea::mostraArea(QChar tipo)
{
    coloraMarcatore(m_panTerritoriale, tipo == u'T' ? "#E0E0E0" : "#808080");
    coloraMarcatore(m_panSettoriale, tipo == u'S' ? "#E0E0E0" : "#808080");
    coloraMarcatore(m_panProfessionale, tipo == u'P' ? "#E0E0E0" : "#808080");
    m_cmdComu->setVisible(tipo == u'T');
    if (tipo != u'T') {
        m_frmTerr->hide();
        m_cmdComu->setText(visualizzaElenco);
    }
    m_cmdsett->setVisible(tipo == u'S');
    if (tipo != u'S') {
        m_frmSett->hide();
        m_cmdsett->setText(visualizzaElenco);
    }
    const bool professionale = tipo == u'P';
    // Only the widget is cleared here; stored rows are removed by CambioArea after its question.
    if (!professionale)
        m_txtProfessionale->clear();
    m_txtProfessionale->setVisible(professionale);
    m_ombraTxt->setVisible(professionale);
    m_txtProfessionaleIstruzioni->setVisible(professionale);
    if (professionale) {
        // The totals frame and the profession box would overlap, so choosing the professional area
        // closes the totals.
        m_frmDatiComp->hide();
        m_cmdSez23->setText(visualizzaDati);
        // The focus moves only in an editable, shown window; during loading the dialog is not
        // visible yet, and in read-only mode the box is disabled.
        if (m_txtProfessionale->isEnabled() && m_txtProfessionale->isVisible())
            m_txtProfessionale->setFocus();
    }
    if (tipo == u'T')
        CaricaComuni();
}

// CambioArea returns false when it has already dealt with the click itself, either by re-running
// this handler or by re-checking the stored area.
void frmPianoArea::optTerritoriale_Click()
{
    if (CambioArea(u'T'))
        mostraArea(u'T');
}

void frmPianoArea::optSettoriale_Click()
{
    if (CambioArea(u'S'))
        mostraArea(u'S');
}

void frmPianoArea::optProfessionale_Click()
{
    if (CambioArea(u'P'))
        mostraArea(u'P');
}

// Returns true when the chosen area can simply be shown. Example: communes are stored and the user
// clicks Settoriale, so the user is asked. On Yes, the shown lists are cleared, cancellaDatiArea
// runs with what was found, and the handler runs again; it now finds nothing stored and shows the
// area, so this call returns false. On No, the stored area's option is checked again.
bool frmPianoArea::CambioArea(QChar tipo)
{
    // Nothing of a printed application may change: its stored area is only shown.
    if (m_solaLettura)
        return true;
    const shell::State& s = shell::state();
    Presenze p;
    if (!passo(u"CambioArea"_s, [&] { p = leggiPresenze(s.gNumDoma, s.gPFA); }))
        return false;
    // When rows of several areas exist, the later checks overwrite the name, so the question names
    // the last one found.
    QString nome;
    if (p.comuni)
        nome = u"Territoriale"_s;
    if (p.settori)
        nome = u"Settoriale"_s;
    if (p.descrizione)
        nome = u"Professionale"_s;
    if (nome.isEmpty() || (tipo == u'T' && p.comuni) || (tipo == u'S' && p.settori) || (tipo == u'P' && p.descrizione))
        return true;
    const ui::Button risposta = ui::msgBox(u"Il cambio di area comporterà la perdita dei dati precedentemente inseriti "
                                           u"sull'area "_s +
                                               nome + u".\r\nSi desidera continuare?"_s,
                                           ui::Buttons::YesNo, ui::Icon::Exclamation, u"Cambio area"_s);
    if (risposta == ui::Button::Yes) {
        m_lstTerritoriale->clear();
        m_lstSettoriale->clear();
        m_txtProfessionale->clear();
        if (!passo(u"CambioArea"_s, [&] { cancellaDatiArea(s.gNumDoma, s.gPFA, p); }))
            return false;
        // Re-running the handler reads the rows again. This time nothing is stored, so that call
        // returns true and shows the area.
        if (tipo == u'T')
            optTerritoriale_Click();
        else if (tipo == u'S')
            optSettoriale_Click();
        else
            optProfessionale_Click();
        return false;
    }
    // If both communes and sectors are stored, both branches run and Settoriale ends up checked.
    if (p.comuni) {
        m_optTerritoriale->setChecked(true);
        optTerritoriale_Click();
    }
    if (p.settori) {
        m_optSettoriale->setChecked(true);
        optSettoriale_Click();
    }
    if (p.descrizione) {
        m_optProfessionale->setChecked(true);
        optProfessionale_Click();
    }
    return false;
}

// The list is cleared only after the query has returned, so a failed read leaves the previous
// items in place. The key is stored as a string and deleted as one.
void frmPianoArea::CaricaComuni()
{
    const shell::State& s = shell::state();
    passo(u"CaricaComuni"_s, [&] {
        const QList<Voce> voci = comuni(s.gNumDoma, s.gPFA);
        m_lstTerritoriale->clear();
        for (const Voce& v : voci) {
            auto* item = new QListWidgetItem(v.testo, m_lstTerritoriale);
            item->setData(Qt::UserRole, v.chiave);
        }
    });
}

// Like CaricaComuni; here the key is read back with toLongLong when a sector is deleted.
void frmPianoArea::CaricaSettori()
{
    const shell::State& s = shell::state();
    passo(u"CaricaSettori"_s, [&] {
        const QList<Voce> voci = settori(s.gNumDoma, s.gPFA);
        m_lstSettoriale->clear();
        for (const Voce& v : voci) {
            auto* item = new QListWidgetItem(v.testo, m_lstSettoriale);
            item->setData(Qt::UserRole, v.chiave);
        }
    });
}

void frmPianoArea::CaricaSediAccreditate()
{
    const shell::State& s = shell::state();
    passo(u"CaricaSediAccreditate"_s, [&] {
        // After each setRows the eight headers are set again; the order matches the column indices
        // that cellaSedi is called with.
        m_sedi->setRows(sediAccreditate(s.gNumDoma, s.gPFA));
        const QStringList headers{u"NumDoma"_s,        u"PFA"_s,
                                  u"GrupOpe"_s,        u"Operatore"_s,
                                  u"Cod Componente"_s, u"Denominazione componente"_s,
                                  u"Indirizzo"_s,      u"Comune componente"_s};
        for (int i = 0; i < headers.size(); ++i)
            m_sedi->setHeader(i, headers.at(i));
        primaRiga(m_grdSedi);
    });
}

// Example: the area frame is at y 0 with height 400, so bottom 399, on a page 500 high, and the
// last option ends at 120. Then top is 126, the height is max(160, min(395, 496) − 126) = 269, and
// the lists span 126–394. The description is min(134, 110) = 110 high and starts at 284.
void frmPianoArea::posizionaPannelli()
{
    QWidget* page = m_frmTerr->parentWidget();
    // Below the last option row (or the profession box when it shows), across the area frame, down
    // to the page's foot at most.
    QWidget* above = m_txtProfessionaleIstruzioni->isVisibleTo(this)
                         ? static_cast<QWidget*>(m_txtProfessionaleIstruzioni)
                         : m_optProfessionale;
    const QRect frame(m_area->mapTo(page, QPoint(0, 0)), m_area->size());
    const int top = above->mapTo(page, QPoint(0, above->height())).y() + 6;
    const int height = qMax(160, qMin(frame.bottom() - 4, page->height() - 4) - top);
    const QRect lists(frame.left() + 4, top, frame.width() - 8, height);
    m_frmTerr->setGeometry(lists);
    m_frmSett->setGeometry(lists);
    const int descHeight = qMin(lists.height() / 2, 110);
    m_frmDesc->setGeometry(lists.left(), lists.bottom() - descHeight, lists.width(), descHeight);
    // Raised so they draw above the widgets they overlap.
    m_frmTerr->raise();
    m_frmSett->raise();
    m_frmDesc->raise();
}

// The description panel is left as it is; only its X button and PulisciScheda hide it.
void frmPianoArea::chiudiPannelli()
{
    m_frmTerr->hide();
    m_frmSett->hide();
    m_cmdComu->setText(visualizzaElenco);
    m_cmdsett->setText(visualizzaElenco);
    m_frmDatiComp->hide();
    m_cmdSez23->setText(visualizzaDati);
}

void frmPianoArea::cmdComu_Click()
{
    // The panel is placed before it is shown, so it first appears already in position.
    const bool mostra = !m_frmTerr->isVisibleTo(this);
    m_cmdComu->setText(mostra ? nascondiElenco : visualizzaElenco);
    posizionaPannelli();
    m_frmTerr->setVisible(mostra);
}

void frmPianoArea::cmdsett_Click()
{
    const bool mostra = !m_frmSett->isVisibleTo(this);
    m_cmdsett->setText(mostra ? nascondiElenco : visualizzaElenco);
    posizionaPannelli();
    m_frmSett->setVisible(mostra);
}

void frmPianoArea::lstSettoriale_DblClick()
{
    // With no current item the description is empty, but the panel opens all the same.
    const QListWidgetItem* item = m_lstSettoriale->currentItem();
    m_txtDesc->setPlainText(item ? item->text() : QString());
    posizionaPannelli();
    m_frmDesc->show();
}

void frmPianoArea::lblChiudi_Click()
{
    m_frmDesc->hide();
}

// A second click hides the frame. A failed read leaves massimo at 0, so the warning appears after
// the error message.
void frmPianoArea::cmdSez23_Click()
{
    if (m_frmDatiComp->isVisibleTo(this)) {
        m_frmDatiComp->hide();
        m_cmdSez23->setText(visualizzaDati);
        return;
    }
    m_cmdSez23->setText(nascondiDati);
    m_frmDatiComp->show();
    double massimo = 0;
    passo(u"cmdSez23_Click"_s, [&] { massimo = maxSpesaCorsi(shell::RecuperaSigProv(shell::state().gProv)); });
    if (massimo > 0) {
        m_lblWarning->hide();
    } else {
        m_lblWarning->setText(u"ATTENZIONE: non sono presenti i parametri di spesa (minimo e massimo) per la provincia "
                              u"selezionata."_s);
        m_lblWarning->show();
    }
}

void frmPianoArea::cmdAggCom_Click()
{
    shell::State& s = shell::state();
    // Cleared so that an empty value after the window means nothing was chosen; the result is read
    // as soon as ui::openWindow returns.
    s.gComuneSelCod = QString();
    ui::openWindow(u"frmTerritoriale"_s, this);
    const QString cod = s.gComuneSelCod.toString();
    if (cod.isEmpty())
        return;
    bool aggiunto = true;
    if (!passo(u"cmdAggCom_Click"_s, [&] { aggiunto = aggiungiComune(s.gNumDoma, s.gPFA, cod); }))
        return;
    // A false result from aggiungiComune means the commune was already there; the list is reloaded
    // in both cases.
    if (!aggiunto)
        ui::msgBox(u"Comune già presente in elenco!"_s, ui::Buttons::Ok, ui::Icon::Critical, u"Area Territoriale"_s);
    CaricaComuni();
}

// Deletes the current commune by its stored key, with no confirmation; with no current item it
// does nothing.
void frmPianoArea::cmdEliminaCom_Click()
{
    const QListWidgetItem* item = m_lstTerritoriale->currentItem();
    if (!item)
        return;
    const shell::State& s = shell::state();
    const QString cod = item->data(Qt::UserRole).toString();
    if (passo(u"cmdEliminaCom_Click"_s, [&] { eliminaComune(s.gNumDoma, s.gPFA, cod); }))
        CaricaComuni();
}

void frmPianoArea::cmdAggSett_Click()
{
    shell::State& s = shell::state();
    // Same protocol as the communes: an empty code after TabAEco means no choice. The code is
    // stored as a number, together with gAtecoSelSezione.
    s.gAtecoSelCod.clear();
    ui::openWindow(u"TabAEco"_s, this);
    if (s.gAtecoSelCod.isEmpty())
        return;
    bool aggiunto = true;
    if (!passo(u"cmdAggSett_Click"_s, [&] {
            aggiunto = aggiungiSettore(s.gNumDoma, s.gPFA, s.gAtecoSelCod.toLongLong(), s.gAtecoSelSezione);
        }))
        return;
    if (!aggiunto)
        ui::msgBox(u"Attività già presente in elenco!"_s, ui::Buttons::Ok, ui::Icon::Critical, u"Area Settoriale"_s);
    CaricaSettori();
}

// Deletes by the numeric key under Qt::UserRole; it asks for no confirmation and needs a current
// item.
void frmPianoArea::cmdCancSett_Click()
{
    const QListWidgetItem* item = m_lstSettoriale->currentItem();
    if (!item)
        return;
    const shell::State& s = shell::state();
    const qint64 id = item->data(Qt::UserRole).toLongLong();
    if (passo(u"cmdCancSett_Click"_s, [&] { eliminaSettore(s.gNumDoma, s.gPFA, id); }))
        CaricaSettori();
}

void frmPianoArea::cmdAggiungi_Click()
{
    chiudiPannelli();
    shell::State& s = shell::state();
    // gFiltroSede only signals that a seat was chosen; the seat's key is taken from the gSedeAccr*
    // fields.
    s.gFiltroSede.clear();
    ui::openWindow(u"frmTabCompo"_s, this);
    if (s.gFiltroSede.isEmpty())
        return;
    bool aggiunto = true;
    if (!passo(u"cmdAggiungi_Click"_s, [&] {
            aggiunto = aggiungiSede(s.gNumDoma, s.gPFA, s.gSedeAccrGrupOpe, s.gSedeAccrOperatore.toLongLong(),
                                    s.gSedeAccrComponente.toLongLong());
        }))
        return;
    if (!aggiunto)
        ui::msgBox(u"Sede Accreditata già presente in elenco!"_s, ui::Buttons::Ok, ui::Icon::Critical,
                   u"Sedi accreditate"_s);
    CaricaSediAccreditate();
}

// Reads the model cell of the grid's current row; it returns empty when no row is current.
QString frmPianoArea::cellaSedi(int column) const
{
    const QModelIndex current = m_grdSedi->currentIndex();
    if (!current.isValid())
        return {};
    return m_sedi->index(current.row(), column).data().toString();
}

void frmPianoArea::cmdCancella_Click()
{
    chiudiPannelli();
    // The group code doubles as the check that a row is current.
    const QString grup = cellaSedi(2);
    if (grup.isEmpty())
        return; // no current row: nothing to remove
    const shell::State& s = shell::state();
    const qint64 oper = cellaSedi(3).toLongLong();
    const qint64 comp = cellaSedi(4).toLongLong();
    if (passo(u"cmdCancella_Click"_s, [&] { eliminaSede(s.gNumDoma, s.gPFA, grup, oper, comp); }))
        CaricaSediAccreditate();
}

// First counts linked courses and checks that a card exists. With courses it refuses; with no card
// it returns silently. After the user confirms, eliminaPiano returns the course count again: above
// zero means nothing was deleted.
void frmPianoArea::cmdElimina_Click()
{
    const shell::State& s = shell::state();
    const QString titoloElimina = u"Elimina Scheda P.F.A."_s;
    auto corsiCollegati = [&](qint64 corsi) {
        ui::msgBox(u"ATTENZIONE: "_s + QString::number(corsi) +
                       u" corsi sono collegati alla presente scheda P.F.A.\r\nE' pertanto impossibile cancellarla. "
                       u"Per procedere all'eliminazione, è necessario cancellare i corsi ad essa associata. Questa "
                       u"operazione può essere effettuata dalla finestra di gestione dei Corsi."_s,
                   ui::Buttons::Ok, ui::Icon::Critical, titoloElimina);
    };
    qint64 corsi = 0;
    bool scheda = false;
    if (!passo(u"cmdElimina_Click"_s, [&] {
            corsi = contaCorsi(s.gNumDoma, s.gPFA);
            scheda = leggiScheda(s.gNumDoma, s.gPFA).has_value();
        }))
        return;
    if (corsi > 0) {
        corsiCollegati(corsi);
        return;
    }
    if (!scheda)
        return;
    if (ui::msgBox(u"Sei sicuro di voler eliminare la scheda "_s + s.gPFA + u"?"_s, ui::Buttons::YesNo,
                   ui::Icon::Question, titoloElimina) != ui::Button::Yes)
        return;
    // Counted again with the deletion, all in one transaction: a course added meanwhile stops it.
    if (!passo(u"cmdElimina_Click"_s, [&] { corsi = eliminaPiano(s.gNumDoma, s.gPFA); }))
        return;
    if (corsi > 0) {
        corsiCollegati(corsi);
        return;
    }
    // The selector stays on the same plan number; the controls are cleared and the lists reloaded
    // from the database.
    PulisciScheda();
}

// ---- Saving and leaving ---------------------------------------------------------------------

bool frmPianoArea::VerificaDati()
{
    const shell::State& s = shell::state();
    EsitoVerifica esito;
    // Only the name, the area code (0 for none) and the profession text go to plan::VerificaDati.
    const DatiScheda dati{m_txtDenPFA->text(), areaScelta(), m_txtProfessionale->text()};
    if (!passo(u"VerificaDati"_s, [&] { esito = plan::VerificaDati(s.gNumDoma, s.gPFA, dati); }))
        return false;
    // Each warning is shown in its own message box, in the order returned, even when ok is true.
    for (const Avviso& a : esito.messaggi)
        ui::msgBox(a.text, ui::Buttons::Ok, a.icon, a.title);
    // A negative page keeps the current tab.
    if (esito.pagina >= 0)
        m_SSTab1->setCurrentIndex(esito.pagina);
    if (esito.fuoco == EsitoVerifica::Fuoco::Denominazione && m_txtDenPFA->isEnabled())
        m_txtDenPFA->setFocus();
    if (esito.fuoco == EsitoVerifica::Fuoco::Professionale && m_txtProfessionale->isEnabled() &&
        m_txtProfessionale->isVisibleTo(this))
        m_txtProfessionale->setFocus();
    // A failed database check also returns false, so neither the save nor the exit goes ahead.
    return esito.ok;
}

bool frmPianoArea::salvaScheda(bool perUscita)
{
    const shell::State& s = shell::state();
    SchedaPFA scheda;
    scheda.denPFA = m_txtDenPFA->text();
    scheda.codArea = areaScelta();
    scheda.professionaleDescr = m_txtProfessionale->text().trimmed();
    scheda.ambitoTerr = m_cmbAmbitoTerr->currentText();
    // Each code is element 0 of the combo text, split on a single space; an empty combo gives an
    // empty code.
    scheda.codAsse = shell::EstraiElemento(m_cmbAsse->currentText(), u" "_s, 0);
    scheda.codMisura = shell::EstraiElemento(m_cmbMisura->currentText(), u" "_s, 0);
    scheda.codAzione = shell::EstraiElemento(m_cmbAzione->currentText(), u" "_s, 0);
    scheda.chkPOC = m_chkPOC->isChecked();
    scheda.chkPOC2 = m_chkPOC2->isChecked();
    const auto esito =
        shell::SaveFlow(u"Accesso concorrente"_s).save([&] { plan::salvaScheda(s.gNumDoma, s.gPFA, scheda); }).run();
    // Cancelling the save flow closes the whole window as rejected. Any other result except Saved
    // returns false and leaves the window open.
    if (esito == shell::SaveFlow::Outcome::Cancelled) {
        done(QDialog::Rejected);
        return false;
    }
    if (esito != shell::SaveFlow::Outcome::Saved)
        return false;
    // When saving for the exit, the confirmation is skipped because the window closes straight
    // after.
    if (!perUscita)
        ui::msgBox(u"Salvataggio della scheda P.F.A. effettuato."_s, ui::Buttons::Ok, ui::Icon::Information, titolo);
    return true;
}

// Does nothing on a printed application; otherwise it saves only when the checks pass.
void frmPianoArea::cmdSalva_Click()
{
    if (m_solaLettura)
        return;
    if (VerificaDati())
        salvaScheda(false);
}

void frmPianoArea::cmdEsci_Click()
{
    const shell::State& s = shell::state();
    // With no area chosen, or in read-only mode, the window closes without checking or saving.
    if (areaScelta() == 0 || m_solaLettura) {
        done(QDialog::Rejected);
        return;
    }
    bool scheda = false;
    // A failed read, or a plan with no card row, also closes without saving.
    if (!passo(u"cmdEsci_Click"_s, [&] { scheda = leggiScheda(s.gNumDoma, s.gPFA).has_value(); }) || !scheda) {
        done(QDialog::Rejected);
        return;
    }
    // Validated once: the save on behalf of the exit does not repeat the warnings.
    if (!VerificaDati())
        return;
    // A failed save keeps the window open, except when the save flow is cancelled, which closes it
    // inside salvaScheda.
    if (salvaScheda(true))
        done(QDialog::Rejected);
}

void frmPianoArea::keyPressEvent(QKeyEvent* event)
{
    // QDialog rejects on Escape; swallowing the key keeps the window from closing without the
    // checks and save that cmdEsci_Click runs.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

// ---- Temporary association -----------------------------------------------------------------

void frmPianoArea::caricaGrigliaATS(bool capofilaPrima)
{
    // capofilaPrima goes to righeATS and chooses the step label shown on error. The rows are read
    // per application, not per plan.
    passo(capofilaPrima ? u"CaricaATS"_s : u"VisualizzaATS"_s, [&] {
        m_ats->setRows(righeATS(shell::state().gNumDoma, capofilaPrima));
        const QStringList headers{
            u"NumDoma"_s,  u"Gruppo operatore"_s, u"Codice operatore"_s, u"Denominazione operatore"_s,
            u"Capofila"_s, u"Sede interessata"_s, u"Eroga Formazione"_s};
        for (int i = 0; i < headers.size(); ++i)
            m_ats->setHeader(i, headers.at(i));
        // Hidden after every reload, in the same step as the rows.
        m_grdATSAtt->setColumnHidden(0, true);
        primaRiga(m_grdATSAtt);
    });
}

// Used by PulisciScheda and CaricaDatiScheda.
void frmPianoArea::VisualizzaATS()
{
    caricaGrigliaATS(false);
}

// Used after every change to the members.
void frmPianoArea::CaricaATS()
{
    caricaGrigliaATS(true);
}

// Columns used: 1 group, 2 operator code, 4 capofila mark, 5 seat, 6 training type.
QString frmPianoArea::cellaATS(int column) const
{
    const QModelIndex current = m_grdATSAtt->currentIndex();
    if (!current.isValid())
        return {};
    return m_ats->index(current.row(), column).data().toString();
}

void frmPianoArea::cmdAggiungiEnte_Click()
{
    shell::State& s = shell::state();
    // An empty group after SelOpeATS means no operator was chosen. The member is added for the
    // whole application, with no plan number.
    s.gGrupOpeSel.clear();
    ui::openWindow(u"SelOpeATS"_s, this);
    if (s.gGrupOpeSel.isEmpty())
        return;
    if (passo(u"cmdAggiungiEnte_Click"_s,
              [&] { aggiungiMembro(s.gNumDoma, s.gGrupOpeSel, s.gOperatoreSel.toLongLong()); }))
        CaricaATS();
}

void frmPianoArea::cmdCancellaEnte_Click()
{
    // The question comes before the row check, so with no current row a Yes changes nothing.
    if (ui::msgBox(u"Confermi la cancellazione?"_s, ui::Buttons::YesNo, ui::Icon::None, u"Cancellazione"_s) !=
        ui::Button::Yes)
        return;
    const QString grup = cellaATS(1);
    if (grup.isEmpty())
        return;
    const shell::State& s = shell::state();
    const qint64 oper = cellaATS(2).toLongLong();
    const qint64 sede = cellaATS(5).toLongLong();
    // The row is identified by group, operator and seat; a blank seat cell converts to 0.
    if (passo(u"cmdCancellaEnte_Click"_s, [&] { eliminaRigaATS(s.gNumDoma, grup, oper, sede); }))
        CaricaATS();
}

void frmPianoArea::cmdSedeAccreditata_Click()
{
    shell::State& s = shell::state();
    bool righe = false;
    // Stops silently when shell::EsistonoOperAtt returns false or fails, or when no row is
    // current.
    if (!passo(u"cmdSedeAccreditata_Click"_s, [&] { righe = shell::EsistonoOperAtt(); }) || !righe)
        return;
    if (cellaATS(1).isEmpty())
        return;
    s.gGrupOpeSel = cellaATS(1);
    s.gOperatoreSel = cellaATS(2);
    // These fields pass the current row to SelCompoATS: a blank seat becomes "0", and the row
    // counts as capofila when column 4 holds "x".
    s.gSedeSelPrec = cellaATS(5).isEmpty() ? u"0"_s : cellaATS(5);
    s.gTipoErogazionePrec = cellaATS(6);
    s.gCapofilaSel = cellaATS(4) == u"x"_s;
    // Preset to "0", so "0" or empty after the window means no seat was chosen.
    s.gSedeSel = u"0"_s;
    ui::openWindow(u"SelCompoATS"_s, this);
    if (s.gSedeSel != u"0"_s && !s.gSedeSel.isEmpty())
        SalvaDatiSedeAccreditata(s.gGrupOpeSel, s.gOperatoreSel, s.gSedeSel, s.gCapofilaSel, s.gSedeSelPrec,
                                 s.gTipoErogazioneSel);
}

// Writes the seat through plan::SalvaDatiSedeAccreditata. On Duplicata it only shows a message and
// does not reload; otherwise the member grid is reloaded.
void frmPianoArea::SalvaDatiSedeAccreditata(const QString& grupOpe, const QString& operatore, const QString& sede,
                                            bool capofila, const QString& sedePrec, const QString& tipo)
{
    EsitoSede esito = EsitoSede::Salvata;
    if (!passo(u"SalvaDatiSedeAccreditata"_s, [&] {
            esito = plan::SalvaDatiSedeAccreditata(shell::state().gNumDoma, grupOpe, operatore.toLongLong(),
                                                   sede.toLongLong(), capofila, sedePrec.toLongLong(), tipo);
        }))
        return;
    if (esito == EsitoSede::Duplicata) {
        ui::msgBox(u"Sede già presente, modifica annullata"_s, ui::Buttons::Ok, ui::Icon::Information,
                   u"Verifica Sede"_s);
        return;
    }
    CaricaATS();
}

// Needs members (shell::EsistonoOperAtt) and a seat on the current row, and asks first. If the
// operator has more than one row, the selected row is deleted. With only one row, it goes through
// SalvaDatiSedeAccreditata with seat "0", so the member row stays.
void frmPianoArea::cmdRimuoviSede_Click()
{
    shell::State& s = shell::state();
    bool righe = false;
    if (!passo(u"cmdRimuoviSede_Click"_s, [&] { righe = shell::EsistonoOperAtt(); }) || !righe)
        return;
    if (cellaATS(5).isEmpty()) {
        ui::msgBox(u"Per la Componente ATS non è stata specificata la sede accreditata."_s);
        return;
    }
    if (ui::msgBox(u"Confermando l'operazione la sede specificata verrà rimossa. Procedere?"_s, ui::Buttons::YesNo,
                   ui::Icon::None, u"Cancellazione sede accreditata."_s) != ui::Button::Yes)
        return;
    s.gGrupOpeSel = cellaATS(1);
    s.gOperatoreSel = cellaATS(2);
    s.gSedeSelPrec = cellaATS(5);
    // Here capofila is worked out by comparing the row with the presenting operator in the state,
    // not from column 4.
    s.gCapofilaSel = s.gGrupOpeSel == s.gGrupOpe && s.gOperatoreSel.toLongLong() == s.gOperatore.trimmed().toLongLong();
    const QString tipo = cellaATS(6);
    int sedi = 0;
    if (!passo(u"ContaSediEnte"_s,
               [&] { sedi = ContaSediEnte(s.gNumDoma, s.gGrupOpeSel, s.gOperatoreSel.toLongLong()); }))
        return;
    if (sedi > 1) {
        if (passo(u"cmdRimuoviSede_Click"_s, [&] {
                eliminaRigaATS(s.gNumDoma, s.gGrupOpeSel, s.gOperatoreSel.toLongLong(), s.gSedeSelPrec.toLongLong());
            }))
            CaricaATS();
        return;
    }
    // Seat "0" with the removed seat as the previous one uses the same path as picking a new seat,
    // and a Duplicata result still shows its message.
    SalvaDatiSedeAccreditata(s.gGrupOpeSel, s.gOperatoreSel, u"0"_s, s.gCapofilaSel, s.gSedeSelPrec, tipo);
}

} // namespace plan
