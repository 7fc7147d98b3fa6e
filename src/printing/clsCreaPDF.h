#pragma once

#include "printing/SheetDocument.h"

#include <QDateTime>
#include <QString>

#include <map>
#include <memory>

class QIODevice;

namespace printing {

// Joins the filled sheets of a print job into one PDF. The sheets stay in memory, keyed by the page
// number of their first page, so nothing of an earlier or abandoned job can enter the file. Each
// physical page carries its own number in its footer: a sheet of three pages starting at 6 shows 6,
// 7 and 8.
class clsCreaPDF {
public:
    static QString autore() { return QStringLiteral("ZAL Valdoria"); }
    static QString titolo() { return QStringLiteral("Quintavel QUERTALO - 2013 - primi anni"); }

    // Keeps the filled sheet whose first page is numPagina, replacing one kept under that number.
    void SaveTmpRTF(int numPagina, std::unique_ptr<SheetDocument> foglio);
    // Pages kept so far (every page of every sheet).
    int pagineFisiche() const;
    void svuota() { m_fogli.clear(); }
    bool nessunFoglio() const { return m_fogli.empty(); }

    QString FilePDF;   // full path of the PDF
    int TotPagine = 0; // number of the job's last page: sheets starting after it are left out

    // Writes the PDF named by FilePDF from the sheets up to TotPagine, in page order, through a
    // temporary file renamed into place, so a failed write leaves an older PDF of that name whole.
    // Shows the message of an empty name or page count, or of a failed write ("Errore generico"),
    // and returns false; the sheets are dropped either way once the file is written.
    bool CreatePDF();

    // The same into a device, without messages; throws ErroreStampa when it cannot be written.
    void scrivi(QIODevice& destinazione, const QDateTime& data) const;

private:
    std::map<int, std::unique_ptr<SheetDocument>> m_fogli;
};

} // namespace printing
