/*
 * Draws a slider and maps pointer positions back to values. OnPointer repeats DrawObject's thumb
 * sizing, so a press lands where the thumb is drawn, and the two must change together.
 */
#include "graphics/Y4Slider.h"

#include "graphics/Y4Paint.h"
#include "support/TextCase.h"

#include <algorithm>
#include <cmath>

CY4Use CY4Slider::OnPointer(Y4Pointer what, POINT pt, const RECT& rect)
{
    const bool vertical = r8::ToUpperAscii(GetProperties().Text("ORIENT", "H")) == "V";
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    // max(6, ...) keeps the upper bound at least 6, so std::clamp stays valid. A horizontal 120 x
    // 30 slider gets a 10-pixel thumb and 110 pixels of travel.
    const int thumb = std::clamp((vertical ? w : h) / 3, 6, std::max(6, (vertical ? h : w) / 3));
    const int along = (vertical ? h : w) - thumb;
    // Measured from the thumb's centre at the start of travel. Vertical sliders count up from the
    // bottom. A pointer past either end gives a fraction outside 0..1, which goes to
    // ScaleValueText unchanged.
    const double f = along <= 0 ? 0.0
                     : vertical ? double(rect.bottom - thumb / 2 - pt.y) / along
                                : double(pt.x - rect.left - thumb / 2) / along;
    CY4Use use;
    use.object = this;
    use.value = ScaleValueText(f);
    use.kind = what == Y4Pointer::move ? CY4Use::none : CY4Use::write;
    return use;
}

void CY4Slider::DrawObject(CY4Paint& paint, const RECT& rect)
{
    const CY4Properties& p = GetProperties();
    const COLORREF face = p.Color("FACE", RGB(212, 208, 200));
    const COLORREF track = p.Color("TRACK", RGB(255, 255, 255));
    const bool vertical = r8::ToUpperAscii(p.Text("ORIENT", "H")) == "V";
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    // The thumb is a third of the cross size long along the track.
    const int cross = vertical ? w : h;
    const int along = vertical ? h : w;
    const int thumb = std::clamp(cross / 3, 6, std::max(6, along / 3));
    // The groove is at least 4 pixels across.
    const int groove = std::max(4, cross / 6);
    const double f = Fraction();
    RECT slot;
    RECT knob;
    if (vertical)
    {
        const int cx = (rect.left + rect.right) / 2;
        slot = RECT{cx - groove / 2, rect.top + thumb / 2, cx - groove / 2 + groove, rect.bottom - thumb / 2};
        // In a vertical slider the value rises upward, measured from the bottom.
        const int y = rect.bottom - thumb / 2 - static_cast<int>(std::lround((h - thumb) * f));
        knob = RECT{rect.left + w / 6, y - thumb / 2, rect.right - w / 6, y - thumb / 2 + thumb};
    }
    else
    {
        const int cy = (rect.top + rect.bottom) / 2;
        slot = RECT{rect.left + thumb / 2, cy - groove / 2, rect.right - thumb / 2, cy - groove / 2 + groove};
        // With a 120-pixel-wide slider and a fraction of 0.5, the thumb's centre sits at left + 5
        // + 55 = left + 60.
        const int x = rect.left + thumb / 2 + static_cast<int>(std::lround((w - thumb) * f));
        knob = RECT{x - thumb / 2, rect.top + h / 6, x - thumb / 2 + thumb, rect.bottom - h / 6};
    }
    paint.Fill(slot, track);
    // The slot gets a sunken edge in a fixed face colour, and the knob gets a raised edge in its
    // own face colour, one pixel inside its black frame.
    paint.Edge(slot, RGB(212, 208, 200), false);
    paint.Fill(knob, face);
    paint.Frame(knob, RGB(0, 0, 0));
    paint.Edge(RECT{knob.left + 1, knob.top + 1, knob.right - 1, knob.bottom - 1}, face, true);
}
