/*
 * Draws a horizontal scale: a line with ticks, the two range ends below it, the label between
 * them, and a triangular marker above at the current fraction.
 */
#include "graphics/Y4Scale.h"

#include "graphics/Y4Paint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

void CY4Scale::DrawObject(CY4Paint& paint, const RECT& rect)
{
    const CY4Properties& p = GetProperties();
    const COLORREF ink = p.Color("SCALE", RGB(0, 0, 0));
    const COLORREF marker = p.Color("COLOR", RGB(192, 0, 0));
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    const int text = TextHeight(rect, 0.25);
    const int x0 = rect.left + 6;
    const int x1 = rect.right - 7;
    // At least 8 pixels are left above the line for the marker.
    const int y = rect.top + std::max(8, (h - text) / 2);
    // A rectangle narrower than 16 pixels draws nothing at all, not even a background.
    if (x1 <= x0 || w < 16)
        return;
    paint.Line(x0, y, x1, y, ink);
    const int ticks = static_cast<int>(std::clamp(p.Number("TICKS", 10.0), 1.0, 100.0));
    for (int i = 0; i <= ticks; ++i)
    {
        const int x = x0 + static_cast<int>(std::lround(double(x1 - x0) * i / ticks));
        // The end ticks are 6 pixels long. The middle tick is 6 long only for an even count, and
        // the others are 3.
        const int length = i == 0 || i == ticks || i * 2 == ticks ? 6 : 3;
        paint.Line(x, y, x, y + length, ink);
    }
    char range[2][32];
    // %g writes 100 as "100" and 0.5 as "0.5", without trailing zeros.
    std::snprintf(range[0], sizeof range[0], "%g", Minimum());
    std::snprintf(range[1], sizeof range[1], "%g", Maximum());
    paint.Text(RECT{rect.left, y + 7, rect.left + w / 2, y + 8 + text}, range[0], DT_LEFT | DT_SINGLELINE, ink, text);
    paint.Text(RECT{rect.left + w / 2, y + 7, rect.right, y + 8 + text}, range[1], DT_RIGHT | DT_SINGLELINE, ink,
               text);
    const std::string label = Label();
    // The label shares the numbers' line, centred between them.
    if (!label.empty())
        paint.Text(RECT{rect.left, y + 7, rect.right, y + 8 + text}, label, DT_CENTER | DT_SINGLELINE, ink, text);
    const int xv = x0 + static_cast<int>(std::lround((x1 - x0) * Fraction()));
    // The marker's size is 3..7, shrunk to fit the space above the line.
    const int size = std::max(3, std::min<int>(7, y - rect.top - 1));
    const POINT tip[3] = {{xv, y - 1}, {xv - size, y - 1 - size}, {xv + size, y - 1 - size}};
    paint.Polygon(tip, 3, marker, marker);
}
