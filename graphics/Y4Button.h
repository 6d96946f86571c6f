// A push button: a raised face with its label, drawn pressed (sunken, in
// the ON colour) when STATE is on.
//
// Properties: LABEL (or TEXT), STATE (0), FACE (#D4D0C8), ON (#A0D8A0 face
// when pressed), COLOR (#000000 text), MODE (PUSH or TOGGLE). Online the
// button shows its variable (pressed while it is not zero); a push button
// writes 1 when pressed and 0 when released, a toggle button writes the
// opposite of its variable's value when pressed.
#pragma once

#include "graphics/Y4Object.h"

class CY4Button : public CY4Object
{
public:
    CY4Button() : CY4Object("Y4BUTTON") {}

    // Online, an object bound to a variable writes it.
    bool TakesPointer(POINT, const RECT&) const override
    {
        return !GetProperties().Text("VAR").empty();
    }
    CY4Use OnPointer(Y4Pointer what, POINT pt, const RECT& rect) override;

protected:
    void DrawObject(CY4Paint& paint, const RECT& rect) override;
};
