/*
 * Stands in for a drawing surface by logging calls instead of drawing. Each drawing or
 * state-setting method first records the call together with a copy of the current state, then
 * updates that state, so the log shows what every call found. Setters hand back the value they
 * replaced, which lets a caller restore it later.
 */
#include "platform/RecordingDC.h"

#include <algorithm>
#include <iterator>
#include <utility>

CRecordingDC::CRecordingDC(bool hasAttributeContext, int dpiX, int dpiY)
    : m_hasAttributeContext(hasAttributeContext), m_dpiX(dpiX), m_dpiY(dpiY) {}

std::vector<CRecordingDC::Call> CRecordingDC::CallsOf(Op op) const {
    std::vector<Call> out;
    std::copy_if(m_calls.begin(), m_calls.end(), std::back_inserter(out), [op](const Call& c) { return c.op == op; });
    return out;
}

// Must run before the caller changes m_state, since it copies it into before. The returned
// reference is for filling in the call's arguments at once; the next Record may reallocate the
// vector and leave it dangling.
CRecordingDC::Call& CRecordingDC::Record(Op op) { return m_calls.emplace_back(Call{.op = op, .before = m_state}); }

CPen CRecordingDC::SelectObject(const CPen& pen) {
    Record(Op::selectPen);
    return std::exchange(m_state.pen, pen);
}

CBrush CRecordingDC::SelectObject(const CBrush& brush) {
    Record(Op::selectBrush);
    return std::exchange(m_state.brush, brush);
}

CFont CRecordingDC::SelectObject(const CFont& font) {
    Record(Op::selectFont);
    return std::exchange(m_state.font, font);
}

COLORREF CRecordingDC::SetTextColor(COLORREF color) {
    Record(Op::setTextColor);
    return std::exchange(m_state.textColor, color);
}

COLORREF CRecordingDC::SetBkColor(COLORREF color) {
    Record(Op::setBkColor);
    return std::exchange(m_state.bkColor, color);
}

BkMode CRecordingDC::SetBkMode(BkMode mode) {
    Record(Op::setBkMode);
    return std::exchange(m_state.bkMode, mode);
}

DrawMode CRecordingDC::SetROP2(DrawMode mode) {
    Record(Op::setROP2);
    return std::exchange(m_state.drawMode, mode);
}

void CRecordingDC::MoveTo(int x, int y) {
    Record(Op::moveTo).point = {x, y};
    // The end point becomes the next line's start: after MoveTo(10, 20), LineTo(50, 20) is
    // recorded with before.position (10, 20) and point (50, 20).
    m_state.position = {x, y};
}

void CRecordingDC::LineTo(int x, int y) {
    Record(Op::lineTo).point = {x, y};
    m_state.position = {x, y};
}

void CRecordingDC::FillRect(const CRect& rect, const CBrush& brush) {
    Call& c = Record(Op::fillRect);
    c.rect = rect;
    // The brush is passed in, not selected, so only its colour goes into the call and
    // m_state.brush stays as it was.
    c.color = brush.color;
}

void CRecordingDC::FrameRect(const CRect& rect, const CBrush& brush) {
    Call& c = Record(Op::frameRect);
    c.rect = rect;
    c.color = brush.color;
}

void CRecordingDC::TextOut(int x, int y, const CString& text) {
    Call& c = Record(Op::textOut);
    c.point = {x, y};
    c.text = text;
}

// A query, so it is not recorded; any capability other than logPixelsX gets the vertical
// resolution.
int CRecordingDC::GetDeviceCaps(DeviceCap cap) const { return cap == DeviceCap::logPixelsX ? m_dpiX : m_dpiY; }

MapMode CRecordingDC::SetMapMode(MapMode mode) {
    Record(Op::setMapMode);
    return std::exchange(m_state.mapMode, mode);
}

CSize CRecordingDC::SetWindowExt(CSize extent) {
    Record(Op::setWindowExt);
    return std::exchange(m_state.windowExt, extent);
}

CSize CRecordingDC::SetViewportExt(CSize extent) {
    Record(Op::setViewportExt);
    return std::exchange(m_state.viewportExt, extent);
}

CPoint CRecordingDC::SetViewportOrg(CPoint origin) {
    Record(Op::setViewportOrg);
    return std::exchange(m_state.viewportOrg, origin);
}
