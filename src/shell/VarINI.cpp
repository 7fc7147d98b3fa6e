/*
 * Chooses the current application at start-up and copies its Domande row into the shared State.
 * LeggiVarINI reads the number kept in the configuration file, falls back to another number when
 * that row is gone, and hands the result to SalvaVarINI. SalvaVarINI fills a local Corrente
 * through leggiCorrente first and only then overwrites the State fields and writes the number
 * back, so a failed read leaves both state and file as they were.
 */
#include "shell/VarINI.h"

#include "shell/DE.h"
#include "shell/LookUps.h"
#include "shell/State.h"
#include "shell/TextHelpers.h"
#include "ui/Messages.h"

#include <limits>

namespace shell {

namespace {

// The values SalvaVarINI takes from the application's row, filled completely before any of them
// reaches the shared state.
struct Corrente {
    QString gGrupOpe;
    QString gOperatore = QStringLiteral("0");
    QString gDenominazioneOP;
    qint16 gDomanda = 0;
    QString gProv;
    QString gDesProv;
    bool gDomandaStampata = false;
    QString gFiltroOperatore;
};

// Without a row (number 0 or a deleted application) the defaults come back: empty texts, operator
// "0", gDomanda 0 and an empty filter.
Corrente leggiCorrente(qint32 numDoma)
{
    const db::Rows rows =
        DE::CorsiDB().query(QStringLiteral("SELECT GrupOpe, Operatore, DenominazioneOp, Domanda, PROV, DomandaStampata"
                                           " FROM Domande WHERE NumDoma = ?"),
                            {numDoma});
    Corrente c;
    if (rows.isEmpty())
        return c;
    const QVariantList& r = rows.rows.at(0);
    c.gGrupOpe = NonNull(r.at(0));
    c.gOperatore = QString::number(NonNull_Num(r.at(1)));
    c.gDenominazioneOP = NonNull(r.at(2));
    const qint32 domanda = NonNull_Num(r.at(3));
    // A stored Domanda such as 40000 does not fit 16 bits and throws code 6, which SalvaVarINI
    // reports.
    if (domanda < std::numeric_limits<qint16>::min() || domanda > std::numeric_limits<qint16>::max())
        throw db::Error(6, QStringLiteral("Overflow: numero progressivo della domanda ") + QString::number(domanda));
    c.gDomanda = qint16(domanda);
    c.gProv = NonNull(r.at(4));
    c.gDesProv = RecuperaDesProv(c.gProv);
    // A Null flag reads as false.
    c.gDomandaStampata = BoolToNum(r.at(5)) == 1;
    // Group "AB" with operator 7 gives the SQL condition GrupOpe='AB' AND Operatore=7.
    c.gFiltroOperatore = QStringLiteral("GrupOpe='") + c.gGrupOpe + QStringLiteral("' AND Operatore=") + c.gOperatore;
    return c;
}

} // namespace

void LeggiVarINI()
{
    State& s = state();
    s.gIni.setSezione(QStringLiteral("BaseDati"));
    // A missing key reads as "0"; "12.5" reads as 12.5 and rounds to 12, the even neighbour.
    const double stored = ArrotondaPari(Val(s.gIni.Leggi(QStringLiteral("NumDoma"), QStringLiteral("0"))));
    // A number no application can have (outside 32 bits) means none.
    qint32 numDoma = (stored >= std::numeric_limits<qint32>::min() && stored <= std::numeric_limits<qint32>::max())
                         ? qint32(stored)
                         : 0;

    db::Connection& db = DE::CorsiDB();
    // The stored number has no row: LIMIT 2 is enough to tell whether exactly one application
    // exists; with two or more, none is chosen.
    if (db.query(QStringLiteral("SELECT NumDoma FROM Domande WHERE NumDoma = ?"), {numDoma}).isEmpty()) {
        const db::Rows all = db.query(QStringLiteral("SELECT NumDoma FROM Domande ORDER BY NumDoma LIMIT 2"));
        numDoma = all.size() == 1 ? qint32(all.rows.at(0).at(0).toLongLong()) : 0;
    }
    SalvaVarINI(numDoma);
}

bool SalvaVarINI(qint32 numDoma)
{
    State& s = state();
    Corrente c;
    // Only db::Error is caught here; any other exception reaches the caller with the state
    // untouched.
    try {
        c = leggiCorrente(numDoma);
    } catch (const db::Error& e) {
        ui::msgBox(QStringLiteral("Errore in 'SalvaVarINI' - ") + QString::number(e.code()) + QStringLiteral(" - ") +
                       e.description(),
                   ui::Buttons::Ok, ui::Icon::Critical);
        return false;
    }
    // Reached only after the whole row was read, so the fields below are never left half from one
    // application, half from another.
    s.gNumDoma = numDoma;
    s.gGrupOpe = c.gGrupOpe;
    s.gOperatore = c.gOperatore;
    s.gDenominazioneOP = c.gDenominazioneOP;
    s.gDomanda = c.gDomanda;
    s.gProv = c.gProv;
    s.gDesProv = c.gDesProv;
    s.gDomandaStampata = c.gDomandaStampata;
    s.gFiltroOperatore = c.gFiltroOperatore;

    s.gIni.setSezione(QStringLiteral("BaseDati"));
    // The outcome of Scrivi does not change the result: true reports that the state now holds
    // numDoma.
    s.gIni.Scrivi(QStringLiteral("NumDoma"), QString::number(s.gNumDoma));
    return true;
}

} // namespace shell
