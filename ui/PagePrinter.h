// Printing the page: one sheet with the page of the current mode at its fixed
// scale (about 6.8 inches wide), drawn by the same composition as the view.
#pragma once

class CVemoraDoc;
class QPainter;
class QPrinter;

namespace ui {

// The resolution every printer of the page is set to. The fixed scale rounds
// 8000 / dpi, so the page's width depends on it: 6.8 inches at 300 and 600
// dpi, 7.4 at 1200.
inline constexpr int kPrintResolution = 600;

// Sets up a printer for the page, whoever made it: the print and preview
// commands and the print switches of the command line alike, so that the page
// comes out the same size whichever way it is printed.
void SetUpPrinter(QPrinter& printer);

// One sheet on printer (a real printer, a PDF file or a preview). False when
// the printer could not be started. A printer that reports a resolution of 0
// gets an empty sheet.
bool PrintPage(const CVemoraDoc& doc, QPrinter& printer);

// The printed page on an active painter, scaled by its device's resolution.
void PaintPrintedPage(const CVemoraDoc& doc, QPainter& painter);

} // namespace ui
