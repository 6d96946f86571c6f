// A rotating knob: a round face turned from MIN (lower left) to MAX (lower
// right) through three quarters of a turn, ticks around it, the label and
// the value below. Online, pressing and turning it writes the value it
// points at.
//
// Properties: MIN (0), MAX (100), VALUE (MIN), LABEL, UNIT, DECIMALS (0),
// TICKS (10), FACE (#D4D0C8), COLOR (#C00000 pointer), SCALE (#000000).
#pragma once

#include "graphics/Y4Object.h"

class CY4RotateButton : public CY4Object
{
public:
    CY4RotateButton() : CY4Object("Y4ROTATEBUTTON") {}

    // Online, an object bound to a variable writes it.
    bool TakesPointer(POINT, const RECT&) const override
    {
        return !GetProperties().Text("VAR").empty();
    }
    CY4Use OnPointer(Y4Pointer what, POINT pt, const RECT& rect) override;

protected:
    void DrawObject(CY4Paint& paint, const RECT& rect) override;

private:
    // The knob's face for the rectangle: centre and radius.
    void Face(const RECT& rect, POINT& centre, int& radius) const;
};
