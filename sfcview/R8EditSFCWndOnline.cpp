// Online mode of the chart window: entering and leaving it, the live values
// the middleware reports, following the active step, instance and parent
// names, and the breakpoints and trace points the host's debugger sets.
#include "sfcview/R8EditSFCWnd.h"

#include "projectdb/R8EditDB.h"

#include "support/Q2RTLOutParser.h"
#include "support/TextCase.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

// Online states of a transition.
constexpr int kBreakArmed = 1;
// SetBkpEx stores the given type as the transition's state directly, so 0 removes either kind of
// point.
constexpr int kTraceArmed = 3;

// Names are compared with ASCII letters folded to upper case, so a change that differs only in
// case does not subscribe again.
bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    return r8::ToUpperAscii(a) == r8::ToUpperAscii(b);
}

} // namespace

void CR8EditSFCWnd::SetDebug(BOOL bDebug)
{
    const bool on = bDebug != FALSE;
    // Entering online mode twice does nothing; leaving always runs its steps.
    if (on && IsDebug())
        return;
    followActive = FALSE;
    if (on)
    {
        // Any earlier connection is dropped before the client is pointed at this document and view
        // and connects again.
        dbg.DisconnectRuntime();
        dbg.SetDocument(&doc);
        dbg.SetView(&docView);
        dbg.ConnectRuntime(GetHwnd(), "", FALSE);
        if (dbg.IsConnected())
            dbg.SubscribeChart();
        else
            dbg.DisconnectRuntime(); // a connection without a project is of no use

    }
    else
    {
        // The notes leave online mode before the subscriptions go.
        SetNotesOnline(false);
        dbg.UnsubscribeAll();
        dbg.DisconnectRuntime();
    }
    // The base learns whether the client connected; online is read-only.
    CR8EditWnd::SetDebug(on && dbg.IsConnected() ? TRUE : FALSE);
    if (IsDebug() && !notesOnline)
        SetNotesOnline(true);
    // The document is read-only if the window is read-only or online.
    doc.SetReadOnly(CR8EditWnd::IsReadOnly() || IsDebug());
    view.InvalidateAll();
}

void CR8EditSFCWnd::RefreshOnline()
{
    if (dbg.IsConnected())
        dbg.SubscribeChart();
}

void CR8EditSFCWnd::OnRuntimeData(WPARAM wParam, LPARAM lParam)
{
    // Only notifications with wParam 1 carry values; they are ignored while disconnected.
    if (wParam != 1 || !dbg.IsConnected())
        return;
    dbg.UpdateDisplay(static_cast<DWORD>(lParam), false);
    // Breakpoints and trace points come back armed after every value.
    for (const auto& item : doc.GetItems())
    {
        if (item->IsOnlineStateA())
            item->SetOnlineState(kBreakArmed);
        else if (item->IsOnlineStateB())
            item->SetOnlineState(kTraceArmed);
    }
    // Following the active step moves the caret once, to the first active step, and then clears
    // the request.
    if (followActive)
    {
        if (const CR8EditSFCItem* active = dbg.FirstActive())
        {
            MoveCaret(active->GetColumn(), active->GetRow(), false);
            followActive = FALSE;
            dbg.SubscribeChart();
        }
    }
}

BOOL CR8EditSFCWnd::FindAgain()
{
    // Online, the next value notification brings the first active step into
    // view; offline there is nothing to find. Both answer found.
    if (IsDebug() && dbg.IsConnected())
    {
        // Subscribing afresh makes the runtime send a new notification, and OnRuntimeData then
        // moves to the active step.
        followActive = TRUE;
        dbg.UnsubscribeAll();
        dbg.SubscribeChart();
    }
    return TRUE;
}

void CR8EditSFCWnd::SetInstance(LPCSTR szInstance)
{
    const std::string name = szInstance != nullptr ? szInstance : "";
    const bool changed = !SameIgnoringCase(name, instanceName);
    instanceName = name;
    dbg.SetInstance(name);
    noteOnline.instance = name;
    if (sfcTooltip != nullptr)
        sfcTooltip->SetInstance(name);
    // A changed name that arrives while connected renews both the chart's and the notes'
    // subscriptions.
    if (changed && dbg.IsConnected())
    {
        dbg.UnsubscribeAll();
        dbg.SubscribeChart();
        // The notes subscribe afresh under the new name.
        SetNotesOnline(false);
        SetNotesOnline(true);
        view.InvalidateAll();
    }
}

void CR8EditSFCWnd::SetParent(LPCSTR szParent)
{
    const std::string name = szParent != nullptr ? szParent : "";
    const bool changed = !SameIgnoringCase(name, parentName);
    parentName = name;
    dbg.SetParent(name);
    noteOnline.parent = name;
    if (sfcTooltip != nullptr)
        sfcTooltip->SetParent(name);
    if (changed && dbg.IsConnected())
    {
        dbg.UnsubscribeAll();
        dbg.SubscribeChart();
        // The notes subscribe afresh under the new name.
        SetNotesOnline(false);
        SetNotesOnline(true);
        view.InvalidateAll();
    }
}

LPCSTR CR8EditSFCWnd::GetInstance()
{
    // The pointer stays valid until the next SetInstance.
    return instanceName.c_str();
}

LPCSTR CR8EditSFCWnd::GetParent()
{
    return parentName.c_str();
}

BOOL CR8EditSFCWnd::SetProjectPath(LPCSTR szProjectPath)
{
    // A null path is kept as an empty string; the result is the base's.
    const BOOL opened = CR8EditWnd::SetProjectPath(szProjectPath);
    dbg.SetProjectPath(szProjectPath != nullptr ? szProjectPath : "");
    noteOnline.projectPath = szProjectPath != nullptr ? szProjectPath : "";
    return opened;
}

void CR8EditSFCWnd::SetID(DWORD dwID)
{
    CR8EditWnd::SetID(dwID);
    dbg.SetID(dwID);
    noteOnline.id = dwID;
    // A program just taken by the engine gets the chart the window holds.
    if (dwID != 0 && db->GetCodeCompletion().GetProgram() == dwID)
        TellCodeCompletion();
}

BOOL CR8EditSFCWnd::SetBkpEx(LPCSTR szLocation, DWORD dwType)
{
    if (szLocation == nullptr)
        return FALSE;
    r8::CQ2RTLOutParser parser;
    if (parser.ParseLine(szLocation) == 0)
        return FALSE;
    std::string program;
    std::string symbol;
    parser.GetObjectPart(&program);
    parser.GetElementPart(&symbol);
    if (!SameIgnoringCase(program, GetProgramName()))
        return FALSE;
    // The element must be GT followed by one or more digits: GT12 gives 12, while GT and GT1a are
    // rejected.
    if (symbol.size() < 3 || _strnicmp(symbol.c_str(), "GT", 2) != 0)
        return FALSE;
    for (std::size_t i = 2; i < symbol.size(); ++i)
        if (symbol[i] < '0' || symbol[i] > '9')
            return FALSE;
    const int number = std::atoi(symbol.c_str() + 2);
    CR8EditSFCItem* trans = doc.FindByNumber(SFC_TRANS, number);
    // The found transition's number is checked again, so only an exact match takes the state.
    if (trans == nullptr || trans->GetNumber() != number)
        return FALSE;
    trans->SetOnlineState(static_cast<int>(dwType));
    view.InvalidateAll();
    return TRUE;
}

void CR8EditSFCWnd::SetBkp(LPCSTR szLocation)
{
    SetBkpEx(szLocation, kBreakArmed);
}

void CR8EditSFCWnd::SetTracePoint(LPCSTR szLocation)
{
    SetBkpEx(szLocation, kTraceArmed);
}

void CR8EditSFCWnd::RemoveBkp(LPCSTR szLocation)
{
    SetBkpEx(szLocation, 0);
}

void CR8EditSFCWnd::RemoveAllBkp()
{
    // Every item's online state is cleared, not only transitions.
    for (const auto& item : doc.GetItems())
        item->SetOnlineState(0);
    view.InvalidateAll();
}

BOOL CR8EditSFCWnd::HasBreakpoint()
{
    const CR8EditSFCItem* item = ItemAtCaret();
    return item != nullptr && item->IsOnlineStateA() ? TRUE : FALSE;
}

BOOL CR8EditSFCWnd::HasTracepoint()
{
    const CR8EditSFCItem* item = ItemAtCaret();
    return item != nullptr && item->IsOnlineStateB() ? TRUE : FALSE;
}

LPCSTR CR8EditSFCWnd::GetBkpList()
{
    const std::string program = GetProgramName();
    std::string list;
    for (const auto& item : doc.GetItems())
    {
        if (item->GetType() != SFC_TRANS || (!item->IsOnlineStateA() && !item->IsOnlineStateB()))
            continue;
        char entry[300];
        // Each entry reads like "MAIN: GT7:", entries are joined by ";" and trace points get "
        // <TRACE POINT>". snprintf cuts an entry at 299 characters.
        std::snprintf(entry, sizeof entry, "%s: GT%u:", program.c_str(), static_cast<unsigned>(item->GetNumber()));
        if (!list.empty())
            list += ";";
        list += entry;
        if (item->IsOnlineStateB())
            list += " <TRACE POINT>";
    }
    // The list is returned through Keep, so the pointer outlives this call.
    return Keep(std::move(list));
}
