/*
 * Decides whether a plan card may be saved, and collects the messages the window shows.
 * VerificaDati first applies the card's own rules in order; the first failure returns through
 * blocca with ok set to false, a message, a focus target and a tab page. It then checks the
 * temporary association according to the application's state in shell. In an association, each
 * fault only adds a warning and a closing notice while ok stays true. Without an association, any
 * association rows block the save. A final mixed-seat check blocks in every case.
 */
#include "plan/PlanValidation.h"

#include "shell/DE.h"
#include "shell/State.h"
#include "shell/TextHelpers.h"
#include "shell/Totals.h"

using namespace Qt::StringLiterals;

namespace plan {

namespace {

db::Connection& cn()
{
    return shell::DE::CorsiDB();
}

// The table name is concatenated into the SQL; it is called only with fixed table names from this
// file.
qint64 conta(const QString& table, qint32 numDoma, const QString& pfa)
{
    return cn()
        .scalar(u"SELECT COUNT(*) FROM "_s + table + u" WHERE NumDoma=? AND PFA=?"_s, {numDoma, pfa})
        .toLongLong();
}

} // namespace

// COALESCE turns a null section into '', which counts as a value of its own: a null row plus a row
// with section "C" gives 2 and fails. No rows gives 0 and passes.
bool VerificaSezioneATECO(qint32 numDoma, const QString& pfa)
{
    return cn().scalar(
                   u"SELECT COUNT(DISTINCT COALESCE(COD_SEZIONE, '')) FROM SchedePFA_ATECO WHERE NumDoma=? AND PFA=?"_s,
                   {numDoma, pfa})
               .toLongLong() <= 1;
}

// Looks for a seatless row (Componente 0) belonging to a member who also has a row with a seat;
// the check passes when no such row exists.
bool VerificaSediMiste(qint32 numDoma)
{
    return cn()
        .query(u"SELECT 1 FROM CorsiOperAtt A WHERE A.NumDoma=? AND A.Componente=0 AND EXISTS ("
               u"SELECT 1 FROM CorsiOperAtt B WHERE B.NumDoma=A.NumDoma AND B.GrupOpe=A.GrupOpe "
               u"AND B.Operatore=A.Operatore AND B.Componente>0) LIMIT 1"_s,
               {numDoma})
        .isEmpty();
}

EsitoVerifica VerificaDati(qint32 numDoma, const QString& pfa, const DatiScheda& dati)
{
    EsitoVerifica e;
    const QString verifica = u"Verifica dati"_s;
    // blocca marks the result failed, appends the critical message, sets the focus and page, and
    // returns a copy of e, so each early return hands back everything gathered so far.
    auto blocca = [&](const QString& text, EsitoVerifica::Fuoco fuoco, int pagina, const QString& title) {
        e.ok = false;
        e.messaggi.append({text, ui::Icon::Critical, title});
        e.fuoco = fuoco;
        e.pagina = pagina;
        return e;
    };
    using F = EsitoVerifica::Fuoco;
    if (dati.denPFA.trimmed().isEmpty())
        return blocca(u"Indicare la Denominazione del P.F.A."_s, F::Denominazione, 0, verifica);
    // Rejects any area outside 1 to 3, including the placeholder area 0.
    if (dati.area < 1 || dati.area > 3)
        return blocca(u"Indicare l' Area del P.F.A."_s, F::Nessuno, 0, verifica);
    if (dati.area == 1 && conta(u"SchedePFA_Comuni"_s, numDoma, pfa) == 0)
        return blocca(u"Indicare un elenco per l'area Territoriale."_s, F::Nessuno, 0, verifica);
    if (dati.area == 2) {
        const qint64 settori = conta(u"SchedePFA_ATECO"_s, numDoma, pfa);
        if (settori == 0)
            return blocca(u"Indicare un elenco per l'area Settoriale."_s, F::Nessuno, 0, verifica);
        // Blocks both more than three sectors and sectors with mixed sections; for example, two
        // rows with sections A and B fail even though there are fewer than three.
        if (settori > 3 || !VerificaSezioneATECO(numDoma, pfa))
            return blocca(u"Indicare da 1 a 3 Settori che presentano lo stesso codice sezione."_s, F::Nessuno, 0,
                          verifica);
    }
    if (dati.area == 3 && dati.professionale.trimmed().isEmpty())
        return blocca(u"Indicare una descrizione per l'area Professionale."_s, F::Professionale, 0, verifica);

    const QString sez115 = u"Sezione 1.1.5 - Area del P.F.A."_s;
    bool avvisi = false;
    // Inside an association, each fault appends a message and sets avvisi, but ok stays true, so
    // the card can still be saved.
    if (shell::DomandaInATS()) {
        if (!shell::EsisteCapofila()) {
            e.messaggi.append(
                {u"E' necessario indicare UNO e UNO SOLO soggetto Capofila"_s, ui::Icon::Critical, sez115});
            avvisi = true;
        }
        if (!shell::EsistonoPartner()) {
            e.messaggi.append(
                {u"E' necessario indicare almeno un Ente oltre la Capofila"_s, ui::Icon::Critical, sez115});
            avvisi = true;
        }
        if (!VerificaSediMiste(numDoma)) {
            e.messaggi.append({u"Non è possibile indicare, per uno stesso soggetto, una sede accreditata e una no."_s,
                               ui::Icon::Critical, sez115});
            avvisi = true;
        }
        if (!shell::TipoErogazioneCompleto(numDoma)) {
            e.messaggi.append({u"per ogni componente il R.T. deve essere indicata la tipologia di Erogazione ."_s,
                               ui::Icon::Information, u"Verifica struttura R.T."_s});
            avvisi = true;
        }
    } else if (shell::EsistonoOperAtt()) {
        return blocca(u"Per questa domanda, nella sezione 1.1.4, non è stata indicata la costituzione di "
                      u"Raggruppamento Temporaneo. Non possono essere presenti Soggetti formanti R.T  "_s,
                      F::Nessuno, 1, sez115);
    }
    // The notice that printing stays blocked is appended after all of the warnings, once, however
    // many there were.
    if (avvisi)
        e.messaggi.append({u"Fino a quando la situazione non verrà corretta non sarà possibile stampare la domanda "_s,
                           ui::Icon::None, QString()});
    // This check runs whether or not the application is in an association, and here it blocks; any
    // warning added for the same fault above stays in messaggi ahead of the blocking message.
    if (!VerificaSediMiste(numDoma))
        return blocca(u"Non è possibile indicare, per uno stesso soggetto attuatore, una sede accreditata e una no."_s,
                      F::Nessuno, 1, u"Sezione 2.2 - Area del P.F.A."_s);
    return e;
}

} // namespace plan
