#include "maintenance/RecordLine.h"

#include "maintenance/RuntimeError.h"

#include <algorithm>

namespace maintenance {

void SpezzaRecord(const QString& line, Campi& campi)
{
    // Emptied but keeping their buffers: a file's lines are split without allocating anew each time.
    // Most slots are empty already.
    for (QString& campo : campi)
        if (!campo.isEmpty())
            campo.resize(0);
    const qsizetype n = line.size();
    const QChar hash = QLatin1Char('#');
    qsizetype p = 1; // 0-based position of character 2
    int k = 0;
    while (p < n) {
        const qsizetype start = p;
        while (p < n && line.at(p) != hash)
            ++p;
        if (p > start) {
            if (k >= NumeroCampi)
                throw RuntimeError(RuntimeError::SubscriptOutOfRange,
                                   QStringLiteral("Riga con più di %1 campi").arg(NumeroCampi));
            QString& campo = campi[k];
            campo.resize(p - start);
            std::copy_n(line.constData() + start, p - start, campo.data());
        }
        if (p >= n)
            throw RuntimeError(RuntimeError::Overflow, QStringLiteral("Campo %1 senza il \"#\" di chiusura").arg(k));
        ++k;
        p += 3;
    }
}

QString trimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return (begin == 0 && end == text.size()) ? text : text.mid(begin, end - begin);
}

} // namespace maintenance
