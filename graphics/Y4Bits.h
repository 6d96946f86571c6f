// A row of lamps, one per bit of VALUE (an integer), the lowest bit at the
// right.
//
// Properties: VALUE (0), BITS (8, from 1 to 32), COLOR (#00C000 bit set),
// OFF (#404040 bit clear), BACK (#FFFFFF).
#pragma once

#include "graphics/Y4Object.h"

class CY4Bits : public CY4Object
{
public:
    CY4Bits() : CY4Object("Y4BITS") {}

protected:
    void DrawObject(CY4Paint& paint, const RECT& rect) override;
};
