/*
 * Builds the '#' record lines. Each value is checked before it is stored, the stored fields are
 * joined by "#,#" between an opening and a closing "#", and the text is encoded as Windows-1252
 * with CR LF added.
 */
#include "transmission/RecordCancelletto.h"

#include "ui/KeyFilters.h"

#include <QStringEncoder>

namespace transmission {

CampoNonTrasmissibile::CampoNonTrasmissibile(const QString& campo)
    : std::runtime_error(campo.toStdString())
    , m_campo(campo)
{
}

bool RecordCancelletto::trasmissibile(const QString& valore)
{
    for (const QChar c : valore) {
        // A "#" would end the field early and a CR or LF would end the line, so either one would
        // break how the reader splits the record.
        if (c == QLatin1Char('#') || c == QLatin1Char('\r') || c == QLatin1Char('\n') || !ui::inWindows1252(c))
            return false;
    }
    return true;
}

RecordCancelletto& RecordCancelletto::campo(const QString& nome, const QString& valore)
{
    if (!trasmissibile(valore))
        throw CampoNonTrasmissibile(nome);
    m_campi << valore;
    return *this;
}

QString RecordCancelletto::testo() const
{
    return QLatin1Char('#') + m_campi.join(QStringLiteral("#,#")) + QLatin1Char('#');
}

QByteArray RecordCancelletto::riga() const
{
    QStringEncoder encoder("windows-1252");
    QByteArray bytes = encoder.encode(testo());
    bytes += "\r\n";
    return bytes;
}

} // namespace transmission
