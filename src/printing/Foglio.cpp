/*
 * Runs the steps every sheet shares, around the sheet's own steps. The constructor opens the
 * template and fills the heading unless the job has already stopped. Every later fill goes through
 * passo, which does nothing on an unopened sheet and turns an ErroreStampa or db::Error into a
 * report for this template before the next step runs. chiudi checks for unfilled placeholders,
 * moves the page counter past the sheet's pages and hands the document to the job.
 */
#include "printing/Foglio.h"

#include "db/Connection.h"
#include "printing/ErroreStampa.h"
#include "printing/LavoroFoglio.h"
#include "shell/State.h"

using namespace Qt::StringLiterals;

namespace printing {

Foglio::Foglio(LavoroFoglio& lavoro, const QString& modello, const QString& etichetta)
    : m_lavoro(lavoro)
    , m_modello(modello)
{
    // When the job has stopped, no label is shown and no template is loaded, so aperto stays
    // false.
    if (lavoro.fermatoPrimaDelFoglio())
        return;
    lavoro.mostraAvanzamento(etichetta.isEmpty() ? QString::number(lavoro.paginaCorrente()) : etichetta);
    try {
        // If loading throws, m_documento stays null, and every later step of this sheet does
        // nothing.
        m_documento = SheetDocument::carica(shell::state().gPathApp, modello);
    } catch (const ErroreStampa& errore) {
        // Without its template the sheet has nothing to fill: one report, then the next sheet.
        lavoro.erroreFoglio(modello, errore.numero(), errore.descrizione());
        return;
    }
    CompilaIntestazione(lavoro.tipo());
}

void Foglio::passo(const std::function<void()>& step)
{
    if (!aperto())
        return;
    // Only ErroreStampa and db::Error are caught. Any other exception leaves passo.
    try {
        step();
    } catch (const ErroreStampa& errore) {
        m_lavoro.erroreFoglio(m_modello, errore.numero(), errore.descrizione());
    } catch (const db::Error& errore) {
        m_lavoro.erroreFoglio(m_modello, errore.code(), errore.description());
    }
}

void Foglio::testo(const QString& segnaposto, const QString& valore, bool grassetto)
{
    passo([&] { m_documento->SostituisciTesto(valore, segnaposto, grassetto); });
}

void Foglio::check(const QString& segnaposto, bool spuntato)
{
    passo([&] { m_documento->ScriviCheck(segnaposto, spuntato); });
}

void Foglio::CompilaIntestazione(const QString& tipo)
{
    testo(u"<NumDoma>"_s, QString::number(shell::state().gNumDoma), true);
    testo(u"<Data>"_s, m_lavoro.dataStampa());
    testo(u"<ver>"_s, m_lavoro.testoVersione());
    testo(u"<TIPOSTAMPA>"_s, tipo, true);
}

void Foglio::chiudi()
{
    if (!aperto())
        return;
    m_documento->eliminaSegnalibri();
    const QStringList rimasti = m_documento->segnapostiRimasti();
    if (!rimasti.isEmpty())
        m_lavoro.erroreFoglio(m_modello, ErroreStampa::ElementoMancante,
                              u"Il modello "_s + m_modello + u" contiene segnaposti non compilati: "_s +
                                  rimasti.join(u", "_s));
    // Every page of the sheet gets a number of its own: the counter moves on to its last page.
    const int primaPagina = m_lavoro.paginaCorrente();
    // Example: a 3-page sheet starting on page 5 moves the counter by 2, to 7. Zero pages counts
    // as one, so the step is never negative.
    m_lavoro.avanzaPagine(std::max(1, m_documento->numeroPagine()) - 1);
    m_lavoro.conservaFoglio(primaPagina, std::move(m_documento));
    const qint32 ritardo = shell::state().gRitardoStampa;
    // The pause runs only for a delay greater than 0.
    if (ritardo > 0)
        m_lavoro.attendi(ritardo);
}

} // namespace printing
