// A needle meter: a half-round dial with a scale of ticks from MIN to MAX
// and a needle at VALUE, the label and the value below.
//
// Properties: MIN (0), MAX (100), VALUE (MIN), LABEL, UNIT, DECIMALS (0),
// TICKS (10), FACE (#FFFFFF dial), SCALE (#000000 ticks and arc),
// COLOR (#C00000 needle), FRAME (#404040).
#pragma once

#include "graphics/Y4Object.h"

class CY4Meter : public CY4Object
{
public:
    CY4Meter() : CY4Object("Y4METER") {}

protected:
    void DrawObject(CY4Paint& paint, const RECT& rect) override;
};
