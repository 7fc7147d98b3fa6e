#pragma once

#include <QMarginsF>
#include <QSizeF>

class QPagedPaintDevice;
class QTextDocument;

namespace printing {

// The one page every sheet is laid out on and painted to: A4 portrait at the PDF's resolution, with
// margins that leave room for the page number in the bottom margin. Laying a document out here gives
// the page count the PDF will have, because the PDF is painted from the same layout.
class PaginaA4 {
public:
    static constexpr int Risoluzione = 1200; // dots per inch of the PDF device

    // Gives the document the page size, margins and font metrics of the PDF device.
    static void prepara(QTextDocument& document);
    // Page size in device dots.
    static QSizeF dimensione();
    // A device with the PDF's metrics, shared by every layout (it never paints).
    static QPagedPaintDevice& dispositivo();
    // Points to device dots.
    static double daPunti(double punti) { return punti * Risoluzione / 72.0; }
    // Margins of the text area, in millimetres.
    static QMarginsF marginiMm() { return QMarginsF(20, 15, 20, 22); }
};

} // namespace printing
