#pragma once

#include "printing/Riga.h"

namespace printing {

class LavoroFoglio;

// The sheets that carry the application's tables: the association, each plan with its totals, each
// course with its budget. Each reads the current application (gNumDoma) and the row it is given.

// Association members and promoting entities, "_SAVRENO_ATS": the tables grow with the data.
void StampaModATS(LavoroFoglio& lavoro);
// Plan card, "_SAVRENO_06", of a SchedePFA row: its communes or sectors listed in their table.
void StampaMod06(LavoroFoglio& lavoro, const Riga& piano);
// Plan totals, "_SAVRENO_06_1".
void StampaMod06_1(LavoroFoglio& lavoro, const Riga& piano);
// Course, "_SAVRENO_07", and course budget, "_SAVRENO_08", of a QryCorsi row.
void StampaMod07(LavoroFoglio& lavoro, const Riga& corso);
void StampaMod08(LavoroFoglio& lavoro, const Riga& corso);

// The action text of a course sheet: the description whole up to 45 characters, else its first 45
// and "...".
QString testoAzione(const QVariant& desAzione);

} // namespace printing
