#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <stdexcept>

namespace shell {

// Thrown by endProgram() while a test has installed the throwing handler.
class ProgramEnded : public std::runtime_error {
public:
    explicit ProgramEnded(int code)
        : std::runtime_error("program ended")
        , m_code(code)
    {
    }
    int code() const { return m_code; }

private:
    int m_code;
};

// Ends the program at once, as the original's End did: the database connection is closed first.
[[noreturn]] void endProgram(int exitCode = 0);
// The handler must not return; tests install one that throws ProgramEnded.
using EndProgramHandler = std::function<void(int)>;
void setEndProgramHandler(EndProgramHandler handler);

// "Today" and "now" come from here so tests can set the clock.
QDateTime now();
QDate today();
void setClock(std::function<QDateTime()> clock);

// The command line after the program's name, compared whole.
void setCommandLine(const QString& text);
QString commandLine();
bool isDebug();        // exactly "DEBUG"
bool isStampaSuFile(); // exactly "STAMPA_SU_FILE"

// Shows a diagnostic text when the command line asks for it.
void MsgDebug(const QString& text);

} // namespace shell
