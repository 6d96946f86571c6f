// A combo box over an enumeration: a sunken field with the chosen item and
// a drop-down button. The items are ITEMS=a|b|c; VALUE is the chosen item's
// index (from 0). Online the object shows its variable: a number chooses
// the item of that index, a text the item of that text (or shows the text
// as it is); a click lets the user choose an item, written as its index
// (as its text to a STRING variable).
//
// Properties: ITEMS, VALUE (0), LABEL, BACK (#FFFFFF), COLOR (#000000 text).
#pragma once

#include "graphics/Y4Object.h"

#include <vector>

class CY4Combo : public CY4Object
{
public:
    // More items than this are left out of the list.
    static constexpr std::size_t kMaxItems = 256;

    CY4Combo() : CY4Object("Y4COMBO") {}

    const std::vector<std::string>& Items() const { return m_items; }
    // The text shown in the field now.
    std::string Shown() const;
    // The value to write for the item of the index: its index, or its text
    // when the variable is a STRING.
    std::string WriteValueFor(std::size_t index) const;
    // Online, an object bound to a variable writes it.
    bool TakesPointer(POINT, const RECT&) const override
    {
        return !GetProperties().Text("VAR").empty();
    }
    CY4Use OnPointer(Y4Pointer what, POINT pt, const RECT& rect) override;

protected:
    void DrawObject(CY4Paint& paint, const RECT& rect) override;
    void OnPropertiesChanged() override;

private:
    std::vector<std::string> m_items;
};
