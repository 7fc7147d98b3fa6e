/*
 * Reads, adds, rewrites and deletes the itinerary or tool rows of one course; TipoRighe picks the
 * table and which value columns are used. A written column list starts with the course's four key
 * columns, then the operator, then the row's own values. Insert and update run in a transaction
 * after checking that the application is writable and the course still exists. Delete checks only
 * whether the application may be deleted. Two helpers parse prompt answers into a quantity or a
 * stored description.
 */
#include "courses/CourseRows.h"

#include <QRegularExpression>

namespace courses {

namespace {

QString tabella(TipoRighe tipo)
{
    // Any value other than Iter selects CorsiStrum.
    return tipo == TipoRighe::Iter ? QStringLiteral("CorsiIter") : QStringLiteral("CorsiStrum");
}

db::Fields valori(TipoRighe tipo, const Riga& riga)
{
    if (tipo == TipoRighe::Iter)
        return {{QStringLiteral("Argomento"), riga.testo},
                {QStringLiteral("Ore_Teo"), riga.valori[0]},
                {QStringLiteral("Ore_Pra"), riga.valori[1]},
                {QStringLiteral("Ore_FAD"), riga.valori[2]}};
    // Tool rows use only valori[0]; the other two values are ignored.
    return {{QStringLiteral("Descrizione"), riga.testo}, {QStringLiteral("Quant"), riga.valori[0]}};
}

db::Fields chiaveCorso(const CourseKey& key)
{
    return {{QStringLiteral("NumDoma"), key.numDoma},
            {QStringLiteral("PFA"), key.pfa},
            {QStringLiteral("SedeInteressata"), key.sede},
            {QStringLiteral("Corso"), key.corso}};
}

db::Fields operatoreDi(const QString& grupOpe, const QString& operatore)
{
    // The operator is trimmed and converted; text that is not a whole number stores 0.
    return {{QStringLiteral("GrupOpe"), grupOpe}, {QStringLiteral("Operatore"), operatore.trimmed().toLongLong()}};
}

} // namespace

db::Rows LeggiRighe(const db::Connection& c, TipoRighe tipo, const CourseKey& key)
{
    const QString own = tipo == TipoRighe::Iter ? QStringLiteral("Argomento, Ore_Teo, Ore_Pra, Ore_FAD")
                                                : QStringLiteral("Descrizione, Quant");
    // PFA filters the rows but is not among the returned columns.
    return c.query(QStringLiteral("SELECT NumDoma, SedeInteressata, Corso, Progre, GrupOpe, Operatore, ") + own +
                       QStringLiteral(" FROM ") + tabella(tipo) +
                       QStringLiteral(" WHERE NumDoma = ? AND PFA = ? AND SedeInteressata = ? AND Corso = ? "
                                      "ORDER BY Progre"),
                   {key.numDoma, key.pfa, key.sede, key.corso});
}

qint64 InserisciRiga(db::Connection& c, TipoRighe tipo, const CourseKey& key, const QString& grupOpe,
                     const QString& operatore, const Riga& riga)
{
    db::Transaction transaction(c);
    // Checked inside the transaction, so the check and the insert run in the same transaction.
    verificaCorsoScrivibile(c, key);
    db::Fields row = chiaveCorso(key);
    row.append(operatoreDi(grupOpe, operatore));
    row.append(valori(tipo, riga));
    db::insertRow(c, tabella(tipo), row);
    // The insert leaves Progre to the database, so it is read back through the rowid of the row
    // just inserted, before the commit.
    const qint64 progre =
        c.scalar(QStringLiteral("SELECT Progre FROM ") + tabella(tipo) + QStringLiteral(" WHERE rowid = ?"),
                 {c.lastInsertRowId()})
            .toLongLong();
    transaction.commit();
    return progre;
}

void AggiornaRiga(db::Connection& c, TipoRighe tipo, const CourseKey& key, qint64 progre, const QString& grupOpe,
                  const QString& operatore, const Riga& riga)
{
    db::Transaction transaction(c);
    verificaCorsoScrivibile(c, key);
    db::Fields where = chiaveCorso(key);
    where.append({QStringLiteral("Progre"), progre});
    db::Fields values = operatoreDi(grupOpe, operatore);
    values.append(valori(tipo, riga));
    db::updateByKey(c, tabella(tipo), where, values);
    transaction.commit();
}

bool EliminaRiga(db::Connection& c, TipoRighe tipo, const CourseKey& key, qint64 progre)
{
    // No transaction here: the check and the single DELETE run on their own, and the result is
    // true when at least one row went.
    verificaEliminabile(c, key.numDoma);
    db::Fields where = chiaveCorso(key);
    where.append({QStringLiteral("Progre"), progre});
    return db::deleteByKey(c, tabella(tipo), where) > 0;
}

std::optional<double> LeggiQuantita(const QString& answer)
{
    // Up to four integer digits, with an optional fraction of any length; "12345", "-3", "1,2,3"
    // and "" do not match.
    static const QRegularExpression number(QStringLiteral("^([0-9]{1,4})(?:[.,]([0-9]+))?$"));
    const QRegularExpressionMatch match = number.match(answer.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QString fraction = match.captured(2);
    const QString plain = match.captured(1) + QLatin1Char('.') + (fraction.isEmpty() ? QStringLiteral("0") : fraction);
    return plain.toDouble();
}

QString DescrizioneRiga(const QString& answer, int width)
{
    // Example: "  trapano " with width 5 gives "TRAPA".
    return answer.trimmed().left(width).toUpper();
}

} // namespace courses
