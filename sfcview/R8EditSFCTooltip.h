// The chart's tooltip: for the element under the pointer, its symbol ("GSn"
// or "GTn"), the live value (a step's time "GSn.T", a transition's value
// "GTn"), and its note.
#pragma once

#include "frame/R8EditTooltip.h"

class CR8EditSFCItem;

class CR8EditSFCTooltip : public CR8EditTooltip
{
public:
    // The element under the pointer, or null over an empty cell.
    void SetElement(const CR8EditSFCItem* item);

protected:
    std::string ValueSymbol() const override { return valueSymbol; }
    std::string ElementText() const override { return elementText; }

private:
    std::string valueSymbol;
    std::string title;
    std::string elementText;
};
