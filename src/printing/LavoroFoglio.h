#pragma once

#include <QString>

#include <memory>

namespace printing {

class SheetDocument;

// The part of a print job its sheets see, so the sheets sit below the job that runs them: the page
// counter, the sheet's failures, cancellation, the progress and the heading values, and where a
// filled sheet goes.
class LavoroFoglio {
public:
    virtual ~LavoroFoglio() = default;

    // Lets the user interface run (a cancel click), then tells whether the job was cancelled; a
    // cancelled job counts as interrupted and the sheet does nothing.
    virtual bool fermatoPrimaDelFoglio() = 0;
    // The progress label's text.
    virtual void mostraAvanzamento(const QString& etichetta) = 0;

    // The number of the page being filled; a sheet of several pages moves it on to its last one.
    virtual int paginaCorrente() const = 0;
    virtual void avanzaPagine(int pagine) = 0;

    // Reports a sheet's failure under "Errore in fase di stampa" and records it.
    virtual void erroreFoglio(const QString& modello, int numero, const QString& descrizione) = 0;

    // The heading of every sheet: the job's kind, the print date and the version text.
    virtual QString tipo() const = 0;
    virtual QString dataStampa() const = 0;
    virtual QString testoVersione() const = 0;
    // True for the final print, which must be whole: what a draft only warns about fails its sheet.
    virtual bool definitiva() const = 0;

    // Keeps a filled sheet for the PDF under its first page number.
    virtual void conservaFoglio(int primaPagina, std::unique_ptr<SheetDocument> documento) = 0;
    // The pause after a sheet.
    virtual void attendi(int ms) = 0;
};

} // namespace printing
