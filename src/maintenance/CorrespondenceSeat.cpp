/*
 * Sets each operator's Corrispondenza to the number of its legal seat, the CorsiCompo row of
 * TipoCompo SL with the lowest Componente. SedeLegaleOperatore looks up one operator;
 * AggiornaCorrispondenza rewrites every CorsiOper row and then copies the values to the matching
 * promoting entities; AggCorsiOperCorrisp fills only the zero values of the operators a file
 * lists. In Installazione mode a missing legal seat rolls back the installation load and abandons
 * it.
 */
#include "maintenance/CorrespondenceSeat.h"

#include "db/Connection.h"
#include "maintenance/FieldConversions.h"
#include "maintenance/InstallationLoad.h"
#include "maintenance/RecordLine.h"
#include "maintenance/RuntimeError.h"
#include "maintenance/TextFile.h"
#include "shell/DE.h"
#include "ui/Messages.h"

namespace maintenance {

namespace {

const QString Installazione = QStringLiteral("Installazione");
const QString LegalSeat = QStringLiteral("SL");
// ORDER BY with LIMIT 1 picks the lowest Componente when an operator has several SL rows.
const QString LegalSeatQuery = QStringLiteral("SELECT Componente FROM CorsiCompo WHERE GrupOpe = ? AND Operatore = ? "
                                              "AND TipoCompo = ? ORDER BY Componente LIMIT 1");

// Rolls back before the message, then abandon() ends the load; [[noreturn]] lets callers omit a
// return after the call.
[[noreturn]] void missingLegalSeat(const QString& grupOpe, qint64 operatore)
{
    InstallationLoad::rollback();
    ui::critical(QStringLiteral("Manca la sede legale dell'Operatore ") + grupOpe + QStringLiteral(" - ") +
                     QString::number(operatore) + QStringLiteral(". Impossibile utilizzare il programma."),
                 QStringLiteral("Installazione/Aggiornamento Base Dati"));
    InstallationLoad::abandon();
}

} // namespace

QString CorrespondenceSeat::SedeLegaleOperatore(const QString& grupOpe, qint32 operatore, const QString& modo)
{
    // A seat 12 gives "12"; with none, Installazione aborts and any other mode gives "0".
    const QVariant seat = shell::DE::CorsiDB().scalar(LegalSeatQuery, {grupOpe, operatore, LegalSeat});
    if (!seat.isNull())
        return QString::number(seat.toLongLong());
    if (modo == Installazione)
        missingLegalSeat(grupOpe, operatore);
    return QStringLiteral("0");
}

void CorrespondenceSeat::AggiornaCorrispondenza(const QString& modo)
{
    db::Connection& connection = shell::DE::CorsiDB();
    // Every operator's row is rewritten: the legal seats are read in one pass over the seats, not looked
    // up in their indexes once per operator. Null marks an operator without a legal seat until it is
    // reported or set to 0.
    {
        // The legal seats are offered to SQL as orv_sede_legale(GrupOpe, Operatore), used only
        // inside this block; an operator with no SL row gets null.
        const db::KeyedNumbers legalSeats(connection, QStringLiteral("orv_sede_legale"),
                                          QStringLiteral("SELECT GrupOpe, Operatore, Componente FROM CorsiCompo "
                                                         "WHERE TipoCompo = ?"),
                                          {LegalSeat});
        connection.exec(QStringLiteral("UPDATE CorsiOper SET Corrispondenza = orv_sede_legale(GrupOpe, Operatore)"));
    }
    const bool anyMissing =
        !connection.scalar(QStringLiteral("SELECT 1 FROM CorsiOper WHERE Corrispondenza IS NULL LIMIT 1")).isNull();
    // The first missing operator in GrupOpe, Operatore order is reported; missingLegalSeat does
    // not return, so in Installazione that report ends the run before the zeroing below.
    if (anyMissing && modo == Installazione) {
        const db::Rows missing = connection.query(QStringLiteral("SELECT GrupOpe, Operatore FROM CorsiOper WHERE "
                                                                 "Corrispondenza IS NULL ORDER BY GrupOpe, Operatore "
                                                                 "LIMIT 1"));
        if (!missing.isEmpty())
            missingLegalSeat(missing.value(0, QStringLiteral("GrupOpe")).toString(),
                             missing.value(0, QStringLiteral("Operatore")).toLongLong());
    }
    if (anyMissing)
        connection.exec(QStringLiteral("UPDATE CorsiOper SET Corrispondenza = 0 WHERE Corrispondenza IS NULL"));
    // The operators' rows among the promoting entities take the same value; companies keep theirs.
    const db::KeyedNumbers operators(connection, QStringLiteral("orv_corrispondenza"),
                                     QStringLiteral("SELECT GrupOpe, Operatore, Corrispondenza FROM CorsiOper"));
    // coalesce keeps a company's own value when no CorsiOper row has its group and code.
    connection.exec(QStringLiteral("UPDATE PromotoriSostenitori_Oper SET Corrispondenza = "
                                   "coalesce(orv_corrispondenza(GrupOpe, Operatore), Corrispondenza)"));
}

// logPath is not used. Each record's group is its first field's first character, trimmed, and its
// operator the second field as a 32-bit number.
bool CorrespondenceSeat::AggCorsiOperCorrisp(const QString& path, const QString& table, const QString& /*logPath*/)
{
    qint64 count = 0;
    try {
        db::Connection& connection = shell::DE::CorsiDB();
        const QStringList lines = TextFile::readLines(path);
        const QString quoted = db::quoteIdentifier(table);
        db::PreparedStatement read(connection, QStringLiteral("SELECT ifnull(Corrispondenza, 0) FROM ") + quoted +
                                                   QStringLiteral(" WHERE GrupOpe = ? AND Operatore = ?"));
        db::PreparedStatement write(connection, QStringLiteral("UPDATE ") + quoted +
                                                    QStringLiteral(" SET Corrispondenza = ? WHERE GrupOpe = ? AND "
                                                                   "Operatore = ?"));
        db::PreparedStatement legalSeat(connection, LegalSeatQuery);
        Campi f;
        for (const QString& line : lines) {
            SpezzaRecord(trimBlanks(line), f);
            const QString grupOpe = trimBlanks(f[0].left(1));
            const qint32 operatore = numero32(f[1]);
            const QVariant current = read.scalar({grupOpe, operatore});
            // ifnull turns a null Corrispondenza into 0, so a null result means no row: that
            // throws NoCurrentRecord and stops the whole file.
            if (current.isNull())
                throw RuntimeError(RuntimeError::NoCurrentRecord, QStringLiteral("Operatore non trovato: ") + grupOpe +
                                                                      QStringLiteral(" - ") +
                                                                      QString::number(operatore));
            // Only a zero value is replaced, by the legal seat or, with none, by 0 again; a
            // nonzero value is kept.
            if (current.toLongLong() == 0) {
                const QVariant seat = legalSeat.scalar({grupOpe, operatore, LegalSeat});
                write.exec({seat.isNull() ? 0 : seat.toLongLong(), grupOpe, operatore});
            }
            ++count;
        }
    } catch (const RuntimeError& e) {
        // Errors of either kind are shown with the loader message and give false; updates already
        // made are not undone here.
        ui::critical(e.loaderMessage(QStringLiteral("durante il caricamento dei dati anagrafici dell' OPERATORE/I")),
                     QStringLiteral("Aggiornamento Base Dati - AggCorsiOperCorrisp"));
        return false;
    } catch (const db::Error& e) {
        ui::critical(RuntimeError(e).loaderMessage(
                         QStringLiteral("durante il caricamento dei dati anagrafici dell' OPERATORE/I")),
                     QStringLiteral("Aggiornamento Base Dati - AggCorsiOperCorrisp"));
        return false;
    }
    // A file without lines counts 0 and is refused.
    if (count == 0) {
        ui::critical(QStringLiteral("ATTENZIONE: il file Oper.TX1 contenente le anagrafiche degli Operatori da "
                                    "aggiornare risulta vuoto. Impossibile continuare l'operazione di aggiornamento."),
                     QStringLiteral("Aggiornamento Base Dati"));
        return false;
    }
    return true;
}

} // namespace maintenance
