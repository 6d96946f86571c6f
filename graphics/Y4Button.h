// A push button: a raised face with its label, drawn pressed (sunken, in
// the ON colour) when STATE is on.
//
// Properties: LABEL (or TEXT), STATE (0), FACE (#D4D0C8), ON (#A0D8A0 face
// when pressed), COLOR (#000000 text).
#pragma once

#include "graphics/Y4Object.h"

class CY4Button : public CY4Object
{
public:
    CY4Button() : CY4Object("Y4BUTTON") {}

protected:
    void DrawObject(CY4Paint& paint, const RECT& rect) override;
};
