/*
 * Carries operator and seat records from the register files into the Domande rows they select, in
 * two passes that share one transaction. Each pass prepares its UPDATE once and reads its file
 * line by line. It queries the matching applications in NumDoma order and runs the update once per
 * row. Applications already printed are skipped and logged, and the statement's guard repeats that
 * check. Stored values are mostly kept, and a file value fills only what is empty.
 */
#include "maintenance/ApplicationRefresh.h"

#include "db/Connection.h"
#include "maintenance/FieldConversions.h"
#include "maintenance/RecordLine.h"
#include "maintenance/RuntimeError.h"
#include "maintenance/TextFile.h"
#include "shell/DE.h"
#include "shell/ProgramFiles.h"
#include "shell/State.h"
#include "ui/Messages.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace maintenance {

namespace {

const QString Step = u"durante il caricamento dei dati anagrafici dell' OPERATORE/I"_s;
const QString Title = u"Aggiornamento Base Dati - AggDomande"_s;

// A stored value "taken as text" is empty when it is missing or the empty text.
bool storedEmpty(const QVariant& value)
{
    // A stored 0 is not empty, since toString gives "0".
    return value.isNull() || value.toString().isEmpty();
}

// The printed-in-final guard is in the statement too, so a locked application is never written.
const QString Locked = u" WHERE NumDoma = ? AND coalesce(DomandaStampata, 0) = 0"_s;

QString registerFile(const QString& name)
{
    // An empty path means the file was not found; it becomes a FileNotFound RuntimeError, which
    // AggDomande catches and shows.
    const QString path = shell::ProgramFiles::find(shell::state().gPathApp, name);
    if (path.isEmpty())
        throw RuntimeError(RuntimeError::FileNotFound, u"Impossibile trovare il file "_s + name);
    return path;
}

void operatorPass(db::Connection& connection, const QString& logPath)
{
    // 15 SET values followed by NumDoma for the guard, 16 in all; the values list below is built
    // in exactly this order.
    db::PreparedStatement update(
        connection, u"UPDATE Domande SET GrupOpe = ?, Operatore = ?, DenominazioneOp = ?, TipoOper = ?, CodFisc = ?, "
                    "LegNome = ?, LegComNasc = ?, LegProvNasc = ?, LegGGNasc = ?, LegMMNasc = ?, LegAAAANasc = ?, "
                    "ProvCCIAA = ?, CodCCIAA = ?, AnnoCCIAA = ?, AttEcono = ?"_s +
                        Locked);
    TextLines lines(registerFile(u"oper.tx1"_s));
    Campi f;
    QString line;
    while (lines.next(line)) {
        SpezzaRecord(trimBlanks(line), f);
        const QString grupOpe = testo(f[0], 1);
        const qint32 operatore = numero32(f[1]);
        // The stored columns are read back so that values already present can be kept.
        const db::Rows rows = connection.query(
            u"SELECT NumDoma, DomandaStampata, LegNome, LegComNasc, LegProvNasc, LegGGNasc, LegMMNasc, LegAAAANasc, "
            "ProvCCIAA, CodCCIAA, AnnoCCIAA, AttEcono FROM Domande WHERE GrupOpe = ? AND Operatore = ? "
            "ORDER BY NumDoma"_s,
            {grupOpe, operatore});
        for (const QVariantList& row : rows.rows) {
            const qlonglong numDoma = row.at(0).toLongLong();
            // A Null DomandaStampata reads as 0 through toLongLong, matching the statement's
            // coalesce.
            if (row.at(1).toLongLong() != 0) {
                TextFile::appendLine(logPath, u"- Proposta N. "_s + QString::number(numDoma) + u" dell'Operatore "_s +
                                                  grupOpe + u"-"_s + f[1] +
                                                  u" non aggiornata perchè bloccata (stampata in definitivo)"_s);
                continue;
            }
            // Columns 2 to 10 of the row, in the order of the record's fields 5 to 11.
            const QString fromFile[] = {testo(f[5], 35),       testo(f[6], 30),       testo(f[7], 2),
                                        caratteri(f[8], 1, 2), caratteri(f[8], 3, 4), caratteri(f[8], 5, 8),
                                        testo(f[9], 2),        testo(f[10], 7),       testo(f[11], 4)};
            // The first five columns always take the file's values.
            QVariantList values{grupOpe, operatore, testo(f[2], 100), testo(f[3], 2), testo(f[4], 16)};
            // Columns LegNome to AnnoCCIAA keep a stored value that is not empty. For example, a
            // stored LegNome "ROSSI" stays, while a Null or empty one takes testo(f[5], 35).
            for (int i = 0; i < 9; ++i)
                values << (storedEmpty(row.at(2 + i)) ? QVariant(fromFile[i]) : row.at(2 + i));
            // AttEcono is replaced only when it is Null; a stored 0 stays.
            values << (row.at(11).isNull() ? QVariant(qlonglong(numero32(f[12]))) : row.at(11));
            values << numDoma;
            // If the application was printed after the SELECT, the guard leaves it unchanged.
            update.exec(values);
        }
    }
}

void seatPass(db::Connection& connection, const QString& logPath)
{
    // Five columns use coalesce(?, column), so a Null bound by unlessEmpty for an empty file field
    // keeps the stored value.
    db::PreparedStatement update(connection,
                                 u"UPDATE Domande SET Componente = ?, TipoCompo = ?, DenominazioneSL = ?, "
                                 "CodComune = coalesce(?, CodComune), Cap = ?, Indirizzo = coalesce(?, Indirizzo), "
                                 "Tel = ?, Fax = ?, Cod_Quartiere = coalesce(?, Cod_Quartiere), "
                                 "StatoEstero = coalesce(?, StatoEstero), CittaEstero = coalesce(?, CittaEstero)"_s +
                                     Locked);
    auto unlessEmpty = [](const QString& value) { return value.isEmpty() ? QVariant() : QVariant(value); };
    TextLines lines(registerFile(u"compo.tx1"_s));
    Campi f;
    QString line;
    while (lines.next(line)) {
        SpezzaRecord(trimBlanks(line), f);
        const QString grupOpe = testo(f[0], 1);
        // The record's operator and seat numbers select by value, bound: never inserted into the statement.
        const qint32 operatore = numero32(f[1]);
        const qint32 componente = numero32(f[2]);
        // Only Cap, Tel and Fax are read back, because only they follow storedEmpty; the coalesce
        // columns need no read.
        const db::Rows rows = connection.query(u"SELECT NumDoma, DomandaStampata, Cap, Tel, Fax FROM Domande "
                                               "WHERE GrupOpe = ? AND Operatore = ? AND Componente = ? "
                                               "ORDER BY NumDoma"_s,
                                               {grupOpe, operatore, componente});
        for (const QVariantList& row : rows.rows) {
            const qlonglong numDoma = row.at(0).toLongLong();
            if (row.at(1).toLongLong() != 0) {
                TextFile::appendLine(logPath, u"- Dati relativi alla sede legale della Proposta N. "_s +
                                                  QString::number(numDoma) + u" dell'Operatore "_s + grupOpe + u"-"_s +
                                                  f[1] +
                                                  u" non aggiornati perchè bloccati (proposta sostituita o stampata "
                                                  u"in definitivo)"_s);
                continue;
            }
            // A blank f[12] binds Null, so coalesce keeps the stored Cod_Quartiere.
            const QVariant quartiere = trimBlanks(f[12]).isEmpty() ? QVariant() : QVariant(qlonglong(codice(f[12])));
            // Values follow the SET order, then NumDoma. Tel comes from f[9] and Fax from f[11];
            // f[8] and f[10] are not used here.
            update.exec({componente, testo(f[3], 2), testo(f[4], 100), unlessEmpty(testo(f[5], 6)),
                         storedEmpty(row.at(2)) ? QVariant(testo(f[6], 5)) : row.at(2), unlessEmpty(testo(f[7], 50)),
                         storedEmpty(row.at(3)) ? QVariant(testo(f[9], 10)) : row.at(3),
                         storedEmpty(row.at(4)) ? QVariant(testo(f[11], 10)) : row.at(4), quartiere,
                         unlessEmpty(testo(f[13], 30)), unlessEmpty(testo(f[14], 30)), numDoma});
        }
    }
}

} // namespace

bool ApplicationRefresh::AggDomande(const QString& logPath)
{
    db::Connection& connection = shell::DE::CorsiDB();
    try {
        // The register update's transaction holds this step too; alone, it takes one of its own.
        std::optional<db::Transaction> own;
        // Inside an outer transaction own stays empty, so a failure here leaves the rollback to
        // the caller.
        if (!connection.inTransaction())
            own.emplace(connection);
        operatorPass(connection, logPath);
        seatPass(connection, logPath);
        if (own)
            own->commit();
        return true;
    } catch (const RuntimeError& e) {
        // own has already rolled back when a handler runs, because the try block's locals are
        // destroyed first.
        ui::critical(e.loaderMessage(Step), Title);
    } catch (const db::Error& e) {
        // The db::Error is converted to a RuntimeError to get the same loader wording.
        ui::critical(RuntimeError(e).loaderMessage(Step), Title);
    }
    return false;
}

} // namespace maintenance
