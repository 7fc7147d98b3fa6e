#pragma once

#include <QString>

#include <optional>

// The cost estimate of a course and the rules of its flag boxes, on the boxes' texts (Italian number
// format). Nothing here touches widgets or the database, except MassimaleA1 which reads the province's
// maximum.
namespace courses {

constexpr double NessunMassimoA1 = 999999;
constexpr int MassimaleC1 = 9999;
constexpr double LimiteA1 = 11;

// A box's number: a decimal number, 0 when the text is not one.
double NumeroOZero(const QString& text);
// A box's whole number, rounded half to even; 0 when the text is not a number.
qint64 InteroOZero(const QString& text);

// Training total: C1 × (hours × A1), hours and C1 rounded to whole numbers.
double TotFormazione(const QString& a1, const QString& ore, const QString& c1);
// Transfer total: the transfer expense.
double TotTrasferta(const QString& spesa);
// Grand total of the two totals.
double TotPreventivo(const QString& a1, const QString& ore, const QString& c1, const QString& spesa);
// The totals' text, "##,##0.00" (12345.6 → "12.345,60").
QString FormatoImporto(double value);

// The A1 box's change check: false when A1 is above 11. An empty text or one that is not a number
// reads as 0 and passes (the box is reformatted when left).
bool A1Ammesso(const QString& text);
QString MessaggioA1();
QString TitoloA1();
// The text of the A1 or transfer-expense box once the program set it or the user left it: a number
// reformatted "##,##0.00", any other text "0,00".
QString TestoImporto(const QString& text);

// The A1 maximum of the province (MassimaliPar, cost code 57), NessunMassimoA1 when it has none.
double MassimaleA1(const QString& prov);

// The one-shot preset of a new course: the text to write into the A1 box, or nothing. It applies only
// when the grand total is 0, the box is enabled and the province has a maximum.
std::optional<QString> PresetA1(double totale, bool a1Abilitato, double massimaleA1);

// The two SI/NO pairs: environmental management or innovation (GI) and work safety (SL).
struct FlagCorso {
    bool giSi = false;
    bool giNo = false;
    bool slSi = false;
    bool slNo = false;
};
enum class Casella { GISI, GINO, SLSI, SLNO };

// The box's click handler after its value changed (the box in flags already holds its new value):
// unticks the other box of the pair, or refuses a second SI. True when the "Intervento" message is
// to be shown. While a course is being loaded the SI boxes change nothing.
bool CliccaCasella(FlagCorso& flags, Casella box, bool caricamentoCorso);

QString MessaggioIntervento();
QString TitoloIntervento();

} // namespace courses
