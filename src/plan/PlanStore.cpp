/*
 * Reads and writes a plan card, its commune, sector and seat lists, and the province's axis,
 * measure and action codes, all through the one course database connection. Each writer opens a
 * db::Transaction, checks the application's printed state inside it, writes, and only then
 * commits, so a return or throw before commit() leaves the write uncommitted. Inserts go through
 * inserisci, which turns a key refusal into false; single-row deletions go through elimina, which
 * uses the looser printed check. The first-axis, first-measure and first-action helpers format the
 * first row of the matching list.
 */
#include "plan/PlanStore.h"

#include "shell/DE.h"
#include "shell/Errors.h"
#include "shell/TextHelpers.h"

using namespace Qt::StringLiterals;

namespace plan {

namespace {

// Every function here shares the connection from shell::DE::CorsiDB(), so a transaction opened
// through cn() also covers the checks and writes made inside it.
db::Connection& cn()
{
    return shell::DE::CorsiDB();
}

// SQLite extended result codes keep the primary code in the low byte, so masking with 0xFF makes
// an extended constraint code such as 2067 (19 + 8·256) compare as 19.
bool violaChiave(const db::Error& error)
{
    return (error.code() & 0xFF) == 19; // SQLITE_CONSTRAINT
}

// Runs an insert that the key may refuse; false when it did.
bool inserisci(const QString& sql, const QVariantList& params, qint32 numDoma)
{
    // The printed check runs inside the transaction, so the state it reads is the state the insert
    // commits against.
    db::Transaction t(cn());
    verificaScrivibile(cn(), numDoma);
    try {
        cn().exec(sql, params);
    } catch (const db::Error& error) {
        if (violaChiave(error))
            return false;
        throw;
    }
    t.commit();
    return true;
}

void elimina(const QString& sql, const QVariantList& params, qint32 numDoma)
{
    db::Transaction t(cn());
    // Uses the deletion check, which tests shell::domandaStampata rather than the write variant.
    verificaEliminabile(cn(), numDoma);
    cn().exec(sql, params);
    t.commit();
}

} // namespace

void verificaScrivibile(db::Connection& c, qint32 numDoma)
{
    if (shell::domandaStampataPerScrittura(c, numDoma))
        throw db::Error(SolaLettura, u"Domanda già stampata in definitivo"_s);
}

void verificaEliminabile(db::Connection& c, qint32 numDoma)
{
    if (shell::domandaStampata(c, numDoma))
        throw db::Error(SolaLettura, u"Domanda già stampata in definitivo"_s);
}

// Returns nullopt when the card has no row; text columns pass through shell::NonNull, COD_AREA is
// read as an integer, and any non-zero flag value reads as true.
std::optional<SchedaPFA> leggiScheda(qint32 numDoma, const QString& pfa)
{
    const db::Rows r = cn().query(u"SELECT DenPFA, COD_AREA, Professionale_Descr, AmbitoTerr, CodAsse, CodMisura, "
                                  u"CodAzione, chkPOC, chkPOC2 FROM SchedePFA WHERE NumDoma=? AND PFA=?"_s,
                                  {numDoma, pfa});
    if (r.isEmpty())
        return std::nullopt;
    const QVariantList& v = r.rows.first();
    SchedaPFA s;
    s.denPFA = shell::NonNull(v.at(0));
    s.codArea = int(v.at(1).toLongLong());
    s.professionaleDescr = shell::NonNull(v.at(2));
    s.ambitoTerr = shell::NonNull(v.at(3));
    s.codAsse = shell::NonNull(v.at(4));
    s.codMisura = shell::NonNull(v.at(5));
    s.codAzione = shell::NonNull(v.at(6));
    s.chkPOC = v.at(7).toLongLong() != 0;
    s.chkPOC2 = v.at(8).toLongLong() != 0;
    return s;
}

// The existence check and the insert share one transaction; each early return happens before
// commit(), so nothing is written when the card exists, the application row is missing, or
// DomandaStampata is non-zero.
bool assicuraSegnaposto(qint32 numDoma, const QString& pfa)
{
    db::Transaction t(cn());
    if (!cn().query(u"SELECT 1 FROM SchedePFA WHERE NumDoma=? AND PFA=?"_s, {numDoma, pfa}).isEmpty())
        return false;
    // Loading the plan of an application that another station has just deleted, or printed, writes nothing.
    const db::Rows domanda = cn().query(u"SELECT DomandaStampata FROM Domande WHERE NumDoma=?"_s, {numDoma});
    // A null DomandaStampata converts to 0 through QVariant::toLongLong and counts as not printed.
    if (domanda.isEmpty() || domanda.rows.first().first().toLongLong() != 0)
        return false;
    // The placeholder carries COD_AREA 0, so EsistePFA does not count it and VerificaDati rejects
    // it as a card without an area.
    cn().exec(u"INSERT INTO SchedePFA (NumDoma, PFA, COD_AREA, DenPFA, Professionale_Descr) VALUES (?, ?, 0, '', '')"_s,
              {numDoma, pfa});
    t.commit();
    return true;
}

void salvaScheda(qint32 numDoma, const QString& pfa, const SchedaPFA& s)
{
    db::Transaction t(cn());
    verificaScrivibile(cn(), numDoma);
    // Professionale_Descr is added only for area 3, so saving another area leaves the stored
    // description as it was; cancellaDatiArea is what clears it.
    db::Fields values{{u"DenPFA"_s, s.denPFA}, {u"COD_AREA"_s, s.codArea}};
    if (s.codArea == 3)
        values.append({u"Professionale_Descr"_s, s.professionaleDescr.trimmed()});
    values.append({{u"AmbitoTerr"_s, s.ambitoTerr},
                   {u"CodAsse"_s, s.codAsse},
                   {u"CodMisura"_s, s.codMisura},
                   {u"CodAzione"_s, s.codAzione},
                   {u"chkPOC"_s, s.chkPOC ? 1 : 0},
                   {u"chkPOC2"_s, s.chkPOC2 ? 1 : 0}});
    const db::Fields key{{u"NumDoma"_s, numDoma}, {u"PFA"_s, pfa}};
    // When the update reports db::DeletedRowError, the card is inserted again with the key fields
    // followed by the values, so a card removed by another station is recreated within the same
    // transaction.
    try {
        db::updateByKey(cn(), u"SchedePFA"_s, key, values);
    } catch (const db::DeletedRowError&) {
        db::insertRow(cn(), u"SchedePFA"_s, key + values);
    }
    t.commit();
}

// Counts only cards whose COD_AREA is non-zero, which excludes the placeholders written by
// assicuraSegnaposto and eliminaPiano.
int EsistePFA(qint32 numDoma)
{
    return int(
        cn().scalar(u"SELECT COUNT(*) FROM SchedePFA WHERE NumDoma=? AND COD_AREA<>0"_s, {numDoma}).toLongLong());
}

// Pads codes below 10 with two spaces, so that 7 becomes "  7" while 12 stays "12"; this keeps
// one- and two-digit codes aligned in the list.
QString FormattaCodice(qint64 number)
{
    return number < 10 ? u"  "_s + QString::number(number) : QString::number(number);
}

// Each entry is shown as "code - name - province" and carries the commune code as its key.
QList<Voce> comuni(qint32 numDoma, const QString& pfa)
{
    const db::Rows r =
        cn().query(u"SELECT CodComune, Denominazione, SigProv FROM QryComuniPFA WHERE NumDoma=? AND PFA=? "
                   u"ORDER BY Denominazione, CodComune"_s,
                   {numDoma, pfa});
    QList<Voce> voci;
    for (const QVariantList& v : r.rows) {
        const QString cod = shell::NonNull(v.at(0));
        voci.append({cod + u" - "_s + shell::NonNull(v.at(1)) + u" - "_s + shell::NonNull(v.at(2)), cod});
    }
    return voci;
}

// The shown text is the padded id, " - ", the group code, three spaces and the group description;
// the key is the unpadded id. For example, id 5 in group "A" gives "  5 - A   description" with
// key "5".
QList<Voce> settori(qint32 numDoma, const QString& pfa)
{
    const db::Rows r =
        cn().query(u"SELECT ID_ATECO, COD_GRUPPO, DESCR_GRUPPO FROM QryAttEcoPFA WHERE NumDoma=? AND PFA=? "
                   u"ORDER BY COD_GRUPPO, ID_ATECO"_s,
                   {numDoma, pfa});
    QList<Voce> voci;
    for (const QVariantList& v : r.rows) {
        const qint64 id = v.at(0).toLongLong();
        voci.append({FormattaCodice(id) + u" - "_s + shell::NonNull(v.at(1)) + u"   "_s + shell::NonNull(v.at(2)),
                     QString::number(id)});
    }
    return voci;
}

// The seat and commune names are selected through quoted column names because the view exposes
// them under dotted names.
db::Rows sediAccreditate(qint32 numDoma, const QString& pfa)
{
    return cn().query(u"SELECT NumDoma, PFA, GrupOpe, Operatore, Componente, "
                      u"\"QrySchedePFA_SediAccreditate.QryCompo.CorsiCompo.Denominazione\", Indirizzo, "
                      u"\"QrySchedePFA_SediAccreditate.QryCompo.QryComuniProv.Denominazione\" "
                      u"FROM QrySchedePFA_SediAccreditate WHERE NumDoma=? AND PFA=? "
                      u"ORDER BY Componente, GrupOpe, Operatore"_s,
                      {numDoma, pfa});
}

bool aggiungiComune(qint32 numDoma, const QString& pfa, const QString& codComune)
{
    return inserisci(u"INSERT INTO SchedePFA_Comuni (NumDoma, PFA, CodComune) VALUES (?, ?, ?)"_s,
                     {numDoma, pfa, codComune}, numDoma);
}

bool aggiungiSettore(qint32 numDoma, const QString& pfa, qint64 idAteco, const QString& codSezione)
{
    return inserisci(u"INSERT INTO SchedePFA_ATECO (NumDoma, PFA, ID_ATECO, COD_SEZIONE) VALUES (?, ?, ?, ?)"_s,
                     {numDoma, pfa, idAteco, codSezione}, numDoma);
}

// The values are bound in the order the INSERT lists its columns, with PFA last, which differs
// from the order of the parameters.
bool aggiungiSede(qint32 numDoma, const QString& pfa, const QString& grupOpe, qint64 operatore, qint64 componente)
{
    return inserisci(u"INSERT INTO SchedePFA_SediAccreditate (NumDoma, GrupOpe, Operatore, Componente, PFA) "
                     u"VALUES (?, ?, ?, ?, ?)"_s,
                     {numDoma, grupOpe, operatore, componente, pfa}, numDoma);
}

void eliminaComune(qint32 numDoma, const QString& pfa, const QString& codComune)
{
    elimina(u"DELETE FROM SchedePFA_Comuni WHERE NumDoma=? AND PFA=? AND CodComune=?"_s, {numDoma, pfa, codComune},
            numDoma);
}

void eliminaSettore(qint32 numDoma, const QString& pfa, qint64 idAteco)
{
    elimina(u"DELETE FROM SchedePFA_ATECO WHERE NumDoma=? AND PFA=? AND ID_ATECO=?"_s, {numDoma, pfa, idAteco},
            numDoma);
}

void eliminaSede(qint32 numDoma, const QString& pfa, const QString& grupOpe, qint64 operatore, qint64 componente)
{
    elimina(u"DELETE FROM SchedePFA_SediAccreditate WHERE NumDoma=? AND PFA=? AND GrupOpe=? AND Operatore=? "
            u"AND Componente=?"_s,
            {numDoma, pfa, grupOpe, operatore, componente}, numDoma);
}

// Three separate existence reads; descrizione is true only when the stored description is
// non-empty after trimming.
Presenze leggiPresenze(qint32 numDoma, const QString& pfa)
{
    Presenze p;
    const QVariantList key{numDoma, pfa};
    p.comuni = !cn().query(u"SELECT 1 FROM SchedePFA_Comuni WHERE NumDoma=? AND PFA=? LIMIT 1"_s, key).isEmpty();
    p.settori = !cn().query(u"SELECT 1 FROM SchedePFA_ATECO WHERE NumDoma=? AND PFA=? LIMIT 1"_s, key).isEmpty();
    p.descrizione =
        !shell::NonNull(cn().scalar(u"SELECT Professionale_Descr FROM SchedePFA WHERE NumDoma=? AND PFA=?"_s, key))
             .trimmed()
             .isEmpty();
    return p;
}

// Only the area types flagged in presenti are touched; the description is reset to an empty string
// and the card row is kept.
void cancellaDatiArea(qint32 numDoma, const QString& pfa, const Presenze& presenti)
{
    db::Transaction t(cn());
    verificaEliminabile(cn(), numDoma);
    const QVariantList key{numDoma, pfa};
    if (presenti.comuni)
        cn().exec(u"DELETE FROM SchedePFA_Comuni WHERE NumDoma=? AND PFA=?"_s, key);
    if (presenti.settori)
        cn().exec(u"DELETE FROM SchedePFA_ATECO WHERE NumDoma=? AND PFA=?"_s, key);
    if (presenti.descrizione)
        cn().exec(u"UPDATE SchedePFA SET Professionale_Descr='' WHERE NumDoma=? AND PFA=?"_s, key);
    t.commit();
}

qint64 contaCorsi(qint32 numDoma, const QString& pfa)
{
    return cn().scalar(u"SELECT COUNT(*) FROM CorsiProp WHERE NumDoma=? AND PFA=?"_s, {numDoma, pfa}).toLongLong();
}

// The courses are counted inside the transaction so that one added just before the deletion is
// still seen; with courses present the function returns before commit() and nothing changes. The
// lists are deleted before the card, and the card is then written back as a placeholder, so the
// plan key survives.
qint64 eliminaPiano(qint32 numDoma, const QString& pfa)
{
    db::Transaction t(cn());
    verificaScrivibile(cn(), numDoma);
    const qint64 corsi = contaCorsi(numDoma, pfa);
    if (corsi > 0)
        return corsi;
    const QVariantList key{numDoma, pfa};
    for (const QString& table :
         {u"SchedePFA_Comuni"_s, u"SchedePFA_SediAccreditate"_s, u"SchedePFA_ATECO"_s, u"SchedePFA"_s})
        cn().exec(u"DELETE FROM "_s + table + u" WHERE NumDoma=? AND PFA=?"_s, key);
    cn().exec(u"INSERT INTO SchedePFA (NumDoma, PFA, DenPFA, COD_AREA, Professionale_Descr, AmbitoTerr) "
              u"VALUES (?, ?, '', 0, '', '')"_s,
              key);
    t.commit();
    return 0;
}

namespace {

// Joins the first two columns of the first row with two spaces, giving "code  description";
// returns an empty string when there are no rows.
QString primaVoce(const db::Rows& r)
{
    if (r.isEmpty())
        return {};
    return shell::NonNull(r.rows.first().at(0)) + u"  "_s + shell::NonNull(r.rows.first().at(1));
}

} // namespace

db::Rows elencoAssi(const QString& prov)
{
    return cn().query(u"SELECT A.CodAsse, A.DesAsse FROM Asse A, Prov_Asse B WHERE A.CodAsse=B.CodAsse AND B.Prov=? "
                      u"ORDER BY A.CodAsse"_s,
                      {prov});
}

// A blank or all-space codAsse drops the axis filter, so "" returns every allowed measure of the
// province, ordered by axis and then by measure.
db::Rows elencoMisure(const QString& prov, const QString& codAsse)
{
    QString sql = u"SELECT A.CodMisura, A.DesMisura FROM Misura A, Prov_Misura B WHERE A.CodAsse=B.CodAsse "
                  u"AND A.CodMisura=B.CodMisura AND B.Prov=?"_s;
    QVariantList params{prov};
    if (!codAsse.trimmed().isEmpty()) {
        sql += u" AND A.CodAsse=?"_s;
        params << codAsse;
    }
    return cn().query(sql + u" ORDER BY A.CodAsse, A.CodMisura"_s, params);
}

// Each filter is independent: a measure given with a blank axis filters by measure alone.
db::Rows elencoAzioni(const QString& prov, const QString& codAsse, const QString& codMisura)
{
    QString sql = u"SELECT A.CodAzione, A.DesAzione FROM Azione A, Prov_Azione B WHERE A.CodAsse=B.CodAsse "
                  u"AND A.CodMisura=B.CodMisura AND A.CodAzione=B.CodAzione AND B.Prov=?"_s;
    QVariantList params{prov};
    if (!codAsse.trimmed().isEmpty()) {
        sql += u" AND A.CodAsse=?"_s;
        params << codAsse;
    }
    if (!codMisura.trimmed().isEmpty()) {
        sql += u" AND A.CodMisura=?"_s;
        params << codMisura;
    }
    return cn().query(sql + u" ORDER BY A.CodAsse, A.CodMisura, A.CodAzione"_s, params);
}

QString primoAsse(const QString& prov)
{
    return primaVoce(elencoAssi(prov));
}

QString primaMisura(const QString& prov, const QString& codAsse)
{
    return primaVoce(elencoMisure(prov, codAsse));
}

QString primaAzione(const QString& prov, const QString& codAsse, const QString& codMisura)
{
    return primaVoce(elencoAzioni(prov, codAsse, codMisura));
}

double maxSpesaCorsi(const QString& sigProv)
{
    return cn().scalar(u"SELECT MaxSpesaCorsi FROM ParamPFA WHERE SIGPROV=?"_s, {sigProv}).toDouble();
}

} // namespace plan
