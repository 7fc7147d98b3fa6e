/*
 * Reads and changes the members and seats of an application's association in CorsiOperAtt of the
 * courses database, and builds the text rows the association windows list. Each write runs in one
 * transaction that calls verificaScrivibile or verificaEliminabile before any statement and
 * commits only at the end. The queries over QryCompoATS share the qualifica filter, whose last two
 * parameters are the applicant's group and number.
 */
#include "plan/AssociationStore.h"

#include "plan/PlanStore.h"
#include "shell/DE.h"
#include "shell/TextHelpers.h"

using namespace Qt::StringLiterals;

namespace plan {

namespace {

db::Connection& cn()
{
    return shell::DE::CorsiDB();
}

// A seat qualifies in the application's territorial scope, or as the applicant's legal seat.
const QString qualifica = u"(codAreaTerr='6' OR (GrupOpe=? AND Operatore=? AND TipoCompo='SL'))"_s;

} // namespace

db::Rows righeATS(qint32 numDoma, bool capofilaPrima)
{
    // COALESCE makes a missing Capofila count as 0, so with capofilaPrima the leaders come first
    // and members without the value sort with the rest.
    const QString ordine = capofilaPrima ? u"COALESCE(Capofila, 0)<>0 DESC, GrupOpe, Operatore, Componente"_s
                                         : u"GrupOpe, Operatore, Componente"_s;
    // The name comes from CorsiOper, falling back to the association row's own denominazione;
    // Capofila reads 'x' or ''.
    return cn().query(u"SELECT NumDoma, GrupOpe, Operatore, COALESCE(\"CorsiOper.Denominazione\", "
                      u"\"CorsiOperAtt.denominazione\") AS Denominazione, "
                      u"CASE WHEN COALESCE(Capofila, 0)<>0 THEN 'x' ELSE '' END AS Capofila, Componente, "
                      u"TipoErogazione FROM QryATSAtt WHERE NumDoma=? ORDER BY "_s +
                          ordine,
                      {numDoma});
}

void aggiungiMembro(qint32 numDoma, const QString& grupOpe, qint64 operatore)
{
    db::Transaction t(cn());
    verificaScrivibile(cn(), numDoma);
    const QVariant nome =
        cn().scalar(u"SELECT Denominazione FROM CorsiOper WHERE GrupOpe=? AND Operatore=?"_s, {grupOpe, operatore});
    // Update-then-insert: a member that already has its seat-0 row gets its name refreshed, and
    // otherwise a seat-0 row is added.
    const int cambiate = cn().exec(u"UPDATE CorsiOperAtt SET denominazione=? WHERE NumDoma=? AND GrupOpe=? AND "
                                   u"Operatore=? AND Componente=0"_s,
                                   {nome, numDoma, grupOpe, operatore});
    if (cambiate == 0)
        cn().exec(u"INSERT INTO CorsiOperAtt (NumDoma, GrupOpe, Operatore, Componente, denominazione) "
                  u"VALUES (?, ?, ?, 0, ?)"_s,
                  {numDoma, grupOpe, operatore, nome});
    t.commit();
}

void eliminaRigaATS(qint32 numDoma, const QString& grupOpe, qint64 operatore, qint64 componente)
{
    db::Transaction t(cn());
    verificaEliminabile(cn(), numDoma);
    cn().exec(u"DELETE FROM CorsiOperAtt WHERE NumDoma=? AND GrupOpe=? AND Operatore=? AND Componente=?"_s,
              {numDoma, grupOpe, operatore, componente});
    t.commit();
}

EsitoSede SalvaDatiSedeAccreditata(qint32 numDoma, const QString& grupOpe, qint64 operatore, qint64 nuovaSede,
                                   bool capofila, qint64 sedePrec, const QString& tipoErogazione)
{
    db::Transaction t(cn());
    verificaScrivibile(cn(), numDoma);
    try {
        // Moves the member's row from sedePrec to nuovaSede; when no row has sedePrec, a new row
        // is inserted instead.
        const int cambiate =
            cn().exec(u"UPDATE CorsiOperAtt SET Componente=?, TipoErogazione=?, Capofila=? "
                      u"WHERE NumDoma=? AND GrupOpe=? AND Operatore=? AND Componente=?"_s,
                      {nuovaSede, tipoErogazione, capofila ? 1 : 0, numDoma, grupOpe, operatore, sedePrec});
        if (cambiate == 0)
            cn().exec(u"INSERT INTO CorsiOperAtt (NumDoma, GrupOpe, Operatore, Componente, TipoErogazione, Capofila) "
                      u"VALUES (?, ?, ?, ?, ?, ?)"_s,
                      {numDoma, grupOpe, operatore, nuovaSede, tipoErogazione, capofila ? 1 : 0});
    } catch (const db::Error& error) {
        if ((error.code() & 0xFF) == 19) // the member already holds that seat
            return EsitoSede::Duplicata;
        // Any other database error leaves the transaction uncommitted and reaches the caller.
        throw;
    }
    t.commit();
    return EsitoSede::Salvata;
}

int ContaSediEnte(qint32 numDoma, const QString& grupOpe, qint64 operatore)
{
    // Counts every row of the member, the seat-0 row included.
    return int(cn().scalar(u"SELECT COUNT(*) FROM CorsiOperAtt WHERE NumDoma=? AND GrupOpe=? AND Operatore=?"_s,
                           {numDoma, grupOpe, operatore})
                   .toLongLong());
}

QStringList vociOperatori()
{
    const db::Rows r =
        cn().query(u"SELECT GrupOpe, Operatore, Denominazione FROM CorsiOper ORDER BY GrupOpe, Operatore"_s);
    QStringList voci;
    QString precedente;
    // The ORDER BY puts rows with the same group and number next to each other, so only the first
    // name of each pair is kept: "A  12  Name".
    for (const QVariantList& v : r.rows) {
        const QString chiave = shell::NonNull(v.at(0)) + u"  "_s + shell::NonNull(v.at(1));
        if (chiave == precedente)
            continue;
        precedente = chiave;
        voci << chiave + u"  "_s + shell::NonNull(v.at(2));
    }
    return voci;
}

bool OperatoreInAmbito(const QString& grupOpe, qint64 operatore, const QString& grupRichiedente, qint64 operRichiedente)
{
    // The parameters follow the SQL: the operator asked about first, then the applicant for
    // qualifica.
    return cn().scalar(u"SELECT COUNT(*) FROM QryCompoATS WHERE GrupOpe=? AND Operatore=? AND "_s + qualifica,
                       {grupOpe, operatore, grupRichiedente, operRichiedente})
               .toLongLong() > 0;
}

QString rigaSede(qint64 componente, const QString& nome, const QString& indirizzo, const QString& comune)
{
    // The number is aligned to 5 characters; the name is cut at 20 with SegnoTroncamento added and
    // aligned to 21; the four parts are joined by " - ".
    const QString numero = shell::AllineaTesto(QString::number(componente), 5, u"sx"_s);
    const QString breve = shell::AllineaTesto(nome.left(20) + shell::SegnoTroncamento(nome, 20), 21, u"sx"_s);
    return numero + u" - "_s + breve + u" - "_s + indirizzo + u" - "_s + comune;
}

QStringList righeSedi(const QString& grupOpe, qint64 operatore, const QString& grupRichiedente, qint64 operRichiedente)
{
    const db::Rows r =
        cn().query(u"SELECT Componente, \"CorsiCompo.Denominazione\", Indirizzo, \"Comuni.Denominazione\" "
                   u"FROM QryCompoATS WHERE GrupOpe=? AND Operatore=? AND "_s +
                       qualifica + u" ORDER BY GrupOpe, Operatore, Componente"_s,
                   {grupOpe, operatore, grupRichiedente, operRichiedente});
    QStringList righe;
    // One row per qualifying seat, in the seat order of the query.
    for (const QVariantList& v : r.rows)
        righe << rigaSede(v.at(0).toLongLong(), shell::NonNull(v.at(1)), shell::NonNull(v.at(2)),
                          shell::NonNull(v.at(3)));
    return righe;
}

} // namespace plan
