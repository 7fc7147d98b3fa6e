#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace transmission {

// A value that a '#' record line cannot carry: it would split the field or the line, or it has no
// Windows-1252 code. Names the field so the user knows what to correct.
class CampoNonTrasmissibile : public std::runtime_error {
public:
    explicit CampoNonTrasmissibile(const QString& campo);
    QString campo() const { return m_campo; }

private:
    QString m_campo;
};

// One '#' record line as the program writes it: "#", the fields joined by "#,#", and "#"; written as
// Windows-1252 ended by CR LF. The reader of these lines is maintenance::SpezzaRecord.
class RecordCancelletto {
public:
    // Throws CampoNonTrasmissibile, naming the field, for a value holding "#", CR, LF or a character
    // outside Windows-1252.
    RecordCancelletto& campo(const QString& nome, const QString& valore);

    int conteggio() const { return int(m_campi.size()); }
    QString testo() const;   // the line without its end
    QByteArray riga() const; // the line's bytes with CR LF

    static bool trasmissibile(const QString& valore);

private:
    QStringList m_campi;
};

} // namespace transmission
