// A shape: RECT, ROUNDRECT, ELLIPSE, TRIANGLE (apex up) or LINE (corner to
// corner) filling the object's rectangle less one pixel.
//
// Properties: SHAPE (RECT), FILL (#C0C0FF), COLOR (#000080 outline),
// LABEL (drawn in the middle).
#pragma once

#include "graphics/Y4Object.h"

class CY4Shape : public CY4Object
{
public:
    CY4Shape() : CY4Object("Y4SHAPE") {}

protected:
    void DrawObject(CY4Paint& paint, const RECT& rect) override;
};
