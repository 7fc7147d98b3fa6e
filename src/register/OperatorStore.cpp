/*
 * Static helpers run the proposing-entity window's reads and writes on a db::Connection, each
 * binding its values as query parameters. The list readers turn result rows into ListItem pairs of
 * key and display text in the order the query sorts them. Writes to an application row pass
 * through rifiutaSeStampata first, so one printed in final is refused with db::Error before
 * anything changes. rigaDomande and reinserisciDomanda form a pair: the row read by the first can
 * later be inserted again by the second.
 */
#include "register/OperatorStore.h"

#include "shell/TextHelpers.h"

namespace reg {

namespace {

// A null column becomes an empty QString, so the list texts built below concatenate cleanly
// whatever the column holds.
QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

// Reads the QryDomande query view, not the table; rigaDomande reads the bare Domande row.
db::Rows OperatorStore::domanda(const db::Connection& connection, qint32 numDoma)
{
    return connection.query(QStringLiteral("SELECT * FROM QryDomande WHERE NumDoma = ?"), {numDoma});
}

db::Rows OperatorStore::rigaDomande(const db::Connection& connection, qint32 numDoma)
{
    return connection.query(QStringLiteral("SELECT * FROM Domande WHERE NumDoma = ?"), {numDoma});
}

QList<ListItem> OperatorStore::tipiOperatore(const db::Connection& connection, const QString& grupOpe)
{
    const db::Rows rows = connection.query(
        QStringLiteral("SELECT TipoOper, Descrizione FROM TipoOper WHERE GrupOpe = ? ORDER BY GrupOpe, TipoOper"),
        {grupOpe});
    QList<ListItem> items;
    // The key is the type code as text and the display text repeats it in front of the
    // description, for example code "A" and description "Ente" give "A - Ente".
    for (const QVariantList& row : rows.rows)
        items.append({text(row.at(0)), text(row.at(0)) + QStringLiteral(" - ") + text(row.at(1))});
    return items;
}

QString OperatorStore::testoSede(const QVariant& componente, const QVariant& denominazione, const QVariant& tipoCompo,
                                 const QVariant& indirizzo)
{
    // The component goes through shell::RiempiSpazi at width 5 and the name is cut to its first 35
    // characters, so a 40-character name loses its last 5; a null type or address leaves an empty
    // field between the separators.
    return shell::RiempiSpazi(componente, 5) + QStringLiteral(" - ") + text(denominazione).left(35) +
           QStringLiteral(" - ") + text(tipoCompo) + QStringLiteral(" - ") + text(indirizzo);
}

QList<ListItem> OperatorStore::sediOperatore(const db::Connection& connection, const QString& grupOpe, qint32 operatore)
{
    const db::Rows rows =
        connection.query(QStringLiteral("SELECT Componente, Denominazione, TipoCompo, Indirizzo FROM CorsiCompo "
                                        "WHERE GrupOpe = ? AND Operatore = ? ORDER BY Componente"),
                         {grupOpe, operatore});
    QList<ListItem> items;
    for (const QVariantList& row : rows.rows)
        items.append({row.at(0).toInt(), testoSede(row.at(0), row.at(1), row.at(2), row.at(3))});
    return items;
}

QList<ListItem> OperatorStore::attivitaEconomiche(const db::Connection& connection)
{
    const db::Rows rows = connection.query(
        QStringLiteral("SELECT ID_ATECO, COD_GRUPPO, DESCR_GRUPPO FROM DB_T_ATECO_2007 ORDER BY ID_ATECO"));
    QList<ListItem> items;
    for (const QVariantList& row : rows.rows)
        items.append({row.at(0).toInt(), text(row.at(1)) + QStringLiteral("  ") + text(row.at(2))});
    return items;
}

QList<ListItem> OperatorStore::provinceDomanda(const db::Connection& connection)
{
    // The region itself always comes first, ahead of its provinces, whatever the query returns.
    QList<ListItem> items{{codiceRegione(), descrizioneRegione()}};
    const db::Rows rows = connection.query(
        QStringLiteral("SELECT PROV, DESPROV FROM Province WHERE REGIONE = ? ORDER BY PROV"), {QStringLiteral("01")});
    // Each province is keyed by its code and shown with the "PROVINCIA DI " prefix.
    for (const QVariantList& row : rows.rows)
        items.append({text(row.at(0)), QStringLiteral("PROVINCIA DI ") + text(row.at(1))});
    return items;
}

int OperatorStore::ContaOperAttOp(const db::Connection& connection, qint32 numDoma)
{
    return connection.scalar(QStringLiteral("SELECT COUNT(*) FROM CorsiOperAtt WHERE NumDoma = ?"), {numDoma}).toInt();
}

void OperatorStore::EliminaOperAtt(db::Connection& connection, qint32 numDoma)
{
    // Runs before the delete, so a printed application throws and keeps all its association rows.
    rifiutaSeStampata(connection, numDoma);
    connection.exec(QStringLiteral("DELETE FROM CorsiOperAtt WHERE NumDoma = ?"), {numDoma});
}

OperatorStore::EsitoLuogo OperatorStore::cercaLuogoNascita(const db::Connection& connection, const QString& nome)
{
    // SQLite folds ASCII letters only; the few names of the same length are compared here.
    const auto sameName = [&nome](const QVariant& v) { return text(v).compare(nome, Qt::CaseInsensitive) == 0; };
    // The length filter narrows the rows in SQL; the exact case-insensitive match is done in Qt by
    // sameName, and the first match in CodComune order wins.
    const db::Rows comuni = connection.query(
        QStringLiteral("SELECT Denominazione, SigProv FROM QryComuniProv WHERE length(Denominazione) = ? "
                       "ORDER BY CodComune"),
        {nome.size()});
    for (const QVariantList& row : comuni.rows)
        if (sameName(row.at(0)))
            return {Luogo::Comune, text(row.at(1))};
    // Foreign states are tried only when no commune matched, so a name found in both tables counts
    // as a commune.
    const db::Rows stati = connection.query(
        QStringLiteral("SELECT DenomStato FROM StatiEsteri WHERE length(DenomStato) = ? ORDER BY CodStato"),
        {nome.size()});
    for (const QVariantList& row : stati.rows)
        if (sameName(row.at(0)))
            return {Luogo::StatoEstero, {}};
    // The default EsitoLuogo: NonTrovato with an empty province abbreviation.
    return {};
}

void OperatorStore::rifiutaSeStampata(const db::Connection& connection, qint32 numDoma)
{
    const QVariant stampata =
        connection.scalar(QStringLiteral("SELECT DomandaStampata FROM Domande WHERE NumDoma = ?"), {numDoma});
    // A null flag, like zero, lets the change go ahead; any other value throws error code 8.
    if (!stampata.isNull() && stampata.toLongLong() != 0)
        throw db::Error(8, QStringLiteral("Domanda già stampata in definitivo: non è possibile modificarne i dati."));
}

void OperatorStore::salvaDomanda(db::Connection& connection, qint32 numDoma, const OperatorRecord& record)
{
    rifiutaSeStampata(connection, numDoma);
    db::updateByKey(connection, QStringLiteral("Domande"), {{QStringLiteral("NumDoma"), numDoma}},
                    record.domandeFields());
}

void OperatorStore::salvaRegistro(db::Connection& connection, const QString& grupOpe, qint32 operatore,
                                  const OperatorRecord& record)
{
    try {
        // Keyed on both GrupOpe and Operatore.
        db::updateByKey(connection, QStringLiteral("CorsiOper"),
                        {{QStringLiteral("GrupOpe"), grupOpe}, {QStringLiteral("Operatore"), operatore}},
                        record.registroFields());
    } catch (const db::DeletedRowError&) {
        // A deleted register row is rethrown as a plain db::Error, so callers that handle
        // DeletedRowError for the application row do not catch it here.
        throw db::Error(3021, QStringLiteral("Nessun record corrente: l'operatore ") + grupOpe + QStringLiteral(" ") +
                                  QString::number(operatore) +
                                  QStringLiteral(" non è più presente nell'anagrafica degli operatori."));
    }
}

void OperatorStore::reinserisciDomanda(db::Connection& connection, const db::Rows& riga)
{
    db::Fields fields;
    // Pairs each column name with the first row's value; with no rows QList::value yields null for
    // every column, and the insert then carries nulls.
    for (int i = 0; i < riga.columns.size(); ++i)
        fields.append({riga.columns.at(i), riga.rows.value(0).value(i)});
    db::insertRow(connection, QStringLiteral("Domande"), fields);
}

} // namespace reg
