/*
 * Draws the page's pointers as vector paths on a small transparent picture and wraps each in a
 * cursor. PointerShape picks one by number and builds it anew on each call. Every shape's tip must
 * match the hot spot given to its cursor, or clicks would land beside the point the user sees.
 */
#include "widgets/PointerShapes.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace ui {
namespace {

constexpr int kSize = 32;

// A shape filled and outlined on a transparent 32 x 32 picture.
QPixmap Picture(const QPainterPath& shape, const QColor& fill, const QPainterPath& detail = {},
                const QColor& detailFill = Qt::black) {
    QPixmap picture(kSize, kSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.2));
    painter.setBrush(fill);
    painter.drawPath(shape);
    // The detail is painted second with the same outline pen, so it lies over the shape where they
    // meet; the default empty path draws nothing.
    painter.setBrush(detailFill);
    painter.drawPath(detail);
    return picture;
}

QCursor Arrow() {
    QPainterPath arrow;
    arrow.moveTo(2, 4);
    arrow.lineTo(2, 22);
    arrow.lineTo(6.5, 18);
    arrow.lineTo(10, 26);
    arrow.lineTo(13, 24.5);
    arrow.lineTo(9.5, 16.5);
    arrow.lineTo(15.5, 16.5);
    arrow.closeSubpath();
    // The hot spot repeats the path's first point, the tip of the arrow.
    return QCursor(Picture(arrow, Qt::white), 2, 4);
}

// A fountain pen lying from the lower right to its nib at (2, 3).
QCursor Pen() {
    QPainterPath barrel;
    barrel.moveTo(12, 8);
    barrel.lineTo(29, 25);
    barrel.lineTo(25, 29);
    barrel.lineTo(8, 12);
    barrel.closeSubpath();
    QPainterPath nib;
    nib.moveTo(2, 3);
    // The nib shares the barrel's end points (12, 8) and (8, 12), so the two parts join without a
    // gap.
    nib.lineTo(12, 8);
    nib.lineTo(8, 12);
    nib.closeSubpath();
    return QCursor(Picture(barrel, QColor(0, 64, 160), nib, QColor(200, 160, 40)), 2, 3);
}

// A yellow pencil with a sharpened wooden point and its lead at (0, 0).
QCursor Pencil() {
    QPainterPath body;
    body.moveTo(9, 4);
    body.lineTo(30, 25);
    body.lineTo(25, 30);
    body.lineTo(4, 9);
    body.closeSubpath();
    QPainterPath point;
    point.moveTo(0, 0);
    point.lineTo(9, 4);
    point.lineTo(4, 9);
    point.closeSubpath();
    return QCursor(Picture(body, QColor(255, 214, 64), point, QColor(222, 184, 135)), 0, 0);
}

} // namespace

std::optional<QCursor> PointerShape(int cursorShape) {
    switch (cursorShape) {
    case 0: return Arrow();
    case 1: return Pen();
    case 2: return Pencil();
    // An empty result leaves the choice of pointer to the caller.
    default: return std::nullopt;
    }
}

} // namespace ui
