#pragma once

#include <QString>

namespace shell {

// The program's major, minor and revision numbers joined by ".", as the windows show them.
inline QString versioneProgramma()
{
    return QStringLiteral("1.0.1");
}

} // namespace shell
