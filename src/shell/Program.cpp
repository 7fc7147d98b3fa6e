/*
 * Keeps the program's end handler, clock and command line in function-local statics, each built on
 * first use. endProgram calls any installed handler first, then closes the database connection and
 * exits.
 */
#include "shell/Program.h"

#include "shell/DE.h"
#include "ui/Messages.h"

#include <cstdlib>

namespace shell {

namespace {

EndProgramHandler& endHandler()
{
    static EndProgramHandler h;
    return h;
}

std::function<QDateTime()>& clock()
{
    static std::function<QDateTime()> c;
    return c;
}

QString& commandLineText()
{
    static QString text;
    return text;
}

} // namespace

void endProgram(int exitCode)
{
    // A handler that throws, as tests install, leaves before the close and the exit below, so
    // neither of them runs.
    if (endHandler())
        endHandler()(exitCode);
    DE::CorsiDB().close();
    std::exit(exitCode);
}

void setEndProgramHandler(EndProgramHandler handler)
{
    endHandler() = std::move(handler);
}

QDateTime now()
{
    return clock() ? clock()() : QDateTime::currentDateTime();
}
QDate today()
{
    return now().date();
}
void setClock(std::function<QDateTime()> c)
{
    clock() = std::move(c);
}

void setCommandLine(const QString& text)
{
    commandLineText() = text;
}
QString commandLine()
{
    return commandLineText();
}
bool isDebug()
{
    // The whole text is compared, so "DEBUG" with extra words or a different case is not debug
    // mode.
    return commandLineText() == QLatin1String("DEBUG");
}
bool isStampaSuFile()
{
    return commandLineText() == QLatin1String("STAMPA_SU_FILE");
}

void MsgDebug(const QString& text)
{
    if (isDebug() || isStampaSuFile())
        ui::msgBox(text, ui::Buttons::Ok, ui::Icon::None);
}

} // namespace shell
