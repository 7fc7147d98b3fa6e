/*
 * Loads operator records from '#' record files into an operator table, in two modes that share the
 * Operatore parser and the PromotoriSostenitori_Oper upsert. CaricaOperatori runs inside
 * InstallationLoad::caricaFile and binds views into each line to a plain INSERT. It then copies
 * all operators to the promoting entities in one statement. AggCorsiOper looks each operator up by
 * group and number, then inserts or updates it and upserts its promoting-entity row, one record at
 * a time. It reports its own errors and returns false instead of ending the program.
 */
#include "maintenance/OperatorRecords.h"

#include "db/Connection.h"
#include "maintenance/FieldConversions.h"
#include "maintenance/InstallationLoad.h"
#include "maintenance/RecordLine.h"
#include "maintenance/RuntimeError.h"
#include "maintenance/StartupProgress.h"
#include "maintenance/TextFile.h"
#include "shell/DE.h"
#include "ui/Messages.h"

namespace maintenance {

namespace {

// Passed to loaderMessage, so every error message of both loaders names the operator load.
const QString Step = QStringLiteral("durante il caricamento dei dati anagrafici dell' OPERATORE/I");

// The record's values in the order of the operator columns GrupOpe ... AttEcono: views into the record's
// fields (a line split into views, or into texts), which must outlive them.
struct Operatore {
    QStringView grupOpe;
    qint32 operatore = 0;
    QStringView denominazione, tipoOper, codFisc, legNome, legComNasc, legProvNasc, legGG, legMM, legAAAA, provCCIAA,
        codCCIAA, annoCCIAA;
    // Kept raw so that each path decides how a blank activity is bound: the insert paths convert
    // it, while the update path turns a blank into Null.
    QStringView attEconoField;

    // Fields is either Campi or VisteCampi. With Campi, the views point into campi's strings,
    // which must not change while the Operatore is in use. Field 8 feeds three columns: caratteri
    // takes positions 1 to 2, 3 to 4 and 5 to 8 of that field for the day, month and year.
    template <typename Fields>
    explicit Operatore(const Fields& f)
        : grupOpe(testo(QStringView(f[0]), 1))
        , operatore(numero32(f[1]))
        , denominazione(testo(QStringView(f[2]), 100))
        , tipoOper(testo(QStringView(f[3]), 2))
        , codFisc(testo(QStringView(f[4]), 16))
        , legNome(testo(QStringView(f[5]), 35))
        , legComNasc(testo(QStringView(f[6]), 30))
        , legProvNasc(testo(QStringView(f[7]), 2))
        , legGG(caratteri(QStringView(f[8]), 1, 2))
        , legMM(caratteri(QStringView(f[8]), 3, 4))
        , legAAAA(caratteri(QStringView(f[8]), 5, 8))
        , provCCIAA(testo(QStringView(f[9]), 2))
        , codCCIAA(testo(QStringView(f[10]), 7))
        , annoCCIAA(testo(QStringView(f[11]), 4))
        , attEconoField(f[12])
    {
    }
    QVariant attEcono() const { return QVariant(qlonglong(numero32(attEconoField))); }
};

// A value written only when not empty: Null keeps the stored one (COALESCE in the statement).
QVariant unlessEmpty(QStringView value)
{
    return value.isEmpty() ? QVariant() : QVariant(value.toString());
}

// The five columns of PromotoriSostenitori_Oper, taken from the operators' rows (a VALUES row or a
// SELECT): the row is added, or changed when the operator is there.
const QString PromotoriOperWrite = QStringLiteral(
    "INSERT INTO PromotoriSostenitori_Oper (GrupOpe, Operatore, Denominazione, TipoOper, CodFisc) %1 ON CONFLICT "
    "(GrupOpe, Operatore) DO UPDATE SET GrupOpe = excluded.GrupOpe, Denominazione = excluded.Denominazione, "
    "TipoOper = excluded.TipoOper, CodFisc = excluded.CodFisc");

class PromotoriOper {
public:
    // The %1 slot of the shared statement becomes a single VALUES row, prepared once and run for
    // each record.
    explicit PromotoriOper(db::Connection& connection)
        : m_write(connection, PromotoriOperWrite.arg(QStringLiteral("VALUES (?, ?, ?, ?, ?)")))
    {
    }
    // Binds the five values in PromotoriOperWrite's column order; an existing (GrupOpe, Operatore)
    // row has its other columns replaced.
    void write(const Operatore& o) { m_write.run(o.grupOpe, o.operatore, o.denominazione, o.tipoOper, o.codFisc); }

private:
    db::PreparedStatement m_write;
};

} // namespace

void OperatorRecords::CaricaOperatori(const QString& path, const QString& table, StartupProgress* progress)
{
    // count is caricaFile's own counter, so the records counted here decide whether an empty file
    // is reported. Any throw inside the lambda goes to caricaFile's handlers, which abandon the
    // installation.
    InstallationLoad::caricaFile(Step, QStringLiteral("OPERATORE"), progress, [&](qint64& count) {
        db::Connection& connection = shell::DE::CorsiDB();
        TextLines lines(path);
        if (progress)
            progress->startFile(path, table);
        // The last seven columns are not in the file: Corrispondenza is stored as 0 and the six
        // bank-account columns as empty texts.
        db::PreparedStatement insert(
            connection, QStringLiteral("INSERT INTO ") + db::quoteIdentifier(table) +
                            QStringLiteral(" (GrupOpe, Operatore, Denominazione, TipoOper, CodFisc, LegNome, "
                                           "LegComNasc, LegProvNasc, LegGGNasc, LegMMNasc, LegAAAANasc, ProvCCIAA, "
                                           "CodCCIAA, AnnoCCIAA, AttEcono, Corrispondenza, ContIBAN, ContDesBanca, "
                                           "ContAge, ContIndirAge, ContNumCC, ContIntCC) VALUES (?, ?, ?, ?, ?, ?, ?, "
                                           "?, ?, ?, ?, ?, ?, ?, ?, 0, '', '', '', '', '', '')"));
        // The fields are bound as views into the line, which holds until the next one is read.
        VisteCampi campi;
        QString line;
        while (lines.next(line)) {
            // Trimming as a view keeps every field pointing into line itself; o is built and
            // inserted before the loop reads again.
            SpezzaRecord(trimBlanks(QStringView(line)), campi);
            const Operatore o(campi);
            insert.run(o.grupOpe, o.operatore, o.denominazione, o.tipoOper, o.codFisc, o.legNome, o.legComNasc,
                       o.legProvNasc, o.legGG, o.legMM, o.legAAAA, o.provCCIAA, o.codCCIAA, o.annoCCIAA,
                       numero32(o.attEconoField));
            ++count;
            if (progress)
                progress->setCount(count);
        }
        // The promoting-entity rows of the operators: the same five values, written in one pass (the
        // installation's transaction makes it one step with the rows above). "WHERE true" tells the
        // SELECT's end from the conflict clause.
        connection.exec(PromotoriOperWrite.arg(QStringLiteral("SELECT GrupOpe, Operatore, Denominazione, TipoOper, "
                                                              "CodFisc FROM ") +
                                               db::quoteIdentifier(table) + QStringLiteral(" WHERE true")));
    });
}

bool OperatorRecords::AggCorsiOper(const QString& path, const QString& table, const QString& /*logPath*/)
{
    // Declared outside the try so that the empty-file check below sees how many records were
    // handled.
    qint64 count = 0;
    try {
        db::Connection& connection = shell::DE::CorsiDB();
        // The whole file is read before anything is prepared; a read error is caught below
        // together with database errors.
        const QStringList lines = TextFile::readLines(path);
        const QString quoted = db::quoteIdentifier(table);
        db::PreparedStatement find(connection, QStringLiteral("SELECT count(*) FROM ") + quoted +
                                                   QStringLiteral(" WHERE GrupOpe = ? AND Operatore = ?"));
        db::PreparedStatement insert(
            connection, QStringLiteral("INSERT INTO ") + quoted +
                            QStringLiteral(" (GrupOpe, Operatore, Denominazione, TipoOper, CodFisc, LegNome, "
                                           "LegComNasc, LegProvNasc, LegGGNasc, LegMMNasc, LegAAAANasc, ProvCCIAA, "
                                           "CodCCIAA, AnnoCCIAA, AttEcono) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                           "?, ?, ?, ?)"));
        // The first five columns are always replaced. Every later column is wrapped in coalesce,
        // so binding Null to it keeps the stored value.
        db::PreparedStatement update(
            connection,
            QStringLiteral("UPDATE ") + quoted +
                QStringLiteral(" SET GrupOpe = ?, Operatore = ?, Denominazione = ?, TipoOper = ?, CodFisc = ?, "
                               "LegNome = coalesce(?, LegNome), LegComNasc = coalesce(?, LegComNasc), "
                               "LegProvNasc = coalesce(?, LegProvNasc), LegGGNasc = coalesce(?, LegGGNasc), "
                               "LegMMNasc = coalesce(?, LegMMNasc), LegAAAANasc = coalesce(?, LegAAAANasc), "
                               "ProvCCIAA = coalesce(?, ProvCCIAA), CodCCIAA = coalesce(?, CodCCIAA), "
                               "AnnoCCIAA = coalesce(?, AnnoCCIAA), AttEcono = coalesce(?, AttEcono) "
                               "WHERE GrupOpe = ? AND Operatore = ?"));
        PromotoriOper promotori(connection);
        // trimBlanks returns a temporary QString here, so the fields are copied into Campi; the
        // deleted rvalue overload of SpezzaRecord rules out views into it.
        Campi campi;
        for (const QString& line : lines) {
            SpezzaRecord(trimBlanks(line), campi);
            const Operatore o(campi);
            // A count of zero means a new operator. Example: a record for group A, operator 12,
            // with no stored row, takes the INSERT. A second record with the same pair in the same
            // file finds the row just inserted and takes the UPDATE.
            if (find.scalar({o.grupOpe.toString(), o.operatore}).toLongLong() == 0) {
                insert.run(o.grupOpe, o.operatore, o.denominazione, o.tipoOper, o.codFisc, o.legNome, o.legComNasc,
                           o.legProvNasc, o.legGG, o.legMM, o.legAAAA, o.provCCIAA, o.codCCIAA, o.annoCCIAA,
                           o.attEcono());
            } else {
                // A blank activity field binds Null, so the stored AttEcono stays; a filled one is
                // converted as on insert.
                const QVariant attEcono = trimBlanks(o.attEconoField).isEmpty() ? QVariant() : o.attEcono();
                // The trailing grupOpe and operatore fill the WHERE clause. An empty optional text
                // becomes Null through unlessEmpty, so its column keeps the stored value.
                update.run(o.grupOpe, o.operatore, o.denominazione, o.tipoOper, o.codFisc, unlessEmpty(o.legNome),
                           unlessEmpty(o.legComNasc), unlessEmpty(o.legProvNasc), unlessEmpty(o.legGG),
                           unlessEmpty(o.legMM), unlessEmpty(o.legAAAA), unlessEmpty(o.provCCIAA),
                           unlessEmpty(o.codCCIAA), unlessEmpty(o.annoCCIAA), attEcono, o.grupOpe, o.operatore);
            }
            // Runs for new and existing operators alike, so every record leaves its
            // promoting-entity row matching the record's five values.
            promotori.write(o);
            ++count;
        }
    } catch (const RuntimeError& e) {
        // Nothing is rolled back here, unlike the installation path: the error is only reported
        // and false returned.
        ui::critical(e.loaderMessage(Step), QStringLiteral("Aggiornamento Base Dati - AggCorsiOper"));
        return false;
    } catch (const db::Error& e) {
        ui::critical(RuntimeError(e).loaderMessage(Step), QStringLiteral("Aggiornamento Base Dati - AggCorsiOper"));
        return false;
    }
    if (count == 0) {
        // The message names Oper.TX1 whatever path was given.
        ui::critical(QStringLiteral("ATTENZIONE: il file Oper.TX1 contenente le anagrafiche degli Operatori da "
                                    "aggiornare risulta vuoto. Impossibile continuare l'operazione di aggiornamento."),
                     QStringLiteral("Aggiornamento Base Dati"));
        return false;
    }
    return true;
}

} // namespace maintenance
