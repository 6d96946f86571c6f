// The chart window's side of drag and drop: what starts a drag of the
// selection. The window holds one; until drag and drop is built in, the
// default starts nothing.
#pragma once

#include "chart/R8Geometry.h"

#include <string>

class CR8EditSFCDropHandler
{
public:
    virtual ~CR8EditSFCDropHandler() = default;
    // Starts a drag of the selection's chart text; outline is the
    // selection's rectangle in cells relative to the cell under the pointer.
    // True when a drag was carried out.
    virtual bool StartDrag(const std::string& text, const R8Rect& outline)
    {
        (void)text;
        (void)outline;
        return false;
    }
};
