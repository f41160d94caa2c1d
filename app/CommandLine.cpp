#include "app/CommandLine.h"

namespace {

// Only the known switches count as switches: on Unix every absolute path
// starts with "/" as well.
bool IsSwitch(const QString& argument, const char* name) {
    if (!argument.startsWith(QLatin1Char('/')) && !argument.startsWith(QLatin1Char('-'))) return false;
    return argument.mid(1).compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

} // namespace

CCommandLine CCommandLine::Parse(const QStringList& arguments) {
    CCommandLine line;
    QStringList parameters;
    for (const QString& argument : arguments) {
        if (IsSwitch(argument, "p"))
            line.action = Action::filePrint;
        else if (IsSwitch(argument, "pt"))
            line.action = Action::filePrintTo;
        else
            parameters.append(argument);
    }
    // Further parameters (a driver and a port after the printer) are not needed.
    if (!parameters.isEmpty()) line.file = parameters.at(0);
    if (line.action == Action::filePrintTo && parameters.size() > 1) line.printer = parameters.at(1);
    if (line.action == Action::fileNew && !line.file.isEmpty()) line.action = Action::fileOpen;
    return line;
}
