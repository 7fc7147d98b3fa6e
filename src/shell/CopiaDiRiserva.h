#pragma once

#include <QString>

#include <functional>

namespace shell {

// The rotating copy of the database kept at exit: backup.001, backup.002, backup.003 in the
// program folder, with a marker 001.lst, 002.lst or 003.lst naming the copy made last.
struct Rotazione {
    QString markerTrovato; // real name of the marker found, empty when none of the three
    QString copia;         // "backup.00N" to write
    QString nuovoMarker;   // "00N.lst" to create
};

// The marker is the first "00?.lst" of the folder by name (in any case); anything but the three
// markers starts the rotation again at backup.001.
Rotazione rotazioneCopia(const QString& folder);

// Writes the next copy through copia (given the full path of the copy; it must write a complete
// copy or throw db::Error, never leave a partial one), and only then replaces the old marker by
// the new one, so a failed copy leaves the earlier copies and the marker as they were. A failure
// is reported ("Errore nella copia di riserva") and false returned.
bool CopiaDiRiserva(const QString& folder, const std::function<void(const QString& target)>& copia);

} // namespace shell
