// A bar graph: a bar filled from the bottom (ORIENT=H: from the left) in
// proportion to VALUE between MIN and MAX, the label above it.
//
// Properties: MIN (0), MAX (100), VALUE (MIN), LABEL, UNIT, DECIMALS (0),
// ORIENT (V or H), COLOR (#00A000 bar), BACK (#FFFFFF), FRAME (#404040).
#pragma once

#include "graphics/Y4Object.h"

class CY4BarGraph : public CY4Object
{
public:
    CY4BarGraph() : CY4Object("Y4BARGRAPH") {}

protected:
    void DrawObject(CY4Paint& paint, const RECT& rect) override;
};
