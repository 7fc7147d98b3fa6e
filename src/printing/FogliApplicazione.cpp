/*
 * Fills the templates of the application's table sheets: the association, each plan card and its
 * totals, and each course and its budget. Each Stampa function opens a Foglio on its template, and
 * the Foglio fills the heading. The function then sets placeholders through testo and check and
 * builds its tables inside passo. A failed query or missing marker is reported for that sheet, and
 * the following steps still run. chiudi finishes the sheet. Rows come from CorsiDB, filtered by
 * the current application number and, for plan lists, by the plan code taken from the row passed
 * in.
 */
#include "printing/FogliApplicazione.h"

#include "printing/Foglio.h"
#include "printing/LavoroFoglio.h"
#include "printing/ValoreCampo.h"
#include "shell/DE.h"
#include "shell/State.h"
#include "shell/TextHelpers.h"
#include "shell/Totals.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace printing {

namespace {

db::Connection& c()
{
    return shell::DE::CorsiDB();
}

qint32 numDoma()
{
    return shell::state().gNumDoma;
}

// A number with one of the sheets' formats; Null prints nothing.
QString formato(const QVariant& valore, const QString& schema)
{
    // The value goes through double, so an integer column prints with the schema's decimals. Null
    // prints empty rather than 0.
    return valore.isNull() ? QString() : shell::FormatoNumero(valore.toDouble(), schema);
}

// ---- association ----

QString erogazione(const QVariant& tipo)
{
    // Mapping: N prints nothing, F prints a cross, and any other code prints itself, an empty one
    // included.
    const QString t = Testo(tipo);
    if (t == u"N"_s)
        return {};
    if (t == u"F"_s)
        return u"X"_s;
    return t;
}

void membri(Foglio& f)
{
    // The lead member (Capofila not 0) sorts first. A Null Capofila counts as 0, so that member
    // sorts among the others.
    const db::Rows righe = c().query(u"SELECT GrupOpe, Operatore, \"CorsiOper.Denominazione\", Capofila, "
                                     "TipoErogazione, Componente FROM QryATSAtt WHERE NumDoma = ? "
                                     "ORDER BY (IFNULL(Capofila, 0) <> 0) DESC, GrupOpe, Operatore"_s,
                                     {numDoma()});
    // With no members the SezATS table is not looked up, and the template's table stays as it is.
    if (righe.isEmpty())
        return;
    // The cursor steps cell by cell, and each member takes five cells in column order.
    TableCursor t = f.doc().tabellaAlSegnalibro(u"SezATS"_s);
    for (const QVariantList& r : righe.rows) {
        t.scrivi(Testo(r.at(0)) + u" - "_s + Cifre(r.at(1)), u"Arial"_s);
        t.avanti();
        t.scrivi(Testo(r.at(2)));
        t.avanti();
        t.scriviCasella(Vero(r.at(3)));
        t.avanti();
        t.scrivi(erogazione(r.at(4)));
        t.avanti();
        // A component of 0 is treated like Null and leaves the cell empty.
        t.scrivi(r.at(5).isNull() || r.at(5).toLongLong() == 0 ? QString() : ValoreCampo(r.at(5)));
        // After every member, the last one too: the table ends with a spare row.
        t.avanti();
    }
}

void promotori(Foglio& f)
{
    const db::Rows righe = c().query(u"SELECT \"SchedePromotoriSostenitori.GrupOpe\", "
                                     "\"SchedePromotoriSostenitori.Operatore\", "
                                     "\"PromotoriSostenitori_Oper.Denominazione\" FROM QrySchedePromotoriSostenitori "
                                     "WHERE NumDoma = ? ORDER BY 1, 2"_s,
                                     {numDoma()});
    TableCursor t = f.doc().tabellaAlSegnalibro(u"TB_Sez116"_s);
    // The table is fetched before the empty check, so the no-entity text goes into its first cell.
    if (righe.isEmpty()) {
        t.scrivi(u"NESSUN SOGGETTO PROMOTORE"_s);
        return;
    }
    // Each entity takes two cells, and the cursor moves on only between entities. For 3 entities
    // avanti runs 5 times, and no spare row follows the last one.
    for (qsizetype i = 0; i < righe.size(); ++i) {
        const QVariantList& r = righe.rows.at(i);
        // Group and operator are joined with no separator here, unlike in the members' table.
        t.scrivi(Testo(r.at(0)) + Cifre(r.at(1)));
        t.avanti();
        t.scrivi(ValoreCampo(r.at(2)));
        if (i + 1 < righe.size())
            t.avanti();
    }
}

// ---- plans ----

// A row of a plan's list: its two texts.
using Voce = std::pair<QString, QString>;
using Voci = QList<Voce>;

// Typed under the title placeholder: row k of the list in the cells 4k-1 and 4k counted from the
// title's cell, rows appended as needed and none after the last.
void lista(Foglio& f, const QString& segnaposto, const QString& titolo, const Voci& voci)
{
    TableCursor t = f.doc().tabellaAlSegnaposto(segnaposto, titolo);
    // Example: with the title in cell 0 and two rows, the texts land in cells 3, 4 and 7, 8.
    t.avanti();
    for (qsizetype i = 0; i < voci.size(); ++i) {
        t.avanti();
        t.avanti();
        t.scrivi(voci.at(i).first);
        t.avanti();
        t.scrivi(voci.at(i).second);
        if (i + 1 < voci.size())
            t.avanti();
    }
}

// The rows of a plan's list, each made into its two texts.
Voci leggiVoci(const QString& sql, const QString& pfa, const std::function<Voce(const QVariantList&)>& voce)
{
    Voci lista;
    // The application number and the plan code are bound, in that order, to the two ? of the given
    // SQL. No rows gives an empty list, and lista then only steps off the title.
    for (const QVariantList& r : c().query(sql, {numDoma(), pfa}).rows)
        lista.append(voce(r));
    return lista;
}

Voci comuni(const QString& pfa)
{
    return leggiVoci(
        u"SELECT CodComune, Denominazione FROM QryComuniPFA WHERE NumDoma = ? AND PFA = ? ORDER BY CodComune"_s, pfa,
        [](const QVariantList& r) { return Voce(u"-   "_s + Testo(r.at(0)), Testo(r.at(1))); });
}

Voci settori(const QString& pfa)
{
    return leggiVoci(u"SELECT ID_ATECO, COD_GRUPPO, DESCR_GRUPPO FROM QryAttEcoPFA WHERE NumDoma = ? AND PFA = ? "
                     "ORDER BY ID_ATECO, COD_GRUPPO"_s,
                     pfa, [](const QVariantList& r) {
                         return Voce(u"-   "_s + Cifre(r.at(0)) + u" - "_s + Testo(r.at(1)), Testo(r.at(2)));
                     });
}

const QString IstruzioneProfessionale = u"Indicazione della specifica professionalità/competenza (E' ammesso "
                                        "l'inserimento di una sola professione/competenza)"_s;

// ---- courses ----

QString codiceDescrizione(const QVariant& codice, const QVariant& descrizione)
{
    // The code is plain text and the description goes through ValoreCampo. An empty code still
    // leaves the " - " in front of the description.
    return Testo(codice) + u" - "_s + ValoreCampo(descrizione);
}

} // namespace

QString testoAzione(const QVariant& desAzione)
{
    const QString testo = ValoreCampo(desAzione);
    // Length is counted in QString UTF-16 units. A 46-unit text prints as its first 45 plus "...",
    // 48 units in all, and 45 or fewer print whole.
    return testo.size() > 45 ? testo.left(45) + u"..."_s : testo;
}

void StampaModATS(LavoroFoglio& lavoro)
{
    Foglio f(lavoro, u"_SAVRENO_ATS.html"_s);
    // Each table is a separate step, so a failure filling the members still lets the promoters be
    // filled.
    f.passo([&] { membri(f); });
    f.passo([&] { promotori(f); });
    f.chiudi();
}

void StampaMod06(LavoroFoglio& lavoro, const Riga& piano)
{
    Foglio f(lavoro, u"_SAVRENO_06.html"_s);
    const QString pfa = Testo(piano[u"PFA"_s]);
    f.testo(u"<DenPFA>"_s, Testo(piano[u"DenPFA"_s]));
    f.testo(u"<Piano>"_s, pfa);
    f.testo(u"<ambitoPFA>"_s, Testo(piano[u"AmbitoTerr"_s]));
    // toLongLong gives 0 for Null, so no box is ticked and no branch runs. The list and
    // description placeholders are then left to chiudi's check for unfilled placeholders.
    const qint64 area = piano[u"COD_AREA"_s].toLongLong();
    f.check(u"<chk1>"_s, area == 1);
    f.check(u"<chk2>"_s, area == 2);
    f.check(u"<chk3>"_s, area == 3);
    // Each area fills one list and sets the other two placeholders, so none is left unfilled when
    // the sheet closes.
    if (area == 1) {
        f.passo([&] { lista(f, u"<Titolo_ElencoComuni>"_s, u"ELENCO COMUNI"_s, comuni(pfa)); });
        f.testo(u"<Professionale_Descr>"_s, QString());
        f.testo(u"<Titolo_ElencoIstatAteco>"_s, QString());
    } else if (area == 2) {
        f.passo([&] { lista(f, u"<Titolo_ElencoIstatAteco>"_s, u"ELENCO CODICI ATECO"_s, settori(pfa)); });
        f.testo(u"<Professionale_Descr>"_s, IstruzioneProfessionale);
        f.testo(u"<Titolo_ElencoComuni>"_s, u"Elenco comuni "_s);
    } else if (area == 3) {
        f.testo(u"<Titolo_ElencoComuni>"_s, QString());
        f.testo(u"<Titolo_ElencoIstatAteco>"_s, QString());
        f.testo(u"<Professionale_Descr>"_s, Testo(piano[u"Professionale_Descr"_s]));
    }
    // Axis, measure and action are joined with dots: 1, 2 and 3 print as 1.2.3.
    f.testo(u"<azione>"_s,
            Testo(piano[u"CodAsse"_s]) + u"."_s + Testo(piano[u"CodMisura"_s]) + u"."_s + Testo(piano[u"CodAzione"_s]));
    f.check(u"<chk4>"_s, Vero(piano[u"chkPOC"_s]));
    f.check(u"<chk5>"_s, Vero(piano[u"chkPOC2"_s]));
    f.chiudi();
}

void StampaMod06_1(LavoroFoglio& lavoro, const Riga& piano)
{
    // The progress label shows the current page with ".1" in place of the plain page number: page
    // 7 shows 7.1.
    Foglio f(lavoro, u"_SAVRENO_06_1.html"_s, QString::number(lavoro.paginaCorrente()) + u".1"_s);
    const QString pfa = Testo(piano[u"PFA"_s]);
    f.testo(u"<Piano>"_s, pfa);
    // Totals that cannot be read print nothing (the failure is reported), never another figure.
    QString corsi, allievi, monteOre, spese;
    f.passo([&] {
        // All four strings are assigned only after the read succeeds. If LeggiTotaliPFA fails, all
        // four stay empty.
        const shell::TotaliPFA totali = shell::LeggiTotaliPFA(numDoma(), pfa);
        corsi = shell::FormatoNumero(double(totali.numCorsi), u"###,##0"_s);
        allievi = shell::FormatoNumero(double(totali.numAllievi), u"###,##0"_s);
        monteOre = shell::FormatoNumero(double(totali.oreAllievo), u"###,###,###,###,##0"_s);
        spese = shell::FormatoNumero(totali.totCosto, u"##,##0.00"_s);
    });
    // The totals are written even when empty, so their placeholders never remain in the sheet;
    // true prints them in bold.
    f.testo(u"<TotaleCorsi>"_s, corsi, true);
    f.testo(u"<TotaleAllievi>"_s, allievi, true);
    f.testo(u"<MonteOre>"_s, monteOre, true);
    f.testo(u"<TotSpese>"_s, spese, true);
    f.chiudi();
}

void StampaMod07(LavoroFoglio& lavoro, const Riga& r)
{
    Foglio f(lavoro, u"_SAVRENO_07.html"_s);
    f.testo(u"<Piano>"_s, Testo(r[u"PFA"_s]), true);
    f.testo(u"<Corso>"_s, Testo(r[u"Corso"_s]), true);
    f.check(u"<chk1>"_s, Vero(r[u"IF_1"_s]));
    f.testo(u"<Pres>"_s, Testo(r[u"PresenzaMinimaOre"_s]), true);
    f.testo(u"<DenCorso>"_s, Testo(r[u"DenCorso"_s]));
    f.testo(u"<CodAsseMisuraAzione>"_s, Testo(r[u"CodAsse"_s]) + u" ,  "_s + Testo(r[u"CodMisura"_s]) + u" ,  "_s +
                                            Testo(r[u"CodAzione"_s]) + u" - "_s + testoAzione(r[u"DesAzione"_s]));
    f.testo(u"<DatiDestinatario>"_s, codiceDescrizione(r[u"CodDest"_s], r[u"DesDest"_s]));
    f.testo(u"<DatiScolarita>"_s, codiceDescrizione(r[u"CodScol"_s], r[u"DesScol"_s]));
    f.testo(u"<DatiArea>"_s, Testo(r[u"Area"_s]));
    f.testo(u"<DatiSottoArea>"_s, Testo(r[u"SottoArea"_s]));
    f.testo(u"<DatiCert>"_s, codiceDescrizione(r[u"CodCert"_s], r[u"DesCert"_s]));
    // formato leaves a Null count empty instead of printing 0.
    f.testo(u"<NumAll>"_s, formato(r[u"NumAll"_s], u"###,##0"_s));
    f.testo(u"<DurataAnnOre>"_s, formato(r[u"DurataAnnOre"_s], u"#,##0"_s));
    f.testo(u"<oreFAD>"_s, formato(r[u"DurataAnnOreFAD"_s], u"#,##0"_s));
    f.testo(u"<finalita>"_s, Testo(r[u"Finalita"_s]));
    f.chiudi();
}

void StampaMod08(LavoroFoglio& lavoro, const Riga& r)
{
    Foglio f(lavoro, u"_SAVRENO_08.html"_s);
    f.testo(u"<Piano>"_s, Testo(r[u"PFA"_s]), true);
    f.testo(u"<Corso>"_s, Testo(r[u"Corso"_s]), true);
    const QVariant a1 = r[u"a11_ParamA1"_s];
    const QVariant ore = r[u"a11_Ore"_s];
    const QVariant c1 = r[u"a11_ParamC1"_s];
    f.testo(u"<a11_ParamA1>"_s, formato(a1, u"#,###,##0.00"_s));
    f.testo(u"<a11_Ore>"_s, formato(ore, u"##,##0"_s));
    f.testo(u"<a11_ParamC1>"_s, Cifre(c1));
    // The parametric cost alone: the transfer amount is not part of this total.
    const QString somma =
        a1.isNull() || ore.isNull() || c1.isNull()
            ? QString()
            : shell::FormatoNumero(a1.toDouble() * ore.toDouble() * c1.toDouble(), u"#,###,###,##0.00"_s);
    f.testo(u"<SommaA11>"_s, somma);
    // The budget total prints the same sum as the parametric cost.
    f.testo(u"<TotalePreventivo>"_s, somma);
    f.check(u"<chkBil>"_s, Vero(r[u"chkPOC_0"_s]));
    f.check(u"<chkZero>"_s, Vero(r[u"chkPOC_1"_s]));
    f.chiudi();
}

} // namespace printing
