/*
 * Lists the register of entities from `PromotoriStore::registro` in a `SoggettiModel` grid,
 * filtered by group through radio buttons and searchable by name or tax code. The constructor
 * builds the window and runs `Form_Load`, which shows all groups. `Form_Activate` reloads the grid
 * and closes the window when it is empty. Searches move forward from the current row over the keys
 * `PromotoriStore::trova` returns. Conferma stores the row in `GrupOpeScelto`/`OperatoreScelto`,
 * then refuses an entity the application already lists. Each close without a confirmed choice
 * passes through `reject`, which clears those two fields.
 */
#include "plan/frmElencoOperatori.h"

#include "plan/SoggettiModel.h"
#include "shell/DE.h"
#include "shell/Errors.h"
#include "shell/Program.h"
#include "shell/State.h"
#include "shell/WaitCursor.h"
#include "shell/WindowLook.h"
#include "ui/GridColumns.h"
#include "ui/KeyFilters.h"
#include "ui/Messages.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace plan {

frmElencoOperatori::frmElencoOperatori(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmElencoOperatori"));
    setWindowTitle(QStringLiteral("Elenco Operatori"));
    shell::applicaSfondo(this);
    shell::tastoAiuto(this, HelpTopic);

    auto* frame = new QGroupBox(QStringLiteral("Filtra per Gruppo Operatore"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* options = new QHBoxLayout(frame);
    const std::pair<const char*, const char*> gruppi[] = {{"optA", "A"}, {"optB", "B"}, {"optC", "C"},
                                                          {"optD", "D"}, {"optF", "F"}, {"optTutti", "Tutti"}};
    for (const auto& [name, caption] : gruppi) {
        auto* option = new QRadioButton(QString::fromLatin1(caption), frame);
        option->setObjectName(QString::fromLatin1(name));
        options->addWidget(option);
        // Each option's group is its caption, "A" to "F", and "Tutti" maps to the empty string
        // that `registro` and `trova` take as all groups.
        const QString gruppo = option->objectName() == QStringLiteral("optTutti") ? QString() : option->text();
        connect(option, &QRadioButton::clicked, this, [this, gruppo] { FiltraGruppo(gruppo); });
        // Only "Tutti" has an empty group, so this keeps that button for `Form_Load`.
        if (gruppo.isEmpty())
            m_optTutti = option;
    }

    m_model = new SoggettiModel(this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grdOper"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    ui::fitColumns(*m_grid, 2); // Denominazione
    // A double click confirms the row it lands on, with the same checks as Conferma.
    connect(m_grid, &QTableView::doubleClicked, this, [this] { cmdConferma_Click(); });

    m_txtRicOper = new QLineEdit(this);
    m_txtRicOper->setObjectName(QStringLiteral("txtRicOper"));
    m_txtRicCod = new QLineEdit(this);
    m_txtRicCod->setObjectName(QStringLiteral("txtRicCod"));
    m_txtRicCod->setMaxLength(16);
    ui::attachFilters({{m_txtRicOper, ui::Filter::Maiuscole}, {m_txtRicCod, ui::Filter::Maiuscole}});
    // Enter in the name box runs the same "contains" search as its button.
    connect(m_txtRicOper, &QLineEdit::returnPressed, this, [this] { txtRicOper_Invio(); });
    // Enter in the code box runs an exact tax-code match, while the Cerca button beside it runs a
    // "contains" search.
    connect(m_txtRicCod, &QLineEdit::returnPressed, this, [this] { txtRicCod_Invio(); });

    auto* cerca = new QPushButton(QStringLiteral("Cerca"), this);
    cerca->setObjectName(QStringLiteral("cmdCerca"));
    auto* cercaCod = new QPushButton(QStringLiteral("Cerca"), this);
    cercaCod->setObjectName(QStringLiteral("cmdCercaCod"));
    // Enter belongs to the search boxes, not to a default button.
    cerca->setAutoDefault(false);
    cercaCod->setAutoDefault(false);
    connect(cerca, &QPushButton::clicked, this, [this] { cmdCerca_Click(); });
    connect(cercaCod, &QPushButton::clicked, this, [this] { cmdCercaCod_Click(); });

    auto* conferma = shell::pulsanteImmagine(this, QStringLiteral("cmdConferma"), QStringLiteral("Conferma"),
                                             QStringLiteral("imgConferma"));
    auto* annulla = shell::pulsanteImmagine(this, QStringLiteral("cmdAnnulla"), QStringLiteral("Annulla"),
                                            QStringLiteral("imgAnnulla"));
    connect(conferma, &QToolButton::clicked, this, [this] { cmdConferma_Click(); });
    connect(annulla, &QToolButton::clicked, this, [this] { cmdAnnulla_Click(); });

    auto* nome = new QHBoxLayout;
    nome->addWidget(new QLabel(QStringLiteral("Denominazione Operatore"), this));
    nome->addWidget(m_txtRicOper, 1);
    nome->addWidget(cerca);
    auto* codice = new QHBoxLayout;
    codice->addWidget(new QLabel(QStringLiteral("Codice fiscale / Partita IVA"), this));
    codice->addWidget(m_txtRicCod, 1);
    codice->addWidget(cercaCod);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(conferma);
    buttons->addWidget(annulla);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(m_grid, 1);
    layout->addLayout(nome);
    layout->addLayout(codice);
    layout->addLayout(buttons);
    resize(720, 480);

    // Loading in the constructor fills the grid before the caller runs `Form_Activate`.
    Form_Load();
}

void frmElencoOperatori::Form_Load()
{
    // Every load starts from all groups, with the "Tutti" button checked to match.
    m_optTutti->setChecked(true);
    m_gruppo.clear();
    // The initial load retries after each database error until the user declines, which ends the
    // program.
    for (;;) {
        try {
            m_model->setRows(PromotoriStore::registro(shell::DE::CorsiDB(), m_gruppo));
            break;
        } catch (const db::Error& error) {
            if (!shell::erroreImprevistoRiprova(error, QStringLiteral("Form_Load")))
                shell::endProgram();
        }
    }
    // The six headers follow the `Column` order and the `registro` column order.
    const QStringList headers = {QStringLiteral("Gr"),
                                 QStringLiteral("Op"),
                                 QStringLiteral("Denominazione"),
                                 QStringLiteral("Tipo"),
                                 QStringLiteral("Codice Fiscale"),
                                 QStringLiteral("SL")};
    for (int i = 0; i < headers.size(); ++i)
        m_model->setHeader(i, headers.at(i));
    // Selecting the first row gives search and Conferma a starting row.
    if (rowCount() > 0)
        setCurrentRow(0);
}

bool frmElencoOperatori::Form_Activate()
{
    // A reload error leaves the grid empty, so after the error message the no-entity message below
    // also shows and the window closes.
    FiltraOperatori();
    if (rowCount() > 0)
        return true;
    // The original's style combined the critical and the information icon; one icon can be shown.
    ui::msgBox(QStringLiteral("NESSUNA AZIENDA DISPONIBILE in base dati.\nNessun Operatore selezionabile. E' "
                              "necessario uscire dalla compilazione della Sezione 2 BIS ed acquisire una o più "
                              "aziende committenti con la funzione AGGIORNA BASE DATI dalla schermata principale."),
               ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Soggetti Promotori/Attuatori"));
    // Closes through the `reject` override, clearing the choice; false tells the caller not to
    // open the picker.
    reject();
    return false;
}

void frmElencoOperatori::FiltraGruppo(const QString& gruppo)
{
    m_gruppo = gruppo;
    // The radio name is rebuilt from the group, so a call made in code also moves the check. A
    // group with no button changes the filter without changing the check.
    const QString name = gruppo.isEmpty() ? QStringLiteral("optTutti") : QStringLiteral("opt") + gruppo;
    if (auto* option = findChild<QRadioButton*>(name))
        option->setChecked(true);
    FiltraOperatori();
}

void frmElencoOperatori::FiltraOperatori()
{
    try {
        // On error the grid is emptied rather than left showing rows of the previous filter.
        m_model->setRows(PromotoriStore::registro(shell::DE::CorsiDB(), m_gruppo));
    } catch (const db::Error& error) {
        m_model->setRows({});
        shell::erroreInatteso(QStringLiteral("FiltraOperatori"), error.description());
        return;
    }
    if (rowCount() > 0)
        setCurrentRow(0);
}

void frmElencoOperatori::cmdCerca_Click()
{
    // A blank name box is ignored; `cmdCercaCod_Click` does the same for the code box.
    if (!m_txtRicOper->text().trimmed().isEmpty())
        CercaOperatore(PromotoriStore::Criterio::DenominazioneContiene, m_txtRicOper->text());
}

void frmElencoOperatori::txtRicOper_Invio()
{
    cmdCerca_Click();
}

void frmElencoOperatori::cmdCercaCod_Click()
{
    if (!m_txtRicCod->text().trimmed().isEmpty())
        CercaOperatore(PromotoriStore::Criterio::CodFiscContiene, m_txtRicCod->text());
}

void frmElencoOperatori::txtRicCod_Invio()
{
    // This path has no blank check, so an empty code goes to `trova` as it is.
    CercaOperatore(PromotoriStore::Criterio::CodFiscUguale, m_txtRicCod->text());
}

void frmElencoOperatori::CercaOperatore(PromotoriStore::Criterio criterio, const QString& testo)
{
    // The busy cursor is restored before each message box, so no message shows under it.
    shell::WaitCursor wait;
    QSet<PromotoriStore::Chiave> chiavi;
    try {
        // Keys are looked up within the current group filter.
        chiavi = PromotoriStore::trova(shell::DE::CorsiDB(), m_gruppo, criterio, testo);
    } catch (const db::Error& error) {
        wait.restore();
        shell::erroreInatteso(QStringLiteral("CercaOperatore"), error.description());
        return;
    }
    // Forward from the row after the current one, without wrapping round; an empty list has no
    // current row, so the search finds nothing.
    for (int row = currentRow() + 1; row < rowCount(); ++row) {
        // Each row's key is its group cell and its "Operatore" value, e.g. ("A", 123). With the
        // current row at 3 of 10 rows, rows 4 to 9 are checked, and a match at row 1 ends in the
        // message below.
        if (chiavi.contains(
                {cella(row, ColGr), qint32(m_model->value(row, QStringLiteral("Operatore")).toLongLong())})) {
            setCurrentRow(row);
            return;
        }
    }
    wait.restore();
    ui::msgBox(QStringLiteral("Nessun Operatore trovato."), ui::Buttons::Ok, ui::Icon::Exclamation,
               QStringLiteral("Ricerca Operatore"));
}

void frmElencoOperatori::cmdConferma_Click()
{
    const int row = currentRow();
    // No current row, or a row with an empty group, counts as no choice, and the window stays
    // open.
    const QString gruppo = row < 0 ? QString() : cella(row, ColGr);
    if (gruppo.isEmpty()) {
        ui::msgBox(QStringLiteral("Selezionare un Operatore oppure Uscire"), ui::Buttons::Ok, ui::Icon::Exclamation);
        return;
    }
    // The choice is stored before the check, which reads it, and it is cleared again when the
    // check refuses.
    GrupOpeScelto = gruppo;
    OperatoreScelto = qint32(m_model->value(row, QStringLiteral("Operatore")).toLongLong());
    if (VerificaOperatoreSelezionato())
        accept();
}

bool frmElencoOperatori::VerificaOperatoreSelezionato()
{
    bool elencato = false;
    try {
        // Read afresh: a row another station added meanwhile counts.
        elencato =
            PromotoriStore::elencato(shell::DE::CorsiDB(), shell::state().gNumDoma, GrupOpeScelto, OperatoreScelto);
    } catch (const db::Error& error) {
        // A database error clears the choice and keeps the window open.
        nessunaScelta();
        shell::erroreInatteso(QStringLiteral("VerificaOperatoreSelezionato"), error.description());
        return false;
    }
    if (elencato) {
        ui::msgBox(QStringLiteral("L'operatore è già stata selezionato per la domanda in compilazione."),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Selezione operatore"));
        nessunaScelta();
        return false;
    }
    return true;
}

void frmElencoOperatori::cmdAnnulla_Click()
{
    reject();
}

// Esc, the close button, Annulla and `Form_Activate` all end here, so the choice is always empty
// after these closes.
void frmElencoOperatori::reject()
{
    nessunaScelta();
    QDialog::reject();
}

void frmElencoOperatori::nessunaScelta()
{
    GrupOpeScelto.clear();
    OperatoreScelto = 0;
}

int frmElencoOperatori::currentRow() const
{
    const QModelIndex index = m_grid->currentIndex();
    // Gives -1 when the grid has no current index, so `CercaOperatore` then starts at row 0.
    return index.isValid() ? index.row() : -1;
}

void frmElencoOperatori::setCurrentRow(int row)
{
    const QModelIndex index = m_model->index(row, 0);
    m_grid->setCurrentIndex(index);
    m_grid->selectRow(row);
    m_grid->scrollTo(index);
}

int frmElencoOperatori::rowCount() const
{
    return m_model->rowCount();
}

QString frmElencoOperatori::cella(int row, int column) const
{
    // Returns the cell's display text as the model gives it.
    return m_model->data(m_model->index(row, column)).toString();
}

} // namespace plan
