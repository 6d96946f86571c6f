/*
 * Draws a bar graph by filling the object with BACK, framing it, and putting a centred caption
 * (the label and value text) at the top when there is room. The bar's frame takes the remaining
 * area. The part of it that is filled depends on Fraction(): it grows from the bottom, or from the
 * left when ORIENT is H in any letter case.
 */
#include "graphics/Y4BarGraph.h"

#include "graphics/Y4Paint.h"
#include "support/TextCase.h"

#include <algorithm>
#include <cmath>

void CY4BarGraph::DrawObject(CY4Paint& paint, const RECT& rect)
{
    const CY4Properties& p = GetProperties();
    const COLORREF bar = p.Color("COLOR", RGB(0, 160, 0));
    const COLORREF back = p.Color("BACK", RGB(255, 255, 255));
    const COLORREF frame = p.Color("FRAME", RGB(64, 64, 64));
    const bool horizontal = r8::ToUpperAscii(p.Text("ORIENT", "V")) == "H";

    paint.Fill(rect, back);
    paint.Frame(rect, frame);
    const int text = TextHeight(rect, 0.14);
    RECT area = {rect.left + 4, rect.top + 4, rect.right - 4, rect.bottom - 4};
    std::string caption = Label();
    caption += caption.empty() ? ValueText(true) : " " + ValueText(true);
    // The caption is drawn only when the area is taller than three text heights; otherwise the bar
    // takes the whole area.
    if (area.bottom - area.top > 3 * text)
    {
        paint.Text(RECT{area.left, area.top, area.right, area.top + text + 2}, caption,
                   DT_CENTER | DT_SINGLELINE | DT_VCENTER, frame, text);
        area.top += text + 4;
    }
    // After the caption has been taken off, the bar may have no width or height left, and then
    // nothing more is drawn.
    if (area.right <= area.left || area.bottom <= area.top)
        return;
    paint.Frame(area, frame);
    RECT inside = {area.left + 1, area.top + 1, area.right - 1, area.bottom - 1};
    const double f = Fraction();
    RECT filled = inside;
    // The filled length is the inner length times Fraction(), rounded. For example, an inner
    // height of 80 with a fraction of 0.5 moves filled.top to 40 above inside.bottom.
    if (horizontal)
        filled.right = inside.left + static_cast<LONG>(std::lround((inside.right - inside.left) * f));
    else
        filled.top = inside.bottom - static_cast<LONG>(std::lround((inside.bottom - inside.top) * f));
    paint.Fill(filled, bar);
}
