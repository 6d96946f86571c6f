#include "workbench/kit/KitHeader.h"

#include "commands/CommandTable.h"

#include <cstdio>
#include <iterator>

namespace r8
{

namespace
{

constexpr HostConstant kNotifications[] = {
    {"R8N_DBLCLK", 1, "Enter, or a double click the editor does not handle itself"},
    {"R8N_CONTEXTMENU", 2, "right button released, or the context-menu key"},
    {"R8N_CARETMOVED", 3, "the caret or the selection moved"},
    {"R8N_SETFOCUS", 8, "the editor window gained the keyboard focus"},
    {"R8N_CHANGED", 20, "the chart or its editing state changed"},
    {"R8N_ZONE_MAIN", 30, "double click on a step's main action zone (settings word non-zero)"},
    {"R8N_ZONE_NOTE", 31, "double click on a step's note zone"},
    {"R8N_ZONE_P1", 32, "double click on a step's P1 action zone"},
    {"R8N_ZONE_N", 33, "double click on a step's N action zone"},
    {"R8N_ZONE_P0", 34, "double click on a step's P0 action zone"},
};

// The messages hosts use most; the command interface reaches everything.
constexpr HostConstant kMessages[] = {
    {"R8M_DBEVENT", 0, "project database change event (wParam code, lParam parameter)"},
    {"R8M_RUNTIMEDATA", 1, "value change from the runtime middleware (wParam 1, lParam subscription)"},
    {"R8M_SETID", 2, "SetID(lParam)"},
    {"R8M_SETPROJECTPATH", 3, "returns SetProjectPath(text lParam)"},
    {"R8M_ISREADONLY", 4, "returns IsReadOnly"},
    {"R8M_SETREADONLY", 5, "SetReadOnly(wParam != 0)"},
    {"R8M_ISENABLE", 6, "returns IsEnable"},
    {"R8M_SETENABLE", 7, "SetEnable(wParam != 0)"},
    {"R8M_SETDEBUG", 8, "SetDebug(wParam != 0)"},
    {"R8M_CANSAVE", 9, "returns CanSave"},
    {"R8M_SAVE", 10, "Save(file lParam)"},
    {"R8M_LOAD", 11, "Load(file lParam)"},
    {"R8M_CANUNDO", 12, "returns CanUndo"},
    {"R8M_UNDO", 13, "Undo"},
    {"R8M_CANREDO", 14, "returns CanRedo"},
    {"R8M_REDO", 15, "Redo"},
    {"R8M_CANCUT", 16, "returns CanCut"},
    {"R8M_CUT", 17, "Cut"},
    {"R8M_CANCOPY", 18, "returns CanCopy"},
    {"R8M_COPY", 19, "Copy"},
    {"R8M_CANPASTE", 20, "returns CanPaste"},
    {"R8M_PASTE", 21, "Paste"},
    {"R8M_CANCLEAR", 22, "returns CanCut"},
    {"R8M_CLEAR", 23, "Clear"},
    {"R8M_CANSELECTALL", 24, "returns CanSelectAll"},
    {"R8M_SELECTALL", 25, "SelectAll"},
    {"R8M_SETZOOM", 34, "SetZoom(wParam, lParam)"},
    {"R8M_SETGRID", 36, "SetGrid(wParam != 0)"},
    {"R8M_ISMODIFIED", 38, "returns IsModified"},
    {"R8M_LOCATEERROR", 39, "LocateError(text lParam)"},
    {"R8M_GETCURPOS", 41, "returns GetCurPos"},
    {"R8M_SETTEXT", 53, "SetText(text lParam)"},
    {"R8M_GETTEXT", 54, "returns GetText"},
    {"R8M_PAINTTODC", 55, "paints the RECT at lParam into the DC wParam"},
    {"R8M_ISEMPTY", 67, "returns IsEmpty"},
    {"R8M_SETMODIFIED", 68, "SetModified(wParam != 0)"},
    {"R8M_GETTEXTLENGTH", 130, "returns GetTextLenght"},
    {"R8M_INSERTSTEP", 202, "InsertStep"},
    {"R8M_INSERTTRANS", 203, "InsertTrans"},
    {"R8M_INSERTJUMP", 204, "InsertJump"},
    {"R8M_INSERTMAINDIV", 205, "InsertMainDiv"},
    {"R8M_INSERTDIV", 206, "InsertDiv"},
    {"R8M_INSERTCNV", 207, "InsertCnv"},
    {"R8M_INSERTMACRO", 208, "InsertMacro"},
    {"R8M_INSERTMACROBODY", 209, "InsertMacroBody"},
    {"R8M_CANSWAPSTYLE", 210, "returns CanSwapStyle"},
    {"R8M_SWAPSTYLE", 211, "SwapStyle"},
    {"R8M_INSERTINITSTEP", 212, "InsertInitStep"},
    {"R8M_GETTRANSCODE", 213, "returns GetTransCode(wParam)"},
    {"R8M_SETTRANSCODE", 214, "SetTransCode(wParam, text lParam)"},
    {"R8M_GETSTEPNOTE", 225, "returns GetStepNote(wParam)"},
    {"R8M_SETSTEPNOTE", 226, "SetStepNote(wParam, text lParam)"},
    {"R8M_ENTERSELREF", 232, "EnterSelRef"},
    {"R8M_RENUMBER", 244, "Renumber"},
};

void AppendF(std::string& out, const char* format, const char* a, unsigned b, const char* c)
{
    char line[512];
    std::snprintf(line, sizeof line, format, a, b, c);
    out += line;
}

} // namespace

const HostConstant* HostNotifications(int& count)
{
    count = static_cast<int>(std::size(kNotifications));
    return kNotifications;
}

const HostConstant* HostMessages(int& count)
{
    count = static_cast<int>(std::size(kMessages));
    return kMessages;
}

std::string CommandEnumerator(const char* name)
{
    return std::string("R8CMD_") + (name != nullptr ? name : "");
}

std::string BuildHostHeader(const std::string& version)
{
    std::string h;
    h += "/* R8EditSFC.h: the interface of the SFC chart editor library, version " + version + ".\n";
    h += " * Generated from the editor's command table when the kit is made: do not edit.\n";
    h += " * Plain C (C89 and later) and C++; include <windows.h> first. */\n";
    h += "#ifndef R8EDITSFC_H\n#define R8EDITSFC_H\n\n";
    h += "#define R8EDITSFC_VERSION \"" + version + "\"\n\n";
    h += "#ifdef __cplusplus\nextern \"C\" {\n#endif\n\n";
    h += "/* The two exports, C calling convention, undecorated names. argv[0] is the\n";
    h += " * command name, argv[1] onwards its arguments as text (decimal numbers,\n";
    h += " * handles and addresses), one entry per parameter, NULL for a missing one.\n";
    h += " * Texts returned belong to the editor window until its next command. */\n";
    h += "__declspec(dllimport) LPCSTR __cdecl Q2GetClassName(void);\n";
    h += "__declspec(dllimport) DWORD_PTR __cdecl Q2ExecuteCommand(HWND hWnd, int argc, const char** argv);\n\n";
    h += "/* For hosts that load the library with LoadLibrary and GetProcAddress. */\n";
    h += "typedef LPCSTR(__cdecl* PFN_Q2GetClassName)(void);\n";
    h += "typedef DWORD_PTR(__cdecl* PFN_Q2ExecuteCommand)(HWND hWnd, int argc, const char** argv);\n\n";
    h += "/* Window classes the library registers when it is loaded. */\n";
    h += "#define R8EDITSFC_CLASSNAME \"R8EditSFC\"\n";
    h += "#define R8EDITSFC_TOOLTIP_CLASSNAME \"R8EditSFCTooltip\"\n\n";
    h += "/* The command monitor: a top-level window of this class receives message\n";
    h += " * R8_MONITOR_MESSAGE with lParam the editor window, while a record of\n";
    h += " * R8_MONITOR_RECORD_SIZE bytes lies in the file mapping of the same name. */\n";
    h += "#define R8_MONITOR_CLASSNAME \"CBE90676-81C5-4A4E-B428-95BD92288CF1\"\n";
    h += "#define R8_MONITOR_MESSAGE 2025\n#define R8_MONITOR_RECORD_SIZE 1852\n\n";
    h += "/* Notification codes: WM_COMMAND to the parent, HIWORD(wParam) the code,\n";
    h += " * LOWORD(wParam) the editor's control identifier, lParam its window. */\n";
    int n = 0;
    const HostConstant* notes = HostNotifications(n);
    for (int i = 0; i < n; ++i)
        AppendF(h, "#define %-22s %3u /* %s */\n", notes[i].name, notes[i].value, notes[i].meaning);
    h += "\n/* Private messages answered by the editor window. */\n";
    const HostConstant* msgs = HostMessages(n);
    for (int i = 0; i < n; ++i)
        AppendF(h, "#define %-22s (WM_USER + %u) /* %s */\n", msgs[i].name, msgs[i].value, msgs[i].meaning);
    h += "\n/* Command identifiers; the name of each command is its enumerator without\n";
    h += " * the R8CMD_ prefix, in any case. */\n";
    h += "enum R8EditSFCCommand\n{\n";
    for (const CommandRow& row : CommandRows())
        if (row.name != nullptr)
            AppendF(h, "    %s = %u,%s\n", CommandEnumerator(row.name).c_str(), static_cast<unsigned>(row.id), "");
    h += "    R8CMD_COUNT = " + std::to_string(kCommandCount) + "\n};\n\n";
    h += "#ifdef __cplusplus\n}\n#endif\n\n#endif /* R8EDITSFC_H */\n";
    return h;
}

} // namespace r8
