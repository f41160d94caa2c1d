/*
 * Sorts the arguments in two steps: Parse first separates the print switches from the parameters,
 * then gives the parameters their meaning by position, so a switch may stand before or after its
 * file. InformationRequested scans the same list on its own and does not depend on Parse, which
 * would take "--help" for a file name.
 */
#include "app/CommandLine.h"

namespace {

// Only the known switches count as switches: on Unix every absolute path
// starts with "/" as well.
bool IsSwitch(const QString& argument, const char* name) {
    if (!argument.startsWith(QLatin1Char('/')) && !argument.startsWith(QLatin1Char('-'))) return false;
    // One leading character is cut and the rest must match whole: "-PT" leaves "PT" and matches
    // "pt", while "--p" leaves "-p" and matches nothing.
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
    // Comes last, so that a print switch wins: "a.vmr" alone becomes fileOpen, "/p a.vmr" stays
    // filePrint.
    if (line.action == Action::fileNew && !line.file.isEmpty()) line.action = Action::fileOpen;
    return line;
}

std::optional<QString> CCommandLine::InformationRequested(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--version")) return QStringLiteral("vemora " VEMORA_VERSION "\n");
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            return QStringLiteral("使い方: vemora [FILE.vmr]\n"
                                  "       vemora /p FILE.vmr\n"
                                  "       vemora /pt FILE.vmr PRINTER\n"
                                  "\n"
                                  "FILE.vmr を開いて暦丸を起動します（省略すると新しい文書）。\n"
                                  "暦丸がすでに起動しているときは、その窓で FILE.vmr を開きます。\n"
                                  "  /p FILE.vmr          いつものﾌﾟﾘﾝﾀで FILE.vmr のページを印刷して終わります\n"
                                  "  /pt FILE.vmr PRINTER ﾌﾟﾘﾝﾀ PRINTER で印刷して終わります\n"
                                  "  --help               この説明を表示します\n"
                                  "  --version            版を表示します\n");
    }
    return std::nullopt;
}
