/*
 * Fills the course window's reference lists from the courses database and the plan store, and
 * checks the rule of one action per application. Every query result goes through voci or
 * descrizioni, which put an empty item first and keep each row's code as the item's data. A
 * dependent list is filtered by its parent's code: CodicePadre takes that code from the chosen
 * item, and numeroPadre binds it as a number when it parses as one. RegolaAzione compares the
 * chosen axis, measure and action as a single dotted code. AzioniPiano reads the plan's
 * combination as list-item texts.
 */
#include "courses/CourseLists.h"

#include "courses/CourseRecord.h"
#include "plan/PlanStore.h"
#include "shell/DE.h"

namespace courses {

namespace {

// Every query in this file goes through this one connection.
db::Connection& cn()
{
    return shell::DE::CorsiDB();
}

// Rows of code and description.
QList<Voce> voci(const db::Rows& rows)
{
    // The leading empty item has a null code, so "no choice" is always the first entry, even when
    // the query returns no rows.
    QList<Voce> list{{QString(), QVariant()}};
    for (const QVariantList& row : rows.rows)
        list.append({VoceCodice(row.value(0), row.value(1)), row.value(0)});
    return list;
}

// Rows of code and description, shown by the description alone.
QList<Voce> descrizioni(const db::Rows& rows)
{
    // The list has the same shape as voci's, but it shows the description alone while keeping the
    // code as the data.
    QList<Voce> list{{QString(), QVariant()}};
    for (const QVariantList& row : rows.rows)
        list.append({row.value(1).toString(), row.value(0)});
    return list;
}

QVariant numeroPadre(const QString& code)
{
    // "12" binds as the number 12, "0" (no parent chosen) binds as 0, and "A3" stays text.
    bool ok = false;
    const qint64 number = code.toLongLong(&ok);
    return ok ? QVariant(number) : QVariant(code);
}

} // namespace

QList<Voce> IniAsse(const QString& prov)
{
    return voci(plan::elencoAssi(prov));
}

QList<Voce> IniMisura(const QString& prov, const QString& codAsse)
{
    return voci(plan::elencoMisure(prov, codAsse));
}

QList<Voce> IniAzione(const QString& prov, const QString& codAsse, const QString& codMisura)
{
    return voci(plan::elencoAzioni(prov, codAsse, codMisura));
}

QList<Voce> IniDesta(const QString& codAsse, const QString& codMisura, const QString& codAzione)
{
    // All three codes must match, so an unset parent code yields the empty item alone.
    return voci(cn().query(QStringLiteral("SELECT A.CodDest, B.DesDest FROM AzioneDestin A, Destin B "
                                          "WHERE A.CodAsse = ? AND A.CodMisura = ? AND A.CodAzione = ? "
                                          "AND A.CodDest = B.CodDest "
                                          "ORDER BY A.CodAsse, A.CodMisura, A.CodAzione, A.CodDest"),
                           {codAsse, codMisura, codAzione}));
}

QList<Voce> IniScol(const QString& codAsse, const QString& codMisura, const QString& codAzione)
{
    return voci(cn().query(QStringLiteral("SELECT A.CodScol, B.DesScol FROM AzioneScolari A, Scolari B "
                                          "WHERE A.CodAsse = ? AND A.CodMisura = ? AND A.CodAzione = ? "
                                          "AND A.CodScol = B.CodScol "
                                          "ORDER BY A.CodAsse, A.CodMisura, A.CodAzione, A.CodScol"),
                           {codAsse, codMisura, codAzione}));
}

QList<Voce> IniSetto()
{
    return voci(cn().query(QStringLiteral("SELECT CodSetto, DesSetto FROM Settore ORDER BY CodSetto")));
}

QList<Voce> IniComp(const QString& codSetto)
{
    return voci(cn().query(QStringLiteral("SELECT CodComp, DesComp FROM Comparto WHERE CodSetto = ? "
                                          "ORDER BY CodSetto, CodComp"),
                           {numeroPadre(codSetto)}));
}

QList<Voce> IniCert()
{
    return voci(cn().query(QStringLiteral("SELECT CodCert, DesCert FROM Certif ORDER BY CodCert")));
}

QList<Voce> IniCmbArea()
{
    return voci(cn().query(QStringLiteral("SELECT CodAreaProf, DescAreaProf FROM T_AreaProfessionale "
                                          "ORDER BY CodAreaProf")));
}

QList<Voce> IniCmbSottoArea(const QString& codArea)
{
    return voci(cn().query(QStringLiteral("SELECT CodSottAreaProf, DescSottoAreaProf FROM T_SottoAreaProfessionale "
                                          "WHERE CodAreaProf = ? ORDER BY CodAreaProf, CodSottAreaProf"),
                           {numeroPadre(codArea)}));
}

QList<Voce> IniCmbFinalita()
{
    return descrizioni(cn().query(QStringLiteral("SELECT CodFin, Descrizione FROM Finalita ORDER BY CodFin")));
}

QList<Voce> IniQualifica()
{
    QList<Voce> list = descrizioni(
        cn().query(QStringLiteral("SELECT CodQualif, DesQualif FROM Qualifica ORDER BY CodPosizione, CodQualif")));
    // "Altro" comes after every stored qualification and carries a null code.
    list.append({Altro(), QVariant()});
    return list;
}

QString Altro()
{
    return QStringLiteral("Altro");
}

QString CodicePadre(const QString& item)
{
    const QString code = CodiceVoce(item);
    // When the item yields no code, "0" is used so the dependent list filters on 0.
    return code.isEmpty() ? QStringLiteral("0") : code;
}

std::optional<QString> RegolaAzione(const QString& azioniDomanda, const QString& asse, const QString& misura,
                                    const QString& azione)
{
    // The rule does not apply when the application has no courses yet or no action is chosen.
    if (azioniDomanda.isEmpty() || azione.isEmpty())
        return std::nullopt;
    // Codes 1, 2 and 3 give "1.2.3", which must equal azioniDomanda exactly as text.
    const QString scelta =
        CodiceVoce(asse) + QLatin1Char('.') + CodiceVoce(misura) + QLatin1Char('.') + CodiceVoce(azione);
    if (scelta == azioniDomanda)
        return std::nullopt;
    return QStringLiteral("Ogni Piano deve presentare solo macrocorsi della stessa misura ( ") + azioniDomanda +
           QLatin1Char(')');
}

AsseMisuraAzione AzioniPiano(qint64 numDoma, const QString& pfa)
{
    const db::Rows rows = cn().query(QStringLiteral("SELECT CodAsse, DesAsse, CodMisura, DesMisura, CodAzione, "
                                                    "DesAzione FROM QrySchedePFA WHERE NumDoma = ? AND PFA = ?"),
                                     {numDoma, pfa});
    // A plan without a card gives three empty texts.
    if (rows.isEmpty())
        return {};
    // When several rows match, only the first is used.
    const QVariantList& r = rows.rows.first();
    return {VoceCodice(r.value(0), r.value(1)), VoceCodice(r.value(2), r.value(3)), VoceCodice(r.value(4), r.value(5))};
}

} // namespace courses
