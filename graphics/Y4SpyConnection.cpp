/*
 * Draws one watch row: a blue diamond mark, the name, a pale yellow sunken field with the value
 * right-aligned, and a small grey type name at the right edge. Online, the live value's text and
 * its type byte, named by TypeName, replace the VALUE and TYPE properties.
 */
#include "graphics/Y4SpyConnection.h"

#include "graphics/Y4Paint.h"

#include <algorithm>

std::string CY4SpyConnection::TypeName(BYTE type)
{
    // Unlisted bytes give an empty name, which DrawObject treats as having no type column at all.
    switch (type)
    {
    case 0x10:
        return "STEP";
    case 0x20:
        return "TRANSITION";
    case 0x30:
        return "BOOL";
    case 0x40:
        return "INT";
    case 0x42:
        return "DINT";
    case 0x44:
        return "UINT";
    case 0x46:
        return "UDINT";
    case 0x50:
        return "REAL";
    case 0x52:
        return "LREAL";
    case 0x60:
        return "TIME";
    case 0x70:
        return "STRING";
    case 0x80:
        return "FB";
    default:
        return std::string();
    }
}

void CY4SpyConnection::DrawObject(CY4Paint& paint, const RECT& rect)
{
    const CY4Properties& p = GetProperties();
    const COLORREF ink = p.Color("COLOR", RGB(0, 0, 0));
    const COLORREF back = p.Color("BACK", RGB(255, 255, 255));
    const COLORREF grey = RGB(128, 128, 128);
    paint.Fill(rect, back);
    paint.Frame(rect, RGB(160, 160, 160));

    const int h = rect.bottom - rect.top;
    const int w = rect.right - rect.left;
    const int text = TextHeight(rect, 0.4, 8, 14);
    // The row is at most text + 8 tall and keeps 2 pixels free above and below; with text 12 in a
    // 30-pixel rect, line is 20, and m below is 5.
    const int line = std::min(h - 4, text + 8);
    const int top = rect.top + (h - line) / 2;
    // The spy's mark: a small blue diamond before the name.
    const int cy = top + line / 2;
    const int m = std::max(2, std::min(5, line / 4));
    const POINT diamond[4] = {{rect.left + 4 + m, cy - m},
                              {rect.left + 4 + 2 * m, cy},
                              {rect.left + 4 + m, cy + m},
                              {rect.left + 4, cy}};
    paint.Polygon(diamond, 4, RGB(0, 96, 192), RGB(0, 96, 192));

    std::string name = Label();
    if (name.empty())
        name = p.Text("VAR");
    const std::string type = Live() ? TypeName(Live()->type) : p.Text("TYPE");
    const std::string value = Live() ? Live()->text : p.Text("VALUE", "?");

    const int nameLeft = rect.left + 8 + 2 * m;
    // The type column takes at most a quarter of the width, else room for about ten characters at
    // half the text height: with text 12 that is 64 pixels.
    const int typeWidth = type.empty() ? 0 : std::min(w / 4, 10 * text / 2 + 4);
    const int valueLeft = rect.left + w * 2 / 5;
    const int valueRight = rect.right - 3 - typeWidth;
    paint.Text(RECT{nameLeft, top, valueLeft - 2, top + line}, name,
               DT_LEFT | DT_VCENTER | DT_SINGLELINE, ink, text);
    const RECT field = {valueLeft, top, valueRight, top + line};
    // When the type column and the name leave the field under 7 pixels wide, no value is drawn.
    if (field.right - field.left > 6)
    {
        paint.Fill(field, RGB(255, 255, 224));
        paint.Edge(field, RGB(212, 208, 200), false);
        paint.Text(RECT{field.left + 3, field.top + 1, field.right - 3, field.bottom - 1}, value,
                   DT_RIGHT | DT_VCENTER | DT_SINGLELINE, ink, text);
    }
    if (!type.empty())
        paint.Text(RECT{valueRight + 2, top, rect.right - 2, top + line}, type,
                   DT_LEFT | DT_VCENTER | DT_SINGLELINE, grey, std::max(7, text - 2));
}
