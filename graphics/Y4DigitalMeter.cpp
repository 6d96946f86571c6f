/*
 * Draws a value in seven-segment digits on a dark panel, right-aligned. The optional label is at
 * the top and the unit at the bottom right. Segments() fills the bars set in a segment mask from
 * kDigits or kMinus. DrawObject pads the value text to DIGITS places and then draws it from right
 * to left.
 */
#include "graphics/Y4DigitalMeter.h"

#include "graphics/Y4Paint.h"

#include <algorithm>
#include <cstdio>

namespace
{

// Segments a to g as bits 0 to 6: top, top right, bottom right, bottom,
// bottom left, top left, middle.
constexpr unsigned char kDigits[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
// The mask for a minus sign.
constexpr unsigned char kMinus = 0x40;

// Bar thickness is a fifth of the digit width, at least 2 pixels. Each set bit fills its bar's
// rectangle.
void Segments(CY4Paint& paint, int x, int y, int w, int h, unsigned char bits, COLORREF on)
{
    const int t = std::max(2, w / 5);
    const int mid = y + h / 2;
    const RECT seg[7] = {
        {x + t, y, x + w - t, y + t},                  // a
        {x + w - t, y + t, x + w, mid},                // b
        {x + w - t, mid, x + w, y + h - t},            // c
        {x + t, y + h - t, x + w - t, y + h},          // d
        {x, mid, x + t, y + h - t},                    // e
        {x, y + t, x + t, mid},                        // f
        {x + t, mid - t / 2, x + w - t, mid - t / 2 + t} // g
    };
    for (int i = 0; i < 7; ++i)
        if ((bits >> i) & 1)
            paint.Fill(seg[i], on);
}

} // namespace

void CY4DigitalMeter::DrawObject(CY4Paint& paint, const RECT& rect)
{
    const CY4Properties& p = GetProperties();
    const COLORREF on = p.Color("COLOR", RGB(0, 224, 0));
    const COLORREF back = p.Color("BACK", RGB(0, 0, 0));
    paint.Fill(rect, back);

    RECT area = {rect.left + 3, rect.top + 3, rect.right - 3, rect.bottom - 3};
    const int small = TextHeight(rect, 0.16);
    const std::string label = Label();
    const std::string unit = p.Text("UNIT");
    if (!label.empty() && area.bottom - area.top > 3 * small)
    {
        paint.Text(RECT{area.left, area.top, area.right, area.top + small + 1}, label,
                   DT_LEFT | DT_SINGLELINE, on, small);
        area.top += small + 2;
    }
    if (!unit.empty() && area.right - area.left > 4 * small)
    {
        paint.Text(RECT{area.right - 2 * small, area.bottom - small - 1, area.right, area.bottom}, unit,
                   DT_RIGHT | DT_SINGLELINE, on, small);
        area.right -= 2 * small + 2;
    }

    std::string text = ValueText(false);
    const int places = static_cast<int>(std::clamp(p.Number("DIGITS", 1.0), 1.0, 12.0));
    int digits = 0;
    // Every character except '.' counts as a place, the minus sign included.
    for (char c : text)
        digits += c != '.' ? 1 : 0;
    // Zeros are inserted after a leading minus. "3.5" with DIGITS 3 becomes "03.5", and "-5"
    // becomes "-05".
    if (digits < places)
        text.insert(text.front() == '-' ? 1 : 0, static_cast<std::size_t>(places - digits), '0');

    const int h = area.bottom - area.top;
    const int count = static_cast<int>(text.size());
    // Each digit is at most half the height wide, and no wider than its share of the width less 3
    // pixels.
    int w = std::min<int>(h / 2, count > 0 ? (area.right - area.left) / count - 3 : 0);
    // If the digits would be narrower than 3 pixels or the area lower than 7, only the panel,
    // label and unit are drawn.
    if (w < 3 || h < 7)
        return;
    const int gap = std::max(2, w / 4);
    int x = area.right - gap;
    // Right-aligned, the decimal point drawn in the gap after its digit.
    for (int i = count - 1; i >= 0; --i)
    {
        const char c = text[static_cast<std::size_t>(i)];
        // A decimal point is only t + 1 pixels wide, placed between its neighbours without a full
        // cell.
        if (c == '.')
        {
            const int t = std::max(2, w / 5);
            paint.Fill(RECT{x - t, area.bottom - t, x, area.bottom}, on);
            x -= t + 1;
            continue;
        }
        x -= w;
        // Characters other than digits, '-' and '.' leave a blank cell.
        if (c >= '0' && c <= '9')
            Segments(paint, x, area.top, w, h, kDigits[c - '0'], on);
        else if (c == '-')
            Segments(paint, x, area.top, w, h, kMinus, on);
        x -= gap;
    }
}
