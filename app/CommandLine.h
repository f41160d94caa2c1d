// The command line of the organiser: nothing (a new document), a file to open,
// "/p FILE" to print it and end, "/pt FILE PRINTER" to print it on that printer
// and end. The switches may also start with "-" and are not case-sensitive.
#pragma once

#include <QString>
#include <QStringList>

struct CCommandLine {
    enum class Action { fileNew, fileOpen, filePrint, filePrintTo };

    Action action = Action::fileNew;
    QString file;
    QString printer; // filePrintTo only

    // arguments: without the program's own name.
    static CCommandLine Parse(const QStringList& arguments);
};
