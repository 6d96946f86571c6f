/*
 * Draws the gauge in layers over a face-coloured rectangle: a track pie over the whole 270-degree
 * sweep, then a fill pie for the value's share of it, then a face-coloured disc that hides the
 * middle of both so only a ring shows, with the value and unit in the centre and the label along
 * the bottom.
 */
#include "graphics/Y4Gauge.h"

#include "graphics/Y4Paint.h"

#include <algorithm>

void CY4Gauge::DrawObject(CY4Paint& paint, const RECT& rect)
{
    const CY4Properties& p = GetProperties();
    const COLORREF fill = p.Color("COLOR", RGB(0, 96, 192));
    const COLORREF track = p.Color("TRACK", RGB(220, 220, 220));
    const COLORREF face = p.Color("FACE", RGB(255, 255, 255));
    paint.Fill(rect, face);

    const int text = TextHeight(rect, 0.13);
    const std::string label = Label();
    RECT dial = rect;
    if (!label.empty())
        dial.bottom -= text + 2;
    // The dial is a square fitted to the area above the label, two pixels in on each side; for
    // example a 100x120 rectangle with a label gives text 13, a 100x105 dial and size 96; under 8
    // pixels only the face is drawn.
    const int size = std::min(dial.right - dial.left, dial.bottom - dial.top) - 4;
    if (size < 8)
        return;
    const int cx = (dial.left + dial.right) / 2;
    const int cy = (dial.top + dial.bottom) / 2;
    const RECT outer = {cx - size / 2, cy - size / 2, cx - size / 2 + size, cy - size / 2 + size};
    // Three quarters of a turn, clockwise from the lower left (225 degrees)
    // to the lower right (-45 degrees).
    const double end = 225.0;
    const double sweep = 270.0;
    paint.Pie(outer, end - sweep, end, track);
    // Pie fills counterclockwise from its first angle to its second, so the fill ends at the lower
    // left and reaches back clockwise; a fraction of 0.5 starts it at 90 degrees (the top), and at
    // 0 the sweep is under half a degree and nothing is drawn.
    paint.Pie(outer, end - sweep * Fraction(), end, fill);
    // The ring is the part of both pies the face disc leaves visible, a seventh of the dial but at
    // least 3 pixels.
    const int ring = std::max(3, size / 7);
    paint.Ellipse(RECT{outer.left + ring, outer.top + ring, outer.right - ring, outer.bottom - ring}, face,
                  face);
    paint.Text(RECT{outer.left + ring, cy - text, outer.right - ring, cy + text}, ValueText(true),
               DT_CENTER | DT_VCENTER | DT_SINGLELINE, RGB(0, 0, 0), text);
    if (!label.empty())
        paint.Text(RECT{rect.left + 1, rect.bottom - text - 2, rect.right - 1, rect.bottom}, label,
                   DT_CENTER | DT_SINGLELINE, RGB(0, 0, 0), text);
}
