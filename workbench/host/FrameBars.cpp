// The frame's menus and toolbars: their items' states, the toolbar's
// buttons and tooltips.
#include "workbench/host/FrameWindow.h"

#include "workbench/host/FrameMenus.h"
#include "workbench/host/FrameToolbar.h"

#include <commctrl.h>

#include <iterator>

namespace sfchost
{

void FrameWindow::OnBarCommand(int id)
{
    // Only items with both a checkedWhen query and arg1 act as toggles; the low 16 bits of the
    // query's result are compared with checkedValue to see whether the display is on.
    const MenuItem* item = FindMenuItem(id);
    if (item != nullptr && item->checkedWhen != nullptr && item->arg1 != nullptr &&
        static_cast<int>(Exec({item->checkedWhen}) & 0xFFFF) == item->checkedValue)
    {
        // A check button pressed again turns its display off.
        Exec({item->command, "0"});
        // Focus goes back to the chart, and the status is updated on both paths.
        SetFocus(chart->Editor());
        UpdateStatus();
        return;
    }
    OnCommand(id);
    UpdateStatus();
}

LRESULT FrameWindow::OnNotify(const NMHDR* header)
{
    if (header == nullptr)
        return 0;
    if (header->code == TTN_GETDISPINFOA)
    {
        auto* info = const_cast<NMTTDISPINFOA*>(reinterpret_cast<const NMTTDISPINFOA*>(header));
        // Kept in a member, since the tooltip reads lpszText after this returns.
        tipText = ToolTipFor(static_cast<int>(header->idFrom));
        info->lpszText = tipText.data();
        return 0;
    }
    if (header->code == TTN_GETDISPINFOW)
    {
        auto* info = const_cast<NMTTDISPINFOW*>(reinterpret_cast<const NMTTDISPINFOW*>(header));
        const std::string tip = ToolTipFor(static_cast<int>(header->idFrom));
        // The wide request is converted into the notification's own fixed buffer, so nothing has
        // to outlive the call.
        MultiByteToWideChar(CP_ACP, 0, tip.c_str(), -1, info->szText,
                            static_cast<int>(std::size(info->szText)));
        info->lpszText = info->szText;
        return 0;
    }
    return 0;
}

void FrameWindow::OnInitMenu(HMENU menu)
{
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i)
    {
        const MenuItem* item = FindMenuItem(static_cast<int>(GetMenuItemID(menu, i)));
        // Items not found in the menu table are left as they are.
        if (item == nullptr)
            continue;
        const ItemState state = MenuItemState(*item, runner, chart->Editor(), runtime.IsOnline());
        EnableMenuItem(menu, static_cast<UINT>(item->id),
                       MF_BYCOMMAND | (state.enabled ? MF_ENABLED : MF_GRAYED));
        // A negative checked value means the item has no check mark to set.
        if (state.checked >= 0)
            CheckMenuItem(menu, static_cast<UINT>(item->id),
                          MF_BYCOMMAND | (state.checked != 0 ? MF_CHECKED : MF_UNCHECKED));
    }
}

} // namespace sfchost
