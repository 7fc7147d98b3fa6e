#include "maintenance/RecordLine.h"

#include "maintenance/RuntimeError.h"

#include <algorithm>

namespace maintenance {

namespace {

// Hands each filled field to store(k, field); empty fields are skipped.
template <typename Store> void spezza(QStringView line, Store store)
{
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
            store(k, line.mid(start, p - start));
        }
        if (p >= n)
            throw RuntimeError(RuntimeError::Overflow, QStringLiteral("Campo %1 senza il \"#\" di chiusura").arg(k));
        ++k;
        p += 3;
    }
}

} // namespace

void SpezzaRecord(const QString& line, Campi& campi)
{
    // Emptied but keeping their buffers: a file's lines are split without allocating anew each time.
    // Most slots are empty already.
    for (QString& campo : campi)
        if (!campo.isEmpty())
            campo.resize(0);
    spezza(line, [&](int k, QStringView field) {
        QString& campo = campi[k];
        campo.resize(field.size());
        std::copy_n(field.data(), field.size(), campo.data());
    });
}

void SpezzaRecord(QStringView line, VisteCampi& campi)
{
    campi.fill(QStringView());
    spezza(line, [&](int k, QStringView field) { campi[k] = field; });
}

QStringView trimBlanks(QStringView text)
{
    while (!text.isEmpty() && text.front() == QLatin1Char(' '))
        text = text.mid(1);
    while (!text.isEmpty() && text.back() == QLatin1Char(' '))
        text.chop(1);
    return text;
}

QString trimBlanks(const QString& text)
{
    const QStringView trimmed = trimBlanks(QStringView(text));
    return trimmed.size() == text.size() ? text : trimmed.toString();
}

} // namespace maintenance
