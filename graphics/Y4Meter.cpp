/*
 * Draws the needle meter on a framed face: a half-circle scale arc with ticks, the MIN and MAX
 * values under its two ends, a needle from the centre to the value's place on the arc, a hub over
 * the needle's root, and a caption of label and value along the bottom. Angles run from 180
 * degrees (left, MIN) to 0 (right, MAX).
 */
#include "graphics/Y4Meter.h"

#include "graphics/Y4Paint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

void CY4Meter::DrawObject(CY4Paint& paint, const RECT& rect)
{
    const CY4Properties& p = GetProperties();
    const COLORREF face = p.Color("FACE", RGB(255, 255, 255));
    const COLORREF scale = p.Color("SCALE", RGB(0, 0, 0));
    const COLORREF needle = p.Color("COLOR", RGB(192, 0, 0));
    const COLORREF frame = p.Color("FRAME", RGB(64, 64, 64));
    paint.Fill(rect, face);
    paint.Frame(rect, frame);

    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    const int text = TextHeight(rect, 0.14);
    // The dial's centre sits above the text line; the half circle fits the
    // width and the height left above it.
    const int radius = std::max(4, std::min(w / 2 - 8, h - text - 12));
    const POINT centre = {rect.left + w / 2, rect.bottom - text - 6};

    // TICKS is clamped to 1 through 50 and truncated; with 10, ticks fall every 18 degrees.
    const int ticks = static_cast<int>(std::clamp(p.Number("TICKS", 10.0), 1.0, 50.0));
    // The arc is 36 straight segments of 5 degrees each, from 180 down to 0.
    for (int i = 0; i < 36; ++i)
    {
        const POINT a = Y4PolarPoint(centre, radius, 180.0 - i * 5.0);
        const POINT b = Y4PolarPoint(centre, radius, 180.0 - (i + 1) * 5.0);
        paint.Line(a.x, a.y, b.x, b.y, scale);
    }
    for (int i = 0; i <= ticks; ++i)
    {
        const double angle = 180.0 - 180.0 * i / ticks;
        // Every fifth tick and the last one are longer, reaching in to 80 percent of the radius
        // instead of 88; with 10 ticks, ticks 0, 5 and 10 are long.
        const double inner = radius * (i % 5 == 0 || i == ticks ? 0.80 : 0.88);
        const POINT a = Y4PolarPoint(centre, inner, angle);
        const POINT b = Y4PolarPoint(centre, radius, angle);
        paint.Line(a.x, a.y, b.x, b.y, scale);
    }

    const int small = std::max(7, text * 3 / 4);
    char range[2][32];
    // %g prints the range ends without trailing zeros, so MIN 0 and MAX 100 read "0" and "100".
    std::snprintf(range[0], sizeof range[0], "%g", Minimum());
    std::snprintf(range[1], sizeof range[1], "%g", Maximum());
    paint.Text(RECT{centre.x - radius, centre.y + 1, centre.x, centre.y + 1 + small}, range[0],
               DT_LEFT | DT_SINGLELINE, scale, small);
    paint.Text(RECT{centre.x, centre.y + 1, centre.x + radius + 1, centre.y + 1 + small}, range[1],
               DT_RIGHT | DT_SINGLELINE, scale, small);

    const double angle = 180.0 - 180.0 * Fraction();
    const POINT tip = Y4PolarPoint(centre, radius * 0.9, angle);
    // The needle reaches 90 percent of the radius and is always at least 2 pixels wide, so Line
    // draws it as a filled quadrilateral.
    paint.Line(centre.x, centre.y, tip.x, tip.y, needle, std::max(2, radius / 20));
    const int hub = std::max(2, radius / 12);
    paint.Ellipse(RECT{centre.x - hub, centre.y - hub, centre.x + hub + 1, centre.y + hub + 1}, frame,
                  frame);

    std::string caption = Label();
    // The value is appended after a space when there is a label, alone when there is none.
    caption += caption.empty() ? ValueText(true) : " " + ValueText(true);
    paint.Text(RECT{rect.left + 2, rect.bottom - text - 3, rect.right - 2, rect.bottom - 1}, caption,
               DT_CENTER | DT_SINGLELINE | DT_VCENTER, scale, text);
}
