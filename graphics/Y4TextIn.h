// A text input field: a sunken white field showing TEXT (else the value),
// with the label on its left.
//
// Properties: TEXT, VALUE, DECIMALS, UNIT, LABEL, BACK (#FFFFFF),
// COLOR (#000000 text).
#pragma once

#include "graphics/Y4Object.h"

class CY4TextIn : public CY4Object
{
public:
    CY4TextIn() : CY4Object("Y4TEXTIN") {}

protected:
    void DrawObject(CY4Paint& paint, const RECT& rect) override;
};
