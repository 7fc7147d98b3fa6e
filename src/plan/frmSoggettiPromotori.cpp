/*
 * Shows the promoter subjects of the current application (shell::state().gNumDoma) in a grid and
 * lets the user add or remove them. The grid is filled from PromotoriStore on load and refilled
 * after every add or remove, whether or not the store call succeeded. Adding goes through the
 * frmElencoOperatori picker, which supplies a group and an operator code. Removing asks for
 * confirmation, then deletes by the application number, group and code read from the current row.
 * An application already printed in final gets a warning and a disabled grid and buttons; database
 * errors are reported and the window carries on.
 */
#include "plan/frmSoggettiPromotori.h"

#include "plan/PromotoriStore.h"
#include "plan/SoggettiModel.h"
#include "plan/frmElencoOperatori.h"
#include "shell/DE.h"
#include "shell/Errors.h"
#include "shell/LookUps.h"
#include "shell/State.h"
#include "shell/WindowLook.h"
#include "ui/GridColumns.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace plan {

namespace {

// Caption of the message boxes; the window title set in the constructor is a different text.
const QString Titolo = QStringLiteral("Sezione 1.1 - Soggetti Promotori");

} // namespace

frmSoggettiPromotori::frmSoggettiPromotori(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSoggettiPromotori"));
    setWindowTitle(QStringLiteral("Sezione 1.1.6 - Soggetti Promotori"));
    shell::applicaSfondo(this);
    shell::tastoAiuto(this, HelpTopic);

    m_model = new SoggettiModel(this);
    m_model->setCentrate({ColGruppo, ColCodice});
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grdSoggetti"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    ui::fitColumns(*m_grid, ColDenominazione);

    m_aggiungi = new QPushButton(QStringLiteral("Aggiungi soggetto"), this);
    m_aggiungi->setObjectName(QStringLiteral("cmdAggiungi"));
    m_rimuovi = new QPushButton(QStringLiteral("Rimuovi soggetto"), this);
    m_rimuovi->setObjectName(QStringLiteral("cmdRimuovi"));
    // In a QDialog a push button is auto-default, so Enter would click the focused add or remove
    // button.
    m_aggiungi->setAutoDefault(false);
    m_rimuovi->setAutoDefault(false);
    connect(m_aggiungi, &QPushButton::clicked, this, [this] { cmdAggiungi_Click(); });
    connect(m_rimuovi, &QPushButton::clicked, this, [this] { cmdRimuovi_Click(); });

    auto* ok =
        shell::pulsanteImmagine(this, QStringLiteral("cmdOk"), QStringLiteral("Ok"), QStringLiteral("imgConferma"));
    auto* aiuto =
        shell::pulsanteImmagine(this, QStringLiteral("cmdAiuto"), QStringLiteral("Aiuto"), QStringLiteral("imgHelp"));
    connect(ok, &QToolButton::clicked, this, [this] { cmdOk_Click(); });
    connect(aiuto, &QToolButton::clicked, this, [this] { cmdAiuto_Click(); });

    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(m_aggiungi);
    listButtons->addWidget(m_rimuovi);
    listButtons->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(aiuto);
    bottom->addStretch();
    bottom->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(listButtons);
    layout->addLayout(bottom);
    resize(640, 420);

    // Runs last because it fills the model and enables the widgets built above.
    Form_Load();
}

void frmSoggettiPromotori::Form_Load()
{
    // Clearing the previous choice means AggiungiSoggetto does nothing unless the picker sets both
    // values again.
    GrupOpeScelto.clear();
    OperatoreScelto = 0;
    AssociaGriglia();
    const shell::State& s = shell::state();
    m_solaLettura = s.gDomandaStampata;
    if (m_solaLettura)
        ui::msgBox(QStringLiteral("Domanda già stampata in definitivo\nNon sarà possibile modificarne i dati"),
                   ui::Buttons::Ok, ui::Icon::Exclamation, Titolo);
    AbilitaControlli(!m_solaLettura);
}

void frmSoggettiPromotori::AssociaGriglia()
{
    try {
        // On a failure the model is emptied, so the grid never keeps rows from an earlier read.
        m_model->setRows(PromotoriStore::elenco(shell::DE::CorsiDB(), shell::state().gNumDoma));
    } catch (const db::Error& error) {
        m_model->setRows({});
        shell::erroreInatteso(QStringLiteral("AssociaGriglia"), error.description());
    }
    m_model->setHeader(ColGruppo, QStringLiteral("Gruppo"));
    m_model->setHeader(ColCodice, QStringLiteral("Codice"));
    m_model->setHeader(ColDenominazione, QStringLiteral("Denominazione soggetto"));
    // ColNumDoma stays in the model but is hidden, because RimuoviSoggetto reads it as part of the
    // key of the row to delete.
    if (m_model->columnCount() == ColumnCount) {
        m_grid->setColumnHidden(ColNumDoma, true);
        m_grid->setColumnHidden(ColPromotore, true);
    }
    // Selecting the first row gives Rimuovi a current row without a click.
    if (rowCount() > 0)
        setCurrentRow(0);
}

void frmSoggettiPromotori::AbilitaControlli(bool abilita)
{
    m_grid->setEnabled(abilita);
    m_aggiungi->setEnabled(abilita);
    m_rimuovi->setEnabled(abilita);
}

void frmSoggettiPromotori::cmdAggiungi_Click()
{
    if (m_solaLettura)
        return;
    frmElencoOperatori picker(this);
    // When Form_Activate returns false the picker is not shown, yet its values are still copied;
    // AggiungiSoggetto then acts only if both group and code are set.
    if (picker.Form_Activate())
        ui::openModal(picker);
    GrupOpeScelto = picker.GrupOpeScelto;
    OperatoreScelto = picker.OperatoreScelto;
    AggiungiSoggetto();
}

void frmSoggettiPromotori::AggiungiSoggetto()
{
    // A cancelled picker leaves an empty group or a zero code, and nothing is stored.
    if (GrupOpeScelto.isEmpty() || OperatoreScelto == 0)
        return;
    try {
        PromotoriStore::aggiungi(shell::DE::CorsiDB(), shell::state().gNumDoma, GrupOpeScelto, OperatoreScelto);
    } catch (const db::Error& error) {
        shell::erroreInatteso(QStringLiteral("AggiungiSoggetto"), error.description());
    }
    AssociaGriglia();
}

void frmSoggettiPromotori::cmdRimuovi_Click()
{
    if (m_solaLettura)
        return;
    RimuoviSoggetto();
}

void frmSoggettiPromotori::RimuoviSoggetto()
{
    if (rowCount() == 0)
        return;
    const int row = currentRow();
    // -1 from currentRow means the grid has no current index.
    if (row < 0)
        return;
    if (ui::msgBox(QStringLiteral("Sei sicuro di voler rimuovere il Soggetto selezionato?"), ui::Buttons::YesNo,
                   ui::Icon::Information, Titolo) != ui::Button::Yes)
        return;
    // The application number comes from the row itself; an empty cell leaves nothing to delete by.
    const QString numDoma = cella(row, ColNumDoma);
    if (numDoma.isEmpty())
        return;
    try {
        // A non-numeric cell turns into 0 through toInt.
        PromotoriStore::rimuovi(shell::DE::CorsiDB(), numDoma.toInt(), cella(row, ColGruppo),
                                cella(row, ColCodice).toInt());
    } catch (const db::Error& error) {
        shell::erroreInatteso(QStringLiteral("RimuoviSoggetto"), error.description());
    }
    AssociaGriglia();
}

void frmSoggettiPromotori::cmdOk_Click()
{
    // Only closes the window: additions and removals were already stored as they happened.
    accept();
}

void frmSoggettiPromotori::cmdAiuto_Click()
{
    shell::VisualizzaAiuto(HelpTopic);
}

int frmSoggettiPromotori::currentRow() const
{
    const QModelIndex index = m_grid->currentIndex();
    return index.isValid() ? index.row() : -1;
}

void frmSoggettiPromotori::setCurrentRow(int row)
{
    // The index goes on ColGruppo, a column never hidden here, and the whole row is selected to
    // match the row selection behaviour.
    const QModelIndex index = m_model->index(row, ColGruppo);
    m_grid->setCurrentIndex(index);
    m_grid->selectRow(row);
}

int frmSoggettiPromotori::rowCount() const
{
    return m_model->rowCount();
}

QString frmSoggettiPromotori::cella(int row, int column) const
{
    // Reads the display role as text; an invalid index gives an empty string.
    return m_model->data(m_model->index(row, column)).toString();
}

} // namespace plan
