/*
 * Drives one row grid of the course window, itinerary or tools, whose rows are written to the
 * courses database under the course's key as soon as a prompt chain ends. Adding, changing and
 * removing each takes the key from the Finestra callbacks, writes through the CourseRows
 * functions, then reloads with carica and makes the affected row current by its Progre number.
 * chiedi chains descrizione and numero prompts; a declined or blank answer where one is allowed
 * ends the chain with nothing written. Database errors offer a retry through the shell helpers,
 * and giving up can close the window through Finestra::chiudi.
 */
#include "courses/CorsiRighe.h"

#include "db/RowsModel.h"
#include "shell/DE.h"
#include "shell/Errors.h"
#include "shell/Program.h"
#include "shell/SaveFlow.h"
#include "shell/State.h"
#include "shell/TextHelpers.h"
#include "shell/WaitCursor.h"
#include "ui/GridColumns.h"
#include "ui/InputBox.h"
#include "ui/Messages.h"

#include <QPushButton>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace courses {

namespace {

constexpr int PrimaColonna = 6; // columns 0 to 5 are the course's key

db::Connection& cn()
{
    // Every row read and write of this grid goes through this connection.
    return shell::DE::CorsiDB();
}

} // namespace

CorsiRighe::CorsiRighe(TipoRighe tipo, QTableView* grid, db::RowsModel* model, QPushButton* add, QPushButton* edit,
                       QPushButton* remove, Finestra finestra, QWidget* window)
    : QObject(window)
    , m_tipo(tipo)
    , m_grid(grid)
    , m_model(model)
    , m_finestra(std::move(finestra))
    , m_window(window)
{
    // Iter gets four captions over columns 6 to 9, tools two over columns 6 and 7.
    const QStringList headers =
        tipo == TipoRighe::Iter
            ? QStringList{u"Contenuto / argomento"_s, u"ore di teoria"_s, u"ore di pratica"_s, u"ore di FAD"_s}
            : QStringList{u"Descrizione e caratteristiche"_s, u"Quantità procapite"_s};
    for (int i = 0; i < headers.size(); ++i)
        m_model->setHeader(PrimaColonna + i, headers.at(i));
    // The topic or description is the name column.
    ui::fitColumns(*m_grid, PrimaColonna);
    // These buttons call the handlers; the handlers stay public so the window can call them too.
    connect(add, &QPushButton::clicked, this, [this] { cmdIns_Click(); });
    connect(edit, &QPushButton::clicked, this, [this] { cmdMod_Click(); });
    connect(remove, &QPushButton::clicked, this, [this] { cmdCanc_Click(); });
}

QString CorsiRighe::titolo() const
{
    // Caption of every prompt and question this grid shows.
    return m_tipo == TipoRighe::Iter ? u"Iter Corso"_s : u"Strumenti del Corso"_s;
}

void CorsiRighe::carica(qint64 progre)
{
    db::Rows rows;
    try {
        rows = LeggiRighe(cn(), m_tipo, m_finestra.chiave());
    } catch (const db::Error& error) {
        // A read error is reported under the grid's name, and the grid is then shown with no rows.
        shell::erroreInatteso(m_tipo == TipoRighe::Iter ? u"GrdIter"_s : u"GrdStrum"_s, error.description());
    }
    m_model->setRows(rows);
    // Key columns are hidden again at each load, since setRows may bring a new set of columns.
    for (int column = 0; column < m_model->columnCount(); ++column)
        m_grid->setColumnHidden(column, column < PrimaColonna);
    int current = 0;
    // Example: rows with Progre 3, 7 and 9 and progre 7 make row 1 current; a progre found in no
    // row leaves row 0 current.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->value(row, u"Progre"_s).toLongLong() == progre)
            current = row;
    }
    if (m_model->rowCount() > 0) {
        // The current cell is put on the text column, the first visible one.
        m_grid->setCurrentIndex(m_model->index(current, PrimaColonna));
        m_grid->selectRow(current);
    }
}

void CorsiRighe::svuota()
{
    m_model->setRows({});
}

std::optional<QString> CorsiRighe::descrizione(const QString& attuale, bool modifica)
{
    const bool iter = m_tipo == TipoRighe::Iter;
    // Iter descriptions take 75 characters, tools 85, as their prompts say.
    const int width = iter ? 75 : 85;
    QString prompt = u"Immetti descrizione strumento utilizzato (85 caratteri)"_s;
    if (iter)
        prompt = modifica ? u"Immetti descrizione iter fomativo (75 caratteri)"_s
                          : u"Immetti descrizione iter formativo (75 caratteri)"_s;
    const QString answer =
        ui::inputBox(prompt, titolo(), modifica ? attuale : QString(), ui::Filter::Cancelletto, m_window);
    // Only the trimmed length counts: an 80-character iter answer asks whether to cut to 75; Yes
    // goes on, any other answer drops the whole row.
    if (answer.trimmed().size() > width) {
        const QString domanda = u"Sono stati immessi più di "_s + QString::number(width) +
                                u" caratteri. Troncare la descrizione? Scegliendo NO l'attuale "_s +
                                (modifica ? u"modifica verrà annullata"_s : u"inserimento verrà annullato"_s);
        if (ui::msgBox(domanda, ui::Buttons::YesNo, ui::Icon::None, titolo()) != ui::Button::Yes)
            return std::nullopt;
    } else if (answer.isEmpty()) {
        return std::nullopt;
    }
    // The answer and the width go to DescrizioneRiga, which gives the text to store.
    return DescrizioneRiga(answer, width);
}

std::optional<double> CorsiRighe::numero(const QString& prompt, const QString& attuale, bool vuotoAnnulla)
{
    for (;;) {
        const QString answer = ui::inputBox(prompt, titolo(), attuale, ui::Filter::Cancelletto, m_window);
        // vuotoAnnulla chooses between ending the chain and storing 0 for a blank answer.
        if (answer.trimmed().isEmpty()) {
            if (vuotoAnnulla)
                return std::nullopt;
            return 0.0;
        }
        if (const std::optional<double> value = LeggiQuantita(answer))
            return value;
        // A text that is no number is asked again, never stored as 0 nor cut.
        ui::msgBox(u"Indicare un numero di al massimo 4 cifre, con la virgola per i decimali."_s, ui::Buttons::Ok,
                   ui::Icon::Exclamation, titolo());
    }
}

std::optional<Riga> CorsiRighe::chiedi(const Riga& attuale, bool modifica)
{
    // Adding starts the number prompts empty; changing shows the stored values.
    const auto testo = [modifica](double value) { return modifica ? shell::TestoDiValore(value) : QString(); };
    Riga riga;
    const std::optional<QString> desc = descrizione(attuale.testo, modifica);
    if (!desc)
        return std::nullopt;
    riga.testo = *desc;
    if (m_tipo == TipoRighe::Iter) {
        const QStringList prompts = {u"Immetti numero ore di teoria (4 cifre)"_s,
                                     u"Immetti numero ore di pratica (4 cifre)"_s,
                                     u"Immetti numero ore di FAD (4 cifre)"_s};
        // numero gets vuotoAnnulla false here, so it always returns a value and the dereference
        // holds; a blank hour prompt stores 0.
        for (int i = 0; i < 3; ++i)
            riga.valori[size_t(i)] = *numero(prompts.at(i), testo(attuale.valori[size_t(i)]), false);
        return riga;
    }
    // For tools a blank quantity ends the chain, so a description is never stored without its
    // quantity.
    const std::optional<double> quantita = numero(u"Immetti quantità (4 cifre)"_s, testo(attuale.valori[0]), true);
    if (!quantita)
        return std::nullopt;
    riga.valori[0] = *quantita;
    return riga;
}

void CorsiRighe::cmdIns_Click()
{
    if (m_finestra.nuovoCorso()) {
        // The wait cursor shows while the new course is checked and stored, and is restored before
        // the message.
        shell::WaitCursor wait;
        // Rows belong to a stored course: the new course is checked and stored first.
        if (!m_finestra.inserisciCorso())
            return;
        wait.restore();
        ui::msgBox(u"VERIFICHE OK\r\nCorso inserito"_s, ui::Buttons::Ok, ui::Icon::Information, u"Inserimento Corso"_s);
    }
    // Reached both for a course stored earlier and for one stored just above.
    InsNew();
}

void CorsiRighe::InsNew()
{
    const shell::State& s = shell::state();
    const QString title =
        m_tipo == TipoRighe::Iter ? u"InsNewIter - Accesso concorrente"_s : u"InsNewStrum - Accesso concorrente"_s;
    for (;;) {
        // Each attempt starts from an empty row, so a retry asks every answer again.
        const std::optional<Riga> riga = chiedi({}, false);
        if (!riga)
            return;
        try {
            // InserisciRiga returns the new row's Progre, which carica makes current.
            carica(InserisciRiga(cn(), m_tipo, m_finestra.chiave(), s.gGrupOpe, s.gOperatore, *riga));
            return;
        } catch (const db::Error& error) {
            // Retry asks for the row again from its first prompt; Cancel closes the window.
            if (!shell::erroreAggiornamentoRiprova(error, title)) {
                m_finestra.chiudi();
                return;
            }
        }
    }
}

int CorsiRighe::rigaScelta(const QString& nessuna, const QString& scegli, const QString& title)
{
    if (m_model->rowCount() == 0) {
        ui::msgBox(nessuna, ui::Buttons::Ok, ui::Icon::Critical, title);
        return -1;
    }
    const QModelIndex current = m_grid->currentIndex();
    // A current cell alone is not enough: its row must also be selected, so a cleared selection
    // counts as no row chosen.
    if (!current.isValid() || !m_grid->selectionModel()->isRowSelected(current.row(), {})) {
        ui::msgBox(scegli, ui::Buttons::Ok, ui::Icon::Critical, title);
        return -1;
    }
    return current.row();
}

void CorsiRighe::cmdMod_Click()
{
    const bool iter = m_tipo == TipoRighe::Iter;
    const int row = rigaScelta(u"Nessuna riga da modificare!"_s, u"Selezionare la riga da modificare"_s,
                               iter ? u"Modifica Iter"_s : u"Modifica Strumento"_s);
    if (row < 0)
        return;
    // Not const: a reinsert replaces it with the new row's number.
    qint64 progre = m_model->value(row, u"Progre"_s).toLongLong();
    Riga attuale;
    // The row's stored text and numbers rebuild a Riga so the prompts show them: text from column
    // 6, hours or quantity from the columns after it.
    attuale.testo = shell::NonNull(m_model->data(m_model->index(row, PrimaColonna)));
    for (int i = 0; i < (iter ? 3 : 1); ++i)
        attuale.valori[size_t(i)] = m_model->data(m_model->index(row, PrimaColonna + 1 + i)).toDouble();
    const std::optional<Riga> riga = chiedi(attuale, true);
    if (!riga)
        return;
    const shell::State& s = shell::state();
    const CourseKey key = m_finestra.chiave();
    // SaveFlow runs the update and, when its flow turns to it, the reinsert; the outcome below
    // decides how grid and window go on.
    const shell::SaveFlow::Outcome outcome =
        shell::SaveFlow(iter ? u"cmdModIter_Click - Accesso concorrente"_s
                             : u"cmdModStru_Click - Accesso concorrente"_s)
            .save([&] { AggiornaRiga(cn(), m_tipo, key, progre, s.gGrupOpe, s.gOperatore, *riga); })
            // Added again, the row takes a new number and so goes to the end of the list.
            .reinsert([&] { progre = InserisciRiga(cn(), m_tipo, key, s.gGrupOpe, s.gOperatore, *riga); },
                      iter ? u"Iter reinserito."_s : u"Strumento reinserito."_s)
            .diagnostic(shell::isDebug())
            .run();
    switch (outcome) {
    // Saved and GaveUp both reload on progre, which holds the new number after a reinsert.
    case shell::SaveFlow::Outcome::Saved: carica(progre); return;
    case shell::SaveFlow::Outcome::NotReinserted:
        // Reloads with the first row current and shows the course again.
        carica();
        m_finestra.mostraCorso();
        return;
    case shell::SaveFlow::Outcome::Cancelled: m_finestra.chiudi(); return;
    case shell::SaveFlow::Outcome::GaveUp: carica(progre); return;
    }
}

void CorsiRighe::cmdCanc_Click()
{
    const bool iter = m_tipo == TipoRighe::Iter;
    const int row = rigaScelta(u"Nessuna riga da eliminare!"_s, u"Selezionare la riga da eliminare"_s,
                               iter ? u"Elimina Iter"_s : u"Elimina Strumento"_s);
    if (row < 0)
        return;
    // Only the first 30 characters, trimmed, are quoted in the question, followed by "...".
    const QString testo = shell::NonNull(m_model->data(m_model->index(row, PrimaColonna))).left(30).trimmed();
    const QString domanda =
        (iter ? u"Confermi cancellazione di \r\n"_s : u"Confermi cancellazione di\r\n"_s) + testo + u"..."_s;
    if (ui::msgBox(domanda, ui::Buttons::YesNo, ui::Icon::Information,
                   iter ? u"Iter dei corsi"_s : u"Strumenti dei corsi"_s) != ui::Button::Yes)
        return;
    const qint64 progre = m_model->value(row, u"Progre"_s).toLongLong();
    // EliminaRiga's result tells whether a row was removed; riprovaOFine hands it back after any
    // retries.
    const bool eliminata = shell::riprovaOFine(iter ? u"cmdCancIter_Click"_s : u"cmdCancStru_Click"_s,
                                               [&] { return EliminaRiga(cn(), m_tipo, m_finestra.chiave(), progre); });
    // false means the row was already gone; the grid is reloaded either way.
    if (!eliminata)
        ui::msgBox(u"Il record che si è deciso di eliminare è già stato cancellato da un'altra postazione. "_s,
                   ui::Buttons::Ok, ui::Icon::Exclamation, u"Accesso concorrente"_s);
    // Reloaded without a number, so the first row becomes current.
    carica();
}

} // namespace courses
