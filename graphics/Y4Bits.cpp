/*
 * Draws a row of BITS lamps, one for each bit of the current value. The highest bit is at the left
 * and the row is centred in the object. A set bit uses COLOR and a clear bit uses OFF.
 */
#include "graphics/Y4Bits.h"

#include "graphics/Y4Paint.h"

#include <algorithm>
#include <cmath>

void CY4Bits::DrawObject(CY4Paint& paint, const RECT& rect)
{
    const CY4Properties& p = GetProperties();
    const COLORREF on = p.Color("COLOR", RGB(0, 192, 0));
    const COLORREF off = p.Color("OFF", RGB(64, 64, 64));
    paint.Fill(rect, p.Color("BACK", RGB(255, 255, 255)));
    const int bits = static_cast<int>(std::clamp(p.Number("BITS", 8.0), 1.0, 32.0));
    // The value is floored and clamped to the unsigned 32-bit range before the shifts, so 5.7
    // becomes 5 and negative values become 0.
    const double value = std::clamp(std::floor(CurrentValue()), 0.0, 4294967295.0);
    const auto word = static_cast<unsigned long long>(value);
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    // Each lamp is a square cell whose side is the smaller of the width per bit and the height.
    // Below 3 pixels, only the background is drawn.
    const int cell = std::min(w / bits, h);
    if (cell < 3)
        return;
    const int left = rect.left + (w - cell * bits) / 2;
    const int top = rect.top + (h - cell) / 2;
    for (int i = 0; i < bits; ++i)
    {
        // Cell i from the left shows bit bits-1-i. With 8 bits, cell 0 shows bit 7 and cell 7
        // shows bit 0.
        const int bit = bits - 1 - i;
        const bool set = ((word >> bit) & 1ULL) != 0;
        const RECT lamp = {left + i * cell + 1, top + 1, left + (i + 1) * cell - 1, top + cell - 1};
        paint.Ellipse(lamp, set ? on : off, RGB(0, 0, 0));
    }
}
