#pragma once

#include "printing/Riga.h"

#include <QString>

namespace printing {

class LavoroFoglio;

// The sheets of the application's first pages. Those with data read the application's row of
// QryDomande; the "Vuoto" forms fill the same templates with fixed texts for the template test.

// Cover letter, "_SAVRENO_01".
void StampaMod01(LavoroFoglio& lavoro, const Riga& domanda);
void StampaMod01Vuoto(LavoroFoglio& lavoro);
// Province picture page, "_SAVRENO_02": the picture named after the current province (gProv).
void StampaMod02(LavoroFoglio& lavoro);
void StampaMod02Vuoto(LavoroFoglio& lavoro);
// Attachments and earlier application, "_SAVRENO_03".
void StampaMod03(LavoroFoglio& lavoro, const Riga& domanda);
void StampaMod03Vuoto(LavoroFoglio& lavoro);
// Proposing entity and its legal seat, "_SAVRENO_05".
void StampaMod05(LavoroFoglio& lavoro, const Riga& domanda);
void StampaMod05Vuoto(LavoroFoglio& lavoro);

// Fixed texts of the cover letter.
QString destinatarioLettera();
QString indirizzoUfficio();

} // namespace printing
