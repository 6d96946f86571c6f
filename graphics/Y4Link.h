// A link: an underlined text that, clicked while online, moves the chart's
// caret to a step.
//
// Properties: TEXT (the text; LABEL, else the target, when missing),
// TARGET (the step: "GS3", "3"), COLOR (#0000C0), BACK (#FFFFFF).
#pragma once

#include "graphics/Y4Object.h"

class CY4Link : public CY4Object
{
public:
    CY4Link() : CY4Object("Y4LINK") {}

    // The step number the target names, 0 for none.
    int TargetStep() const;
    bool TakesPointer(POINT, const RECT&) const override { return TargetStep() != 0; }
    CY4Use OnPointer(Y4Pointer what, POINT pt, const RECT& rect) override;

protected:
    void DrawObject(CY4Paint& paint, const RECT& rect) override;
};
