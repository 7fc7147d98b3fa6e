/*
 * Validates the course window's texts before a save. VerifCorso runs a fixed sequence: required
 * fields first, then numeric checks on presence, pupils and duration, the cost totals, A1 and C1
 * against the fixed limit and the province maxima, frontal and FaD hours, matching between
 * sections, and travel expenses. It stops at the first failure and returns it with the rule
 * number, message, control to focus and tab. Numbers are read through one shared lambda that
 * records its own failure for non-numeric text or values beyond the 16-bit range. The itinerary
 * helpers compare the summed row hours with the durations and supply the question and the failure
 * that leads to the grid.
 */
#include "courses/CourseRules.h"

#include "shell/TextHelpers.h"

#include <QList>

#include <cmath>
#include <functional>

namespace courses {

namespace {

QString verifica()
{
    return QStringLiteral("Verifica dati");
}

CourseFailure fallimento(const QString& rule, const QString& message, const QString& focus, int tab,
                         const QString& title = verifica(), bool critical = true)
{
    CourseFailure failure;
    failure.rule = rule;
    failure.message = message;
    failure.title = title;
    failure.focus = focus;
    failure.tab = tab;
    failure.critical = critical;
    return failure;
}

// Empty reads as 0; any other text must be a number.
std::optional<double> numero(const QString& text)
{
    // Text of blanks only counts as 0, e.g. "  " gives 0.0; any other text that LeggiNumero cannot
    // read gives nothing.
    if (text.trimmed().isEmpty())
        return 0.0;
    return shell::LeggiNumero(text);
}

qint64 intero(double value)
{
    // Rounds to the nearest whole number under the default rounding mode, so 2.5 becomes 2 and 3.5
    // becomes 4.
    return qint64(std::nearbyint(value));
}

// A label's value as the window shows it: the amount formatted with two decimals.
double etichetta(double value)
{
    // The round trip through the formatted text rounds to two decimals; text that cannot be read
    // back gives 0.
    return shell::LeggiNumero(FormatoImporto(value)).value_or(0);
}

} // namespace

std::optional<CourseFailure> VerifCorso(const CourseForm& form, const Massimali& massimali)
{
    // The lambda holds a reference to massimali, which is fine because it is only called during
    // this call.
    return VerifCorso(form, [&massimali] { return massimali; });
}

std::optional<CourseFailure> VerifCorso(const CourseForm& f, const std::function<Massimali()>& leggiMassimali)
{
    struct Required {
        bool applies;
        const QString* text;
        const char* message;
        const char* focus;
        int tab;
    };
    // Each entry's rule number is its position plus one, so reordering or adding an entry
    // renumbers rules 1 to 11. The presence entry applies only when IF_1 is ticked.
    const QList<Required> required = {
        {f.chkIF_1, &f.txtPresenza, "Inserire la Presenza obbligatoria", "txtPresenza", 0},
        {true, &f.txtDenCorso, "Inserire la DENOMINAZIONE del corso", "txtDenCorso", 0},
        {true, &f.cmbAsse, "Inserire la MISURA", "cmbAsse", 0},
        {true, &f.cmbMisura, "Inserire la LINEA DI INTERVENTO", "cmbMisura", 0},
        {true, &f.cmbAzione, "Inserire l'AZIONE", "cmbAzione", 0},
        {true, &f.cmbDest, "Inserire i DESTINATARI", "cmbDest", 0},
        {true, &f.cmbScol, "Inserire la SCOLARITA'", "cmbScol", 0},
        {true, &f.cmbArea, "Inserire l'Area di riferimento.", "cmbArea", 1},
        {true, &f.cmbSottoArea, "Inserire la sottoArea di riferimento.", "cmbSottoArea", 1},
        {true, &f.cmbFinalita, "Inserire la Finalità.", "cmbFinalita", 1},
        {true, &f.cmbCert, "Inserire la CERTIFICAZIONE", "cmbCert", 1},
    };
    for (qsizetype i = 0; i < required.size(); ++i) {
        const Required& r = required[i];
        // Only a completely empty text fails here.
        if (r.applies && r.text->isEmpty())
            return fallimento(QString::number(i + 1), QString::fromUtf8(r.message), QString::fromLatin1(r.focus),
                              r.tab);
    }

    // Texts the key filters let through (two commas) and entries beyond the stored 16-bit range get a
    // message rather than a conversion error that could end the program; each box is read by the first
    // check that reads it, so the messages keep the order of the checks.
    std::optional<CourseFailure> errore;
    // On failure the lambda stores the message in errore, leaves out unchanged and returns false,
    // and each caller then returns errore. sedici turns on the 32767 limit.
    const auto leggi = [&errore](const QString& text, const char* focus, int tab, bool sedici, double& out) {
        const std::optional<double> value = numero(text);
        if (!value) {
            errore = fallimento(QStringLiteral("numero"), QStringLiteral("Il valore indicato non è un numero valido."),
                                QString::fromLatin1(focus), tab);
            return false;
        }
        // The limit applies to the magnitude: "40000" and "-32768" both fail.
        if (sedici && std::abs(*value) > 32767) {
            errore = fallimento(QStringLiteral("limite"),
                                QStringLiteral("Il valore indicato è troppo grande: non può superare 32.767."),
                                QString::fromLatin1(focus), tab);
            return false;
        }
        out = *value;
        return true;
    };

    double presenza = 0;
    double durata = 0;
    double allievi = 0;
    // With IF_1 ticked, presence and duration are both read here under the 16-bit limit; otherwise
    // duration is read further down without that limit.
    if (f.chkIF_1) {
        if (!leggi(f.txtPresenza, "txtPresenza", 0, true, presenza))
            return errore;
        // Example: a presence of "0,4" rounds to 0 and fails rule 12.
        if (intero(presenza) == 0)
            return fallimento(QStringLiteral("12"), QStringLiteral("Inserire la presenza minima obbligatoria"),
                              QStringLiteral("txtPresenza"), 0);
        if (!leggi(f.txtDurataOre, "txtDurataOre", 1, true, durata))
            return errore;
        // Example: presence 40 with duration 40 fails rule 13; presence 39 passes.
        if (intero(presenza) >= intero(durata))
            return fallimento(QStringLiteral("13"),
                              QStringLiteral("Le ore di presenza minima obbligatoria devono essere minori delle ore "
                                             "di durata del corso"),
                              QStringLiteral("txtPresenza"), 0);
    }
    if (!leggi(f.txtNumAll, "txtNumAll", 1, true, allievi))
        return errore;
    if (intero(allievi) <= 0)
        return fallimento(QStringLiteral("14"), QStringLiteral("Inserire gli ALLIEVI PREVISTI"),
                          f.numAllAbilitato ? QStringLiteral("txtNumAll") : QString(), 1);
    // The duration is read here only when the IF_1 branch above did not already read it.
    if (!f.chkIF_1 && !leggi(f.txtDurataOre, "txtDurataOre", 1, false, durata))
        return errore;
    if (intero(durata) <= 0)
        return fallimento(QStringLiteral("15"), QStringLiteral("Indicare la DURATA in ore del corso"),
                          QStringLiteral("txtDurataOre"), 1, QStringLiteral("Verifica Dati"));
    // The 16 to 200 hour range applies only without IF_1: 10 fails, while 16 and 200 pass.
    if (!f.chkIF_1 && (intero(durata) < 16 || intero(durata) > 200))
        return fallimento(QStringLiteral("16"),
                          QStringLiteral("La DURATA in ore del corso deve essere compresa tra 16 e 200"),
                          QStringLiteral("txtDurataOre"), 1, QStringLiteral("Verifica Dati"));
    // The totals are the labels, where a box that is not a number counts as 0.
    const double totFormazione = etichetta(TotFormazione(f.txt11A1, f.txt11Ore, f.txt11C1));
    const double totTrasferta = etichetta(TotTrasferta(f.txtSpesa1_10euro));
    const double totale = etichetta(totFormazione + totTrasferta);
    const QString a1Focus = f.a1Abilitato ? QStringLiteral("txt11A1") : QString();
    // With A1 disabled the failure carries no focus and tab -1.
    const int a1Tab = f.a1Abilitato ? 2 : -1;
    // A total that is zero or negative fails rule 17.
    if (!(totale > 0))
        return fallimento(QStringLiteral("17"), QStringLiteral("Occorre indicare il preventivo di spesa del corso."),
                          a1Focus, a1Tab);
    double a1 = 0;
    if (!leggi(f.txt11A1, "txt11A1", 2, false, a1))
        return errore;
    if (a1 > LimiteA1)
        return fallimento(QStringLiteral("18"), QStringLiteral("Il parametro A1 non deve essere maggiore di 11."),
                          a1Focus, a1Tab);
    const Massimali massimali = leggiMassimali();
    if (a1 > massimali.a1)
        return fallimento(QStringLiteral("19"),
                          QStringLiteral("Il parametro FORMAZIONE FRONTALE 'A1' delle spese\r\nnon deve superare E. ") +
                              FormatoImporto(massimali.a1),
                          QStringLiteral("txt11A1"), 2);
    double c1 = 0;
    if (!leggi(f.txt11C1, "txt11C1", 2, true, c1))
        return errore;
    if (intero(c1) > massimali.c1)
        return fallimento(QStringLiteral("20"),
                          QStringLiteral("Il parametro FORMAZIONE FRONTALE 'C1' delle spese\r\nnon deve superare ") +
                              (massimali.c1 < 0 ? QString() : QStringLiteral(" ")) + QString::number(massimali.c1),
                          QStringLiteral("txt11C1"), 2);
    double ore = 0;
    if (!leggi(f.txt11Ore, "txt11Ore", 2, false, ore))
        return errore;
    // Without IF_1, nonzero frontal hours must be at least 6 and at least 20% of the duration: for
    // 100 hours, 15 fails and 20 passes; for 20 hours the floor of 6 applies.
    if (!f.chkIF_1 && ore != 0 && (ore < 6 || ore < durata / 100 * 20))
        return fallimento(QStringLiteral("21"),
                          QStringLiteral("Le ore di formazione frontale devono costituire almeno il 20% della durata "
                                         "totale del corso e non possono essere meno di 6."),
                          QStringLiteral("txt11Ore"), 2);
    double fad = 0;
    if (!leggi(f.txtDurataOreFaD, "txtDurataOreFaD", 1, true, fad))
        return errore;
    // FaD hours that round above 0 must be at least 12 and at most 25% of the duration: for 100
    // hours, 12 to 25 pass; for 40 hours the cap is 10, so any FaD fails.
    if (intero(fad) > 0 && (fad < 12 || fad > durata / 100 * 25))
        return fallimento(QStringLiteral("22"),
                          QStringLiteral("Le ore di FaD devono costituire al massimo il'25% della durata totale del "
                                         "corso e non possono essere meno di 12."),
                          QStringLiteral("txtDurataOreFaD"), 1);
    // The texts are compared as typed, not as numbers, so "40" and "40,0" count as different.
    if (f.txtDurataOre != f.txt11Ore)
        return fallimento(
            QStringLiteral("23"),
            QStringLiteral("Non può essere inserito un numero di ore diverso da quanto dichiarato nella spesa."),
            QStringLiteral("txt11Ore"), 2);
    if (f.txt11C1 != f.txtNumAll)
        return fallimento(QStringLiteral("24"),
                          QStringLiteral("Non può essere inserito un numero di allievi diverso da quello complessivo "
                                         "dichiarato nella spesa."),
                          QStringLiteral("txt11C1"), 2);
    double spesa = 0;
    double allieviSpesa = 0;
    // With ||, the pupils box is not read when the amount fails, and errore holds the first
    // failure.
    if (!leggi(f.txtSpesa1_10euro, "txtSpesa1_10euro", 2, false, spesa) ||
        !leggi(f.txtSpesa1_10NumAll, "txtSpesa1_10NumAll", 2, true, allieviSpesa))
        return errore;
    // Rules 25 and 26 are not critical and carry an empty title, which means the program's default
    // title.
    if (spesa > 0 && intero(allieviSpesa) == 0)
        return fallimento(
            QStringLiteral("25"),
            QStringLiteral("E' stato indicato il valore per le spese di trasferta.\r\nDeve essere inserito "
                           "anche il numero di allievi interessati."),
            QStringLiteral("txtSpesa1_10NumAll"), 2, QString(), false);
    if (spesa == 0 && intero(allieviSpesa) > 0)
        return fallimento(QStringLiteral("26"),
                          QStringLiteral("E' stato indicato il numero di allievi interessati.\r\nDeve essere inserito "
                                         "anche il valore per le spese di trasferta."),
                          QStringLiteral("txtSpesa1_10euro"), 2, QString(), false);
    // Example: C1 of 10 with 12 travelling pupils fails rule 27.
    if (intero(c1) < intero(allieviSpesa))
        return fallimento(QStringLiteral("27"),
                          QStringLiteral("Il numero di allievi indicato per le trasferte non deve essere maggiore del "
                                         "numero di allievi indicato nelle spese."),
                          QStringLiteral("txtSpesa1_10NumAll"), 2);
    // The totals are rounded to whole numbers first, so a travel total of 100.40 against training
    // of 100.00 passes.
    if (intero(totTrasferta) > intero(totFormazione))
        return fallimento(QStringLiteral("28"),
                          QStringLiteral("La spesa complessiva per la trasferta non può superare il totale spesa "
                                         "formazione."),
                          QStringLiteral("txtSpesa1_10euro"), 2);
    return std::nullopt;
}

DomandaIter VerificaOreIter(const CourseForm& form, const OreIter& hours)
{
    // With no itinerary hours there is nothing to compare, so no question is asked.
    if (!(hours.totale() > 0))
        return DomandaIter::Nessuna;
    // The values are compared with exact equality: a duration of 40 against rows of 30, 10 and 0
    // hours raises no question.
    if (NumeroOZero(form.txtDurataOre) != hours.totale())
        return DomandaIter::DurataDiversa;
    // FaD is compared only once the total already matches, so at most one question is asked.
    if (NumeroOZero(form.txtDurataOreFaD) != hours.fad)
        return DomandaIter::FadDiversa;
    return DomandaIter::Nessuna;
}

QString TestoDomandaIter(DomandaIter question)
{
    switch (question) {
    case DomandaIter::DurataDiversa:
        return QStringLiteral(
            "ATTENZIONE: le ore di teoria, di pratica e di FAD indicate in Sez. 3.4 - Iter formativi del corso non "
            "corrisponde alla durata annuale indicata per il corso. Correggere la situazione ? (cliccando su NO il "
            "corso verrà salvato comunque senza correzione)");
    case DomandaIter::FadDiversa:
        return QStringLiteral(
            "ATTENZIONE: le ore di FAD indicate in Sez. 3.4 - Iter formativi del corso non corrisponde al numero di "
            "ore indicato in sez. 3.1 - Formazione a Distanza. Correggere la situazione ? (cliccando su NO il corso "
            "verrà salvato comunque senza correzione)");
    // Nessuna yields the empty text.
    case DomandaIter::Nessuna: break;
    }
    return QString();
}

QString TitoloDomandaIter()
{
    return QStringLiteral("Verifica Dati");
}

CourseFailure FallimentoIter()
{
    // The failure carries no message and sends the focus to the itinerary grid on tab 9.
    return fallimento(QStringLiteral("29"), QString(), QStringLiteral("GrdIter"), 9, QStringLiteral("Verifica Dati"));
}

} // namespace courses
