/*
 * Checks, before printing, that the current application (state().gNumDoma) is complete. The groups
 * are: applicant data of section 1.2, registered office, training plans, courses, spending range
 * per plan and association data. verifica calls gruppo for each index below NumGruppi and returns
 * the first non-empty message, so only the first failure is reported, and an empty result means
 * every group passed. Each group reads what it needs from the database on CorsiDB. rigaDomanda
 * throws a db::Error when the application row is missing, and that stops the whole check.
 */
#include "transmission/CompletenessCheck.h"

#include "db/Connection.h"
#include "shell/DE.h"
#include "shell/EmailRules.h"
#include "shell/State.h"
#include "shell/TextHelpers.h"
#include "shell/Totals.h"

#include <QStringList>

#include <cmath>
#include <initializer_list>

namespace transmission {

namespace {

// Suffix added to most messages; it starts with a blank because it follows a sentence's full stop.
const QString Correggere = QStringLiteral(" Correggere la situazione, e ritentare la stampa.");
// Codes of the two plans an application may have. piani and rangeSpesa look at a plan only when
// esistePiano finds it.
const QString Piano1 = QStringLiteral("0001");
const QString Piano2 = QStringLiteral("0002");

db::Connection& cn()
{
    return shell::DE::CorsiDB();
}

qint32 numDoma()
{
    return shell::state().gNumDoma;
}

// Null or the empty text; blanks are a value.
bool vuoto(const QVariant& value)
{
    // Example: a NULL column, an invalid QVariant and "" are empty, while " " and 0 are not.
    return value.isNull() || !value.isValid() || value.toString().isEmpty();
}

// The application's row with the columns asked for, by name.
db::Rows rigaDomanda(const QStringList& colonne)
{
    // Column names go straight into the SQL text, so callers pass fixed names only; the
    // application number is bound as a parameter.
    db::Rows rows = cn().query(QStringLiteral("SELECT ") + colonne.join(QStringLiteral(", ")) +
                                   QStringLiteral(" FROM Domande WHERE NumDoma = ? ORDER BY NumDoma"),
                               {numDoma()});
    // A missing row throws instead of returning empty rows, so callers can read row 0 without
    // checking.
    if (rows.isEmpty())
        throw db::Error(3021, QStringLiteral("Nessun record corrente: la domanda ") + QString::number(numDoma()) +
                                  QStringLiteral(" non esiste."));
    return rows;
}

// Neither all empty nor all filled.
bool gruppoParziale(const db::Rows& riga, std::initializer_list<const char*> campi)
{
    // Counts the fields that vuoto finds filled. Example with three fields: 0 or 3 filled is not
    // partial, while 1 or 2 filled is partial and returns true.
    int pieni = 0;
    for (const char* campo : campi)
        pieni += vuoto(riga.value(0, QString::fromLatin1(campo))) ? 0 : 1;
    return pieni != 0 && pieni != int(campi.size());
}

bool cifre(const QString& text, qsizetype minimo, qsizetype massimo)
{
    // True only for a text of minimo to massimo characters, each an ASCII digit from 0 to 9;
    // digits of other scripts fail.
    if (text.size() < minimo || text.size() > massimo)
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Day, month and year as stored: all three empty passes; otherwise a real calendar date, day and
// month of one or two digits, the year of four (the transmission file carries no other form).
bool dataAccettabile(const QVariant& giorno, const QVariant& mese, const QVariant& anno)
{
    const QString g = shell::NonNull(giorno);
    const QString m = shell::NonNull(mese);
    const QString a = shell::NonNull(anno);
    // All three parts must be empty to skip the check; a single filled part sends the date to
    // DataValida and fails unless it is a real date.
    if (g.isEmpty() && m.isEmpty() && a.isEmpty())
        return true;
    return shell::DataValida(g, m, a);
}

QString soggettoAttuatore(const QString& testo)
{
    return QStringLiteral("Nella Sezione 1.2 - Soggetto Attuatore ") + testo;
}

} // namespace

QString CompletenessCheck::gruppo(int indice)
{
    // Indices outside 0 to 5 give an empty message, which verifica treats as a pass.
    switch (indice) {
    case 0: return sezione12();
    case 1: return sedeLegale();
    case 2: return piani();
    case 3: return corsi();
    case 4: return rangeSpesa();
    case 5: return associazione();
    default: return {};
    }
}

QString CompletenessCheck::verifica()
{
    // Groups run in index order, so a missing application row makes sezione12 throw before any
    // later group runs.
    for (int i = 0; i < NumGruppi; ++i) {
        const QString messaggio = gruppo(i);
        if (!messaggio.isEmpty())
            return messaggio;
    }
    return {};
}

bool CompletenessCheck::esistePiano(const QString& pfa)
{
    // Only rows with a positive area code make the plan exist; a zero, negative or null COD_AREA
    // does not count.
    return cn().scalar(QStringLiteral("SELECT COUNT(*) FROM SchedePFA WHERE NumDoma = ? AND PFA = ? AND COD_AREA > 0"),
                       {numDoma(), pfa})
               .toLongLong() > 0;
}

QString CompletenessCheck::sezione12()
{
    // One query fetches every column the section's checks need; they are then read by name through
    // v.
    const db::Rows r = rigaDomanda(
        {QStringLiteral("DenominazioneOp"), QStringLiteral("Corrispondenza"),  QStringLiteral("LegNome"),
         QStringLiteral("LegComNasc"),      QStringLiteral("LegGGNasc"),       QStringLiteral("LegMMNasc"),
         QStringLiteral("LegAAAANasc"),     QStringLiteral("ProvCCIAA"),       QStringLiteral("CodCCIAA"),
         QStringLiteral("AnnoCCIAA"),       QStringLiteral("A_DomPrece"),      QStringLiteral("A_GGPrece"),
         QStringLiteral("A_MMPrece"),       QStringLiteral("A_AAAAPrece"),     QStringLiteral("A_DomPROV"),
         QStringLiteral("A_Direttiva"),     QStringLiteral("A_AnnoDirettiva"), QStringLiteral("P_DomPrece"),
         QStringLiteral("P_GGPrece"),       QStringLiteral("P_MMPrece"),       QStringLiteral("P_AAAAPrece"),
         QStringLiteral("P_DomPROV"),       QStringLiteral("P_Direttiva"),     QStringLiteral("P_AnnoDirettiva")});
    const auto v = [&r](const char* campo) { return r.value(0, QString::fromLatin1(campo)); };

    if (vuoto(v("DenominazioneOp")))
        return soggettoAttuatore(QStringLiteral("deve essere inserita la DENOMINAZIONE DELL'OPERATORE.") + Correggere);
    // Only a missing value fails; 0 (no seat chosen in the register) passes.
    if (v("Corrispondenza").isNull())
        return soggettoAttuatore(
            QStringLiteral("deve essere indicato il COMPONENTE RESPONSABILE DELLA CORRISPONDENZA.") + Correggere);
    if (vuoto(v("LegNome")))
        return soggettoAttuatore(
            QStringLiteral("deve essere inserito il LEGALE RAPPRESENTANTE O PROCURATORE FIRMATARIO "
                           "DELLA CONVENZIONE.") +
            Correggere);
    if (vuoto(v("LegComNasc")))
        return soggettoAttuatore(QStringLiteral("deve essere inserito il LUOGO DI NASCITA DEL LEGALE RAPPRESENTANTE O "
                                                "PROCURATORE FIRMATARIO DELLA CONVENZIONE.") +
                                 Correggere);
    // The birth date may be left entirely empty, but a partly filled or impossible date fails.
    if (!dataAccettabile(v("LegGGNasc"), v("LegMMNasc"), v("LegAAAANasc")))
        return soggettoAttuatore(QStringLiteral("deve essere inserita una data valida come DATA DI NASCITA DEL LEGALE "
                                                "RAPPRESENTANTE O PROCURATORE FIRMATARIO DELLA CONVENZIONE.") +
                                 Correggere);
    // Example: a province and a number given without the year form a partial group and fail.
    if (gruppoParziale(r, {"ProvCCIAA", "CodCCIAA", "AnnoCCIAA"}))
        return soggettoAttuatore(
            QStringLiteral("il gruppo di dati CCIAA va lasciato completamente vuoto o compilato per "
                           "intero.") +
            Correggere);
    // The group is checked as a whole before its date. A partial group therefore gets the group
    // message, and the date check sees only a group that is all empty or all filled.
    if (gruppoParziale(
            r, {"A_DomPrece", "A_GGPrece", "A_MMPrece", "A_AAAAPrece", "A_DomPROV", "A_Direttiva", "A_AnnoDirettiva"}))
        return QStringLiteral("Nella Sezione 1.2 - Soggetto Attuatore, per i dati riguardanti l'eventuale domanda "
                              "precedente è obbligatorio compilare tutti i campi o non compilarne nessuno. Correggere "
                              "la situazione, e ritentare la stampa");
    if (!dataAccettabile(v("A_GGPrece"), v("A_MMPrece"), v("A_AAAAPrece")))
        return soggettoAttuatore(QStringLiteral("la data della eventuale domanda precedente, se indicata, deve essere "
                                                "valida.") +
                                 Correggere);
    // Same two steps for the promoters' previous application, in section 1.1.
    if (gruppoParziale(
            r, {"P_DomPrece", "P_GGPrece", "P_MMPrece", "P_AAAAPrece", "P_DomPROV", "P_Direttiva", "P_AnnoDirettiva"}))
        return QStringLiteral("Nella Sezione 1.1 - Soggetti Promotori, per i dati riguardanti l'eventuale domanda "
                              "precedente è obbligatorio compilare tutti i campi o non compilarne nessuno. Correggere "
                              "la situazione, e ritentare la stampa");
    if (!dataAccettabile(v("P_GGPrece"), v("P_MMPrece"), v("P_AAAAPrece")))
        return QStringLiteral("Nella Sezione 1.1 - Soggetti Promotori la data della eventuale domanda precedente, se "
                              "indicata, deve essere valida.") +
               Correggere;
    return {};
}

QString CompletenessCheck::sedeLegale()
{
    const db::Rows r =
        rigaDomanda({QStringLiteral("DenominazioneSL"), QStringLiteral("Cap"), QStringLiteral("CodComune"),
                     QStringLiteral("Email"), QStringLiteral("Riferimento"), QStringLiteral("Tel")});
    const auto v = [&r](const char* campo) { return r.value(0, QString::fromLatin1(campo)); };

    if (vuoto(v("DenominazioneSL")))
        return QStringLiteral("Nella Scheda Sede Legale deve essere inserita la DENOMINAZIONE DELLA SEDE LEGALE.") +
               Correggere;
    // The postal code is optional, but when given it must be exactly five digits and come with a
    // municipality code. Example: "0012" fails on its length, and "00 12" fails on the blank.
    const QString cap = shell::NonNull(v("Cap"));
    if (!cap.isEmpty()) {
        // Five digits, as the message says: a sign, a comma or a blank do not make a postal code.
        if (!cifre(cap, 5, 5))
            return QStringLiteral("Nella Scheda Sede Legale il CAP se specificato deve essere di 5 cifre.") +
                   Correggere;
        if (vuoto(v("CodComune")))
            return QStringLiteral("Nella Scheda Sede Legale se il CAP è specificato deve esserlo anche il COMUNE di "
                                  "ubicazione della sede.") +
                   Correggere;
    }
    const QString email = shell::NonNull(v("Email"));
    if (!email.isEmpty()) {
        // A non-empty address goes through the shared e-mail rules, whose message is returned as
        // is, without the Correggere suffix.
        const QString errore = shell::ErroreEmail(email);
        if (!errore.isEmpty())
            return errore;
    }
    // Reference person and phone are both required, checked in that order.
    if (vuoto(v("Riferimento")))
        return QStringLiteral("Nella Sede Legale deve essere indicata la PERSONA DI RIFERIMENTO.") + Correggere;
    if (vuoto(v("Tel")))
        return QStringLiteral("Nella Sede Legale deve essere indicato il NUMERO DI TELEFONO.") + Correggere;
    return {};
}

QString CompletenessCheck::piani()
{
    // Any plan row with a non-zero area code passes this first test.
    const qlonglong schede =
        cn().scalar(QStringLiteral("SELECT COUNT(*) FROM SchedePFA WHERE NumDoma = ? AND COD_AREA <> 0"), {numDoma()})
            .toLongLong();
    if (schede <= 0)
        return QStringLiteral("Non risulta essere presente alcun Piano Formativo.") + Correggere;
    // Each existing plan needs at least one course; plan 1 is checked before plan 2.
    if (esistePiano(Piano1) && shell::NumCorsiPFA(Piano1) == 0)
        return QStringLiteral("Per il Primo Piano formativo inserito non sono presenti attività. Correggere la "
                              "situazione.");
    if (esistePiano(Piano2) && shell::NumCorsiPFA(Piano2) == 0)
        return QStringLiteral("Per il secondo Piano formativo inserito non sono presenti attività. Correggere la "
                              "situazione.");
    return {};
}

QString CompletenessCheck::corsi()
{
    // Passes with at least one course row for the application.
    const qlonglong n =
        cn().scalar(QStringLiteral("SELECT COUNT(*) FROM CorsiProp WHERE NumDoma = ?"), {numDoma()}).toLongLong();
    if (n <= 0)
        return QStringLiteral("Non è stato inserita nessuna scheda Corso nella domanda.") + Correggere;
    return {};
}

QString CompletenessCheck::rangeSpesa()
{
    // Only existing plans are checked. The first one out of range ends the loop with its message.
    for (const QString& pfa : {Piano1, Piano2}) {
        if (!esistePiano(pfa))
            continue;
        // In cents, so that a sum of binary fractions meets a bound it equals.
        const double totale = shell::ArrotondaImporto(shell::TotCostoPFA(pfa));
        // The range row is looked up again for each plan by siglaRange. A missing row stops the
        // check with its own message, without Correggere.
        const db::Rows range = cn().query(QStringLiteral("SELECT MinSpesaCorsi, MaxSpesaCorsi FROM ParamPFA"
                                                         " WHERE SIGPROV = ? ORDER BY SIGPROV LIMIT 1"),
                                          {siglaRange()});
        if (range.isEmpty())
            return QStringLiteral("Non esiste il record contenente il range di spesa. Non è possibile proseguire con "
                                  "l'operazione");
        const QVariant minimo = range.rows.at(0).at(0);
        const QVariant massimo = range.rows.at(0).at(1);
        // A missing bound admits no total, and prints as nothing.
        const bool dentro =
            !minimo.isNull() && !massimo.isNull() && minimo.toDouble() <= totale && totale <= massimo.toDouble();
        if (!dentro) {
            // Example: bounds 50000 and 200000 with a total of 210000.5 fail on the upper bound,
            // and the message prints both bounds as grouped whole numbers.
            const auto importo = [](const QVariant& bound) {
                return bound.isNull() ? QString() : shell::FormatoNumero(bound.toDouble(), QStringLiteral("#,###"));
            };
            return QStringLiteral("Il Totale spese complessivo sul Piano ") + pfa +
                   QStringLiteral(" deve essere compreso tra E. ") + importo(minimo) + QStringLiteral(" e E. ") +
                   importo(massimo) + QLatin1Char('.') + Correggere;
        }
    }
    return {};
}

QString CompletenessCheck::associazione()
{
    // When DomandaInATS holds, the application needs exactly one lead, at least one partner and a
    // delivery type for every member, checked in that order. Otherwise, any member data reported
    // by EsistonoOperAtt is itself an error.
    if (shell::DomandaInATS()) {
        if (!shell::EsisteCapofila())
            return QStringLiteral("E' necessario indicare UNO e UNO SOLO soggetto Capofila");
        if (!shell::EsistonoPartner())
            return QStringLiteral("E' necessario indicare almeno un Ente oltre la Capofila");
        if (!shell::TipoErogazioneCompleto(numDoma()))
            return QStringLiteral("per ogni componente il R.T. deve essere indicata la tipologia di Erogazione.");
    } else if (shell::EsistonoOperAtt()) {
        return QStringLiteral("Per la domanda (sezione 1.1.4, non è stata indicata la costituzione di Raggruppamento "
                              "Temporaneo. Non possono essere presenti Soggetti formanti R.T  ");
    }
    return {};
}

} // namespace transmission
