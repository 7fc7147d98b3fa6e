/*
 * Computes a course's cost estimate from the boxes' texts and keeps the rules of the GI and SL
 * flag pairs. Each box text goes through NumeroOZero or InteroOZero, so text that is not a number
 * counts as 0 instead of failing. The training and transfer totals add up to the grand total, and
 * FormatoImporto writes every amount shown. CliccaCasella changes the caller's FlagCorso in place
 * and returns whether the caller must show the Intervento message.
 */
#include "courses/CourseCost.h"

#include "shell/TextHelpers.h"
#include "shell/Totals.h"

#include <cmath>

namespace courses {

double NumeroOZero(const QString& text)
{
    return shell::LeggiNumero(text).value_or(0);
}

qint64 InteroOZero(const QString& text)
{
    return qint64(std::nearbyint(NumeroOZero(text)));
}

double TotFormazione(const QString& a1, const QString& ore, const QString& c1)
{
    // Hours and C1 are rounded before multiplying: c1 "3", ore "10,4", a1 "2,5" gives 3 × (10 ×
    // 2,5) = 75.
    return double(InteroOZero(c1)) * (double(InteroOZero(ore)) * NumeroOZero(a1));
}

double TotTrasferta(const QString& spesa)
{
    return NumeroOZero(spesa);
}

double TotPreventivo(const QString& a1, const QString& ore, const QString& c1, const QString& spesa)
{
    return TotFormazione(a1, ore, c1) + TotTrasferta(spesa);
}

QString FormatoImporto(double value)
{
    return shell::FormatoNumero(value, QStringLiteral("##,##0.00"));
}

bool A1Ammesso(const QString& text)
{
    // Exactly 11 passes; "11,01" is refused.
    return !(NumeroOZero(text) > LimiteA1);
}

QString MessaggioA1()
{
    return QStringLiteral("Il parametro A1 non deve essere maggiore di 11");
}

QString TitoloA1()
{
    return QStringLiteral("Preventivo spesa di Corso");
}

QString TestoImporto(const QString& text)
{
    return FormatoImporto(NumeroOZero(text));
}

double MassimaleA1(const QString& prov)
{
    return shell::LeggiMassimali(prov).maxA1_57;
}

std::optional<QString> PresetA1(double totale, bool a1Abilitato, double massimaleA1)
{
    // The preset is written only into a blank estimate. For example, a maximum of 8.5 gives
    // "8,50", while a maximum of NessunMassimoA1 gives nothing.
    if (totale != 0 || !a1Abilitato || massimaleA1 == NessunMassimoA1)
        return std::nullopt;
    return FormatoImporto(massimaleA1);
}

bool CliccaCasella(FlagCorso& flags, Casella box, bool caricamentoCorso)
{
    switch (box) {
    case Casella::GINO:
        // Ticking NO clears SI. Unticking NO leaves SI as it is.
        if (flags.giNo)
            flags.giSi = false;
        return false;
    case Casella::SLNO:
        if (flags.slNo)
            flags.slSi = false;
        return false;
    case Casella::GISI:
        // During a load the stored ticks are kept as they are. Unticking SI never triggers
        // anything.
        if (caricamentoCorso || !flags.giSi)
            return false;
        // When the other pair's SI is already ticked, the new tick is undone and the message is
        // requested. Otherwise this pair's NO is cleared.
        if (flags.slSi) {
            flags.giSi = false;
            return true;
        }
        flags.giNo = false;
        return false;
    case Casella::SLSI:
        if (caricamentoCorso || !flags.slSi)
            return false;
        if (flags.giSi) {
            flags.slSi = false;
            return true;
        }
        flags.slNo = false;
        return false;
    }
    return false;
}

QString MessaggioIntervento()
{
    return QStringLiteral("L'intervento può essere relativo solo o alla \nGestione o Innovazione in campo ambientale "
                          "\n o alla \n Sicurezza sul lavoro");
}

QString TitoloIntervento()
{
    return QStringLiteral("Intervento");
}

} // namespace courses
