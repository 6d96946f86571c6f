// A text input field: a sunken white field showing TEXT (else the value),
// with the label on its left.
//
// Properties: TEXT, VALUE, DECIMALS, UNIT, LABEL, BACK (#FFFFFF),
// COLOR (#000000 text). Online the field shows its variable's value, and a
// click asks for a text to write to it.
#pragma once

#include "graphics/Y4Object.h"

class CY4TextIn : public CY4Object
{
public:
    CY4TextIn() : CY4Object("Y4TEXTIN") {}

    // Online, an object bound to a variable writes it.
    bool TakesPointer(POINT, const RECT&) const override
    {
        return !GetProperties().Text("VAR").empty();
    }
    CY4Use OnPointer(Y4Pointer what, POINT pt, const RECT& rect) override;

protected:
    void DrawObject(CY4Paint& paint, const RECT& rect) override;
};
