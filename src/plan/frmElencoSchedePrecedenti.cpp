/*
 * Offers to copy the promoting entities of an earlier application of the same operator into the
 * current one, then opens `frmSoggettiPromotori` in every case. `Form_Load` decides the path. The
 * window is skipped if the current application is printed in final or already lists entities, if
 * there is no candidate or an error, or if the user declines. In those cases `m_vaiDiretto` stays
 * true and `exec` goes straight to the section. Otherwise the list of candidate applications shows
 * the selected one's entities in the grid. Seleziona imports and Annulla does not; both end in
 * `apriSezione`, which runs once.
 */
#include "plan/frmElencoSchedePrecedenti.h"

#include "plan/PromotoriStore.h"
#include "plan/SoggettiModel.h"
#include "plan/frmSoggettiPromotori.h"
#include "shell/DE.h"
#include "shell/Errors.h"
#include "shell/State.h"
#include "shell/WindowLook.h"
#include "ui/GridColumns.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace plan {

frmElencoSchedePrecedenti::frmElencoSchedePrecedenti(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmElencoSchedePrecedenti"));
    shell::applicaSfondo(this);
    shell::tastoAiuto(this, HelpTopic);

    m_lstDomande = new QListWidget(this);
    m_lstDomande->setObjectName(QStringLiteral("lstDomande"));
    connect(m_lstDomande, &QListWidget::currentRowChanged, this, [this] { lstDomande_Click(); });

    m_model = new SoggettiModel(this);
    // Columns follow `PromotoriStore::elenco`: 1 Gruppo, 2 Codice and 4 Promotore are centred, and
    // Promotore shows as yes/no. Column 0, NumDoma, is hidden once rows arrive.
    m_model->setCentrate({1, 2, 4});
    m_model->setSiNo({4});
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grdSoggetti"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui::fitColumns(*m_grid, 3); // Denominazione soggetto

    auto* seleziona = new QPushButton(QStringLiteral("Seleziona scheda"), this);
    seleziona->setObjectName(QStringLiteral("cmdSeleziona"));
    auto* annulla = new QPushButton(QStringLiteral("Annulla"), this);
    annulla->setObjectName(QStringLiteral("cmdAnnulla"));
    seleziona->setAutoDefault(false);
    annulla->setAutoDefault(false);
    connect(seleziona, &QPushButton::clicked, this, [this] { cmdSeleziona_Click(); });
    connect(annulla, &QPushButton::clicked, this, [this] { cmdAnnulla_Click(); });

    auto* lists = new QHBoxLayout;
    lists->addWidget(m_lstDomande);
    lists->addWidget(m_grid, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(seleziona);
    buttons->addWidget(annulla);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    resize(760, 380);

    Form_Load();
}

void frmElencoSchedePrecedenti::Form_Load()
{
    const shell::State& s = shell::state();
    setWindowTitle(QStringLiteral("Elenco Schede Precedenti per il Soggetto:") + QLatin1Char(' ') + s.gGrupOpe +
                   QLatin1Char(' ') + s.gOperatore);
    // The window is skipped unless the user answers Yes below.
    m_vaiDiretto = true;
    QList<qint32> candidate;
    try {
        const db::Connection& connection = shell::DE::CorsiDB();
        // An application printed in final is never written to, so it is offered nothing to copy.
        if (s.gDomandaStampata || PromotoriStore::stampata(connection, s.gNumDoma) ||
            PromotoriStore::conta(connection, s.gNumDoma) > 0)
            return;
        candidate =
            PromotoriStore::domandeConSoggetti(connection, s.gNumDoma, s.gGrupOpe, s.gOperatore.trimmed().toInt());
    } catch (const db::Error& error) {
        // After a database error `m_vaiDiretto` is still true, so the section opens with no offer.
        shell::erroreInatteso(QStringLiteral("Form_Load"), error.description());
        return;
    }
    CaricaElencoDomande(candidate);
    if (m_numeri.isEmpty())
        return;
    if (ui::msgBox(QStringLiteral("Il Soggetto Attuatore ha già compilato altre domande, si desidera importare l "
                                  "'elenco dei Soggetti Promotori / Sostenitori da una di esse ?"),
                   ui::Buttons::YesNo, ui::Icon::Information,
                   QStringLiteral("Sezione 1.1 - Soggetti Promotori")) != ui::Button::Yes)
        return;
    m_vaiDiretto = false;
    // Selecting row 0 fires `currentRowChanged` and loads the grid. The explicit call also fills
    // it when row 0 was already current and no signal fires.
    m_lstDomande->setCurrentRow(0);
    MostraSoggettiDomanda();
}

void frmElencoSchedePrecedenti::CaricaElencoDomande(const QList<qint32>& numeri)
{
    // Signals are blocked so clearing and filling the list never loads a grid while `m_numeri` is
    // out of step with the rows.
    const QSignalBlocker blocker(m_lstDomande);
    m_lstDomande->clear();
    m_numeri = numeri;
    for (const qint32 numero : numeri)
        m_lstDomande->addItem(QStringLiteral("Domanda n. ") + QString::number(numero));
}

int frmElencoSchedePrecedenti::exec()
{
    // On the direct path `Form_Activate` leads to `cmdAnnulla_Click` and `apriSezione`. That sets
    // the result to Accepted and opens the section, and the Accepted result is returned once the
    // section closes.
    if (m_vaiDiretto) {
        Form_Activate();
        return result();
    }
    return QDialog::exec();
}

void frmElencoSchedePrecedenti::Form_Activate()
{
    if (m_vaiDiretto)
        cmdAnnulla_Click();
}

void frmElencoSchedePrecedenti::lstDomande_Click()
{
    MostraSoggettiDomanda();
}

qint32 frmElencoSchedePrecedenti::domandaSelezionata() const
{
    const int row = m_lstDomande->currentRow();
    // The list row indexes `m_numeri`, so row 1 of [12, 7] gives 7. No row, or one out of range,
    // gives 0.
    return row >= 0 && row < m_numeri.size() ? m_numeri.at(row) : 0;
}

void frmElencoSchedePrecedenti::MostraSoggettiDomanda()
{
    const qint32 numero = domandaSelezionata();
    // With 0 (no selection) the grid keeps whatever it showed before.
    if (numero == 0)
        return;
    try {
        m_model->setRows(PromotoriStore::elenco(shell::DE::CorsiDB(), numero));
    } catch (const db::Error& error) {
        m_model->setRows({});
        shell::erroreInatteso(QStringLiteral("MostraSoggettiDomanda"), error.description());
    }
    // Headers are set even after an error. Hiding column 0 waits until the rows give the model
    // columns.
    m_model->setHeader(1, QStringLiteral("Gruppo"));
    m_model->setHeader(2, QStringLiteral("Codice"));
    m_model->setHeader(3, QStringLiteral("Denominazione soggetto"));
    m_model->setHeader(4, QStringLiteral("Promotore"));
    if (m_model->columnCount() > 0)
        m_grid->setColumnHidden(0, true);
}

void frmElencoSchedePrecedenti::cmdSeleziona_Click()
{
    // An import error is reported and the section still opens.
    ImportaSoggettiPromotori();
    apriSezione();
}

void frmElencoSchedePrecedenti::ImportaSoggettiPromotori()
{
    const qint32 da = domandaSelezionata();
    if (da == 0)
        return;
    try {
        // The count of rows added is not used. `importa` copies all rows or none in one
        // transaction.
        PromotoriStore::importa(shell::DE::CorsiDB(), da, shell::state().gNumDoma);
    } catch (const db::Error& error) {
        shell::erroreInatteso(QStringLiteral("ImportaSoggettiPromotori"), error.description());
    }
}

void frmElencoSchedePrecedenti::cmdAnnulla_Click()
{
    apriSezione();
}

void frmElencoSchedePrecedenti::apriSezione()
{
    // Runs once, whichever road leads here first.
    if (m_chiusa)
        return;
    m_chiusa = true;
    // This window is closed before the section opens as its own modal.
    done(QDialog::Accepted);
    // The section is a local object, so it exists only for the `openModal` call.
    frmSoggettiPromotori sezione(parentWidget());
    ui::openModal(sezione);
}

} // namespace plan
