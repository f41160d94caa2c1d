#include "render/PrintScaling.h"

namespace render {

bool InstallPrintScaling(CDC& dc) {
    if (!dc.HasAttributeContext()) return false;
    const int dpiX = dc.GetDeviceCaps(DeviceCap::logPixelsX);
    const int dpiY = dc.GetDeviceCaps(DeviceCap::logPixelsY);
    // A resolution above 8000 dpi would give an extent of 0, which no mapping allows.
    if (dpiX <= 0 || dpiY <= 0 || dpiX > 8000 || dpiY > 8000) return false;
    dc.SetMapMode(MapMode::isotropic);
    dc.SetWindowExt(CSize{8000 / dpiX, 8000 / dpiY});
    dc.SetViewportExt(CSize{90, 120});
    dc.SetViewportOrg(CPoint{0, 0});
    return true;
}

void ResetPrintScaling(CDC& dc) {
    if (dc.HasAttributeContext()) dc.SetMapMode(MapMode::text);
}

} // namespace render
