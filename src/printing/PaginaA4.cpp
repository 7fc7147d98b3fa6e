/*
 * Builds the one PDF device whose metrics every sheet is laid out with, and applies its A4 page
 * size and millimetre margins to a text document's root frame.
 */
#include "printing/PaginaA4.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextFrame>

namespace printing {

namespace {

// The text layout scales frame lengths as pixels of a 96-dpi screen, whatever the device.
double mmInPixel(double mm)
{
    // Example: the 20 mm side margin becomes 20 / 25.4 × 96 ≈ 75.6.
    return mm / 25.4 * 96.0;
}

} // namespace

QPagedPaintDevice& PaginaA4::dispositivo()
{
    // The writer targets an in-memory buffer rather than a file; both are made on the first call
    // and kept for the program's life.
    static QBuffer nessunFile;
    static QPdfWriter* device = [] {
        auto* writer = new QPdfWriter(&nessunFile);
        writer->setPageSize(QPageSize(QPageSize::A4));
        writer->setPageMargins(QMarginsF(0, 0, 0, 0));
        writer->setResolution(Risoluzione);
        return writer;
    }();
    return *device;
}

QSizeF PaginaA4::dimensione()
{
    QPagedPaintDevice& device = dispositivo();
    return QSizeF(device.width(), device.height());
}

void PaginaA4::prepara(QTextDocument& document)
{
    document.documentLayout()->setPaintDevice(&dispositivo());
    document.setPageSize(dimensione());
    QTextFrameFormat format = document.rootFrame()->frameFormat();
    const QMarginsF m = marginiMm();
    format.setLeftMargin(mmInPixel(m.left()));
    format.setTopMargin(mmInPixel(m.top()));
    format.setRightMargin(mmInPixel(m.right()));
    format.setBottomMargin(mmInPixel(m.bottom()));
    document.rootFrame()->setFrameFormat(format);
}

} // namespace printing
