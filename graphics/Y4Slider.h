// A slider: a sunken groove along the object and a raised thumb at VALUE
// (ORIENT=V: from the bottom up).
//
// Properties: MIN (0), MAX (100), VALUE (MIN), ORIENT (H or V),
// DECIMALS (0: the places of a value written online), FACE (#D4D0C8
// thumb), TRACK (#FFFFFF groove). Online, a press or a drag that ends on
// the track writes the value there.
#pragma once

#include "graphics/Y4Object.h"

class CY4Slider : public CY4Object
{
public:
    CY4Slider() : CY4Object("Y4SLIDER") {}

    // Online, an object bound to a variable writes it.
    bool TakesPointer(POINT, const RECT&) const override
    {
        return !GetProperties().Text("VAR").empty();
    }
    CY4Use OnPointer(Y4Pointer what, POINT pt, const RECT& rect) override;

protected:
    void DrawObject(CY4Paint& paint, const RECT& rect) override;
};
