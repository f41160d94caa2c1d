// The command line of the organiser: nothing (a new document), a file to open,
// "/p FILE" to print it and end, "/pt FILE PRINTER" to print it on that printer
// and end. The switches may also start with "-" and are not case-sensitive.
// "--help" and "--version" are answered before the program needs a display.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

struct CCommandLine {
    enum class Action { fileNew, fileOpen, filePrint, filePrintTo };

    Action action = Action::fileNew;
    QString file;
    QString printer; // filePrintTo only

    // arguments: without the program's own name.
    static CCommandLine Parse(const QStringList& arguments);

    // The text that "--help" or "--version" asks for, when one of them is
    // among arguments (without the program's name); the first one counts.
    static std::optional<QString> InformationRequested(const QStringList& arguments);
};
