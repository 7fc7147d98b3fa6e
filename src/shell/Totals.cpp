/*
 * Answers the read-only totals and yes/no questions about an application by running one SQL
 * statement per call against DE::CorsiDB, with every value bound. The six PFA getters each call
 * LeggiTotaliPFA, which reads all six totals in one aggregate query, and keep only one field, so a
 * window needing several totals should call LeggiTotaliPFA once. The CorsiOperAtt questions share
 * countAtt and LeadFlag, and like the getters read state().gNumDoma at the moment of the call.
 */
#include "shell/Totals.h"

#include "shell/DE.h"
#include "shell/State.h"

namespace shell {

namespace {

db::Connection& db()
{
    return DE::CorsiDB();
}

// condition is pasted into the SQL text, so it must be empty or start with " AND "; only the
// application number is bound.
qint64 countAtt(const QString& condition)
{
    return db()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM CorsiOperAtt WHERE NumDoma = ?") + condition, {state().gNumDoma})
        .toLongLong();
}

// The lead flag as stored, a Null flag reading as false.
const QString LeadFlag = QStringLiteral("IFNULL(Capofila, 0) <> 0");

} // namespace

TotaliPFA LeggiTotaliPFA(const QString& pfa)
{
    return LeggiTotaliPFA(state().gNumDoma, pfa);
}

// A course with a11_ParamA1 2, a11_Ore 10, a11_ParamC1 3 and Spesa1_10euro 15 adds 60 to totParam,
// 15 to totSpesa1_10 and 75 to totCosto.
TotaliPFA LeggiTotaliPFA(qint32 numDoma, const QString& pfa)
{
    // Integer sums are SQLite's 64-bit SUM; the amounts use TOTAL (floating point, never Null).
    const db::Rows rows =
        db().query(QStringLiteral("SELECT COUNT(*),"
                                  " IFNULL(SUM(IFNULL(NumAll, 0)), 0),"
                                  " IFNULL(SUM(IFNULL(DurataAnnOre, 0) * IFNULL(NumAll, 0)), 0),"
                                  " TOTAL((IFNULL(a11_ParamA1, 0) * IFNULL(a11_Ore, 0)) * IFNULL(a11_ParamC1, 0)),"
                                  " TOTAL(IFNULL(Spesa1_10euro, 0)),"
                                  " TOTAL((IFNULL(a11_ParamA1, 0) * IFNULL(a11_Ore, 0)) * IFNULL(a11_ParamC1, 0)"
                                  " + IFNULL(Spesa1_10euro, 0))"
                                  " FROM CorsiProp WHERE NumDoma = ? AND PFA = ?"),
                   {numDoma, pfa});
    TotaliPFA t;
    // An aggregate without GROUP BY always returns one row, even for a plan with no courses, where
    // it holds 0 in every column.
    const QVariantList& r = rows.rows.at(0);
    t.numCorsi = r.at(0).toLongLong();
    t.numAllievi = r.at(1).toLongLong();
    t.oreAllievo = r.at(2).toLongLong();
    t.totParam = r.at(3).toDouble();
    t.totSpesa1_10 = r.at(4).toDouble();
    t.totCosto = r.at(5).toDouble();
    return t;
}

// Each getter runs the whole query again; six getters mean six queries.
double TotCostoPFA(const QString& pfa)
{
    return LeggiTotaliPFA(pfa).totCosto;
}
double TotParamPFA(const QString& pfa)
{
    return LeggiTotaliPFA(pfa).totParam;
}
double TotSpesa1_10PFA(const QString& pfa)
{
    return LeggiTotaliPFA(pfa).totSpesa1_10;
}
qint64 NumCorsiPFA(const QString& pfa)
{
    return LeggiTotaliPFA(pfa).numCorsi;
}
qint64 NumAllieviPFA(const QString& pfa)
{
    return LeggiTotaliPFA(pfa).numAllievi;
}
qint64 OreAllievoPFA(const QString& pfa)
{
    return LeggiTotaliPFA(pfa).oreAllievo;
}

Massimali LeggiMassimali(const QString& prov)
{
    Massimali m;
    const auto maxA1 = [&prov](int centro) {
        const QVariant value = db().scalar(
            QStringLiteral("SELECT MaxParA1 FROM MassimaliPar WHERE Prov = ? AND CodCentro = ?"), {prov, centro});
        // No row, or a row without a value: the province has no maximum for the centre.
        return value.isNull() ? Massimali::NessunMassimoA1 : value.toDouble();
    };
    // The two centre codes 57 and 12 are looked up separately, each falling back to
    // NessunMassimoA1 on its own.
    m.maxA1_57 = maxA1(57);
    m.maxA1_12 = maxA1(12);
    return m;
}

QString AzioniDomanda()
{
    // DISTINCT with ORDER BY 1 keeps the alphabetically first triple; a Null part becomes empty,
    // so axis "2", measure Null and action "3" give "2..3".
    const QVariant first =
        db().scalar(QStringLiteral("SELECT DISTINCT IFNULL(CodAsse, '') || '.' || IFNULL(CodMisura, '') || '.' ||"
                                   " IFNULL(CodAzione, '') FROM CorsiProp WHERE NumDoma = ? ORDER BY 1 LIMIT 1"),
                    {state().gNumDoma});
    return first.isNull() ? QString() : first.toString();
}

bool DomandaInATS()
{
    // No Domande row makes scalar Null, which the return turns into false.
    const QVariant ats =
        db().scalar(QStringLiteral("SELECT IFNULL(ATS, 0) <> 0 FROM Domande WHERE NumDoma = ?"), {state().gNumDoma});
    return !ats.isNull() && ats.toLongLong() != 0;
}

bool EsisteCapofila()
{
    // Two rows with the lead flag give a count of 2 and so false.
    return countAtt(QStringLiteral(" AND ") + LeadFlag) == 1;
}

bool EsistonoPartner()
{
    // The negated condition counts rows whose flag is 0 or Null as partners.
    return countAtt(QStringLiteral(" AND NOT (") + LeadFlag + QStringLiteral(")")) > 0;
}

bool EsistonoOperAtt()
{
    return countAtt(QString()) > 0;
}

bool TipoErogazioneCompleto(qint32 numDoma)
{
    // Takes the application number as a parameter instead of the current one.
    return db().scalar(QStringLiteral("SELECT COUNT(*) FROM CorsiOperAtt A"
                                      " WHERE A.NumDoma = ? AND (A.TipoErogazione = '' OR A.TipoErogazione IS NULL)"),
                       {numDoma})
               .toLongLong() == 0;
}

} // namespace shell
