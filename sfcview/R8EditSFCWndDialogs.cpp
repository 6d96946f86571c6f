// The chart window's dialogs and help: numbers asked through the reference
// dialog, help on the element under the caret.
#include "sfcview/R8EditSFCWnd.h"

#include "chart/R8EditSFCItem.h"
#include "frame/R8EditResApi.h"
#include "projectdb/R8EditDB.h"
#include "sfcview/R8EditSFCDlgRef.h"

// Asks for a number through the reference dialog placed at the area's top-left corner. If a start
// digit was typed, the dialog opens in typing mode seeded with that digit; otherwise it shows the
// current number, with a negative shown as 0. The number is written back only when Run succeeds.
// Help is opened for the caret element's type name, and ChangeProgram hands the chart text to the
// database's code completion.
bool CR8EditSFCWnd::Prompt::AskNumber(std::intptr_t owner, const R8Rect& area, int startDigit,
                                      int& number)
{
    const bool typing = startDigit >= 0;
    DWORD value = typing ? static_cast<DWORD>(startDigit) : static_cast<DWORD>(number < 0 ? 0 : number);
    CR8EditSFCDlgRef dialog;
    if (!dialog.Run(reinterpret_cast<HWND>(owner), area.left, area.top, value, typing ? TRUE : FALSE))
        return false;
    number = static_cast<int>(value);
    return true;
}

void CR8EditSFCWnd::ShowHelpAtCaret()
{
    const CR8EditSFCItem* item = ItemAtCaret();
    R8EditHelp(GetHwnd(), item != nullptr ? item->GetTypeName() : nullptr);
}

void CR8EditSFCWnd::ChangeLink::ChangeProgram(const std::string& chartText)
{
    owner.db->GetCodeCompletion().ChangeProgram(chartText.c_str());
}
