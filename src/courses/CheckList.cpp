/*
 * Reads a province's check-list items, lays them out on the check-list pages, and reads and writes
 * the ticks each course stores for them. CaricaMetadati keeps only title, line and tick rows, and
 * TestoVoce turns an item into its shown text. ImpaginaChk carries a running top and page from one
 * call of posiziona to the next, so items must be placed in display order. Ticks are kept in
 * ValoriChk under the course key, the province and the item ID.
 */
#include "courses/CheckList.h"

#include "shell/TextHelpers.h"

#include <cmath>

namespace courses {

QList<VoceChk> CaricaMetadati(const db::Connection& c, const QString& prov)
{
    const db::Rows rows = c.query(QStringLiteral("SELECT Tipo, Numero, Etichetta, ID FROM QryMetadati WHERE Prov = ? "
                                                 "ORDER BY Ordine, ID"),
                                  {prov});
    QList<VoceChk> items;
    for (const QVariantList& row : rows.rows) {
        // A null column comes through shell::NonNull, so a null kind is matched like any other
        // string and then dropped by the check below.
        const QString tipo = shell::NonNull(row.value(0));
        // Compared with case: any other kind takes no room.
        if (tipo != u"T" && tipo != u"L" && tipo != u"C")
            continue;
        items.append({tipo, shell::NonNull(row.value(1)), shell::NonNull(row.value(2)), row.value(3).toLongLong()});
    }
    return items;
}

QString TestoVoce(const VoceChk& voce)
{
    // Example: number "3", label "Aula" gives "3 - Aula"; an empty number gives four blanks
    // followed by "Aula".
    if (!voce.numero.isEmpty())
        return voce.numero + QStringLiteral(" - ") + voce.etichetta;
    return QStringLiteral("    ") + voce.etichetta;
}

ImpaginaChk::Posto ImpaginaChk::posiziona(const QString& tipo, int altezza)
{
    // The 110 is a margin over the item's height. Example: top 5000, height 100 on page 0:
    // 5000+110+100 = 5210 > 5175, so page 1 starts with top 90. On page 3, 3+1 < 4 fails, so the
    // item stays on that page however low it falls.
    if (m_top + 110 + altezza > AltezzaPagina && m_pagina + 1 < Pagine) {
        m_top = 90;
        ++m_pagina;
    }
    // Example: a title on a fresh page is placed at 90+180 = 270, and with height 100 the running
    // top becomes 370.
    const int top = m_top + (tipo == u"T" ? 180 : 90);
    m_top = top + altezza;
    return {m_pagina, top};
}

QMap<qint64, bool> LeggiValoriChk(const db::Connection& c, const CourseKey& key, const QString& prov)
{
    const db::Rows rows = c.query(QStringLiteral("SELECT ID, Valore FROM ValoriChk WHERE NumDoma = ? AND PFA = ? AND "
                                                 "SedeInteressata = ? AND Corso = ? AND Prov = ? ORDER BY ID"),
                                  {key.numDoma, key.pfa, key.sede, key.corso, prov});
    QMap<qint64, bool> ticks;
    for (const QVariantList& row : rows.rows)
        ticks.insert(row.value(0).toLongLong(), !row.value(1).isNull() && row.value(1).toLongLong() != 0);
    return ticks;
}

void SalvaValoriChk(db::Connection& c, const CourseKey& key, const QString& prov, const QMap<qint64, bool>& ticks)
{
    // An empty map returns before the read-only check, so it never throws.
    if (ticks.isEmpty())
        return;
    verificaScrivibile(c, key.numDoma);
    db::Transaction transaction(c);
    // Update or add, never a blind insert: rows a deleted course of the same code left behind are
    // updated too, never added a second time.
    db::PreparedStatement write(c,
                                QStringLiteral("INSERT INTO ValoriChk (Valore, NumDoma, PFA, SedeInteressata, Corso, "
                                               "Prov, ID) VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (NumDoma, PFA, "
                                               "SedeInteressata, Corso, Prov, ID) DO UPDATE SET Valore = "
                                               "excluded.Valore"));
    for (auto it = ticks.cbegin(); it != ticks.cend(); ++it)
        write.exec({it.value() ? 1 : 0, key.numDoma, key.pfa, key.sede, key.corso, prov, it.key()});
    transaction.commit();
}

} // namespace courses
