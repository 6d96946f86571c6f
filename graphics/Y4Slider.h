// A slider: a sunken groove along the object and a raised thumb at VALUE
// (ORIENT=V: from the bottom up).
//
// Properties: MIN (0), MAX (100), VALUE (MIN), ORIENT (H or V),
// FACE (#D4D0C8 thumb), TRACK (#FFFFFF groove).
#pragma once

#include "graphics/Y4Object.h"

class CY4Slider : public CY4Object
{
public:
    CY4Slider() : CY4Object("Y4SLIDER") {}

protected:
    void DrawObject(CY4Paint& paint, const RECT& rect) override;
};
