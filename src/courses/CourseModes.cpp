/*
 * Supplies the fixed tables of the course window's seven command buttons and five navigation
 * buttons, each with object name, caption and picture, and turns a window state into one enabled
 * flag per button, in the same order as the tables. NavPerPosizione turns a position in the course
 * list into a navigation state, and NavAbilitata then turns that state into the flags.
 */
#include "courses/CourseModes.h"

namespace courses {

const std::array<Pulsante, 7>& PulsantiComando()
{
    // A function-local static is built on the first call only, so the returned reference stays
    // valid for the rest of the program.
    static const std::array<Pulsante, 7> buttons = {{
        {"cmdInserisci", "Inserisci Nuovo Corso", "imgNuovo"},
        {"cmdDuplica", "Duplica Corso", "imgDuplica"},
        {"cmdElimina", "Cancella Corso", "imgCance"},
        {"cmdSalva", "Salva Corso", "imgSalva"},
        {"cmdStampa", "Stampa Bozza del Corso", "imgStampa"},
        {"cmdAiuto", "Aiuto", "imgHelp"},
        {"cmdEsci", "Esci dalla Scheda Corso", "imgExit"},
    }};
    return buttons;
}

std::array<bool, 7> ComandiAbilitati(StatoComandi stato, bool nessunCorso)
{
    switch (stato) {
    // Flags follow the Comando order: Inserisci, Duplica, Elimina, Salva, Stampa, Aiuto, Esci;
    // with no course only insert, help and exit stay on.
    case StatoComandi::PulsantiNessunCorso: return {true, false, false, false, false, true, true};
    case StatoComandi::PulsantiConsultazione: return {true, true, true, true, true, true, true};
    case StatoComandi::PulsantiInserimento: return {false, false, false, true, false, true, true};
    // nessunCorso matters only in the read-only state, where it decides the print button alone.
    case StatoComandi::PulsantiSolaLettura: return {false, false, false, false, !nessunCorso, true, true};
    }
    // Reached only for a value outside the enum; every flag is false.
    return {};
}

const std::array<Pulsante, 5>& PulsantiNavigazione()
{
    static const std::array<Pulsante, 5> buttons = {{
        {"cmdFirst", "Primo Corso", "imgPrimo"},
        {"cmdPrevious", "Corso Precedente", "imgDietro"},
        {"cmdNext", "Corso Successivo", "imgAvanti"},
        {"cmdLast", "Ultimo Corso", "imgUltimo"},
        {"cmdVai", "Vai al Corso", "imgVai"},
    }};
    return buttons;
}

std::array<bool, 5> NavAbilitata(StatoNav stato)
{
    switch (stato) {
    // Flags follow Navigazione: Primo, Precedente, Successivo, Ultimo, Vai; Vai stays on in every
    // state but Disabilita.
    case StatoNav::Inizio: return {false, false, true, true, true};
    case StatoNav::Centro: return {true, true, true, true, true};
    case StatoNav::Fine: return {true, true, false, false, true};
    case StatoNav::Disabilita: return {false, false, false, false, false};
    }
    return {};
}

// Example with numero 3: indice 0 gives Inizio, 1 gives Centro, 2 gives Fine; numero 1, indice -1
// or indice 3 give Disabilita.
StatoNav NavPerPosizione(qsizetype indice, qsizetype numero)
{
    if (numero < 2 || indice < 0 || indice >= numero)
        return StatoNav::Disabilita;
    if (indice == 0)
        return StatoNav::Inizio;
    if (indice == numero - 1)
        return StatoNav::Fine;
    return StatoNav::Centro;
}

} // namespace courses
