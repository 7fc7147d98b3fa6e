#pragma once

#include <QString>

#include <array>

// The command and navigation buttons of the course window, and which of them each situation enables.
namespace courses {

struct Pulsante {
    const char* nome;     // object name
    const char* testo;    // caption and tooltip
    const char* immagine; // normal picture; the greyed one adds "D"
};

// In the order of the Comando values.
enum class Comando { Inserisci, Duplica, Elimina, Salva, Stampa, Aiuto, Esci };
const std::array<Pulsante, 7>& PulsantiComando();

// The command states: PulsantiNessunCorso, PulsantiConsultazione, PulsantiInserimento,
// PulsantiSolaLettura.
enum class StatoComandi { PulsantiNessunCorso, PulsantiConsultazione, PulsantiInserimento, PulsantiSolaLettura };
// Enabled flag of each command; read-only offers the print only while a course is shown.
std::array<bool, 7> ComandiAbilitati(StatoComandi stato, bool nessunCorso);

enum class Navigazione { Primo, Precedente, Successivo, Ultimo, Vai };
const std::array<Pulsante, 5>& PulsantiNavigazione();

// NavInizio, NavCentro, NavFine, NavDisabilita.
enum class StatoNav { Inizio, Centro, Fine, Disabilita };
std::array<bool, 5> NavAbilitata(StatoNav stato);
// AggiornaNav: the state for the course at index among count courses; off with fewer than two.
StatoNav NavPerPosizione(qsizetype indice, qsizetype numero);

} // namespace courses
