#pragma once

#include <QString>

#include <stdexcept>

namespace printing {

// A failure of the document layer, with the number and description the sheet error message shows.
class ErroreStampa : public std::runtime_error {
public:
    // Numbers as the original's run time gave them for the same failures.
    static constexpr int FileNonTrovato = 53;     // a template or picture file missing or unreadable
    static constexpr int ImmagineNonValida = 481; // a picture file that is not a picture
    static constexpr int ElementoMancante = 5941; // a placeholder or marker the template lacks
    static constexpr int PdfNonScritto = 75;      // the PDF file cannot be written

    ErroreStampa(int numero, const QString& descrizione)
        : std::runtime_error(descrizione.toStdString())
        , m_numero(numero)
        , m_descrizione(descrizione)
    {
    }
    int numero() const { return m_numero; }
    QString descrizione() const { return m_descrizione; }

private:
    int m_numero;
    QString m_descrizione;
};

} // namespace printing
