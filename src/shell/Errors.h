#pragma once

#include "db/Connection.h"
#include "shell/Program.h"
#include "ui/Messages.h"

#include <QString>

namespace shell {

// The program's common error messages, written once.

// Loading, look-up and delete steps: "Errore N\n<description>\n\nSi è verificato un errore imprevisto,..."
// with Retry/Cancel. Returns true for Retry; the caller decides what Cancel means (usually endProgram()).
bool erroreImprevistoRiprova(int number, const QString& description, const QString& title = {});
bool erroreImprevistoRiprova(const db::Error& error, const QString& title = {});

// A loading, look-up or delete step whose database errors offer Retry/Cancel under title: Retry runs
// it again, Cancel ends the program. Returns what the step returns.
template <typename Step> auto riprovaOFine(const QString& title, Step step)
{
    for (;;) {
        try {
            return step();
        } catch (const db::Error& error) {
            if (!erroreImprevistoRiprova(error, title))
                endProgram();
        }
    }
}

// The same where Cancel gives the step up instead: false when the user cancelled.
template <typename Step> bool riprovaOAnnulla(const QString& title, Step step)
{
    for (;;) {
        try {
            step();
            return true;
        } catch (const db::Error& error) {
            if (!erroreImprevistoRiprova(error, title))
                return false;
        }
    }
}

// Record saves: "Errore N\n<description>\n\nSi è verificato un errore inaspettato durante
// l'aggiornamento del record.\nScegliere riprova ..." under the given title (e.g. "Accesso concorrente").
// Returns true for Retry.
bool erroreAggiornamentoRiprova(int number, const QString& description, const QString& title);
bool erroreAggiornamentoRiprova(const db::Error& error, const QString& title);

// Shared procedures: "<procedure> - N - <description>", critical, title "Errore".
void erroreProcedura(const QString& procedure, int number, const QString& description);
void erroreProcedura(const QString& procedure, const db::Error& error);

// A save found its row deleted by another station: asks whether to insert it again (Yes/No).
bool chiediReinserimento();

// An error no step of the window expected: the window reports it and stays usable.
void erroreInatteso(const QString& step, const QString& description);

// The writers of an application's own rows (plans, courses, promoting entities) read its row first,
// in their transaction. When another station has deleted the application meanwhile the write stops
// with error 3021: rows written now would outlive it and pass to a later application of that number.
// Returns DomandaStampata (Null counts as not printed).
bool domandaStampataPerScrittura(const db::Connection& connection, qint64 numDoma);
// The same for deletions, which may still clear the rows of a deleted application: no row, not printed.
bool domandaStampata(const db::Connection& connection, qint64 numDoma);

} // namespace shell
