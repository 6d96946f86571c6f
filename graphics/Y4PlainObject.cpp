/*
 * Draws the objects that have no picture of their own: a background, a dark frame, and the centred
 * type name, without its "Y4" prefix, over the label on a second line.
 */
#include "graphics/Y4PlainObject.h"

#include "graphics/Y4Paint.h"

void CY4PlainObject::DrawObject(CY4Paint& paint, const RECT& rect)
{
    const COLORREF frame = RGB(64, 64, 64);
    paint.Fill(rect, GetProperties().Color("BACK", RGB(240, 240, 240)));
    paint.Frame(rect, frame);
    // The type without its family prefix, then the label.
    std::string text = GetType().rfind("Y4", 0) == 0 ? GetType().substr(2) : GetType();
    const std::string label = Label();
    if (!label.empty())
        text += "\r\n" + label;
    const RECT inside = {rect.left + 3, rect.top + 3, rect.right - 3, rect.bottom - 3};
    // Word breaking wraps a long type or label inside the 3-pixel inset, in the frame colour.
    paint.Text(inside, text, DT_CENTER | DT_WORDBREAK, frame, TextHeight(rect, 0.18));
}
