/*
 * The application-selection dialog: an operator combo and a province combo filter a grid of
 * applications read through ApplicationStore. Form_Load fills both combos from the shared
 * shell::state() under m_loading, which keeps cmbOpe_Click from refreshing the grid until the
 * provinces are in; cmbProv_Click then fills it once. Confirming loads the highlighted application
 * with shell::SalvaVarINI and closes. Inserting swaps the window's choices into the shared state
 * for the FrmnReg dialog and restores them afterwards, while deleting goes through a chain of
 * checks before ApplicationStore::eliminaDomanda. Database steps run in withRetry, which reopens a
 * closed connection once and otherwise asks the user.
 */
#include "register/Seldoma.h"

#include "db/RowsModel.h"
#include "register/ApplicationStore.h"
#include "register/FrmnReg.h"
#include "shell/DE.h"
#include "shell/Errors.h"
#include "shell/Immagini.h"
#include "shell/LookUps.h"
#include "shell/Program.h"
#include "shell/State.h"
#include "shell/TextHelpers.h"
#include "shell/VarINI.h"
#include "shell/WindowLook.h"
#include "ui/GridColumns.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace reg {

namespace {

const QString Titolo = QStringLiteral("Selezione Domanda");
const QString TitoloElimina = QStringLiteral("Elimina Domanda");
// Second data role of the operator combo: Qt::UserRole holds the group, this role the operator
// number.
constexpr int RoleNumero = Qt::UserRole + 1;

// The grid shows these texts, and cmdElimina_Click detects a printed application by comparing
// against siNo(true), so both depend on the same wording.
QString siNo(bool value)
{
    return value ? QStringLiteral("Sì") : QStringLiteral("No");
}

// Pops every stacked override cursor, not just one, so the pointer ends up normal however many
// were set.
void normalPointer()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

} // namespace

Seldoma::Seldoma(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Seldoma"));
    setWindowTitle(Titolo);
    setWindowIcon(shell::Immagini::icon(QStringLiteral("imgSfondoForm")));
    shell::tastoAiuto(this, HelpTopic);

    m_cmbOpe = new QComboBox(this);
    m_cmbOpe->setObjectName(QStringLiteral("cmbOpe"));
    m_cmbProv = new QComboBox(this);
    m_cmbProv->setObjectName(QStringLiteral("cmbProv"));

    m_model = new db::RowsModel(this);
    m_grdDomande = new QTableView(this);
    m_grdDomande->setObjectName(QStringLiteral("grdDomande"));
    m_grdDomande->setModel(m_model);
    m_grdDomande->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grdDomande->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grdDomande->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui::fitColumns(*m_grdDomande, -1);

    m_cmdInserisci = new QPushButton(QStringLiteral("Inserisci Nuova Domanda"), this);
    m_cmdInserisci->setObjectName(QStringLiteral("cmdInserisci"));
    m_cmdElimina = new QPushButton(QStringLiteral("Elimina Domanda"), this);
    m_cmdElimina->setObjectName(QStringLiteral("cmdElimina"));
    m_cmdConfer = shell::pulsanteImmagine(this, QStringLiteral("cmdConfer"), QStringLiteral("Conferma"),
                                          QStringLiteral("imgConferma"));
    m_cmdConfer->setToolTip(QStringLiteral("Seleziona la Domanda evidenziata nella griglia"));
    m_cmdAnnul = shell::pulsanteImmagine(this, QStringLiteral("cmdAnnul"), QStringLiteral("Annulla"),
                                         QStringLiteral("imgAnnulla"));
    m_cmdAnnul->setToolTip(QStringLiteral("Annulla"));

    m_panelAttesa = new QLabel(QStringLiteral("Operazione in corso. Attendere..."), this);
    m_panelAttesa->setObjectName(QStringLiteral("panel_Attesa"));
    m_panelAttesa->setFrameShape(QFrame::Panel);
    m_panelAttesa->setAlignment(Qt::AlignCenter);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Soggetto Attuatore della Domanda"), this), 0, 0);
    fields->addWidget(m_cmbOpe, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Provincia"), this), 1, 0);
    fields->addWidget(m_cmbProv, 1, 1);
    fields->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdInserisci);
    buttons->addWidget(m_cmdElimina);
    buttons->addStretch();
    buttons->addWidget(m_cmdConfer);
    buttons->addWidget(m_cmdAnnul);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_grdDomande, 1);
    layout->addWidget(m_panelAttesa);
    layout->addLayout(buttons);
    resize(640, 420);

    // Both combos are filled under QSignalBlocker in Form_Load, so these handlers run only for the
    // user's changes or explicit calls.
    connect(m_cmbOpe, &QComboBox::currentIndexChanged, this, [this] { cmbOpe_Click(); });
    connect(m_cmbProv, &QComboBox::currentIndexChanged, this, [this] { cmbProv_Click(); });
    connect(m_grdDomande, &QTableView::doubleClicked, this, [this] { cmdConfer_Click(); });
    connect(m_cmdConfer, &QToolButton::clicked, this, [this] { cmdConfer_Click(); });
    connect(m_cmdAnnul, &QToolButton::clicked, this, [this] { cmdAnnul_Click(); });
    connect(m_cmdElimina, &QPushButton::clicked, this, [this] { cmdElimina_Click(); });
    connect(m_cmdInserisci, &QPushButton::clicked, this, [this] { cmdInserisci_Click(); });

    Form_Load();
}

// The step is rerun whole after each error, so it must be safe to repeat; the loaders below clear
// their combo before refilling it.
template <typename Step> void Seldoma::withRetry(const QString& title, Step step)
{
    bool reopened = false;
    for (;;) {
        try {
            step();
            return;
        } catch (const db::Error& e) {
            // A closed connection is opened again once before the user is asked.
            if (!reopened && !shell::DE::CorsiDB().isOpen()) {
                // The reopen is tried only once per call; if it fails too, the error goes to the
                // user like any other.
                reopened = true;
                try {
                    shell::DE::ApriDB();
                    continue;
                } catch (const db::Error&) {
                }
            }
            // A false answer from the user ends the program, so withRetry returns only after the
            // step has succeeded.
            if (!shell::erroreImprevistoRiprova(e, title))
                shell::endProgram();
        }
    }
}

void Seldoma::Form_Load()
{
    // Keeps cmbOpe_Click from refreshing the grid before the province combo is filled.
    m_loading = true;
    showWait(false);
    const shell::State& s = shell::state();

    withRetry({}, [&] {
        const QList<ApplicationStore::Operator> operatori = ApplicationStore::operatori(shell::DE::CorsiDB());
        const QSignalBlocker blocker(m_cmbOpe);
        m_cmbOpe->clear();
        int found = -1;
        for (const ApplicationStore::Operator& o : operatori) {
            // The saved operator is matched on group and on the number as text, so group "X" with
            // operator "12" selects the item whose number is 12.
            if (found < 0 && !s.gGrupOpe.isEmpty() && o.grupOpe == s.gGrupOpe &&
                QString::number(o.operatore) == s.gOperatore)
                found = m_cmbOpe->count();
            m_cmbOpe->addItem(o.grupOpe + QStringLiteral("  ") + QString::number(o.operatore) + QStringLiteral("  ") +
                                  o.denominazione,
                              o.grupOpe);
            m_cmbOpe->setItemData(m_cmbOpe->count() - 1, o.operatore, RoleNumero);
        }
        // No saved operator, or operator "0", selects the first item; an empty list leaves no
        // selection.
        const bool nessuna = s.gGrupOpe.isEmpty() || s.gOperatore.isEmpty() || s.gOperatore == QLatin1String("0");
        m_cmbOpe->setCurrentIndex(m_cmbOpe->count() == 0 ? -1 : (nessuna || found < 0 ? 0 : found));
    });
    // Called directly because the blocker suppressed the change signal; it sets the operator
    // fields while m_loading holds back the grid.
    cmbOpe_Click();

    withRetry({}, [&] {
        const QList<ApplicationStore::Province> province = ApplicationStore::province(shell::DE::CorsiDB());
        const QSignalBlocker blocker(m_cmbProv);
        m_cmbProv->clear();
        for (const ApplicationStore::Province& p : province)
            m_cmbProv->addItem(p.prov + QStringLiteral(" - ") + p.sigProv + QStringLiteral(" - ") + p.desProv, p.prov);
        // A province that the list does not offer cannot be chosen: the first item stands.
        const int found = s.gProv.isEmpty() ? -1 : m_cmbProv->findData(s.gProv);
        m_cmbProv->setCurrentIndex(m_cmbProv->count() == 0 ? -1 : (found < 0 ? 0 : found));
    });
    // During loading AggiornaGriglia lets errors through, so this call needs withRetry to report
    // them.
    withRetry({}, [&] { cmbProv_Click(); });

    m_loading = false;
}

void Seldoma::Form_Activate()
{
    normalPointer();
}

bool Seldoma::event(QEvent* e)
{
    // Each activation clears leftover override cursors, for example after the modal dialogs opened
    // from here close.
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return QDialog::event(e);
}

void Seldoma::cmbOpe_Click()
{
    const int i = m_cmbOpe->currentIndex();
    // Index -1, for an empty combo, gives an empty group and operator 0.
    m_grupOpe = i < 0 ? QString() : m_cmbOpe->itemData(i).toString();
    m_operatore = i < 0 ? 0 : m_cmbOpe->itemData(i, RoleNumero).toLongLong();
    // The name is the item's third element at two blanks, as the list shows it.
    try {
        // With fewer than three elements EstraiElemento throws out_of_range and the name is left
        // empty.
        m_denominazione = shell::EstraiElemento(m_cmbOpe->currentText(), QStringLiteral("  "), 2);
    } catch (const std::out_of_range&) {
        m_denominazione.clear();
    }
    // The group is written into the text inside quotes and the number bare, for example group X
    // and operator 12 give GrupOpe='X' AND Operatore=12.
    m_filtroOperatore =
        QStringLiteral("GrupOpe='") + m_grupOpe + QStringLiteral("' AND Operatore=") + QString::number(m_operatore);
    // The province is read again here because during Form_Load this handler runs before the
    // province combo is filled, leaving it empty until cmbProv_Click.
    m_prov = m_cmbProv->currentIndex() < 0 ? QString() : m_cmbProv->currentData().toString().trimmed();
    m_desProv = shell::RecuperaDesProv(m_prov);
    if (!m_loading)
        AggiornaGriglia();
}

void Seldoma::cmbProv_Click()
{
    m_prov = m_cmbProv->currentIndex() < 0 ? QString() : m_cmbProv->currentData().toString().trimmed();
    m_desProv = shell::RecuperaDesProv(m_prov);
    AggiornaGriglia();
}

void Seldoma::AggiornaGriglia()
{
    // While loading, an error goes up to the withRetry in Form_Load; otherwise it is reported and
    // the grid keeps its old rows.
    if (m_loading) {
        refill(); // the loading's own handler reports its errors
        return;
    }
    try {
        refill();
    } catch (const db::Error& e) {
        shell::erroreInatteso(QStringLiteral("AggiornaGriglia"), e.description());
    }
}

// Column order here must match the Col* constants used for headers and lookups; numbers are stored
// as text.
void Seldoma::refill()
{
    const QList<ApplicationStore::Application> domande =
        ApplicationStore::domande(shell::DE::CorsiDB(), m_grupOpe, m_operatore, m_prov);
    db::Rows rows;
    rows.columns = {QStringLiteral("NumDoma"), QStringLiteral("Domanda"), QStringLiteral("DomandaStampata"),
                    QStringLiteral("DomandaTrasmessa")};
    for (const ApplicationStore::Application& d : domande)
        rows.rows.append({QString::number(d.numDoma), QString::number(d.domanda), siNo(d.stampata), siNo(d.trasmessa)});
    m_model->setRows(rows);
    m_model->setHeader(ColNumDoma, QStringLiteral("n. domada"));
    m_model->setHeader(ColDomanda, QStringLiteral("progr. domanda"));
    m_model->setHeader(ColStampata, QStringLiteral("stampata"));
    m_model->setHeader(ColTrasmessa, QStringLiteral("trasmessa "));
    // Reselects the application held in the shared state, or clears the selection when it is not
    // in the new list.
    positionOn(shell::state().gNumDoma);
}

void Seldoma::positionOn(qint32 numDoma)
{
    const QString wanted = QString::number(numDoma);
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->index(row, ColNumDoma).data().toString() == wanted) {
            m_grdDomande->setCurrentIndex(m_model->index(row, ColNumDoma));
            m_grdDomande->selectRow(row);
            return;
        }
    }
    // Clearing the selection model also clears the current index, so currentText then returns
    // empty and the buttons ask for a selection.
    m_grdDomande->selectionModel()->clear();
}

QString Seldoma::currentText(int column) const
{
    const QModelIndex current = m_grdDomande->currentIndex();
    if (!current.isValid())
        return {};
    return m_model->index(current.row(), column).data().toString();
}

void Seldoma::showWait(bool on)
{
    // The hourglass over this window only: the registration dialog opened meanwhile keeps its pointer.
    m_panelAttesa->setVisible(on);
    if (on)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
    // Repaints at once so the panel and cursor show before the blocking work that follows.
    repaint();
}

void Seldoma::cmdConfer_Click()
{
    // An empty grid asks for an insertion; rows without a current one ask for a selection.
    if (m_model->rowCount() == 0) {
        ui::critical(QStringLiteral("E' necessario inserire una domanda"), Titolo);
        return;
    }
    const QString numero = currentText(ColNumDoma);
    if (numero.isEmpty()) {
        ui::critical(QStringLiteral("E' necessario selezionare una domanda"), Titolo);
        return;
    }
    // A failed load has been reported; the list stays open on the application that was current.
    if (shell::SalvaVarINI(numero.toInt()))
        accept();
}

void Seldoma::cmdAnnul_Click()
{
    // With an application already selected the dialog just closes; otherwise Yes keeps it open and
    // No rejects.
    if (shell::state().gNumDoma != 0) {
        reject();
        return;
    }
    if (ui::msgBox(QStringLiteral("E' necessario selezionare una domanda. Premere SI' per selezionarla ora oppure NO "
                                  "per terminare l'applicativo"),
                   ui::Buttons::YesNo, ui::Icon::Exclamation, Titolo) == ui::Button::No)
        reject();
}

void Seldoma::cmdElimina_Click()
{
    // The checks run in order: rows present, one selected, user confirmation, not printed per the
    // grid, then a second confirmation when it is the current application.
    if (m_model->rowCount() == 0) {
        ui::inform(QStringLiteral("Nessuna riga da eliminare."), TitoloElimina);
        return;
    }
    const QString numero = currentText(ColNumDoma);
    if (numero.isEmpty()) {
        ui::inform(QStringLiteral("Selezionare una domanda da eliminare."), TitoloElimina);
        return;
    }
    if (ui::msgBox(QStringLiteral("Confermi la cancellazione della domanda n. ") + numero + QStringLiteral(" ?"),
                   ui::Buttons::OkCancel, ui::Icon::Information) != ui::Button::Ok)
        return;
    const QString stampata = QStringLiteral("Domanda già stampata in definitivo. Non è possibile cancellarla");
    // The grid text can be stale; a print made elsewhere since the refresh comes back from
    // eliminaDomanda as Printed.
    if (currentText(ColStampata) == siNo(true)) {
        ui::critical(stampata, TitoloElimina);
        return;
    }
    const qint32 numDoma = numero.toInt();
    const bool corrente = numDoma == shell::state().gNumDoma;
    if (corrente &&
        ui::msgBox(QStringLiteral("Si sta cercando di cancellare la domanda attualmente selezionata.\nSe si procede "
                                  "verrà selezionata automaticamente un'altra domanda per lo stesso operatore.\n"
                                  "Continuare?"),
                   ui::Buttons::OkCancel, ui::Icon::Exclamation, QStringLiteral("Elimina Proposta")) != ui::Button::Ok)
        return;

    showWait(true);
    const QString title = QStringLiteral("cmdElimina_Click");
    // Set by the step; withRetry returns only after the step succeeds, so the initial Missing is
    // always replaced.
    ApplicationStore::DeleteResult result = ApplicationStore::DeleteResult::Missing;
    withRetry(title, [&] { result = ApplicationStore::eliminaDomanda(shell::DE::CorsiDB(), numDoma); });
    // A row already deleted elsewhere is only reported; the grid is still refreshed below.
    if (result == ApplicationStore::DeleteResult::Missing)
        ui::warn(QStringLiteral("Il record che si è deciso di eliminare è già stato cancellato da un'altra "
                                "postazione. "),
                 QStringLiteral("Accesso concorrente"));
    // Refreshed whatever the result, so the grid shows what other stations changed.
    withRetry(title, [&] { refill(); });
    if (result == ApplicationStore::DeleteResult::Printed) {
        // Printed in final by another station after the list was read.
        showWait(false);
        ui::critical(stampata, TitoloElimina);
        return;
    }
    if (corrente) {
        // Another application of the same operator and province becomes current, as the
        // confirmation promised: the first one the list shows.
        const qint32 successiva = m_model->rowCount() > 0 ? m_model->index(0, ColNumDoma).data().toString().toInt() : 0;
        positionOn(successiva);
        // The deleted application cannot stay current: when the next one fails to load, none is.
        if (!shell::SalvaVarINI(successiva))
            shell::state().gNumDoma = 0;
    }
    showWait(false);
}

// The shared state is swapped for the window's own choices so FrmnReg works on them, and every
// value is put back afterwards.
void Seldoma::cmdInserisci_Click()
{
    showWait(true);
    shell::State& s = shell::state();
    const qint32 numDoma = s.gNumDoma;
    const QString filtroOperatore = s.gFiltroOperatore, grupOpe = s.gGrupOpe, operatore = s.gOperatore,
                  denominazione = s.gDenominazioneOP, prov = s.gProv, desProv = s.gDesProv;
    s.gFiltroOperatore = m_filtroOperatore;
    s.gGrupOpe = m_grupOpe;
    s.gOperatore = QString::number(m_operatore);
    s.gDenominazioneOP = m_denominazione;
    s.gProv = m_prov;
    s.gDesProv = m_desProv;
    // Reset so only FrmnReg setting it to true counts as a registration number obtained.
    s.gNumRegOttenuto = false;

    {
        // Scoped so the dialog is destroyed before the state is examined.
        FrmnReg dialog(this);
        ui::openModal(dialog);
    }
    repaint();

    // Restores every saved value, gNumDoma included, undoing the swap.
    const auto ripristina = [&] {
        s.gNumDoma = numDoma;
        s.gFiltroOperatore = filtroOperatore;
        s.gGrupOpe = grupOpe;
        s.gOperatore = operatore;
        s.gDenominazioneOP = denominazione;
        s.gProv = prov;
        s.gDesProv = desProv;
    };
    // Without a registration number the earlier state comes back and the server named in
    // gNomeServer is reported.
    if (!s.gNumRegOttenuto) {
        showWait(false);
        ripristina();
        ui::critical(QStringLiteral("Ritiro del numero di registrazione nuova domanda dal server ") + s.gNomeServer +
                     QStringLiteral(" non riuscito.\nE' pertanto impossibile inserire la domanda."));
        return;
    }

    // The registration wrote the whole row (register data and legal seat included) in one go. Should it
    // fail to load, the application that was current stays so (the new one is in the list).
    const qint32 nuova = s.gNumDoma;
    ripristina();
    const bool caricata = shell::SalvaVarINI(nuova);
    // The grid is refreshed whether or not the load succeeded, so the new application appears in
    // the list either way.
    AggiornaGriglia();
    showWait(false);
    // The success message appears only when the new application was loaded.
    if (caricata)
        ui::inform(QStringLiteral("Domanda inserita correttamente e selezionata."));
}

} // namespace reg
