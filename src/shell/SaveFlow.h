#pragma once

#include <QString>

#include <functional>

namespace shell {

// One record save with the program's concurrency dialogs, shared by every window that writes a
// record by key: a row another station deleted is offered for re-insertion (the whole record, then
// the save again), any other database error offers Retry (save again) or Cancel (the caller closes
// its window). The caller supplies the save, the re-insert and the titles; nothing else is written.
class SaveFlow {
public:
    enum class Outcome {
        Saved,         // the save went through, after a Retry or a re-insert too
        NotReinserted, // the row was gone and the user declined: the caller reads its rows again
        Cancelled,     // Cancel after an error: the caller drops the change and closes its window
        GaveUp,        // diagnostic mode: the save kept failing; the window keeps the user's input
    };
    using Step = std::function<void()>;

    // errorTitle: the title of the Retry/Cancel box ("Accesso concorrente",
    // "AggQuery - Accesso concorrente", ...).
    explicit SaveFlow(QString errorTitle);

    SaveFlow& save(Step step);
    // Without a re-insert a deleted row is reported like any other error. confirmation ("Operatore
    // reinserito.") is shown once the re-inserted record has been saved.
    SaveFlow& reinsert(Step step, QString confirmation);
    // Diagnostic command line: a failure shows only its description and the save runs again, at
    // most diagnosticAttempts times in all, without the usual dialogs.
    SaveFlow& diagnostic(bool enabled);

    // Runs the save until it succeeds or the user stops it. Only db::Error is handled here; any
    // other exception reaches the caller.
    Outcome run() const;

    static constexpr int diagnosticAttempts = 3;

private:
    QString m_errorTitle;
    Step m_save;
    Step m_reinsert;
    QString m_confirmation;
    bool m_diagnostic = false;
};

} // namespace shell
