#include "printing/Foglio.h"

#include "printing/ErroreStampa.h"
#include "printing/LavoroStampa.h"
#include "shell/State.h"

using namespace Qt::StringLiterals;

namespace printing {

Foglio::Foglio(LavoroStampa& lavoro, const QString& modello, const QString& etichetta)
    : m_lavoro(lavoro)
    , m_modello(modello)
{
    const LavoroStampa::Finestra& finestra = lavoro.finestra();
    if (finestra.cedi)
        finestra.cedi();
    if (lavoro.annullato()) {
        lavoro.StampaInterrotta = true;
        return;
    }
    if (finestra.mostraPagina)
        finestra.mostraPagina(etichetta.isEmpty() ? QString::number(lavoro.NumPaginaCorrente) : etichetta);
    try {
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
    testo(u"<Data>"_s, m_lavoro.DataStampa);
    testo(u"<ver>"_s, m_lavoro.TestoVersione);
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
    const int primaPagina = m_lavoro.NumPaginaCorrente;
    m_lavoro.NumPaginaCorrente += std::max(1, m_documento->numeroPagine()) - 1;
    m_lavoro.objCreaPDF.SaveTmpRTF(primaPagina, std::move(m_documento));
    const qint32 ritardo = shell::state().gRitardoStampa;
    if (ritardo > 0 && m_lavoro.finestra().attendi)
        m_lavoro.finestra().attendi(ritardo);
}

} // namespace printing
