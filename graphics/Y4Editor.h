// A multi-line text: a sunken field with the text word-wrapped from the top
// left (line ends in a quoted TEXT start new lines), the label above it.
// Online it shows its variable's text.
//
// Properties: TEXT, LABEL, BACK (#FFFFFF), COLOR (#000000 text).
#pragma once

#include "graphics/Y4Object.h"

class CY4Editor : public CY4Object
{
public:
    CY4Editor() : CY4Object("Y4EDITOR") {}

protected:
    void DrawObject(CY4Paint& paint, const RECT& rect) override;
};
