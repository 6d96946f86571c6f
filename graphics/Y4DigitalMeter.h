// A digital meter: VALUE in seven-segment digits on a dark panel, the label
// above them in small print.
//
// Properties: VALUE (0), DECIMALS (0), DIGITS (least digit places, 1 to 12),
// LABEL, UNIT, COLOR (#00E000 segments), BACK (#000000).
#pragma once

#include "graphics/Y4Object.h"

class CY4DigitalMeter : public CY4Object
{
public:
    CY4DigitalMeter() : CY4Object("Y4DIGITALMETER") {}

protected:
    void DrawObject(CY4Paint& paint, const RECT& rect) override;
};
