/*
 * Reads an operator's seats from QryCompo and CorsiCompo, the seat types and an application's
 * contact columns, and writes contacts back into Domande and CorsiCompo. Every statement passes
 * its values as bound parameters through db::Connection. Only the first and last seat look-ups
 * swallow a db::Error. reinserisciSede rebuilds a register row from the columns captured by
 * rigaSede.
 */
#include "register/ComponenStore.h"

#include "register/OperatorStore.h"

namespace reg {

namespace {

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// The three-column key of a CorsiCompo row; salvaSede matches the row on all three.
db::Fields chiave(const QString& grupOpe, qint32 operatore, qint32 componente)
{
    return {{QStringLiteral("GrupOpe"), grupOpe},
            {QStringLiteral("Operatore"), operatore},
            {QStringLiteral("Componente"), componente}};
}

} // namespace

db::Rows ComponenStore::sedi(const db::Connection& connection, const QString& grupOpe, qint32 operatore,
                             bool soloSediLegali)
{
    // Only the fixed 'SL' filter is spliced into the text; group and operator stay bound, and
    // ordering by Componente keeps navigation in seat-number order.
    return connection.query(QStringLiteral("SELECT * FROM QryCompo WHERE GrupOpe = ? AND Operatore = ?") +
                                (soloSediLegali ? QStringLiteral(" AND TipoCompo = 'SL'") : QString()) +
                                QStringLiteral(" ORDER BY GrupOpe, Operatore, Componente"),
                            {grupOpe, operatore});
}

db::Rows ComponenStore::sede(const db::Connection& connection, const QString& grupOpe, qint32 operatore,
                             qint32 componente)
{
    return connection.query(
        QStringLiteral("SELECT * FROM QryCompo WHERE GrupOpe = ? AND Operatore = ? AND Componente = ?"),
        {grupOpe, operatore, componente});
}

db::Rows ComponenStore::rigaSede(const db::Connection& connection, const QString& grupOpe, qint32 operatore,
                                 qint32 componente)
{
    return connection.query(
        QStringLiteral("SELECT * FROM CorsiCompo WHERE GrupOpe = ? AND Operatore = ? AND Componente = ?"),
        {grupOpe, operatore, componente});
}

QList<ListItem> ComponenStore::tipiCompo(const db::Connection& connection)
{
    const db::Rows rows =
        connection.query(QStringLiteral("SELECT TipoCompo, Descrizione FROM TipoCompo ORDER BY TipoCompo"));
    QList<ListItem> items;
    for (const QVariantList& row : rows.rows)
        items.append({text(row.at(0)), text(row.at(0)) + QStringLiteral("  ") + text(row.at(1))});
    return items;
}

db::Rows ComponenStore::contattiDomanda(const db::Connection& connection, qint32 numDoma)
{
    return connection.query(
        QStringLiteral("SELECT Cap, Tel, Fax, Email, Riferimento, PECSL FROM Domande WHERE NumDoma = ?"), {numDoma});
}

qint32 ComponenStore::PrimoComponente(const db::Connection& connection, const QString& grupOpe, qint32 operatore)
{
    try {
        // MIN over no rows yields Null, which converts to 0, so an operator with no seat reads as
        // 0; a failed look-up also gives 0, unreported.
        return connection
            .scalar(QStringLiteral("SELECT MIN(Componente) FROM CorsiCompo WHERE GrupOpe = ? AND Operatore = ?"),
                    {grupOpe, operatore})
            .toInt();
    } catch (const db::Error&) {
        return 0;
    }
}

qint32 ComponenStore::UltimoComponente(const db::Connection& connection, const QString& grupOpe, qint32 operatore)
{
    try {
        return connection
            .scalar(QStringLiteral("SELECT MAX(Componente) FROM CorsiCompo WHERE GrupOpe = ? AND Operatore = ?"),
                    {grupOpe, operatore})
            .toInt();
    } catch (const db::Error&) {
        return 0;
    }
}

void ComponenStore::salvaDomanda(db::Connection& connection, qint32 numDoma, const Contatti& c)
{
    // The printed-application check comes before the update, so the update runs only once that
    // check returns.
    OperatorStore::rifiutaSeStampata(connection, numDoma);
    try {
        db::updateByKey(connection, QStringLiteral("Domande"), {{QStringLiteral("NumDoma"), numDoma}},
                        {{QStringLiteral("GrupOpe"), c.grupOpe},
                         {QStringLiteral("Operatore"), c.operatore},
                         {QStringLiteral("Componente"), c.componente},
                         {QStringLiteral("Cap"), c.cap},
                         {QStringLiteral("Tel"), c.tel},
                         {QStringLiteral("Fax"), c.fax},
                         {QStringLiteral("Email"), c.email},
                         {QStringLiteral("Riferimento"), c.riferimento},
                         {QStringLiteral("PECSL"), c.pec}});
    } catch (const db::DeletedRowError&) {
        // A vanished application row is rethrown as a plain db::Error with code 3021 and the
        // application number, so callers do not take it for the deleted seat row that salvaSede
        // reports.
        throw db::Error(3021, QStringLiteral("Nessun record corrente: la domanda ") + QString::number(numDoma) +
                                  QStringLiteral(" non è più presente nella base dati."));
    }
}

void ComponenStore::salvaSede(db::Connection& connection, const Contatti& c)
{
    // DeletedRowError is left to propagate here, unlike in salvaDomanda.
    db::updateByKey(connection, QStringLiteral("CorsiCompo"), chiave(c.grupOpe, c.operatore, c.componente),
                    {{QStringLiteral("Cap"), c.cap},
                     {QStringLiteral("Tel"), c.tel},
                     {QStringLiteral("Fax"), c.fax},
                     {QStringLiteral("Email"), c.email},
                     {QStringLiteral("Riferimento"), c.riferimento},
                     {QStringLiteral("PEC"), c.pec}});
}

void ComponenStore::reinserisciSede(db::Connection& connection, const db::Rows& riga)
{
    db::Fields fields;
    // Column i of the header pairs with value i of the first stored row; with no stored row every
    // value is a default QVariant, since value() out of range returns one.
    for (int i = 0; i < riga.columns.size(); ++i)
        fields.append({riga.columns.at(i), riga.rows.value(0).value(i)});
    db::insertRow(connection, QStringLiteral("CorsiCompo"), fields);
}

} // namespace reg
