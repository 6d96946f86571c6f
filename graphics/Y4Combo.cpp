/*
 * Shows a combo box whose items come from ITEMS, split at '|' by OnPropertiesChanged. Shown()
 * picks the text to display from the live variable or VALUE. A click that is released returns a
 * chooseItem use, and WriteValueFor gives what to write for the chosen index. DrawObject draws an
 * optional label, then the sunken field with a drop-down button.
 */
#include "graphics/Y4Combo.h"

#include "graphics/Y4Paint.h"

#include <algorithm>
#include <cmath>

namespace
{

// The live type code that marks a text variable; for it, items are shown and written as text.
constexpr BYTE kStringType = 0x70;
// Longer items are cut to this many characters.
constexpr std::size_t kMaxItemLength = 256;

} // namespace

void CY4Combo::OnPropertiesChanged()
{
    m_items.clear();
    const std::string text = GetProperties().Text("ITEMS");
    std::size_t i = 0;
    // An empty ITEMS gives no items. "a||b" gives an empty middle item, a trailing '|' gives an
    // empty last item, and at most kMaxItems are kept.
    while (i <= text.size() && m_items.size() < kMaxItems && !text.empty())
    {
        std::size_t end = text.find('|', i);
        if (end == std::string::npos)
            end = text.size();
        m_items.push_back(text.substr(i, std::min(end - i, kMaxItemLength)));
        i = end + 1;
    }
}

std::string CY4Combo::Shown() const
{
    double index = 0;
    if (Live())
    {
        if (Live()->type == kStringType)
            return Live()->text;
        index = Live()->number;
    }
    else
        index = GetProperties().Number("VALUE", 0.0);
    // A value that is negative, NaN (which fails index >= 0), fractional or past the last item
    // shows the live text as it is, or nothing offline.
    if (!(index >= 0) || index >= double(m_items.size()) || index != std::floor(index))
        return Live() ? Live()->text : std::string();
    return m_items[static_cast<std::size_t>(index)];
}

std::string CY4Combo::WriteValueFor(std::size_t index) const
{
    if (index >= m_items.size())
        return std::string();
    if (Live() && Live()->type == kStringType)
        return m_items[index];
    return std::to_string(index);
}

CY4Use CY4Combo::OnPointer(Y4Pointer what, POINT, const RECT&)
{
    CY4Use use;
    // Only the pointer's release opens the choice, and only when there is at least one item.
    if (what == Y4Pointer::up && !m_items.empty())
    {
        use.kind = CY4Use::chooseItem;
        use.object = this;
        use.value = Shown();
    }
    return use;
}

void CY4Combo::DrawObject(CY4Paint& paint, const RECT& rect)
{
    const CY4Properties& p = GetProperties();
    const COLORREF back = p.Color("BACK", RGB(255, 255, 255));
    const COLORREF ink = p.Color("COLOR", RGB(0, 0, 0));
    const COLORREF face = RGB(212, 208, 200);
    const int text = TextHeight(rect, 0.35, 8);
    // The field is one text line plus 10 pixels high, but no taller than the object, and it is
    // centred vertically.
    const int height = std::min<int>(rect.bottom - rect.top, text + 10);
    const int top = (rect.top + rect.bottom - height) / 2;
    RECT field = {rect.left, top, rect.right, top + height};
    const std::string label = Label();
    if (!label.empty())
    {
        // A label takes the left third of the width, aligned to the right.
        const int width = (rect.right - rect.left) / 3;
        paint.Text(RECT{rect.left, top, rect.left + width - 2, top + height}, label,
                   DT_RIGHT | DT_VCENTER | DT_SINGLELINE, RGB(64, 64, 64), text);
        field.left += width;
    }
    paint.Fill(field, back);
    paint.Edge(field, face, false);
    // The drop-down button: a raised square with a black arrow pointing down.
    const int side = std::max(6, height - 4);
    const RECT button = {field.right - 2 - side, field.top + 2, field.right - 2, field.bottom - 2};
    paint.Fill(button, face);
    paint.Edge(button, face, true);
    const int cx = (button.left + button.right) / 2;
    const int cy = (button.top + button.bottom) / 2;
    // Half the arrow's width, at least 2 pixels.
    const int a = std::max(2, side / 5);
    const POINT arrow[3] = {{cx - a, cy - a / 2}, {cx + a, cy - a / 2}, {cx, cy + a / 2 + 1}};
    paint.Polygon(arrow, 3, RGB(0, 0, 0), RGB(0, 0, 0));
    paint.Text(RECT{field.left + 4, field.top + 2, button.left - 2, field.bottom - 2}, Shown(),
               DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS, ink, text);
}
