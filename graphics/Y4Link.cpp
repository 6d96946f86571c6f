/*
 * Draws an underlined text and, online, turns a release over it into a request to move the caret
 * to the step its TARGET names; TakesPointer and OnPointer both accept the pointer only when
 * TargetStep finds a valid step.
 */
#include "graphics/Y4Link.h"

#include "graphics/Y4Paint.h"
#include "support/TextCase.h"

#include <algorithm>

int CY4Link::TargetStep() const
{
    // Examples: "gs12" becomes "GS12", loses its prefix and gives 12; "GS", "GS3a", "70000" and
    // "0" all give 0.
    std::string target = r8::ToUpperAscii(GetProperties().Text("TARGET"));
    if (target.rfind("GS", 0) == 0)
        target.erase(0, 2);
    // At most five digits keeps stoi within int, so it cannot throw; the range check then limits
    // the step to 1 through 65535.
    if (target.empty() || target.size() > 5 ||
        target.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    const int n = std::stoi(target);
    return n >= 1 && n <= 65535 ? n : 0;
}

CY4Use CY4Link::OnPointer(Y4Pointer what, POINT, const RECT&)
{
    CY4Use use;
    // Only the release acts, and only with a valid target; a press, a drag or an empty target
    // returns a use of kind none.
    if (what == Y4Pointer::up && TargetStep() != 0)
    {
        use.kind = CY4Use::gotoStep;
        use.object = this;
        use.number = TargetStep();
    }
    return use;
}

void CY4Link::DrawObject(CY4Paint& paint, const RECT& rect)
{
    const CY4Properties& p = GetProperties();
    const COLORREF ink = p.Color("COLOR", RGB(0, 0, 192));
    paint.Fill(rect, p.Color("BACK", RGB(255, 255, 255)));
    // The text falls back from TEXT to LABEL to the raw TARGET; when all are empty nothing is
    // written and the measured width is 0, so no underline is drawn either.
    std::string text = p.Text("TEXT");
    if (text.empty())
        text = Label();
    if (text.empty())
        text = p.Text("TARGET");
    const int height = TextHeight(rect, 0.35, 8, 16);
    const RECT line = {rect.left + 3, rect.top + 2, rect.right - 3, rect.bottom - 2};
    paint.Text(line, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS, ink, height);
    // The underline spans the text's width, below its baseline.
    HDC dc = paint.GetDC();
    SIZE size = {0, 0};
    // The text is measured with the same font choice CY4Paint::Text makes (the library's font at
    // this height, else the default GUI font), so the underline matches the drawn text.
    HFONT font = paint.GetGDI() != nullptr
                     ? paint.GetGDI()->LoadFont(paint.GetGDI()->GetFontName(51), height)
                     : nullptr;
    HGDIOBJ old = SelectObject(dc, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    // The width is capped at the line's width, because an ellipsis shortens text too long for it.
    const int width = std::min<int>(size.cx, line.right - line.left);
    const int x0 = (line.left + line.right - width) / 2;
    // The underline sits half a text height below the vertical centre and is skipped when that
    // falls outside the rectangle.
    const int y = (line.top + line.bottom) / 2 + size.cy / 2;
    if (width > 0 && y < rect.bottom)
        paint.Line(x0, y, x0 + width - 1, y, ink);
}
