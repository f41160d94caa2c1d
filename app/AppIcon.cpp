#include "app/AppIcon.h"

QIcon AppIcon() {
    QIcon icon;
    // Each size is drawn for itself, so the small ones stay crisp.
    for (const int size : {16, 32, 48, 64, 128})
        icon.addFile(QStringLiteral(":/icons/vemora-%1.png").arg(size), QSize(size, size));
    return icon;
}
