#pragma once

#include <QString>

namespace maintenance {

class StartupProgress;

// The seats of the register file compo.tx1 (16 fields) loaded into CorsiCompo with a copy among the
// promoting entities' seats, and the seats of the company file Componenti.txt (17 fields) loaded into
// PromotoriSostenitori_Compo. Texts are cut to their width, then trimmed; the seat key (group, operator,
// seat) is converted and bound, never inserted into the statement.
class SeatRecords {
public:
    // First installation, inside the installation's transaction: adds a CorsiCompo row for every record
    // and writes its copy. An empty file or any error shows its message, undoes the whole installation and
    // ends the program.
    static void CaricaComponenti(const QString& path, const QString& table, StartupProgress* progress);
    // Changes or adds the seat of every record. The target "PromotoriSostenitori_Compo" (exact) means a
    // Componenti.txt file; any other target a compo.tx1 file, whose records are also copied. Runs inside
    // the caller's transaction, if any. Returns false after showing its message when the file is empty
    // or a record fails.
    static bool AggCorsiCompo(const QString& path, const QString& table);

    // The number of a telephone text written as prefix "/" number: the part after the last "/", trimmed.
    static QString EstraiNumero(const QString& text);
};

} // namespace maintenance
