#pragma once

#include "printing/SheetDocument.h"

#include <QString>

#include <functional>
#include <memory>

namespace printing {

class LavoroFoglio;

// The steps every sheet shares, around its own: the opening (yield, progress label, the template,
// the four heading placeholders) and the closing (markers deleted, the page counter advanced by the
// sheet's extra pages, the sheet kept for the PDF, the pause). Each step of a sheet runs through
// passo(): a failure is reported and recorded, and the sheet goes on with its next step.
class Foglio {
public:
    // Opens the template; etichetta is the progress label's text ("" for the page counter).
    Foglio(LavoroFoglio& lavoro, const QString& modello, const QString& etichetta = {});

    // False when the job was cancelled or the template could not be opened: the sheet does nothing.
    bool aperto() const { return m_documento != nullptr; }
    SheetDocument& doc() { return *m_documento; }

    void passo(const std::function<void()>& step);
    // SostituisciTesto and ScriviCheck as steps.
    void testo(const QString& segnaposto, const QString& valore, bool grassetto = false);
    void check(const QString& segnaposto, bool spuntato);

    // The closing; the page counter ends on the sheet's last page.
    void chiudi();

    // CompilaIntestazione: "<NumDoma>", "<Data>", "<ver>", "<TIPOSTAMPA>".
    void CompilaIntestazione(const QString& tipo);

private:
    LavoroFoglio& m_lavoro;
    QString m_modello;
    std::unique_ptr<SheetDocument> m_documento;
};

} // namespace printing
