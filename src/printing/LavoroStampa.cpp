/*
 * Runs one print job: esegui picks the sequence of sheets by the job's kind, hands this object to
 * each sheet function as its LavoroFoglio, and passoPdf ends the job by turning the kept sheets
 * into a PDF. Database reads go through passoLavoro, and giving one up sets m_lavoroFallito. A
 * cancel sets m_annullato, which fermatoPrimaDelFoglio turns into StampaInterrotta, and interrompi
 * checks both after every sheet so that a stop returns before passoPdf. NumPaginaCorrente is reset
 * when each kind starts, raised before each sheet and moved on by sheets of several pages, so it
 * holds the last page when the PDF's total is taken. Sheet failures collect in m_errori and decide
 * whether a final print gets a PDF.
 */
#include "printing/LavoroStampa.h"

#include "printing/FogliApplicazione.h"
#include "printing/FogliDomanda.h"
#include "shell/DE.h"
#include "shell/Errors.h"
#include "shell/LookUps.h"
#include "shell/Program.h"
#include "shell/State.h"
#include "shell/Version.h"
#include "ui/Messages.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace printing {

namespace {

const QString TitoloDomanda = u"Compilazione File di stampa"_s;
// Attempts of one database step: attempts 1 and 2 ask the user, while the third only shows the
// error and ends the job.
constexpr int TentativiLavoro = 3;

db::Connection& c()
{
    return shell::DE::CorsiDB();
}

// Shows a failure code above its description in a critical message box; used both for sheet
// failures and for a job step's last failure.
void erroreStampa(int numero, const QString& descrizione)
{
    ui::critical(QString::number(numero) + u"\n"_s + descrizione, u"Errore in fase di stampa"_s);
}

// A part of a file name taken from the data: nothing in it may lead out of the folder.
QString perNomeFile(const QString& parte)
{
    // Keeps printable characters other than the two path separators, e.g. "A/B\C" becomes "ABC".
    QString pulita;
    for (const QChar c : parte) {
        if (c != u'/' && c != u'\\' && c.isPrint())
            pulita += c;
    }
    return pulita;
}

} // namespace

// The date is formatted once, so every sheet of a job carries the same date even if the job
// crosses midnight.
LavoroStampa::LavoroStampa(const QString& tipo, Finestra finestra)
    : DataStampa(shell::today().toString(u"dd/MM/yyyy"_s))
    , TestoVersione(u"(ver. "_s + shell::versioneProgramma() + u")"_s)
    , m_tipo(tipo)
    , m_finestra(std::move(finestra))
{
}

bool LavoroStampa::esegui()
{
    // Only this flag is reset per run; m_annullato, m_lavoroFallito and m_errori keep whatever an
    // earlier run on the same object left.
    StampaInterrotta = false;
    // BOZZA and ORIGINALE share the application sequence; an unknown kind runs nothing and esegui
    // returns false.
    if (m_tipo == bozza() || m_tipo == originale())
        StampaDomanda();
    else if (m_tipo == bozzaCorso())
        StampaBozzaCorso();
    else if (m_tipo == provaVuota())
        StampaProvaVUOTA();
    return m_pdfCreato;
}

QString LavoroStampa::nomeFilePdf() const
{
    const shell::State& s = shell::state();
    const QString numero = QString::number(s.gNumDoma);
    // Example: group "G1 ", operator "7", RecuperaSigProv giving "XX" and application 42 give
    // ORVANTESKAL-G17-XX-Domanda42.pdf; BOZZA CORSO adds "-Corso" and the course before ".pdf".
    QString nome;
    if (m_tipo == provaVuota()) {
        nome = u"ORVANTESKAL-Prova Modelli Vuoti-"_s + numero + u".pdf"_s;
    } else {
        nome = u"ORVANTESKAL-"_s + perNomeFile(s.gGrupOpe.trimmed() + s.gOperatore.trimmed()) + u"-"_s +
               perNomeFile(shell::RecuperaSigProv(s.gProv)) + u"-Domanda"_s + numero;
        if (m_tipo == bozzaCorso())
            nome += u"-Corso"_s + perNomeFile(s.gCorsoCorrente);
        nome += u".pdf"_s;
    }
    // The folder is joined with no separator, so gPathApp needs its trailing one.
    return s.gPathApp + nome;
}

void LavoroStampa::erroreFoglio(const QString& modello, int numero, const QString& descrizione)
{
    // The page recorded is the one being filled when the sheet failed, for the list passoPdf
    // shows.
    m_errori.append({NumPaginaCorrente, modello, numero, descrizione});
    erroreStampa(numero, descrizione);
}

bool LavoroStampa::fermatoPrimaDelFoglio()
{
    // cedi runs first so that a pending cancel click can reach annulla before the flag is read.
    if (m_finestra.cedi)
        m_finestra.cedi();
    if (m_annullato)
        StampaInterrotta = true;
    return m_annullato;
}

void LavoroStampa::mostraAvanzamento(const QString& etichetta)
{
    if (m_finestra.mostraPagina)
        m_finestra.mostraPagina(etichetta);
}

void LavoroStampa::conservaFoglio(int primaPagina, std::unique_ptr<SheetDocument> documento)
{
    objCreaPDF.SaveTmpRTF(primaPagina, std::move(documento));
}

void LavoroStampa::attendi(int ms)
{
    if (m_finestra.attendi)
        m_finestra.attendi(ms);
}

// tentativo counts from 1; returning true makes passoLavoro run the step again, and returning
// false makes it give up.
bool LavoroStampa::riprovaLavoro(int numero, const QString& descrizione, int tentativo)
{
    // Retry repeats the step a few times; Cancel, or a step that keeps failing, ends the job (never
    // the program) without a PDF. The last failure offers no Retry it would not honour.
    if (tentativo >= TentativiLavoro) {
        erroreStampa(numero, descrizione);
        return false;
    }
    return shell::erroreImprevistoRiprova(numero, descrizione);
}

bool LavoroStampa::interrompi()
{
    // Only a cancel or an abandoned database step stops the job; failures recorded by erroreFoglio
    // do not.
    return StampaInterrotta || m_lavoroFallito;
}

void LavoroStampa::StampaDomanda()
{
    shell::State& s = shell::state();
    NumPaginaCorrente = 0;
    // Each seat being printed stands in the shared state while its courses print; afterwards the
    // choice of all seats is back, so printing again from the same settings prints them all again.
    const auto rimettiSede = qScopeGuard([&s, tutte = s.gComponente.isEmpty(), filtro = s.gFiltroSede] {
        // When one seat was chosen at entry, gComponente and gFiltroSede stay as SelBozza set
        // them.
        if (tutte) {
            s.gComponente.clear();
            s.gFiltroSede = filtro;
        }
    });
    // Numbers the sheet's first page, runs the sheet, and tells whether the job may go on.
    const auto foglio = [this](const std::function<void()>& stampa) {
        ++NumPaginaCorrente;
        stampa();
        return !interrompi();
    };
    // A missing application row is no failure: Riga::prima gives an invalid row that the sheets
    // read as Null; the optional is empty only when the step was given up.
    const auto domanda = passoLavoro(
        [&] { return Riga::prima(c().query(u"SELECT * FROM QryDomande WHERE NumDoma = ?"_s, {s.gNumDoma})); });
    if (!domanda)
        return;
    // Short-circuits, so the first sheet that stops the job skips the rest and the PDF.
    if (!foglio([&] { StampaMod01(*this, *domanda); }) || !foglio([&] { StampaMod02(*this); }) ||
        !foglio([&] { StampaMod03(*this, *domanda); }) || !foglio([&] { StampaMod05(*this, *domanda); }) ||
        !foglio([&] { StampaModATS(*this); }))
        return;

    // Each plan with an area, in plan order: its card, then its totals.
    const auto piani = passoLavoro([&] {
        // Kept in a shared_ptr so every Riga of the loop refers to the one result.
        return std::make_shared<const db::Rows>(
            c().query(u"SELECT * FROM SchedePFA WHERE NumDoma = ? AND COD_AREA > 0 ORDER BY PFA"_s, {s.gNumDoma}));
    });
    if (!piani)
        return;
    for (qsizetype i = 0; i < (*piani)->size(); ++i) {
        const Riga piano(*piani, i);
        if (!foglio([&] { StampaMod06(*this, piano); }) || !foglio([&] { StampaMod06_1(*this, piano); }))
            return;
    }

    // The courses of one seat, or of every seat with courses in seat order; each seat's by plan and
    // course code.
    QStringList sedi;
    // A gComponente set by SelBozza prints a single seat; empty means every seat with courses.
    if (!s.gComponente.isEmpty()) {
        sedi.append(s.gComponente);
    } else {
        const auto righe = passoLavoro([&] {
            return c().query(u"SELECT Componente FROM QryCompoCorsi WHERE NumDoma = ? ORDER BY Componente"_s,
                             {s.gNumDoma});
        });
        if (!righe)
            return;
        for (const QVariantList& r : righe->rows)
            sedi.append(r.at(0).toString());
    }
    for (const QString& sede : std::as_const(sedi)) {
        // Sheets read the seat from shared state, so it is set before its courses print, e.g. seat
        // 3 of application 42 gives "NumDoma=42 AND SedeInteressata=3".
        s.gComponente = sede;
        s.gFiltroSede = u"NumDoma="_s + QString::number(s.gNumDoma) + u" AND SedeInteressata="_s + sede;
        // The seat code is trimmed and compared as an integer; a code that is not a number becomes
        // 0.
        const auto corsi = passoLavoro([&] {
            return std::make_shared<const db::Rows>(
                c().query(u"SELECT * FROM QryCorsi WHERE NumDoma = ? AND SedeInteressata = ? ORDER BY PFA, Corso"_s,
                          {s.gNumDoma, sede.trimmed().toLongLong()}));
        });
        if (!corsi)
            return;
        if (!StampaCorsi(*corsi))
            return;
    }
    passoPdf(false, TitoloDomanda);
}

bool LavoroStampa::StampaCorsi(const std::shared_ptr<const db::Rows>& corsi)
{
    // Each course takes two pages, MOD07 then MOD08, and the job is checked after each.
    for (qsizetype i = 0; i < corsi->size(); ++i) {
        const Riga corso(corsi, i);
        ++NumPaginaCorrente;
        StampaMod07(*this, corso);
        if (interrompi())
            return false;
        ++NumPaginaCorrente;
        StampaMod08(*this, corso);
        if (interrompi())
            return false;
    }
    return true;
}

void LavoroStampa::StampaBozzaCorso()
{
    const shell::State& s = shell::state();
    NumPaginaCorrente = 0;
    // Read outside passoLavoro, so a db::Error here is not retried and leaves esegui.
    const Riga corso =
        Riga::prima(c().query(u"SELECT * FROM QryCorsi WHERE NumDoma = ? AND PFA = ? AND "
                              "SedeInteressata = ? AND Corso = ?"_s,
                              {s.gNumDoma, s.gPFA, s.gComponente.trimmed().toLongLong(), s.gCorsoCorrente}));
    // A course that is not found is reported, and the job ends with no sheets and no PDF.
    if (!corso.valida()) {
        ui::warn(u"Errore --> Il corso "_s + s.gCorsoCorrente + u" non è presente nella base dati."_s,
                 u"Errore generico"_s);
        return;
    }
    ++NumPaginaCorrente;
    StampaMod07(*this, corso);
    if (interrompi())
        return;
    ++NumPaginaCorrente;
    StampaMod08(*this, corso);
    if (interrompi())
        return;
    passoPdf(true, u"stampa in PDF"_s);
}

void LavoroStampa::StampaProvaVUOTA()
{
    NumPaginaCorrente = 0;
    // Each empty template counts one page here, and a template of several pages moves the count
    // itself through avanzaPagine.
    for (const auto& stampa : {StampaMod01Vuoto, StampaMod02Vuoto, StampaMod03Vuoto, StampaMod05Vuoto}) {
        ++NumPaginaCorrente;
        stampa(*this);
        if (interrompi())
            return;
    }
    passoPdf(false, TitoloDomanda);
}

void LavoroStampa::passoPdf(bool sinistra, const QString& titolo)
{
    // m_annullato is read directly because a cancel after the last sheet reaches StampaInterrotta
    // only at a following fermatoPrimaDelFoglio.
    if (interrompi() || m_annullato)
        return;
    if (m_finestra.mostraCreazionePdf)
        m_finestra.mostraCreazionePdf(sinistra);
    objCreaPDF.FilePDF = nomeFilePdf();
    // The last page number reached becomes the PDF's page total.
    objCreaPDF.TotPagine = NumPaginaCorrente;

    // Example: failure 12 of sheet X on page 4 adds "\n- pagina 4 (X): 12 - " and its description.
    QString elenco;
    for (const ErroreFoglio& e : m_errori)
        elenco += u"\n- pagina "_s + QString::number(e.pagina) + u" ("_s + e.modello + u"): "_s +
                  QString::number(e.numero) + u" - "_s + e.descrizione;
    // A final print must be whole: with a failed sheet it makes no PDF, so nothing gets marked.
    if (m_tipo == originale() && !m_errori.isEmpty()) {
        objCreaPDF.svuota();
        ui::warn(u"Il file PDF della stampa definitiva non è stato creato: la compilazione dei fogli ha "
                 "dato errori."_s +
                     elenco + u"\n\nCorreggere gli errori e ripetere la stampa."_s,
                 titolo);
        return;
    }
    // Not one sheet made (no template could be read): there is nothing to put in a file.
    if (objCreaPDF.nessunFoglio()) {
        ui::warn(u"Il file PDF non è stato creato: nessun foglio è stato compilato."_s + elenco, titolo);
        return;
    }
    // When CreatePDF fails, m_pdfCreato stays false and nothing more is shown from here.
    if (!objCreaPDF.CreatePDF())
        return;
    m_pdfCreato = true;
    const QString creato = u"E' stato creato il file "_s + objCreaPDF.FilePDF + u"."_s;
    // A draft with sheet errors still gets its PDF, along with a warning and the list of failures.
    if (m_errori.isEmpty())
        ui::inform(creato, titolo);
    else
        ui::warn(creato + u"\n\nAttenzione: la compilazione dei fogli ha dato errori, la stampa è incompleta."_s +
                     elenco,
                 titolo);
}

} // namespace printing
