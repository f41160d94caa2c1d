// The fixed scale of a printed page: the 590 x 370 page comes out about 6.8
// inches wide from the top-left corner of the printable area, whatever the
// printer's resolution.
#pragma once

#include "platform/CDC.h"

namespace render {

// Installs the isotropic scaling (window extent 8000 / dpi, viewport extent
// 90 x 120, origin 0) on a printer's surface. Returns false, leaving the
// surface untouched, when it has no attribute context or reports a resolution
// of 0: nothing may be printed then.
bool InstallPrintScaling(CDC& dc);

// After printing: the surface goes back to the text mapping mode.
void ResetPrintScaling(CDC& dc);

} // namespace render
