// A round gauge: a ring over three quarters of a turn, filled clockwise
// from the lower left in proportion to VALUE, the value in the middle.
//
// Properties: MIN (0), MAX (100), VALUE (MIN), LABEL, UNIT, DECIMALS (0),
// COLOR (#0060C0 filled ring), TRACK (#DCDCDC empty ring), FACE (#FFFFFF).
#pragma once

#include "graphics/Y4Object.h"

class CY4Gauge : public CY4Object
{
public:
    CY4Gauge() : CY4Object("Y4GAUGE") {}

protected:
    void DrawObject(CY4Paint& paint, const RECT& rect) override;
};
