#include "app/AppIcon.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>

namespace {

// One of the program's PNG pictures. Told its format, a reader does not
// first ask every image plugin whether it knows the file, which at the first
// picture of a start loads them all (about a millisecond).
QPixmap Png(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace

QIcon AppIcon() {
    // The application's, once it has been given this one: every size is a
    // picture read and decoded when it is added.
    if (const QIcon shared = QGuiApplication::windowIcon(); !shared.isNull()) return shared;
    QIcon icon;
    // Each size is drawn for itself, so the small ones stay crisp.
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addPixmap(Png(QStringLiteral(":/icons/vemora-%1.png").arg(size)));
    return icon;
}

QIcon ToolBarIcon(const QString& path) {
    QIcon icon(Png(path));
    // Named explicitly: QIcon looks for the twin only when the screen the
    // program starts on is scaled, and a window may move to one that is.
    QString large = path;
    large.replace(QStringLiteral(".png"), QStringLiteral("@2x.png"));
    icon.addPixmap(Png(large));
    return icon;
}
