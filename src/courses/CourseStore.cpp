/*
 * Manages the course records in CorsiProp and their dependent rows: it checks writability, numbers
 * new courses, inserts, rewrites, deletes and duplicates them, lists the codes and picks which
 * course to show. A course is identified by the four key columns NumDoma, PFA, SedeInteressata and
 * Corso, always bound through condizioneCorso and parametri in that one order. The writing
 * functions open a db::Transaction and commit only as their last step, so a db::Error thrown on
 * the way skips the commit. Each written column list passes through valoriFissi, which drops key
 * columns and sets the two fixed columns.
 */
#include "courses/CourseStore.h"

#include "shell/Errors.h"
#include "shell/TextHelpers.h"

#include <QStringList>

namespace courses {

namespace {

// Columns of CorsiProp besides its key, copied as they stand by a duplication.
const QStringList& colonneCopiate()
{
    // This order is both the SELECT list of a duplication and the order in which the copied values
    // are written.
    static const QStringList columns = {
        QStringLiteral("GrupOpe"),
        QStringLiteral("Operatore"),
        QStringLiteral("DenCorso"),
        QStringLiteral("IF_1"),
        QStringLiteral("PresenzaMinimaOre"),
        QStringLiteral("CodAsse"),
        QStringLiteral("CodMisura"),
        QStringLiteral("CodAzione"),
        QStringLiteral("CodDest"),
        QStringLiteral("CodScol"),
        QStringLiteral("CodCert"),
        QStringLiteral("Area"),
        QStringLiteral("SottoArea"),
        QStringLiteral("Finalita"),
        QStringLiteral("GI"),
        QStringLiteral("SL"),
        QStringLiteral("NumAll"),
        QStringLiteral("DurataAnnOre"),
        QStringLiteral("DurataAnnOreFAD"),
        QStringLiteral("a11_ParamA1"),
        QStringLiteral("a11_Ore"),
        QStringLiteral("a11_ParamC1"),
        QStringLiteral("Spesa1_10euro"),
        QStringLiteral("Spesa1_10allievi"),
        QStringLiteral("chkPOC_0"),
        QStringLiteral("chkPOC_1"),
        QStringLiteral("chkPOC_2"),
        QStringLiteral("chkPOC_3"),
        QStringLiteral("chkPOC_4"),
        QStringLiteral("Motivaz_Corso"),
        QStringLiteral("Cont_Azio"),
        QStringLiteral("Profilo_In"),
    };
    return columns;
}

db::Fields chiave(const CourseKey& key)
{
    return {{QStringLiteral("NumDoma"), key.numDoma},
            {QStringLiteral("PFA"), key.pfa},
            {QStringLiteral("SedeInteressata"), key.sede},
            {QStringLiteral("Corso"), key.corso}};
}

// The writer's fixed values: no responsible member, no qualification code.
void valoriFissi(db::Fields& values)
{
    // Names are compared in lower case, so any spelling of the key columns and of the two fixed
    // columns is dropped; callers put their own key in front.
    db::Fields kept;
    for (const auto& field : values) {
        const QString name = field.first.toLower();
        if (name != u"comporesp" && name != u"codqualif" && name != u"numdoma" && name != u"pfa" &&
            name != u"sedeinteressata" && name != u"corso")
            kept.append(field);
    }
    // The two fixed columns go at the end: CompoResp as Null, CodQualif as an empty string.
    kept.append({QStringLiteral("CompoResp"), QVariant()});
    kept.append({QStringLiteral("CodQualif"), QString()});
    values = kept;
}

const QString& condizioneCorso()
{
    // The placeholders must stay in the same order as the values from parametri.
    static const QString where = QStringLiteral(" WHERE NumDoma = ? AND PFA = ? AND SedeInteressata = ? AND Corso = ?");
    return where;
}

QVariantList parametri(const CourseKey& key)
{
    return {key.numDoma, key.pfa, key.sede, key.corso};
}

} // namespace

void verificaScrivibile(const db::Connection& c, qint64 numDoma)
{
    // Writing is refused through domandaStampataPerScrittura and deleting through domandaStampata;
    // both throw SolaLettura with the same message.
    if (shell::domandaStampataPerScrittura(c, numDoma))
        throw db::Error(SolaLettura, QStringLiteral("La domanda è stampata in definitivo: non può essere modificata."));
}

void verificaEliminabile(const db::Connection& c, qint64 numDoma)
{
    if (shell::domandaStampata(c, numDoma))
        throw db::Error(SolaLettura, QStringLiteral("La domanda è stampata in definitivo: non può essere modificata."));
}

void verificaCorsoScrivibile(const db::Connection& c, const CourseKey& key)
{
    verificaScrivibile(c, key.numDoma);
    // A course no longer in CorsiProp throws error 3021 naming its code.
    if (c.query(QStringLiteral("SELECT 1 FROM CorsiProp") + condizioneCorso(), parametri(key)).isEmpty())
        throw db::Error(3021, QStringLiteral("Nessun record corrente: il corso ") + key.corso +
                                  QStringLiteral(" non è più presente nella base dati."));
}

QString ProgrCorso(const db::Connection& c, qint64 numDoma, qint64 sede, const QString& pfa)
{
    // The CAST compares codes as numbers within one application, site and plan: if the highest is
    // "0007", next is 8 and the code "0008"; with no course the code is "0001".
    const QVariant highest = c.scalar(QStringLiteral("SELECT MAX(CAST(Corso AS INTEGER)) FROM CorsiProp "
                                                     "WHERE NumDoma = ? AND SedeInteressata = ? AND PFA = ?"),
                                      {numDoma, sede, pfa});
    const qint64 next = highest.isNull() ? 1 : highest.toLongLong() + 1;
    // Past UltimoCodice no code is returned and TroppiCorsi is thrown.
    if (next > UltimoCodice)
        throw db::Error(TroppiCorsi, MessaggioTroppiCorsi());
    return shell::RiempiZeri(next, 4);
}

QString MessaggioTroppiCorsi()
{
    return QStringLiteral("Per la sede e il piano è stato raggiunto il numero massimo di corsi (9999): non è "
                          "possibile inserirne altri.");
}

QString inserisciCorso(db::Connection& c, const CourseKey& key, db::Fields values)
{
    // values is taken by value, so only this copy is changed.
    valoriFissi(values);
    db::Transaction transaction(c);
    verificaScrivibile(c, key.numDoma);
    // The code is picked and the row inserted within the one transaction, after the writability
    // check.
    const QString code = ProgrCorso(c, key.numDoma, key.sede, key.pfa);
    CourseKey stored = key;
    stored.corso = code;
    db::Fields row = chiave(stored);
    row.append(values);
    db::insertRow(c, QStringLiteral("CorsiProp"), row);
    transaction.commit();
    return code;
}

// Unlike inserisciCorso, the course code in key is kept as given and no new number is drawn.
void reinserisciCorso(db::Connection& c, const CourseKey& key, db::Fields values)
{
    valoriFissi(values);
    db::Transaction transaction(c);
    verificaScrivibile(c, key.numDoma);
    db::Fields row = chiave(key);
    row.append(values);
    db::insertRow(c, QStringLiteral("CorsiProp"), row);
    transaction.commit();
}

void aggiornaCorso(db::Connection& c, const CourseKey& key, db::Fields values)
{
    valoriFissi(values);
    db::Transaction transaction(c);
    verificaScrivibile(c, key.numDoma);
    db::updateByKey(c, QStringLiteral("CorsiProp"), chiave(key), values);
    transaction.commit();
}

bool eliminaCorso(db::Connection& c, const CourseKey& key)
{
    db::Transaction transaction(c);
    // Deleting uses the deletion check, not the write check.
    verificaEliminabile(c, key.numDoma);
    const QVariantList params = parametri(key);
    // The dependent rows are deleted even when no CorsiProp row matched; the result reports only
    // the CorsiProp delete.
    const int removed = c.exec(QStringLiteral("DELETE FROM CorsiProp") + condizioneCorso(), params);
    // Rows left behind would be inherited by the next course given the same code.
    for (const QString& table :
         {QStringLiteral("CorsiIter"), QStringLiteral("CorsiStrum"), QStringLiteral("ValoriChk")})
        c.exec(QStringLiteral("DELETE FROM ") + table + condizioneCorso(), params);
    transaction.commit();
    return removed > 0;
}

QString duplicaCorso(db::Connection& c, const CourseKey& source)
{
    // Here the writability check runs before the transaction opens.
    verificaScrivibile(c, source.numDoma);
    db::Transaction transaction(c);
    const QVariantList from = parametri(source);
    const db::Rows record = c.query(QStringLiteral("SELECT ") + colonneCopiate().join(QStringLiteral(", ")) +
                                        QStringLiteral(" FROM CorsiProp") + condizioneCorso(),
                                    from);
    // A source course that has vanished throws DeletedRowError before any new code is drawn.
    if (record.isEmpty())
        throw db::DeletedRowError(QStringLiteral("CorsiProp"));

    CourseKey copy = source;
    copy.corso = ProgrCorso(c, source.numDoma, source.sede, source.pfa);
    db::Fields row;
    // Values are copied by column name from the first result row; valoriFissi then resets
    // CompoResp and CodQualif.
    for (const QString& column : colonneCopiate())
        row.append({column, record.value(0, column)});
    valoriFissi(row);
    db::Fields full = chiave(copy);
    full.append(row);
    db::insertRow(c, QStringLiteral("CorsiProp"), full);

    const QVariantList to = parametri(copy);
    // Work rows an interrupted attempt may have left under the copy's key must not join it.
    for (const QString& table : {QStringLiteral("CorsiIter_App"), QStringLiteral("CorsiStrum_App")})
        c.exec(QStringLiteral("DELETE FROM ") + table + condizioneCorso(), to);

    // The first bound value is the new code, which replaces Corso in the SELECT; the source key's
    // four values fill the WHERE.
    c.exec(QStringLiteral("INSERT INTO ValoriChk (NumDoma, PFA, SedeInteressata, Corso, Prov, ID, Valore) "
                          "SELECT NumDoma, PFA, SedeInteressata, ?, Prov, ID, Valore FROM ValoriChk") +
               condizioneCorso() + QStringLiteral(" ORDER BY Prov, ID"),
           QVariantList{copy.corso} + from);
    // Progre left Null: the table numbers each row after the rows already there, in this order.
    c.exec(QStringLiteral("INSERT INTO CorsiIter (NumDoma, PFA, SedeInteressata, Corso, GrupOpe, Operatore, "
                          "Argomento, Ore_Teo, Ore_Pra, Ore_FAD) "
                          "SELECT NumDoma, PFA, SedeInteressata, ?, GrupOpe, Operatore, Argomento, Ore_Teo, "
                          "Ore_Pra, Ore_FAD FROM CorsiIter") +
               condizioneCorso() + QStringLiteral(" ORDER BY Progre"),
           QVariantList{copy.corso} + from);
    // Tool rows are copied the same way as itinerary rows, leaving Progre Null and following the
    // source's Progre order.
    c.exec(QStringLiteral("INSERT INTO CorsiStrum (NumDoma, PFA, SedeInteressata, Corso, GrupOpe, Operatore, "
                          "Descrizione, Quant) "
                          "SELECT NumDoma, PFA, SedeInteressata, ?, GrupOpe, Operatore, Descrizione, Quant "
                          "FROM CorsiStrum") +
               condizioneCorso() + QStringLiteral(" ORDER BY Progre"),
           QVariantList{copy.corso} + from);
    transaction.commit();
    return copy.corso;
}

QStringList ElencoCorsi(const db::Connection& c, qint64 numDoma, qint64 sede, const QString& pfa)
{
    const db::Rows rows =
        c.query(QStringLiteral("SELECT Corso FROM CorsiProp WHERE NumDoma = ? AND SedeInteressata = ? "
                               "AND PFA = ? ORDER BY NumDoma, SedeInteressata, Corso"),
                {numDoma, sede, pfa});
    QStringList codes;
    // Codes come back as text, in the query's order.
    for (const QVariantList& row : rows.rows)
        codes << row[0].toString();
    return codes;
}

// Example with codes 0001, 0002, 0003: deleting 0002 gives 0003 and deleting 0003 gives 0002; a
// single code gives nothing; a code not in the list gives the first code, or nothing when the list
// is empty.
std::optional<QString> CorsoDopoEliminazione(const QStringList& codes, const QString& deleted)
{
    const qsizetype at = codes.indexOf(deleted);
    if (at < 0)
        return codes.isEmpty() ? std::nullopt : std::optional<QString>(codes.first());
    if (at + 1 < codes.size())
        return codes[at + 1];
    if (at > 0)
        return codes[at - 1];
    return std::nullopt;
}

// The chosen code is kept only while it is still in the list; otherwise the first code is used, or
// nothing.
std::optional<QString> CorsoDaMostrare(const QStringList& codes, const std::optional<QString>& chosen)
{
    if (chosen && codes.contains(*chosen))
        return chosen;
    if (codes.isEmpty())
        return std::nullopt;
    return codes.first();
}

qint64 ProssimoProgre(const db::Connection& c, const QString& table, const CourseKey& key)
{
    // The table name is joined into the SQL text, so only these four names are accepted and any
    // other throws error 0.
    static const QStringList allowed = {QStringLiteral("CorsiIter"), QStringLiteral("CorsiStrum"),
                                        QStringLiteral("CorsiIter_App"), QStringLiteral("CorsiStrum_App")};
    if (!allowed.contains(table))
        throw db::Error(0, QStringLiteral("Tabella non prevista: ") + table);
    const QVariant highest =
        c.scalar(QStringLiteral("SELECT MAX(Progre) FROM ") + table + condizioneCorso(), parametri(key));
    // With no rows yet the first number is 1; otherwise it is the highest Progre plus 1.
    return highest.isNull() ? 1 : highest.toLongLong() + 1;
}

OreIter SommaOreIter(const db::Connection& c, const CourseKey& key)
{
    // The plan belongs to the selection: each plan numbers its courses from "0001".
    const db::Rows rows = c.query(QStringLiteral("SELECT IFNULL(SUM(Ore_Teo), 0), IFNULL(SUM(Ore_Pra), 0), "
                                                 "IFNULL(SUM(Ore_FAD), 0) FROM CorsiIter") +
                                      condizioneCorso(),
                                  parametri(key));
    OreIter hours;
    // The IFNULLs turn a course with no rows into zeros; if no result row comes back, the hours
    // keep their default values.
    if (!rows.isEmpty()) {
        hours.teoria = rows.rows[0][0].toDouble();
        hours.pratica = rows.rows[0][1].toDouble();
        hours.fad = rows.rows[0][2].toDouble();
    }
    return hours;
}

} // namespace courses
