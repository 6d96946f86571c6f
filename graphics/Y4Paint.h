// Drawing primitives of the graphic objects on one device context. Pens,
// brushes and fonts come from the drawing-resources library, which owns
// them; where it cannot give one of the wanted colour (library or entry
// missing, answering its stock fallback) the context's own colour pen or
// brush is used, so an object keeps its colours either way.
#pragma once

#include "win32/Q2GDIWrapApi.h"

#include <string>

class CY4Paint
{
public:
    CY4Paint(HDC dc, CQ2GDIWrapApi* gdi);

    HDC GetDC() const { return m_dc; }
    CQ2GDIWrapApi* GetGDI() const { return m_gdi; }

    void Fill(const RECT& rect, COLORREF color);
    void Frame(const RECT& rect, COLORREF color);
    void Line(int x0, int y0, int x1, int y1, COLORREF color, int width = 1);
    void Ellipse(const RECT& rect, COLORREF fill, COLORREF outline);
    void Polygon(const POINT* points, int count, COLORREF fill, COLORREF outline);
    // A pie slice of the ellipse in the rectangle, counter-clockwise from
    // angle a0 to a1 (degrees, 0 = three o'clock).
    void Pie(const RECT& rect, double a0, double a1, COLORREF fill);
    // A sunken (raised = false) or raised two-pixel edge inside the rectangle.
    void Edge(const RECT& rect, COLORREF face, bool raised);
    // Text in a font of the given pixel height, clipped to the rectangle.
    void Text(const RECT& rect, const std::string& text, UINT format, COLORREF color, int height);

    // Colour arithmetic of the objects themselves (not the library's), so an
    // object looks the same whatever library is installed.
    static COLORREF Mix(COLORREF a, COLORREF b, double t);

private:
    HBRUSH Brush(COLORREF color);
    HPEN Pen(COLORREF color);

    HDC m_dc;
    CQ2GDIWrapApi* m_gdi;
};

// Point at the angle (degrees, 0 = three o'clock, counter-clockwise) on a
// circle.
POINT Y4PolarPoint(POINT centre, double radius, double degrees);
