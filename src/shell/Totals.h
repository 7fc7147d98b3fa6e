#pragma once

#include <QString>

namespace shell {

// Read-only questions about the current application (gNumDoma). Each asks the database when it is
// called, with its values bound; a missing value (Null) counts as 0 or false. Database failures
// throw db::Error for the caller to report.

// Totals of one area training plan ("0001" or "0002") over its courses. The cost of a course is
// its parametric part a11_ParamA1 x a11_Ore x a11_ParamC1 plus its transfer amount Spesa1_10euro.
// Sums are wide: no count or sum overflows at 32767.
struct TotaliPFA {
    qint64 numCorsi = 0;     // NumCorsiPFA
    qint64 numAllievi = 0;   // NumAllieviPFA: sum of NumAll
    qint64 oreAllievo = 0;   // OreAllievoPFA: sum of DurataAnnOre x NumAll
    double totParam = 0;     // TotParamPFA
    double totSpesa1_10 = 0; // TotSpesa1_10PFA
    double totCosto = 0;     // TotCostoPFA
};
TotaliPFA LeggiTotaliPFA(const QString& pfa);
// The same for a given application, current or not.
TotaliPFA LeggiTotaliPFA(qint32 numDoma, const QString& pfa);

double TotCostoPFA(const QString& pfa);
double TotParamPFA(const QString& pfa);
double TotSpesa1_10PFA(const QString& pfa);
qint64 NumCorsiPFA(const QString& pfa);
qint64 NumAllieviPFA(const QString& pfa);
qint64 OreAllievoPFA(const QString& pfa);

// Province maxima of the course parameters. A1 is the province's MaxParA1 for the centre, 999999
// when it has none; both C1 maxima are always 9999.
struct Massimali {
    static constexpr double NessunMassimoA1 = 999999;
    double maxA1_57 = NessunMassimoA1;
    double maxA1_12 = NessunMassimoA1;
    int maxC1_57 = 9999;
    int maxC1_12 = 9999;
};
Massimali LeggiMassimali(const QString& prov);

// Axis "." measure "." action of the application's courses (the first in order), "" without
// courses.
QString AzioniDomanda();

// Domande.ATS of the current application; false when it is Null or the application is gone.
bool DomandaInATS();
// Exactly one CorsiOperAtt row of the application carries the lead flag.
bool EsisteCapofila();
// At least one CorsiOperAtt row of the application does not carry the lead flag.
bool EsistonoPartner();
// The application has CorsiOperAtt rows.
bool EsistonoOperAtt();
// No CorsiOperAtt row of numDoma has an empty or Null delivery type (true without rows).
bool TipoErogazioneCompleto(qint32 numDoma);

} // namespace shell
