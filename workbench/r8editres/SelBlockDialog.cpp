// R8RES_SelBlock: the blocks a chart or diagram can place, the standard
// ones of the block registry followed by the project's user blocks; the
// chosen block's description is written into the caller's record.
#include "Dialogs.h"
#include "ProjectSession.h"
#include "R8EditResIds.h"

#include <cctype>
#include <cstdio>
#include <vector>

namespace r8res
{

namespace
{

// One line of the list, either a registry block or a project user block, with the values
// BlockRecord reports for it.
struct Choice
{
    std::string name;
    DWORD id = 0;
    int nbIn = 0;
    int nbOut = 0;
    bool instanciable = false;
    // True for project user blocks; it becomes dbObject in the record.
    bool project = false;
};

struct SelBlockState
{
    std::vector<Choice> choices;
    // The caller's record: its name on entry seeds the selection, and Accept overwrites it.
    BlockRecord* record = nullptr;
};

// Registry blocks come first, then the project types that pass the flag test. Without the registry
// entry the list holds only project types, and without an open project it holds only registry
// blocks.
std::vector<Choice> CollectBlocks(const char* path)
{
    std::vector<Choice> list;
    if (const auto desc = DbEntry<PFN_Q2DBReg_GetBlockDesc>("Q2DBReg_GetBlockDesc"))
    {
        // Registry identifiers run from 1 without gaps.
        for (DWORD id = 1;; ++id)
        {
            Choice c;
            DWORD kind = 0;
            // A null name ends the walk, so the first identifier without a block stops it.
            LPCSTR name = desc(id, &c.nbIn, &c.nbOut, &kind);
            if (name == nullptr)
                break;
            c.name = name;
            c.id = id;
            // Only the function-block kind counts as instanciable; other kinds show as "function
            // or operator".
            c.instanciable = kind == Q2DBREG_FUNCTION_BLOCK;
            list.push_back(c);
        }
    }
    // Opened read-only and closed when the function returns; names are copied into the Choices
    // before that.
    ProjectSession session(path, true);
    const auto nbType = DbEntry<PFN_Q2DB_GetNbType>("Q2DB_GetNbType");
    const auto types = DbEntry<PFN_Q2DB_GetTypes>("Q2DB_GetTypes");
    const auto typeDesc = DbEntry<PFN_Q2DB_GetTypeDesc>("Q2DB_GetTypeDesc");
    const auto nbIO = DbEntry<PFN_Q2DB_GetUDFBNbIO>("Q2DB_GetUDFBNbIO");
    if (!session.IsOpen() || !nbType || !types || !typeDesc)
        return list;
    const int count = nbType(session.conn, session.prj);
    if (count <= 0)
        return list;
    std::vector<DWORD> ids(static_cast<std::size_t>(count));
    // The ids buffer holds count entries; filled may be smaller, and the loop stops at whichever
    // is lower.
    const int filled = types(session.conn, session.prj, ids.data(), count);
    for (int i = 0; i < filled && i < count; ++i)
    {
        DWORD flags = 0;
        const DWORD id = ids[static_cast<std::size_t>(i)];
        const std::string name = Copy(typeDesc(session.conn, session.prj, id, &flags));
        // Types without a name, or with neither of the two flag bits tested here, are left out.
        if (name.empty() || (flags & (8 | 64)) == 0)
            continue;
        Choice c;
        c.name = name;
        c.id = id;
        c.instanciable = true;
        c.project = true;
        // Without the in/out count entry, project blocks show 0 inputs and 0 outputs.
        if (nbIO != nullptr)
            nbIO(session.conn, session.prj, id, &c.nbIn, &c.nbOut);
        list.push_back(c);
    }
    return list;
}

bool StartsWith(const std::string& name, const char* prefix)
{
    // Compares without case and stops at the end of the prefix: "ton" starts both "TON" and
    // "TONX", and a prefix longer than the name fails.
    for (std::size_t i = 0; prefix[i] != '\0'; ++i)
    {
        if (i >= name.size())
            return false;
        if (std::toupper(static_cast<unsigned char>(name[i])) != std::toupper(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

void ShowInfo(HWND dlg, const SelBlockState& s)
{
    // No selection (LB_ERR, -1) or an index past the end of choices leaves the info line empty.
    const LRESULT i = SendDlgItemMessageA(dlg, IDC_BLOCKLIST, LB_GETCURSEL, 0, 0);
    std::string info;
    if (i >= 0 && static_cast<std::size_t>(i) < s.choices.size())
    {
        const Choice& c = s.choices[static_cast<std::size_t>(i)];
        char text[160];
        // For example "function block, 2 input(s), 1 output(s), of the project".
        std::snprintf(text, sizeof text, "%s, %d input(s), %d output(s)%s",
                      c.instanciable ? "function block" : "function or operator", c.nbIn, c.nbOut,
                      c.project ? ", of the project" : "");
        info = text;
    }
    SetDlgItemTextA(dlg, IDC_BLOCKINFO, info.c_str());
}

bool Accept(HWND dlg, SelBlockState& s)
{
    const LRESULT i = SendDlgItemMessageA(dlg, IDC_BLOCKLIST, LB_GETCURSEL, 0, 0);
    if (i < 0 || static_cast<std::size_t>(i) >= s.choices.size())
    {
        // Beeps and keeps the dialog open when nothing is selected.
        MessageBeep(MB_OK);
        return false;
    }
    const Choice& c = s.choices[static_cast<std::size_t>(i)];
    // Built whole and then copied, so the caller's record changes only on accept, with unused
    // bytes zeroed.
    BlockRecord r = {};
    // Names over 255 characters are cut to fit with a terminator.
    lstrcpynA(r.name, c.name.c_str(), sizeof r.name);
    r.id = c.id;
    r.nbIn = static_cast<DWORD>(c.nbIn);
    r.nbOut = static_cast<DWORD>(c.nbOut);
    r.instanciable = c.instanciable ? 1 : 0;
    r.dbObject = c.project ? 1 : 0;
    *s.record = r;
    return true;
}

INT_PTR CALLBACK SelBlockProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Null until WM_INITDIALOG stores the state.
    auto* s = reinterpret_cast<SelBlockState*>(GetWindowLongPtrA(dlg, DWLP_USER));
    switch (msg)
    {
    case WM_INITDIALOG:
    {
        s = reinterpret_cast<SelBlockState*>(lParam);
        SetWindowLongPtrA(dlg, DWLP_USER, lParam);
        HWND list = GetDlgItem(dlg, IDC_BLOCKLIST);
        int selected = -1;
        for (std::size_t i = 0; i < s->choices.size(); ++i)
        {
            SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s->choices[i].name.c_str()));
            // The current block, or the first whose name starts with what
            // the user typed.
            if (selected < 0 && s->record->name[0] != '\0' && StartsWith(s->choices[i].name, s->record->name))
                selected = static_cast<int>(i);
        }
        // With no match the first entry is selected; on an empty list nothing is.
        SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(selected < 0 ? 0 : selected), 0);
        ShowInfo(dlg, *s);
        return TRUE;
    }
    case WM_COMMAND:
        // A double click on an entry accepts it like OK; a failed Accept keeps the dialog open.
        if (LOWORD(wParam) == IDC_BLOCKLIST && HIWORD(wParam) == LBN_SELCHANGE)
            ShowInfo(dlg, *s);
        else if ((LOWORD(wParam) == IDOK || (LOWORD(wParam) == IDC_BLOCKLIST && HIWORD(wParam) == LBN_DBLCLK)) &&
                 Accept(dlg, *s))
            EndDialog(dlg, IDOK);
        else if (LOWORD(wParam) == IDCANCEL)
            EndDialog(dlg, IDCANCEL);
        // Every command is reported as handled.
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

int SelectBlock(HINSTANCE module, HWND owner, const char* path, BlockRecord* record)
{
    if (record == nullptr)
        return 0;
    // choices are filled before the dialog starts. List entries are added in the same order, and
    // ShowInfo and Accept index choices by list position.
    SelBlockState state;
    state.record = record;
    state.choices = CollectBlocks(path);
    // DialogBoxParamA passes &state to WM_INITDIALOG. OK gives 1; Cancel, a failure to create the
    // dialog (-1) or a null record give 0.
    return DialogBoxParamA(module, MAKEINTRESOURCEA(IDD_SELBLOCK), owner, SelBlockProc,
                           reinterpret_cast<LPARAM>(&state)) == IDOK
               ? 1
               : 0;
}

} // namespace r8res
