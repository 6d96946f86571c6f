#include "graphics/Y4GenericControl.h"

#include "graphics/Y4Paint.h"

#include <algorithm>

void CY4GenericControl::DrawObject(CY4Paint& paint, const RECT& rect)
{
    const COLORREF grey = RGB(128, 128, 128);
    paint.Fill(rect, RGB(255, 255, 255));
    // A dashed frame: four-pixel dashes along each side.
    for (int x = rect.left; x < rect.right; x += 8)
    {
        // Each dash is 4 pixels long every 8, cut short by min at the far edge so none spills out
        // of the rectangle.
        paint.Fill(RECT{x, rect.top, std::min<LONG>(x + 4, rect.right), rect.top + 1}, grey);
        paint.Fill(RECT{x, rect.bottom - 1, std::min<LONG>(x + 4, rect.right), rect.bottom}, grey);
    }
    for (int y = rect.top; y < rect.bottom; y += 8)
    {
        paint.Fill(RECT{rect.left, y, rect.left + 1, std::min<LONG>(y + 4, rect.bottom)}, grey);
        paint.Fill(RECT{rect.right - 1, y, rect.right, std::min<LONG>(y + 4, rect.bottom)}, grey);
    }
    const RECT inside = {rect.left + 3, rect.top + 3, rect.right - 3, rect.bottom - 3};
    paint.Text(inside, GetType() + "\r\n" + GetStatusText(), DT_CENTER | DT_WORDBREAK, grey,
               TextHeight(rect, 0.16));
}
