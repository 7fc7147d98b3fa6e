/*
 * Converts section 1.2 between a stored row, the column lists a save writes, and the change check.
 * fromRow reads every column through the two readers below, so a Null or unconvertible value
 * becomes empty text or 0 and matches an empty box. registroFields yields the register's pairs,
 * and domandeFields reuses them for the application, renaming one and appending eight.
 * DatiInvariatiOp compares a stored record with one built from the window.
 */
#include "register/OperatorRecord.h"

#include <cmath>

namespace reg {

namespace {

// A Null value becomes the empty text, so a Null column and an empty box compare equal.
QString text(const db::Rows& rows, qsizetype row, const QString& column)
{
    const QVariant v = rows.value(row, column);
    return v.isNull() ? QString() : v.toString();
}

// Gives 0 for a Null value or one that does not convert to a number, else the value rounded to the
// nearest integer in the current rounding mode: 3.7 gives 4, and under the default mode 2.5 gives
// 2.
qint32 number(const db::Rows& rows, qsizetype row, const QString& column)
{
    const QVariant v = rows.value(row, column);
    bool ok = false;
    const double d = v.toDouble(&ok);
    return v.isNull() || !ok ? 0 : static_cast<qint32>(std::nearbyint(d));
}

} // namespace

// Reads the thirty columns of the given row, each by its application column name; every text is
// kept exactly as stored, without trimming, which matters because DatiInvariatiOp compares texts
// exactly.
OperatorRecord OperatorRecord::fromRow(const db::Rows& rows, qsizetype row)
{
    OperatorRecord r;
    r.GrupOpe = text(rows, row, QStringLiteral("GrupOpe"));
    r.Operatore = number(rows, row, QStringLiteral("Operatore"));
    r.DenominazioneOp = text(rows, row, QStringLiteral("DenominazioneOp"));
    r.TipoOper = text(rows, row, QStringLiteral("TipoOper"));
    r.CodFisc = text(rows, row, QStringLiteral("CodFisc"));
    r.Corrispondenza = number(rows, row, QStringLiteral("Corrispondenza"));
    r.LegNome = text(rows, row, QStringLiteral("LegNome"));
    r.LegComNasc = text(rows, row, QStringLiteral("LegComNasc"));
    r.LegProvNasc = text(rows, row, QStringLiteral("LegProvNasc"));
    r.LegGGNasc = text(rows, row, QStringLiteral("LegGGNasc"));
    r.LegMMNasc = text(rows, row, QStringLiteral("LegMMNasc"));
    r.LegAAAANasc = text(rows, row, QStringLiteral("LegAAAANasc"));
    r.ContIBAN = text(rows, row, QStringLiteral("ContIBAN"));
    r.ContDesBanca = text(rows, row, QStringLiteral("ContDesBanca"));
    r.ContAge = text(rows, row, QStringLiteral("ContAge"));
    r.ContIndirAge = text(rows, row, QStringLiteral("ContIndirAge"));
    r.ContNumCC = text(rows, row, QStringLiteral("ContNumCC"));
    r.ContIntCC = text(rows, row, QStringLiteral("ContIntCC"));
    r.ProvCCIAA = text(rows, row, QStringLiteral("ProvCCIAA"));
    r.CodCCIAA = text(rows, row, QStringLiteral("CodCCIAA"));
    r.AnnoCCIAA = text(rows, row, QStringLiteral("AnnoCCIAA"));
    r.AttEcono = number(rows, row, QStringLiteral("AttEcono"));
    // Any nonzero stored value, such as 1 or -1, reads as checked; Null or unreadable reads as
    // unchecked.
    r.ATS = number(rows, row, QStringLiteral("ATS")) != 0;
    r.A_GGPrece = text(rows, row, QStringLiteral("A_GGPrece"));
    r.A_MMPrece = text(rows, row, QStringLiteral("A_MMPrece"));
    r.A_AAAAPrece = text(rows, row, QStringLiteral("A_AAAAPrece"));
    r.A_DomPROV = text(rows, row, QStringLiteral("A_DomPROV"));
    r.A_DomPrece = text(rows, row, QStringLiteral("A_DomPrece"));
    r.A_Direttiva = text(rows, row, QStringLiteral("A_Direttiva"));
    r.A_AnnoDirettiva = text(rows, row, QStringLiteral("A_AnnoDirettiva"));
    return r;
}

// The order is relied on: domandeFields renames the entry at index 2, so Denominazione must stay
// third. Operatore, Corrispondenza and AttEcono go out as integers, the rest as text.
db::Fields OperatorRecord::registroFields() const
{
    return {
        {QStringLiteral("GrupOpe"), GrupOpe},
        {QStringLiteral("Operatore"), Operatore},
        {QStringLiteral("Denominazione"), DenominazioneOp},
        {QStringLiteral("TipoOper"), TipoOper},
        {QStringLiteral("CodFisc"), CodFisc},
        {QStringLiteral("Corrispondenza"), Corrispondenza},
        {QStringLiteral("LegNome"), LegNome},
        {QStringLiteral("LegComNasc"), LegComNasc},
        {QStringLiteral("LegProvNasc"), LegProvNasc},
        {QStringLiteral("LegGGNasc"), LegGGNasc},
        {QStringLiteral("LegMMNasc"), LegMMNasc},
        {QStringLiteral("LegAAAANasc"), LegAAAANasc},
        {QStringLiteral("ContIBAN"), ContIBAN},
        {QStringLiteral("ContDesBanca"), ContDesBanca},
        {QStringLiteral("ContAge"), ContAge},
        {QStringLiteral("ContIndirAge"), ContIndirAge},
        {QStringLiteral("ContNumCC"), ContNumCC},
        {QStringLiteral("ContIntCC"), ContIntCC},
        {QStringLiteral("ProvCCIAA"), ProvCCIAA},
        {QStringLiteral("CodCCIAA"), CodCCIAA},
        {QStringLiteral("AnnoCCIAA"), AnnoCCIAA},
        {QStringLiteral("AttEcono"), AttEcono},
    };
}

db::Fields OperatorRecord::domandeFields() const
{
    db::Fields fields = registroFields();
    // Index 2 is the register's Denominazione; the application stores the same value under
    // DenominazioneOp.
    fields[2].first = QStringLiteral("DenominazioneOp");
    // The eight application-only values follow the twenty-two shared ones, giving thirty; ATS is
    // written as 1 or 0 rather than as a boolean.
    fields << std::pair{QStringLiteral("ATS"), QVariant(ATS ? 1 : 0)}
           << std::pair{QStringLiteral("A_GGPrece"), QVariant(A_GGPrece)}
           << std::pair{QStringLiteral("A_MMPrece"), QVariant(A_MMPrece)}
           << std::pair{QStringLiteral("A_AAAAPrece"), QVariant(A_AAAAPrece)}
           << std::pair{QStringLiteral("A_DomPROV"), QVariant(A_DomPROV)}
           << std::pair{QStringLiteral("A_DomPrece"), QVariant(A_DomPrece)}
           << std::pair{QStringLiteral("A_Direttiva"), QVariant(A_Direttiva)}
           << std::pair{QStringLiteral("A_AnnoDirettiva"), QVariant(A_AnnoDirettiva)};
    return fields;
}

bool DatiInvariatiOp(const OperatorRecord& a, const OperatorRecord& b)
{
    // GrupOpe, Operatore and CodFisc are left out, so records differing only in those count as
    // unchanged; Corrispondenza and AttEcono compare as numbers, so a Null column, read as 0,
    // matches a shown 0.
    return a.DenominazioneOp == b.DenominazioneOp && a.TipoOper == b.TipoOper && a.Corrispondenza == b.Corrispondenza &&
           a.LegNome == b.LegNome && a.LegComNasc == b.LegComNasc && a.LegProvNasc == b.LegProvNasc &&
           a.LegGGNasc == b.LegGGNasc && a.LegMMNasc == b.LegMMNasc && a.LegAAAANasc == b.LegAAAANasc &&
           a.ContIBAN == b.ContIBAN && a.ContDesBanca == b.ContDesBanca && a.ContAge == b.ContAge &&
           a.ContIndirAge == b.ContIndirAge && a.ContNumCC == b.ContNumCC && a.ContIntCC == b.ContIntCC &&
           a.ProvCCIAA == b.ProvCCIAA && a.CodCCIAA == b.CodCCIAA && a.AnnoCCIAA == b.AnnoCCIAA &&
           a.AttEcono == b.AttEcono && a.ATS == b.ATS && a.A_GGPrece == b.A_GGPrece && a.A_MMPrece == b.A_MMPrece &&
           a.A_AAAAPrece == b.A_AAAAPrece && a.A_DomPROV == b.A_DomPROV && a.A_DomPrece == b.A_DomPrece &&
           a.A_Direttiva == b.A_Direttiva && a.A_AnnoDirettiva == b.A_AnnoDirettiva;
}

} // namespace reg
