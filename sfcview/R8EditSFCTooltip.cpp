/*
 * Fills the tooltip's three strings from the element under the pointer. Steps of all four kinds
 * and transitions get a title, a value symbol and their trimmed note; any other kind, or null,
 * leaves all three empty. The title goes to SetSymbol in every case.
 */
#include "sfcview/R8EditSFCTooltip.h"

#include "chart/R8EditSFCItem.h"

#include <cstdio>

void CR8EditSFCTooltip::SetElement(const CR8EditSFCItem* item)
{
    // Clearing first means a null item or another kind shows nothing left over from the last
    // element.
    valueSymbol.clear();
    title.clear();
    elementText.clear();
    if (item != nullptr)
    {
        char name[24];
        const int t = item->GetType();
        const unsigned n = static_cast<unsigned>(item->GetNumber());
        if (t == SFC_STEP || t == SFC_INIT_STEP || t == SFC_BEGIN_STEP || t == SFC_END_STEP)
        {
            std::snprintf(name, sizeof name, "GS%u", n);
            title = name;
            std::snprintf(name, sizeof name, "GS%u.T", n);
            valueSymbol = name;
        }
        else if (t == SFC_TRANS)
        {
            std::snprintf(name, sizeof name, "GT%u", n);
            title = name;
            valueSymbol = name; // the transition's live value
        }
        // Only steps and transitions read part 1 of their text, with trailing spaces, tabs and
        // line breaks removed.
        if (!title.empty())
        {
            elementText = item->GetText(1);
            while (!elementText.empty() && (elementText.back() == ' ' || elementText.back() == '\t' ||
                                            elementText.back() == '\r' || elementText.back() == '\n'))
                elementText.pop_back();
        }
    }
    SetSymbol(title);
}
