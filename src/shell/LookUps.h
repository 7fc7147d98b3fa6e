#pragma once

#include <QString>
#include <QStringList>

namespace shell {

// Province look-ups: the name (DESPROV) or two-letter abbreviation (SIGPROV) of a province code,
// "" when no row has it. A database failure is shown ("RecuperaDesProv - N - description", title
// "Errore") and gives "".
QString RecuperaDesProv(const QString& prov);
QString RecuperaSigProv(const QString& prov);

// Shows the help topic (an anchor of the help file gFileHelp) in the help window, modally; without
// the help file it says "File di Aiuto non presente" (title "Aiuto").
void VisualizzaAiuto(int topic);

// The file's name followed by a line feed, then each of its lines (Windows-1252, CR LF or LF ends)
// followed by a line feed. name is relative to the program folder, matched without regard to case.
// Throws FileError when the file cannot be read.
QString LeggiFileTesto(const QString& name);

// Copies source over target through a temporary file beside target, renamed into place once whole:
// a failed copy leaves an earlier target as it was. Throws FileError (NotFound for a missing
// source, AccessError for any other failure).
void CopiaFile(const QString& source, const QString& target);

// Starts program with its arguments (never a command line to split) and returns when it has ended,
// the user interface going on meanwhile. Throws FileError when it cannot be started.
void ShellAttendi(const QString& program, const QStringList& arguments);

// True when the file holds at least one line. Throws FileError when it cannot be read.
bool ContaRigheFile(const QString& path);

// Each character's Windows-1252 code combined with key by exclusive or; applied twice with the
// same key it gives back the text. Characters outside Windows-1252 count as "?".
QString CodificaXor(const QString& text, quint8 key);
// The key that scrambles the service account text in [CONNESSIONE] PWD: the setting
// [CONNESSIONE] CHIAVEPWD of the configuration file (0 to 255; 0 when missing or not a number).
quint8 ChiaveXor();

} // namespace shell
