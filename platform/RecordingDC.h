// CRecordingDC: a drawing surface that draws nothing and records every call,
// with the surface's state at the moment of the call, so that tests can check
// what a page draws, where, in which colours and in which order.
#pragma once

#include "platform/CDC.h"

#include <vector>

class CRecordingDC : public CDC {
public:
    // What the surface holds between calls.
    struct State {
        CPen pen;
        CBrush brush;
        CFont font;
        COLORREF textColor = RGB(0, 0, 0);
        COLORREF bkColor = RGB(255, 255, 255);
        BkMode bkMode = BkMode::opaque;
        DrawMode drawMode = DrawMode::copyPen;
        CPoint position; // current position of MoveTo / LineTo
        MapMode mapMode = MapMode::text;
        CSize windowExt{1, 1};
        CSize viewportExt{1, 1};
        CPoint viewportOrg;
        friend bool operator==(const State&, const State&) = default;
    };

    enum class Op {
        selectPen,
        selectBrush,
        selectFont,
        setTextColor,
        setBkColor,
        setBkMode,
        setROP2,
        moveTo,
        lineTo,
        fillRect,
        frameRect,
        textOut,
        setMapMode,
        setWindowExt,
        setViewportExt,
        setViewportOrg,
    };

    struct Call {
        Op op{};
        State before{};     // the state the call found (for lineTo, before.position is its start)
        CPoint point{};     // moveTo, lineTo, textOut
        CRect rect{};       // fillRect, frameRect
        COLORREF color = 0; // brush colour of fillRect and frameRect
        CString text{};     // textOut
    };

    // A surface as a printer would present it: attribute context and resolution.
    explicit CRecordingDC(bool hasAttributeContext = true, int dpiX = 96, int dpiY = 96);

    const std::vector<Call>& calls() const { return m_calls; }
    const State& state() const { return m_state; }
    void Clear() { m_calls.clear(); }

    // The calls of one kind, in order.
    std::vector<Call> CallsOf(Op op) const;

    CPen SelectObject(const CPen& pen) override;
    CBrush SelectObject(const CBrush& brush) override;
    CFont SelectObject(const CFont& font) override;
    COLORREF SetTextColor(COLORREF color) override;
    COLORREF SetBkColor(COLORREF color) override;
    BkMode SetBkMode(BkMode mode) override;
    DrawMode SetROP2(DrawMode mode) override;

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void FillRect(const CRect& rect, const CBrush& brush) override;
    void FrameRect(const CRect& rect, const CBrush& brush) override;
    void TextOut(int x, int y, const CString& text) override;

    bool HasAttributeContext() const override { return m_hasAttributeContext; }
    int GetDeviceCaps(DeviceCap cap) const override;
    MapMode SetMapMode(MapMode mode) override;
    CSize SetWindowExt(CSize extent) override;
    CSize SetViewportExt(CSize extent) override;
    CPoint SetViewportOrg(CPoint origin) override;

private:
    Call& Record(Op op);

    bool m_hasAttributeContext;
    int m_dpiX, m_dpiY;
    State m_state;
    std::vector<Call> m_calls;
};
