/*
 * Manages the promoters and supporters listed on an application, and searches the register they
 * are chosen from. Listing, counting and membership checks read SchedePromotoriSostenitori or its
 * view; aggiungi and importa write inside a transaction after rifiutaSeStampata, while rimuovi
 * checks DomandaStampata through stampata and deletes without a transaction. domandeConSoggetti
 * finds the applicant's other applications that have such rows, and importa copies one
 * application's rows into another. registro and trova read PromotoriSostenitori_Oper, optionally
 * limited to a group through gruppoWhere.
 */
#include "plan/PromotoriStore.h"

#include "shell/Errors.h"

namespace plan {

namespace {

const QString Tabella = QStringLiteral("SchedePromotoriSostenitori");

// Appends the group parameter only for a non-empty group, so callers must push their own
// parameters first to keep them in placeholder order.
QString gruppoWhere(const QString& gruppo, QVariantList& params)
{
    if (gruppo.isEmpty())
        return {};
    params << gruppo;
    return QStringLiteral(" AND GrupOpe = ?");
}

} // namespace

// Renames the view's dotted columns to Gruppo, Codice and Denominazione, and orders the rows by
// group and then by operator.
db::Rows PromotoriStore::elenco(const db::Connection& connection, qint32 numDoma)
{
    return connection.query(
        QStringLiteral("SELECT NumDoma, \"SchedePromotoriSostenitori.GrupOpe\" AS Gruppo, "
                       "\"SchedePromotoriSostenitori.Operatore\" AS Codice, "
                       "\"PromotoriSostenitori_Oper.Denominazione\" AS Denominazione, Promotore "
                       "FROM QrySchedePromotoriSostenitori WHERE NumDoma = ? "
                       "ORDER BY \"SchedePromotoriSostenitori.GrupOpe\", \"SchedePromotoriSostenitori.Operatore\""),
        {numDoma});
}

qlonglong PromotoriStore::conta(const db::Connection& connection, qint32 numDoma)
{
    return connection
        .scalar(QStringLiteral("SELECT COUNT(*) FROM SchedePromotoriSostenitori WHERE NumDoma = ?"), {numDoma})
        .toLongLong();
}

bool PromotoriStore::elencato(const db::Connection& connection, qint32 numDoma, const QString& grupOpe,
                              qint32 operatore)
{
    return connection
               .scalar(QStringLiteral("SELECT COUNT(*) FROM SchedePromotoriSostenitori "
                                      "WHERE NumDoma = ? AND GrupOpe = ? AND Operatore = ?"),
                       {numDoma, grupOpe, operatore})
               .toLongLong() > 0;
}

// The new row has Promotore set to 0; the other columns get whatever the table assigns.
void PromotoriStore::aggiungi(db::Connection& connection, qint32 numDoma, const QString& grupOpe, qint32 operatore)
{
    db::Transaction transaction(connection);
    rifiutaSeStampata(connection, numDoma);
    db::insertRow(connection, Tabella,
                  {{QStringLiteral("NumDoma"), numDoma},
                   {QStringLiteral("GrupOpe"), grupOpe},
                   {QStringLiteral("Operatore"), operatore},
                   {QStringLiteral("Promotore"), 0}});
    transaction.commit();
}

// A missing application makes stampata false, so its rows can still be deleted; the function
// returns the value that connection.exec returns.
int PromotoriStore::rimuovi(db::Connection& connection, qint32 numDoma, const QString& grupOpe, qint32 operatore)
{
    if (stampata(connection, numDoma)) // the rows of a deleted application may still go
        throw db::Error(8, QStringLiteral("Domanda già stampata in definitivo: non è possibile modificarne i dati."));
    return connection.exec(
        QStringLiteral("DELETE FROM SchedePromotoriSostenitori WHERE NumDoma = ? AND GrupOpe = ? AND Operatore = ?"),
        {numDoma, grupOpe, operatore});
}

// Lists the applicant's other applications, matched on GrupOpe and Operatore in Domande and
// excluding numDoma itself, that have at least one promoter row, in ascending order.
QList<qint32> PromotoriStore::domandeConSoggetti(const db::Connection& connection, qint32 numDoma,
                                                 const QString& grupOpe, qint32 operatore)
{
    const db::Rows rows = connection.query(
        QStringLiteral("SELECT D.NumDoma FROM Domande D WHERE D.GrupOpe = ? AND D.Operatore = ? AND D.NumDoma <> ? "
                       "AND EXISTS (SELECT 1 FROM SchedePromotoriSostenitori S WHERE S.NumDoma = D.NumDoma) "
                       "ORDER BY D.NumDoma"),
        {grupOpe, operatore, numDoma});
    QList<qint32> numeri;
    for (const QVariantList& row : rows.rows)
        numeri << qint32(row.at(0).toLongLong());
    return numeri;
}

// Copies the rows of application da into a, skipping any member that a already lists, so repeating
// the import adds nothing twice; the parameters a, da, a follow the placeholders in order. Returns
// the value that connection.exec returns.
int PromotoriStore::importa(db::Connection& connection, qint32 da, qint32 a)
{
    db::Transaction transaction(connection);
    rifiutaSeStampata(connection, a);
    const int added = connection.exec(
        QStringLiteral("INSERT INTO SchedePromotoriSostenitori "
                       "(NumDoma, GrupOpe, Operatore, Corrispondenza, Email, Riferimento, Promotore) "
                       "SELECT ?, S.GrupOpe, S.Operatore, S.Corrispondenza, S.Email, S.Riferimento, S.Promotore "
                       "FROM SchedePromotoriSostenitori S WHERE S.NumDoma = ? "
                       "AND NOT EXISTS (SELECT 1 FROM SchedePromotoriSostenitori T "
                       "WHERE T.NumDoma = ? AND T.GrupOpe = S.GrupOpe AND T.Operatore = S.Operatore) "
                       "ORDER BY S.GrupOpe, S.Operatore"),
        {a, da, a});
    transaction.commit();
    return added;
}

// A null value, whether from a missing row or an empty column, counts as not printed.
bool PromotoriStore::stampata(const db::Connection& connection, qint32 numDoma)
{
    const QVariant value =
        connection.scalar(QStringLiteral("SELECT DomandaStampata FROM Domande WHERE NumDoma = ?"), {numDoma});
    return !value.isNull() && value.toLongLong() != 0;
}

void PromotoriStore::rifiutaSeStampata(const db::Connection& connection, qint32 numDoma)
{
    if (shell::domandaStampataPerScrittura(connection, numDoma))
        throw db::Error(8, QStringLiteral("Domanda già stampata in definitivo: non è possibile modificarne i dati."));
}

// WHERE 1 = 1 lets gruppoWhere's " AND ..." clause be appended whether or not a group is given.
db::Rows PromotoriStore::registro(const db::Connection& connection, const QString& gruppo)
{
    QVariantList params;
    const QString where = gruppoWhere(gruppo, params);
    return connection.query(QStringLiteral("SELECT GrupOpe, Operatore, Denominazione, TipoOper, CodFisc, ProgrSedeLeg "
                                           "FROM PromotoriSostenitori_Oper WHERE 1 = 1") +
                                where + QStringLiteral(" ORDER BY GrupOpe, Operatore"),
                            params);
}

QSet<PromotoriStore::Chiave> PromotoriStore::trova(const db::Connection& connection, const QString& gruppo,
                                                   Criterio criterio, const QString& testo)
{
    QVariantList params;
    QString condizione;
    switch (criterio) {
    case Criterio::DenominazioneContiene:
        // Both sides of the comparison pass through orv_fold, and the leading '%' lets the text
        // match from any position; backslash is declared as the escape character.
        condizione = QStringLiteral("orv_fold(Denominazione) LIKE orv_fold(?) ESCAPE '\\'");
        params << QString(QLatin1Char('%') + db::likePrefix(testo));
        break;
    case Criterio::CodFiscContiene:
        condizione = QStringLiteral("CodFisc LIKE ? ESCAPE '\\'");
        params << QString(QLatin1Char('%') + db::likePrefix(testo));
        break;
    case Criterio::CodFiscUguale:
        condizione = QStringLiteral("CodFisc = ?");
        params << testo;
        break;
    }
    // The group parameter is pushed after the criterion's parameter, matching the order of the
    // placeholders.
    const QString where = gruppoWhere(gruppo, params);
    const db::Rows rows = connection.query(
        QStringLiteral("SELECT GrupOpe, Operatore FROM PromotoriSostenitori_Oper WHERE ") + condizione + where, params);
    QSet<Chiave> chiavi;
    for (const QVariantList& row : rows.rows)
        chiavi.insert({row.at(0).toString(), qint32(row.at(1).toLongLong())});
    return chiavi;
}

} // namespace plan
