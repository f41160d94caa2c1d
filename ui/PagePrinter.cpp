/*
 * Prints a document's page as one sheet: PrintPage opens a painter on the printer, and
 * PaintPrintedPage scales it, draws and resets the scaling.
 */
#include "ui/PagePrinter.h"

#include "platform/qt/QPainterDC.h"
#include "page/PageComposition.h"
#include "render/PrintScaling.h"

#include <QPainter>
#include <QPrinter>

namespace ui {

void SetUpPrinter(QPrinter& printer) { printer.setResolution(kPrintResolution); }

bool PrintPage(const CVemoraDoc& doc, QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    PaintPrintedPage(doc, painter);
    // Ending can fail too, and that reaches the caller.
    return painter.end();
}

void PaintPrintedPage(const CVemoraDoc& doc, QPainter& painter) {
    CQPainterDC dc(painter);
    if (!render::InstallPrintScaling(dc)) return;
    page::DrawPage(dc, doc);
    render::ResetPrintScaling(dc);
}

} // namespace ui
