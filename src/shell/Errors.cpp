/*
 * Builds the program's shared error dialogs and the DomandaStampata checks made before writing or
 * deleting an application's rows. Each db::Error overload only unpacks code and description into
 * the int and QString form, so both forms show the same text. The Retry/Cancel and Yes/No helpers
 * turn the button pressed into a bool.
 */
#include "shell/Errors.h"

#include "db/Connection.h"

namespace shell {

namespace {

QString header(int number, const QString& description)
{
    // Head shared by both Retry dialogs: code 53, for example, gives "Errore 53" on the first line
    // and the description on the second.
    return QStringLiteral("Errore ") + QString::number(number) + QLatin1Char('\n') + description;
}

} // namespace

bool erroreImprevistoRiprova(int number, const QString& description, const QString& title)
{
    // Any answer but Retry returns false.
    return ui::msgBox(header(number, description) + QStringLiteral("\n\nSi è verificato un errore imprevisto,") +
                          QStringLiteral("scegliere riprova per ritentare l'operazione."),
                      ui::Buttons::RetryCancel, ui::Icon::Exclamation, title) == ui::Button::Retry;
}

bool erroreImprevistoRiprova(const db::Error& error, const QString& title)
{
    return erroreImprevistoRiprova(error.code(), error.description(), title);
}

bool erroreAggiornamentoRiprova(int number, const QString& description, const QString& title)
{
    // Same head as above, with a body worded for a failed record save.
    return ui::msgBox(header(number, description) +
                          QStringLiteral("\n\nSi è verificato un errore inaspettato durante l'aggiornamento del "
                                         "record.\nScegliere riprova per cercare di ripetere l'operazione, "
                                         "altrimenti annullare."),
                      ui::Buttons::RetryCancel, ui::Icon::Exclamation, title) == ui::Button::Retry;
}

bool erroreAggiornamentoRiprova(const db::Error& error, const QString& title)
{
    return erroreAggiornamentoRiprova(error.code(), error.description(), title);
}

void erroreProcedura(const QString& procedure, int number, const QString& description)
{
    ui::critical(procedure + QStringLiteral(" - ") + QString::number(number) + QStringLiteral(" - ") + description,
                 QStringLiteral("Errore"));
}

void erroreProcedura(const QString& procedure, const db::Error& error)
{
    erroreProcedura(procedure, error.code(), error.description());
}

// Any answer but Yes returns false.
bool chiediReinserimento()
{
    return ui::msgBox(QStringLiteral("Il record che si sta cercando di aggiornare è stato cancellato da un altro "
                                     "operatore.\nReinserire il record?"),
                      ui::Buttons::YesNo, ui::Icon::Exclamation,
                      QStringLiteral("Accesso concorrente")) == ui::Button::Yes;
}

void erroreInatteso(const QString& step, const QString& description)
{
    ui::critical(step + QStringLiteral(": ") + description, QStringLiteral("Errore"));
}

bool domandaStampataPerScrittura(const db::Connection& connection, qint64 numDoma)
{
    // Only the first column of the first row is read. An empty result throws rather than returning
    // false, so the caller's write stops.
    const db::Rows rows =
        connection.query(QStringLiteral("SELECT DomandaStampata FROM Domande WHERE NumDoma = ?"), {numDoma});
    if (rows.isEmpty())
        throw db::Error(3021, QStringLiteral("Nessun record corrente: la domanda ") + QString::number(numDoma) +
                                  QStringLiteral(" non è più presente nella base dati."));
    // A Null column or 0 gives false; any other integer value, 1 or -1 alike, gives true.
    const QVariant stampata = rows.rows.first().first();
    return !stampata.isNull() && stampata.toLongLong() != 0;
}

bool domandaStampata(const db::Connection& connection, qint64 numDoma)
{
    // An absent row is not handled apart here: the result goes through the same Null-or-zero test
    // as above.
    const QVariant stampata =
        connection.scalar(QStringLiteral("SELECT DomandaStampata FROM Domande WHERE NumDoma = ?"), {numDoma});
    return !stampata.isNull() && stampata.toLongLong() != 0;
}

} // namespace shell
