// The program's pictures: the application's icon (a calendar page with a red
// circle on one day) and the tool-bar buttons.
#pragma once

#include <QIcon>
#include <QString>

QIcon AppIcon();
// The tool-bar picture at path (":/icons/toolbar/NAME.png") with its twice
// as large twin NAME@2x.png, which screens scaled 1.5 and 2 times draw.
QIcon ToolBarIcon(const QString& path);
