#pragma once

#include "db/Connection.h"

#include <QList>
#include <QString>
#include <optional>

// The plan card (SchedePFA) and its lists as section 2 reads and writes them. Every value is bound;
// failures throw db::Error for the window to report. Nothing is written for an application printed
// in final: the writers throw db::Error with code SolaLettura instead.
namespace plan {

constexpr int SolaLettura = -3001;

// Throws db::Error(SolaLettura) when the application is printed in final (Domande.DomandaStampata),
// db::Error(3021) when another station has deleted it.
void verificaScrivibile(db::Connection& c, qint32 numDoma);
// For deletions: db::Error(SolaLettura) when printed in final; the rows of a deleted application may go.
void verificaEliminabile(db::Connection& c, qint32 numDoma);

struct SchedaPFA {
    QString denPFA;
    int codArea = 0; // 0 placeholder, 1 Territoriale, 2 Settoriale, 3 Professionale
    QString professionaleDescr;
    QString ambitoTerr;
    QString codAsse;
    QString codMisura;
    QString codAzione;
    bool chkPOC = false;
    bool chkPOC2 = false;
};

std::optional<SchedaPFA> leggiScheda(qint32 numDoma, const QString& pfa);
// Writes the placeholder card when the plan has no row (never in a printed application); a stored
// card and its lists stay as they are. Returns true when it wrote.
bool assicuraSegnaposto(qint32 numDoma, const QString& pfa);
// The whole card, added when missing; Professionale_Descr only for area 3.
void salvaScheda(qint32 numDoma, const QString& pfa, const SchedaPFA& scheda);
// Number of the application's plans with an area.
int EsistePFA(qint32 numDoma);

// A list entry as shown, and the key it carries.
struct Voce {
    QString testo;
    QString chiave;
};
QString FormattaCodice(qint64 number);
QList<Voce> comuni(qint32 numDoma, const QString& pfa);  // by commune name
QList<Voce> settori(qint32 numDoma, const QString& pfa); // by COD_GRUPPO
// The seats grid: NumDoma, PFA, GrupOpe, Operatore, Componente, seat name, address, commune name;
// by Componente.
db::Rows sediAccreditate(qint32 numDoma, const QString& pfa);

// Adds return false when the plan already holds the entry (another station added it meanwhile).
bool aggiungiComune(qint32 numDoma, const QString& pfa, const QString& codComune);
bool aggiungiSettore(qint32 numDoma, const QString& pfa, qint64 idAteco, const QString& codSezione);
bool aggiungiSede(qint32 numDoma, const QString& pfa, const QString& grupOpe, qint64 operatore, qint64 componente);
void eliminaComune(qint32 numDoma, const QString& pfa, const QString& codComune);
void eliminaSettore(qint32 numDoma, const QString& pfa, qint64 idAteco);
void eliminaSede(qint32 numDoma, const QString& pfa, const QString& grupOpe, qint64 operatore, qint64 componente);

// What the plan holds of each area type.
struct Presenze {
    bool comuni = false;
    bool settori = false;
    bool descrizione = false;
};
Presenze leggiPresenze(qint32 numDoma, const QString& pfa);
// Wipes the data of the area types present, in one transaction.
void cancellaDatiArea(qint32 numDoma, const QString& pfa, const Presenze& presenti);

qint64 contaCorsi(qint32 numDoma, const QString& pfa);
// Deletes the plan's lists and card and writes the placeholder card, all in one transaction, after
// counting the plan's courses again: with courses nothing is deleted and their number comes back
// (0 after a deletion).
qint64 eliminaPiano(qint32 numDoma, const QString& pfa);

// The province's allowed axes, measures (of the axis, when one is given) and actions (of the axis and
// measure, when given) as code and description rows, in code order.
db::Rows elencoAssi(const QString& prov);
db::Rows elencoMisure(const QString& prov, const QString& codAsse);
db::Rows elencoAzioni(const QString& prov, const QString& codAsse, const QString& codMisura);

// The province's first allowed axis, measure and action as "code  description" ("" when none).
QString primoAsse(const QString& prov);
QString primaMisura(const QString& prov, const QString& codAsse);
QString primaAzione(const QString& prov, const QString& codAsse, const QString& codMisura);

// MaxSpesaCorsi of the province's ParamPFA row, 0 without a row.
double maxSpesaCorsi(const QString& sigProv);

} // namespace plan
