// R8RES_EditVarProps: the properties of the given variables, read from and
// written back to the project database: the input and output parameter
// flags and the comment. Edits of each variable are kept while the user
// moves between them and written together on OK.
#include "Dialogs.h"
#include "ProjectSession.h"
#include "R8EditResIds.h"

#include <vector>

namespace r8res
{

namespace
{

// One variable as read from the database, plus the user's edits; changed marks it for Save.
struct Variable
{
    DWORD id = 0;
    std::string name;
    std::string type;
    DWORD typeId = 0;
    DWORD flags = 0;
    std::string comment;
    bool changed = false;
};

// Shared by the dialog procedure through DWLP_USER; current is the index into vars of the variable
// the controls show, -1 until the first Show.
struct VarPropsState
{
    ProjectSession* session = nullptr;
    std::vector<Variable> vars;
    int current = -1;
};

// If any of the three entry points is missing, nothing is loaded and EditVariableProperties
// returns 0. An id whose name comes back empty is skipped, so vars can be shorter than count and
// its indices need not match those of ids.
void Load(VarPropsState& s, const DWORD* ids, int count)
{
    const auto varDesc = DbEntry<PFN_Q2DB_GetVarDesc>("Q2DB_GetVarDesc");
    const auto typeDesc = DbEntry<PFN_Q2DB_GetTypeDesc>("Q2DB_GetTypeDesc");
    const auto comment = DbEntry<PFN_Q2DB_GetComment>("Q2DB_GetComment");
    if (!varDesc || !typeDesc || !comment)
        return;
    const DWORD c = s.session->conn, p = s.session->prj;
    for (int i = 0; i < count; ++i)
    {
        Variable v;
        v.id = ids[i];
        v.name = Copy(varDesc(c, p, v.id, &v.typeId, &v.flags, nullptr));
        if (v.name.empty())
            continue;
        v.type = Copy(typeDesc(c, p, v.typeId, nullptr));
        v.comment = Copy(comment(c, p, v.id));
        s.vars.push_back(v);
    }
}

// current is set even when index is out of range, so a later Keep writes nothing; this covers a
// combo box with no selection, where CB_GETCURSEL answers CB_ERR (-1).
void Show(HWND dlg, VarPropsState& s, int index)
{
    s.current = index;
    if (index < 0 || static_cast<std::size_t>(index) >= s.vars.size())
        return;
    const Variable& v = s.vars[static_cast<std::size_t>(index)];
    SetDlgItemTextA(dlg, IDC_VARTYPE, v.type.c_str());
    CheckDlgButton(dlg, IDC_VARINPUT, (v.flags & Q2DB_VAR_INPUT) != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dlg, IDC_VAROUTPUT, (v.flags & Q2DB_VAR_OUTPUT) != 0 ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemTextA(dlg, IDC_VARCOMMENT, v.comment.c_str());
}

// Takes the controls' values into the variable shown.
void Keep(HWND dlg, VarPropsState& s)
{
    if (s.current < 0 || static_cast<std::size_t>(s.current) >= s.vars.size())
        return;
    Variable& v = s.vars[static_cast<std::size_t>(s.current)];
    // Only the input and output bits come from the check boxes; every other bit of the flags
    // passes through, so Save writes it back as it was read.
    DWORD flags = v.flags & ~static_cast<DWORD>(Q2DB_VAR_INPUT | Q2DB_VAR_OUTPUT);
    if (IsDlgButtonChecked(dlg, IDC_VARINPUT) == BST_CHECKED)
        flags |= Q2DB_VAR_INPUT;
    if (IsDlgButtonChecked(dlg, IDC_VAROUTPUT) == BST_CHECKED)
        flags |= Q2DB_VAR_OUTPUT;
    const int length = GetWindowTextLengthA(GetDlgItem(dlg, IDC_VARCOMMENT));
    // One byte more than the text for the terminating null that GetDlgItemTextA writes; the resize
    // below drops it again.
    std::string comment(static_cast<std::size_t>(length) + 1, '\0');
    GetDlgItemTextA(dlg, IDC_VARCOMMENT, comment.data(), length + 1);
    comment.resize(static_cast<std::size_t>(length));
    // The comparison is with the values kept so far, so undoing an edit after switching away
    // leaves changed set and the variable is still written.
    if (flags != v.flags || comment != v.comment)
    {
        v.flags = flags;
        v.comment = comment;
        v.changed = true;
    }
}

// Writes every changed variable; the first refusal is shown and keeps the
// dialog open.
bool Save(HWND dlg, VarPropsState& s)
{
    const auto setDesc = DbEntry<PFN_Q2DB_SetVarDesc>("Q2DB_SetVarDesc");
    const auto setComment = DbEntry<PFN_Q2DB_SetComment>("Q2DB_SetComment");
    const auto message = DbEntry<PFN_Q2DB_GetMessage>("Q2DB_GetMessage");
    // Without the two setters nothing is written, and the dialog closes as if saved.
    if (!setDesc || !setComment)
        return true;
    const DWORD c = s.session->conn, p = s.session->prj;
    for (Variable& v : s.vars)
    {
        if (!v.changed)
            continue;
        // The type id is written back unchanged with the new flags; the comment is written only if
        // that succeeded.
        DWORD code = setDesc(c, p, v.id, v.typeId, v.flags);
        if (code == Q2DB_OK)
            code = setComment(c, p, v.id, v.comment.c_str());
        if (code != Q2DB_OK)
        {
            const std::string text = v.name + ": " + Copy(message != nullptr ? message(code) : nullptr);
            SetDlgItemTextA(dlg, IDC_VARSTATUS, text.c_str());
            MessageBeep(MB_ICONWARNING);
            return false;
        }
        // Cleared only after both writes succeed, so after a refusal the next OK skips variables
        // already written and retries from the refused one.
        v.changed = false;
    }
    return true;
}

INT_PTR CALLBACK VarPropsProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Null until WM_INITDIALOG stores the state passed through DialogBoxParamA.
    auto* s = reinterpret_cast<VarPropsState*>(GetWindowLongPtrA(dlg, DWLP_USER));
    switch (msg)
    {
    case WM_INITDIALOG:
        s = reinterpret_cast<VarPropsState*>(lParam);
        SetWindowLongPtrA(dlg, DWLP_USER, lParam);
        // Entries are added in the order of vars, and Show takes the combo box index as the index
        // into vars.
        for (const Variable& v : s->vars)
            SendDlgItemMessageA(dlg, IDC_VARLIST, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(v.name.c_str()));
        // vars is never empty here, because EditVariableProperties does not open the dialog then.
        SendDlgItemMessageA(dlg, IDC_VARLIST, CB_SETCURSEL, 0, 0);
        Show(dlg, *s, 0);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam))
        {
        case IDC_VARLIST:
            if (HIWORD(wParam) == CBN_SELCHANGE)
            {
                // Keep must run before Show changes current, or the edits would be stored under
                // the newly chosen variable.
                Keep(dlg, *s);
                Show(dlg, *s, static_cast<int>(SendDlgItemMessageA(dlg, IDC_VARLIST, CB_GETCURSEL, 0, 0)));
            }
            break;
        case IDOK:
            Keep(dlg, *s);
            if (Save(dlg, *s))
                EndDialog(dlg, IDOK);
            break;
        // Cancel drops every kept edit; nothing is written.
        case IDCANCEL:
            EndDialog(dlg, IDCANCEL);
            break;
        default:
            break;
        }
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

// Answers 1 after OK and 0 otherwise, including bad arguments, a session that does not open, or no
// loadable variable. state lives on this stack frame for the whole modal dialog, which keeps the
// pointer given to the dialog valid.
int EditVariableProperties(HINSTANCE module, HWND owner, const char* path, int count, const DWORD* ids)
{
    if (ids == nullptr || count < 1)
        return 0;
    ProjectSession session(path, false);
    if (!session.IsOpen())
        return 0;
    VarPropsState state;
    state.session = &session;
    Load(state, ids, count);
    if (state.vars.empty())
        return 0;
    return DialogBoxParamA(module, MAKEINTRESOURCEA(IDD_VARPROPS), owner, VarPropsProc,
                           reinterpret_cast<LPARAM>(&state)) == IDOK
               ? 1
               : 0;
}

} // namespace r8res
