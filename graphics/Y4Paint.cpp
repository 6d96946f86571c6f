/*
 * Wraps a device context with the drawing primitives the graphic objects use, taking brushes, pens
 * and fonts from the drawing library when one is given and otherwise from the context's DC brush
 * and pen or stock objects. Angles are in degrees counterclockwise from the positive x axis, and
 * Y4PolarPoint turns them into screen points for the dials and pies.
 */
#include "graphics/Y4Paint.h"

#include "win32/Y4Handle.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr double kPi = 3.14159265358979323846;

} // namespace

POINT Y4PolarPoint(POINT centre, double radius, double degrees)
{
    const double r = degrees * kPi / 180.0;
    // y is subtracted because screen y grows downward; centre (100,100), radius 10, 90 degrees
    // gives (100,90).
    return POINT{centre.x + static_cast<LONG>(std::lround(radius * std::cos(r))),
                 centre.y - static_cast<LONG>(std::lround(radius * std::sin(r)))};
}

CY4Paint::CY4Paint(HDC dc, CQ2GDIWrapApi* gdi) : m_dc(dc), m_gdi(gdi) {}

COLORREF CY4Paint::Mix(COLORREF a, COLORREF b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    // Each channel moves linearly from a toward b; black mixed with white at 0.5 gives
    // lround(127.5) = 128 per channel.
    const auto part = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return RGB(part(GetRValue(a), GetRValue(b)), part(GetGValue(a), GetGValue(b)),
               part(GetBValue(a), GetBValue(b)));
}

HBRUSH CY4Paint::Brush(COLORREF color)
{
    HBRUSH brush = m_gdi != nullptr ? m_gdi->LoadBrush(color) : nullptr;
    // The DC brush is used when the library has none, or when it returns the stock white brush for
    // a colour other than white.
    if (brush == nullptr ||
        (brush == GetStockObject(WHITE_BRUSH) && color != RGB(255, 255, 255)))
    {
        SetDCBrushColor(m_dc, color);
        brush = static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
    }
    return brush;
}

HPEN CY4Paint::Pen(COLORREF color)
{
    HPEN pen = m_gdi != nullptr ? m_gdi->LoadPen(color, 1, 0) : nullptr;
    // Likewise, the library's pen is set aside for the DC pen when missing, or when it is the
    // stock black pen for a colour other than black.
    if (pen == nullptr || (pen == GetStockObject(BLACK_PEN) && color != RGB(0, 0, 0)))
    {
        SetDCPenColor(m_dc, color);
        pen = static_cast<HPEN>(GetStockObject(DC_PEN));
    }
    return pen;
}

void CY4Paint::Fill(const RECT& rect, COLORREF color)
{
    // Empty or inverted rectangles are skipped.
    if (rect.right > rect.left && rect.bottom > rect.top)
        FillRect(m_dc, &rect, Brush(color));
}

void CY4Paint::Frame(const RECT& rect, COLORREF color)
{
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    // The frame is four one-pixel strips just inside the rectangle.
    Fill(RECT{rect.left, rect.top, rect.right, rect.top + 1}, color);
    Fill(RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, color);
    Fill(RECT{rect.left, rect.top, rect.left + 1, rect.bottom}, color);
    Fill(RECT{rect.right - 1, rect.top, rect.right, rect.bottom}, color);
}

void CY4Paint::Line(int x0, int y0, int x1, int y1, COLORREF color, int width)
{
    if (width <= 1)
    {
        CY4Selected pen(m_dc, Pen(color));
        MoveToEx(m_dc, x0, y0, nullptr);
        LineTo(m_dc, x1, y1);
        // LineTo stops short of its end point, so the last pixel is set separately.
        SetPixel(m_dc, x1, y1, color);
        return;
    }
    // Wide lines are drawn as polygons, so they need no pen of their own.
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    // The length is at least 1, so a zero-length line gives a small square instead of a division
    // by zero.
    const double len = std::max(std::hypot(dx, dy), 1.0);
    // The quadrilateral is the line shifted half the width to each side along its normal; (0,0) to
    // (10,0) with width 4 gives corners (0,2), (10,2), (10,-2) and (0,-2).
    const double nx = -dy / len * width / 2.0;
    const double ny = dx / len * width / 2.0;
    const POINT quad[4] = {
        {static_cast<LONG>(std::lround(x0 + nx)), static_cast<LONG>(std::lround(y0 + ny))},
        {static_cast<LONG>(std::lround(x1 + nx)), static_cast<LONG>(std::lround(y1 + ny))},
        {static_cast<LONG>(std::lround(x1 - nx)), static_cast<LONG>(std::lround(y1 - ny))},
        {static_cast<LONG>(std::lround(x0 - nx)), static_cast<LONG>(std::lround(y0 - ny))}};
    Polygon(quad, 4, color, color);
}

void CY4Paint::Ellipse(const RECT& rect, COLORREF fill, COLORREF outline)
{
    CY4Selected brush(m_dc, Brush(fill));
    CY4Selected pen(m_dc, Pen(outline));
    ::Ellipse(m_dc, rect.left, rect.top, rect.right, rect.bottom);
}

void CY4Paint::Polygon(const POINT* points, int count, COLORREF fill, COLORREF outline)
{
    // Fewer than three points make no polygon and are skipped.
    if (points == nullptr || count < 3)
        return;
    CY4Selected brush(m_dc, Brush(fill));
    CY4Selected pen(m_dc, Pen(outline));
    ::Polygon(m_dc, points, count);
}

void CY4Paint::Pie(const RECT& rect, double a0, double a1, COLORREF fill)
{
    // A sweep under half a degree, or a backward one, draws nothing.
    if (a1 - a0 < 0.5)
        return;
    const POINT centre = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    // The radial points lie at least one full side away from the centre, so they fall outside the
    // ellipse; only their direction counts, and rounding shifts it little.
    const double r = std::max(rect.right - rect.left, rect.bottom - rect.top);
    const POINT start = Y4PolarPoint(centre, r, a0);
    const POINT end = Y4PolarPoint(centre, r, a1);
    CY4Selected brush(m_dc, Brush(fill));
    // The pen matches the fill, so the pie has no outline of a different colour.
    CY4Selected pen(m_dc, Pen(fill));
    // The arc direction is forced to counterclockwise to match the angle convention, and the
    // caller's direction is restored afterwards.
    const int direction = SetArcDirection(m_dc, AD_COUNTERCLOCKWISE);
    ::Pie(m_dc, rect.left, rect.top, rect.right, rect.bottom, start.x, start.y, end.x, end.y);
    SetArcDirection(m_dc, direction);
}

void CY4Paint::Edge(const RECT& rect, COLORREF face, bool raised)
{
    // Highlight and shadow derive from the face: 70 percent toward white and 45 percent toward
    // black; a raised edge is light at the top and left, a sunken one the reverse.
    const COLORREF light = Mix(face, RGB(255, 255, 255), 0.7);
    const COLORREF dark = Mix(face, RGB(0, 0, 0), 0.45);
    const COLORREF topLeft = raised ? light : dark;
    const COLORREF bottomRight = raised ? dark : light;
    for (int i = 0; i < 2; ++i)
    {
        const RECT r = {rect.left + i, rect.top + i, rect.right - i, rect.bottom - i};
        // Each ring is one pixel further in; a rectangle under 2 pixels stops the bevel.
        if (r.right - r.left < 2 || r.bottom - r.top < 2)
            return;
        Fill(RECT{r.left, r.top, r.right, r.top + 1}, topLeft);
        Fill(RECT{r.left, r.top, r.left + 1, r.bottom}, topLeft);
        Fill(RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
        // The right strip starts one pixel down, so the top-right corner keeps the top-left
        // colour.
        Fill(RECT{r.right - 1, r.top + 1, r.right, r.bottom}, bottomRight);
    }
}

void CY4Paint::Text(const RECT& rect, const std::string& text, UINT format, COLORREF color,
                    int height)
{
    // Empty text, an empty rectangle or a non-positive height draws nothing.
    if (text.empty() || rect.right <= rect.left || rect.bottom <= rect.top || height <= 0)
        return;
    HFONT font = nullptr;
    if (m_gdi != nullptr)
        font = m_gdi->LoadFont(m_gdi->GetFontName(51), height);
    if (font == nullptr)
        font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    // The saved state is restored after drawing, so the clip, font, colour and background mode set
    // here do not leak to the caller.
    const int saved = SaveDC(m_dc);
    IntersectClipRect(m_dc, rect.left, rect.top, rect.right, rect.bottom);
    SelectObject(m_dc, font);
    SetBkMode(m_dc, TRANSPARENT);
    SetTextColor(m_dc, color);
    RECT r = rect;
    // DT_NOPREFIX is always added, so an ampersand shows as itself.
    DrawTextA(m_dc, text.c_str(), static_cast<int>(text.size()), &r, format | DT_NOPREFIX);
    RestoreDC(m_dc, saved);
}
