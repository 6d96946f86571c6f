// The small dialog a note's object asks its value with while online: a
// text box (a text input) or a drop-down list of the object's items (a
// combo box), OK and Cancel. Built in memory, so it needs no resource.
#pragma once

#include "win32/Win32.h"

#include <string>
#include <vector>

class CR8EditValueDlg
{
public:
    // Opens the dialog over the owner with the title and the text; with
    // items, the text chooses among them. True when confirmed: text holds
    // what was typed and, with items, index the item it names (-1 for none).
    static bool Run(HWND owner, const std::string& title, const std::vector<std::string>* items,
                    std::string& text, int& index);
};
