/*
 * Draws a knob and turns pointer positions back into values with the same geometry. Face supplies
 * the centre and radius for both paths. DrawObject maps Fraction() to the angle kStart - kSweep *
 * f, and OnPointer inverts that mapping. Angles use Y4PolarPoint's convention: degrees
 * counter-clockwise from three o'clock.
 */
#include "graphics/Y4RotateButton.h"

#include "graphics/Y4Paint.h"

#include <algorithm>
#include <cmath>

namespace
{

// Three quarters of a turn, clockwise from the lower left (225 degrees) to
// the lower right (-45 degrees).
constexpr double kStart = 225.0;
// Clockwise from 225 degrees through 270 degrees ends at -45, the lower right.
constexpr double kSweep = 270.0;
constexpr double kPi = 3.14159265358979323846;

} // namespace

void CY4RotateButton::Face(const RECT& rect, POINT& centre, int& radius) const
{
    const int text = TextHeight(rect, 0.13);
    const int w = rect.right - rect.left;
    // The caption's height plus 4 is kept below the face, and the radius never drops below 3.
    const int h = rect.bottom - rect.top - text - 4;
    radius = std::max(3, std::min(w, h) / 2 - 4);
    centre = POINT{rect.left + w / 2, rect.top + 2 + h / 2};
}

void CY4RotateButton::DrawObject(CY4Paint& paint, const RECT& rect)
{
    const CY4Properties& p = GetProperties();
    const COLORREF face = p.Color("FACE", RGB(212, 208, 200));
    const COLORREF pointer = p.Color("COLOR", RGB(192, 0, 0));
    const COLORREF scale = p.Color("SCALE", RGB(0, 0, 0));
    POINT c;
    int r = 0;
    Face(rect, c, r);
    // Clamped to 1..50. The loop draws ticks + 1 marks, both ends included, so 10 gives a mark
    // every 27 degrees.
    const int ticks = static_cast<int>(std::clamp(p.Number("TICKS", 10.0), 1.0, 50.0));
    for (int i = 0; i <= ticks; ++i)
    {
        const double angle = kStart - kSweep * i / ticks;
        const POINT a = Y4PolarPoint(c, r + 1, angle);
        const POINT b = Y4PolarPoint(c, r + 4, angle);
        paint.Line(a.x, a.y, b.x, b.y, scale);
    }
    const int knob = std::max(2, r - 3);
    paint.Ellipse(RECT{c.x - knob, c.y - knob, c.x + knob + 1, c.y + knob + 1}, face,
                  RGB(64, 64, 64));
    // A lighter cap, as if lit from the top left.
    const int cap = knob * 2 / 3;
    paint.Ellipse(RECT{c.x - cap, c.y - cap, c.x + cap + 1, c.y + cap + 1},
                  CY4Paint::Mix(face, RGB(255, 255, 255), 0.35),
                  CY4Paint::Mix(face, RGB(255, 255, 255), 0.35));
    // A fraction of 0 points at 225 degrees (lower left), and 1 points at -45 degrees (lower
    // right).
    const double angle = kStart - kSweep * Fraction();
    const POINT from = Y4PolarPoint(c, knob * 0.3, angle);
    const POINT tip = Y4PolarPoint(c, knob * 0.9, angle);
    paint.Line(from.x, from.y, tip.x, tip.y, pointer, std::max(2, r / 10));

    const int text = TextHeight(rect, 0.13);
    std::string caption = Label();
    // A space separates the value from the label only when there is a label.
    caption += caption.empty() ? ValueText(true) : " " + ValueText(true);
    paint.Text(RECT{rect.left + 1, rect.bottom - text - 3, rect.right - 1, rect.bottom}, caption,
               DT_CENTER | DT_SINGLELINE, scale, text);
}

CY4Use CY4RotateButton::OnPointer(Y4Pointer what, POINT pt, const RECT& rect)
{
    POINT c;
    int r = 0;
    Face(rect, c, r);
    // The angle of the pointer around the centre, measured clockwise from
    // the start of the sweep; the gap at the bottom goes to the nearer end.
    double angle = std::atan2(double(c.y - pt.y), double(pt.x - c.x)) * 180.0 / kPi;
    // Normalised to [0, 360). A pointer straight up, at 90 degrees, gives 135, which is a fraction
    // of 0.5.
    double turned = kStart - angle;
    while (turned < 0)
        turned += 360.0;
    while (turned >= 360.0)
        turned -= 360.0;
    // In the 90-degree gap, less than 45 past the end snaps to the maximum and the rest snaps to
    // the minimum. At -60 degrees, turned is 285, which is 15 past the end, so the maximum.
    if (turned > kSweep)
        turned = turned - kSweep < (360.0 - kSweep) / 2 ? kSweep : 0.0;
    CY4Use use;
    use.object = this;
    use.value = ScaleValueText(turned / kSweep);
    // A move reports the value with kind none. A press or release writes it.
    use.kind = what == Y4Pointer::move ? CY4Use::none : CY4Use::write;
    return use;
}
