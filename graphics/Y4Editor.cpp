/*
 * Draws a word-wrapped multi-line text in a sunken field, under an optional grey label strip. The
 * text is the TEXT property, or the variable's text when live.
 */
#include "graphics/Y4Editor.h"

#include "graphics/Y4Paint.h"

#include <algorithm>

void CY4Editor::DrawObject(CY4Paint& paint, const RECT& rect)
{
    const CY4Properties& p = GetProperties();
    const COLORREF back = p.Color("BACK", RGB(255, 255, 255));
    const COLORREF ink = p.Color("COLOR", RGB(0, 0, 0));
    const int text = TextHeight(rect, 0.14, 8, 13);
    RECT field = rect;
    const std::string label = Label();
    // The label strip appears only when the object is taller than three text heights.
    if (!label.empty() && rect.bottom - rect.top > 3 * text)
    {
        paint.Fill(RECT{rect.left, rect.top, rect.right, rect.top + text + 3}, RGB(240, 240, 240));
        paint.Text(RECT{rect.left + 2, rect.top, rect.right - 2, rect.top + text + 2}, label,
                   DT_LEFT | DT_SINGLELINE | DT_VCENTER, RGB(64, 64, 64), text);
        field.top += text + 3;
    }
    paint.Fill(field, back);
    paint.Edge(field, RGB(212, 208, 200), false);
    // A text longer than the field shows its beginning: a note is no place
    // to scroll.
    const std::string shown = TextOrLive("TEXT");
    // DT_EDITCONTROL keeps a last line that would only partly fit from being drawn.
    paint.Text(RECT{field.left + 4, field.top + 3, field.right - 4, field.bottom - 3}, shown,
               DT_LEFT | DT_TOP | DT_WORDBREAK | DT_EDITCONTROL, ink, text);
}
