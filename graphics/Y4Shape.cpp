#include "graphics/Y4Shape.h"

#include "graphics/Y4Paint.h"

#include <algorithm>
#include "support/TextCase.h"

// Draws one outline chosen by the upper-cased SHAPE, inset one pixel, then the label centred over
// it. Any unknown name draws the plain rectangle.
void CY4Shape::DrawObject(CY4Paint& paint, const RECT& rect)
{
    const CY4Properties& p = GetProperties();
    const COLORREF fill = p.Color("FILL", RGB(192, 192, 255));
    const COLORREF outline = p.Color("COLOR", RGB(0, 0, 128));
    const std::string shape = r8::ToUpperAscii(p.Text("SHAPE", "RECT"));
    const RECT r = {rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
    if (shape == "ELLIPSE")
        paint.Ellipse(r, fill, outline);
    else if (shape == "TRIANGLE")
    {
        // The edges use right - 1 and bottom - 1 because a RECT's right and bottom lie just
        // outside it.
        const POINT points[3] = {{(r.left + r.right) / 2, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}};
        paint.Polygon(points, 3, fill, outline);
    }
    else if (shape == "LINE")
        paint.Line(r.left, r.top, r.right - 1, r.bottom - 1, outline, 2);
    else if (shape == "ROUNDRECT")
    {
        // The corners are cut at a quarter of the shorter side, making an octagon. A 40 x 20 shape
        // is cut 5 pixels at each corner.
        const int corner = std::min(r.right - r.left, r.bottom - r.top) / 4;
        const POINT points[8] = {{r.left + corner, r.top},     {r.right - 1 - corner, r.top},
                                 {r.right - 1, r.top + corner}, {r.right - 1, r.bottom - 1 - corner},
                                 {r.right - 1 - corner, r.bottom - 1}, {r.left + corner, r.bottom - 1},
                                 {r.left, r.bottom - 1 - corner}, {r.left, r.top + corner}};
        paint.Polygon(points, 8, fill, outline);
    }
    else
    {
        paint.Fill(r, fill);
        paint.Frame(r, outline);
    }
    // The label is drawn for every shape, in the outline colour, centred on a single line.
    paint.Text(r, Label(), DT_CENTER | DT_VCENTER | DT_SINGLELINE, outline, TextHeight(rect, 0.25));
}
