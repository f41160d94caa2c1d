// Printing the page: one sheet with the page of the current mode at its fixed
// scale (about 6.8 inches wide), drawn by the same composition as the view.
#pragma once

class CVemoraDoc;
class QPainter;
class QPrinter;

namespace ui {

// One sheet on printer (a real printer, a PDF file or a preview). False when
// the printer could not be started. A printer that reports a resolution of 0
// gets an empty sheet.
bool PrintPage(const CVemoraDoc& doc, QPrinter& printer);

// The printed page on an active painter, scaled by its device's resolution.
void PaintPrintedPage(const CVemoraDoc& doc, QPainter& painter);

} // namespace ui
