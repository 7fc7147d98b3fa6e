#pragma once

#include <QString>

namespace maintenance {

// True when the file does not exist or holds no line (a file holding one empty line is not empty).
// Throws RuntimeError when the file exists but cannot be read.
bool FileVuoto(const QString& path);

// Moves source to target: nothing when the source is missing; the target's folder (matched without
// regard to case) is created when missing, one level; an existing target, whatever the case of its
// name, is replaced. Throws RuntimeError when a step fails; the source then stays where it was.
void SpostaFile(const QString& source, const QString& target);

} // namespace maintenance
