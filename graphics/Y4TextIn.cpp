/*
 * Shows a labelled, sunken text field and, online, turns a released click into a request to ask
 * for a new text. What is shown comes from the live variable first, then the TEXT property, then
 * the formatted value.
 */
#include "graphics/Y4TextIn.h"

#include "graphics/Y4Paint.h"

#include <algorithm>

CY4Use CY4TextIn::OnPointer(Y4Pointer what, POINT, const RECT&)
{
    CY4Use use;
    // Only the release asks; a press or a drag returns the default CY4Use.
    if (what == Y4Pointer::up)
    {
        use.kind = CY4Use::askText;
        use.object = this;
        // The question is prefilled with what the field currently holds.
        use.value = Live() ? Live()->text : GetProperties().Text("TEXT", ValueText(false));
    }
    return use;
}

void CY4TextIn::DrawObject(CY4Paint& paint, const RECT& rect)
{
    const CY4Properties& p = GetProperties();
    const COLORREF back = p.Color("BACK", RGB(255, 255, 255));
    const COLORREF ink = p.Color("COLOR", RGB(0, 0, 0));
    const int text = TextHeight(rect, 0.35, 8);
    // The field is at most text + 10 high and centred vertically in the rect; a label takes the
    // left third.
    const int height = std::min<int>(rect.bottom - rect.top, text + 10);
    const int top = (rect.top + rect.bottom - height) / 2;
    RECT field = {rect.left, top, rect.right, top + height};
    const std::string label = Label();
    if (!label.empty())
    {
        const int width = (rect.right - rect.left) / 3;
        paint.Text(RECT{rect.left, top, rect.left + width - 2, top + height}, label,
                   DT_RIGHT | DT_VCENTER | DT_SINGLELINE, RGB(64, 64, 64), text);
        field.left += width;
    }
    paint.Fill(field, back);
    paint.Edge(field, RGB(212, 208, 200), false);
    const std::string shown = Live()          ? Live()->text
                              : p.Has("TEXT") ? p.Text("TEXT")
                                              : ValueText(true);
    paint.Text(RECT{field.left + 4, field.top + 2, field.right - 4, field.bottom - 2}, shown,
               DT_LEFT | DT_VCENTER | DT_SINGLELINE, ink, text);
}
