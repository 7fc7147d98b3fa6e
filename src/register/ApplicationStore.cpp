/*
 * Reads and writes the application list's tables through queries with bound values: operators, the
 * one offered province, the applications of an operator in a province, a guarded deletion, the
 * next progressive number and the creation of a new application. Creation copies the operator's
 * register row and its first legal seat into the new Domande row. It uses two column maps whose
 * order drives both the SELECT lists built from them and the by-index reads of the results. All of
 * creation runs inside one transaction that is committed only after the insert.
 */
#include "register/ApplicationStore.h"

namespace reg {

namespace {

// A stored flag is true only when it is not NULL and its integer value is non-zero. NULL, 0 and
// text that does not convert to a number all give false.
bool toBool(const QVariant& value)
{
    return !value.isNull() && value.toLongLong() != 0;
}

} // namespace

// Each pair is the Domande column first and the CorsiOper column second. creaDomanda selects the
// second names in this order and writes the values under the first names at the same index, so
// reordering one side alone would put data under the wrong column. DenominazioneOp is the only
// pair whose names differ.
const QList<std::pair<QString, QString>>& ApplicationStore::colonneOperatore()
{
    static const QList<std::pair<QString, QString>> columns = {
        {QStringLiteral("DenominazioneOp"), QStringLiteral("Denominazione")},
        {QStringLiteral("TipoOper"), QStringLiteral("TipoOper")},
        {QStringLiteral("CodFisc"), QStringLiteral("CodFisc")},
        {QStringLiteral("LegNome"), QStringLiteral("LegNome")},
        {QStringLiteral("LegComNasc"), QStringLiteral("LegComNasc")},
        {QStringLiteral("LegProvNasc"), QStringLiteral("LegProvNasc")},
        {QStringLiteral("LegGGNasc"), QStringLiteral("LegGGNasc")},
        {QStringLiteral("LegMMNasc"), QStringLiteral("LegMMNasc")},
        {QStringLiteral("LegAAAANasc"), QStringLiteral("LegAAAANasc")},
        {QStringLiteral("ProvCCIAA"), QStringLiteral("ProvCCIAA")},
        {QStringLiteral("CodCCIAA"), QStringLiteral("CodCCIAA")},
        {QStringLiteral("AnnoCCIAA"), QStringLiteral("AnnoCCIAA")},
        {QStringLiteral("AttEcono"), QStringLiteral("AttEcono")},
        {QStringLiteral("Corrispondenza"), QStringLiteral("Corrispondenza")},
        {QStringLiteral("ContIBAN"), QStringLiteral("ContIBAN")},
        {QStringLiteral("ContDesBanca"), QStringLiteral("ContDesBanca")},
        {QStringLiteral("ContAge"), QStringLiteral("ContAge")},
        {QStringLiteral("ContIndirAge"), QStringLiteral("ContIndirAge")},
        {QStringLiteral("ContNumCC"), QStringLiteral("ContNumCC")},
        {QStringLiteral("ContIntCC"), QStringLiteral("ContIntCC")},
    };
    return columns;
}

// Same layout as colonneOperatore, for CorsiCompo. DenominazioneSL receives the seat's
// Denominazione.
const QList<std::pair<QString, QString>>& ApplicationStore::colonneSedeLegale()
{
    static const QList<std::pair<QString, QString>> columns = {
        {QStringLiteral("Componente"), QStringLiteral("Componente")},
        {QStringLiteral("TipoCompo"), QStringLiteral("TipoCompo")},
        {QStringLiteral("DenominazioneSL"), QStringLiteral("Denominazione")},
        {QStringLiteral("CodComune"), QStringLiteral("CodComune")},
        {QStringLiteral("Cap"), QStringLiteral("Cap")},
        {QStringLiteral("Indirizzo"), QStringLiteral("Indirizzo")},
        {QStringLiteral("Tel"), QStringLiteral("Tel")},
        {QStringLiteral("Fax"), QStringLiteral("Fax")},
        {QStringLiteral("Cod_Quartiere"), QStringLiteral("Cod_Quartiere")},
        {QStringLiteral("StatoEstero"), QStringLiteral("StatoEstero")},
        {QStringLiteral("CittaEstero"), QStringLiteral("CittaEstero")},
        {QStringLiteral("Email"), QStringLiteral("Email")},
        {QStringLiteral("Riferimento"), QStringLiteral("Riferimento")},
    };
    return columns;
}

QList<ApplicationStore::Operator> ApplicationStore::operatori(const db::Connection& connection)
{
    // One row per operator, ordered by group and then number. The loop reads the columns by index
    // in this SELECT order.
    const db::Rows rows = connection.query(
        QStringLiteral("SELECT GrupOpe, Operatore, Denominazione FROM CorsiOper ORDER BY GrupOpe, Operatore"));
    QList<Operator> result;
    for (const QVariantList& row : rows.rows)
        result.append({row.at(0).toString(), row.at(1).toLongLong(), row.at(2).toString()});
    return result;
}

QList<ApplicationStore::Province> ApplicationStore::province(const db::Connection& connection)
{
    // The filter is bound to provinciaOfferta, so the list holds only rows with that one province
    // code.
    const db::Rows rows = connection.query(
        QStringLiteral("SELECT PROV, SIGPROV, DESPROV FROM Province WHERE PROV = ? ORDER BY SIGPROV, DESPROV"),
        {provinciaOfferta()});
    QList<Province> result;
    for (const QVariantList& row : rows.rows)
        result.append({row.at(0).toString(), row.at(1).toString(), row.at(2).toString()});
    return result;
}

QList<ApplicationStore::Application> ApplicationStore::domande(const db::Connection& connection, const QString& grupOpe,
                                                               qint64 operatore, const QString& prov)
{
    const db::Rows rows = connection.query(
        QStringLiteral("SELECT NumDoma, Domanda, DomandaStampata, DomandaTrasmessa FROM QryDomande "
                       "WHERE GrupOpe = ? AND Operatore = ? AND PROV = ? ORDER BY DESPROV, Domanda, NumDoma"),
        {grupOpe, operatore, prov});
    QList<Application> result;
    for (const QVariantList& row : rows.rows)
        result.append({qint32(row.at(0).toLongLong()), row.at(1).toLongLong(), toBool(row.at(2)), toBool(row.at(3))});
    return result;
}

ApplicationStore::DeleteResult ApplicationStore::eliminaDomanda(db::Connection& connection, qint32 numDoma)
{
    // The printed check is part of the DELETE itself. A row printed in final therefore survives
    // even if the caller's list was stale, and no window opens between checking and deleting.
    if (connection.exec(QStringLiteral("DELETE FROM Domande WHERE NumDoma = ? AND "
                                       "(DomandaStampata IS NULL OR DomandaStampata = 0)"),
                        {numDoma}) > 0)
        return DeleteResult::Deleted;
    // Nothing deleted: the row is gone, or it is printed in final.
    const db::Rows rows =
        connection.query(QStringLiteral("SELECT DomandaStampata FROM Domande WHERE NumDoma = ?"), {numDoma});
    // The follow-up query only classifies why nothing was deleted. For example, DomandaStampata =
    // 1 gives Printed. No row at all, or a row whose flag reads false, gives Missing.
    return !rows.isEmpty() && toBool(rows.rows.first().at(0)) ? DeleteResult::Printed : DeleteResult::Missing;
}

qint64 ApplicationStore::prossimaDomanda(const db::Connection& connection, const QString& grupOpe, qint64 operatore,
                                         const QString& prov)
{
    const QVariant highest = connection.scalar(
        QStringLiteral("SELECT MAX(Domanda) FROM Domande WHERE GrupOpe = ? AND Operatore = ? AND PROV = ?"),
        {grupOpe, operatore, prov});
    // MAX over no rows yields NULL, hence 1. With a highest Domanda of 7 the result is 8.
    return highest.isNull() ? 1 : highest.toLongLong() + 1;
}

ApplicationStore::CreateResult ApplicationStore::creaDomanda(db::Connection& connection, qint32 numDoma,
                                                             const QString& grupOpe, qint64 operatore,
                                                             const QString& prov)
{
    // Everything below runs on this one transaction. The early returns happen before any insert,
    // so a missing operator or seat writes nothing.
    db::Transaction transaction(connection);

    // Register column names are quoted because they are joined into the SQL text. The values
    // themselves stay bound.
    QStringList operatorColumns;
    for (const auto& column : colonneOperatore())
        operatorColumns << db::quoteIdentifier(column.second);
    const db::Rows oper = connection.query(QStringLiteral("SELECT ") + operatorColumns.join(QStringLiteral(", ")) +
                                               QStringLiteral(" FROM CorsiOper WHERE GrupOpe = ? AND Operatore = ?"),
                                           {grupOpe, operatore});
    if (oper.isEmpty())
        return CreateResult::MissingOperator;

    QStringList seatColumns;
    for (const auto& column : colonneSedeLegale())
        seatColumns << db::quoteIdentifier(column.second);
    // Only seats of type 'SL' qualify. When there are several, the one with the lowest Componente
    // is taken.
    const db::Rows seat =
        connection.query(QStringLiteral("SELECT ") + seatColumns.join(QStringLiteral(", ")) +
                             QStringLiteral(" FROM CorsiCompo WHERE GrupOpe = ? AND Operatore = ? AND TipoCompo = 'SL' "
                                            "ORDER BY Componente LIMIT 1"),
                         {grupOpe, operatore});
    if (seat.isEmpty())
        return CreateResult::MissingLegalSeat;

    const QString empty = QStringLiteral("");
    // The progressive Domanda is computed on the same connection, inside the transaction, just
    // before the insert.
    db::Fields fields = {
        {QStringLiteral("NumDoma"), numDoma},
        {QStringLiteral("GrupOpe"), grupOpe},
        {QStringLiteral("Operatore"), operatore},
        {QStringLiteral("PROV"), prov},
        {QStringLiteral("Domanda"), prossimaDomanda(connection, grupOpe, operatore, prov)},
    };
    // Index i of the map matches column i of the SELECT built from it, so each value lands under
    // its Domande column.
    for (int i = 0; i < colonneOperatore().size(); ++i)
        fields.append({colonneOperatore().at(i).first, oper.rows.first().at(i)});
    for (int i = 0; i < colonneSedeLegale().size(); ++i)
        fields.append({colonneSedeLegale().at(i).first, seat.rows.first().at(i)});
    // The answer columns start as empty text. The attachment and status flags start at 0, so a new
    // application is neither printed nor transmitted.
    for (const char* column :
         {"A_DomPrece", "A_GGPrece", "A_MMPrece", "A_AAAAPrece", "A_DomPROV", "A_Direttiva", "A_AnnoDirettiva"})
        fields.append({QString::fromLatin1(column), empty});
    for (const char* column : {"Allega_1", "Allega_2", "Allega_3", "Allega_4", "Allega_5", "Allega_6",
                               "DomandaStampata", "DomandaTrasmessa"})
        fields.append({QString::fromLatin1(column), 0});
    // If the insert throws, commit is never reached.
    db::insertRow(connection, QStringLiteral("Domande"), fields);

    transaction.commit();
    return CreateResult::Created;
}

} // namespace reg
