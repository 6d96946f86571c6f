// A linear scale: a line with TICKS divisions from MIN to MAX, the two end
// values below it and a triangular marker at VALUE above it.
//
// Properties: MIN (0), MAX (100), VALUE (MIN), TICKS (10), LABEL,
// SCALE (#000000 line, ticks and numbers), COLOR (#C00000 marker).
#pragma once

#include "graphics/Y4Object.h"

class CY4Scale : public CY4Object
{
public:
    CY4Scale() : CY4Object("Y4SCALE") {}

protected:
    void DrawObject(CY4Paint& paint, const RECT& rect) override;
};
