/*
 * Ties the editor window to the project database. Connecting opens the target configuration and
 * the database together and gives the project handle to the code completion link as its engine.
 * Disconnecting closes the configuration and then detaches the engine before the database closes.
 * Block lookups ask the standard block registry first and fall back to the project's user block
 * types and programs; the tooltip texts are built from those lookups. Listings of a program's
 * variables or a type's parameters run on a second wrapper borrowed from this one.
 */
#include "projectdb/R8EditDB.h"

namespace
{

// A type is a user block when its description holds one of these.
constexpr DWORD kUserBlockTypeFlags = 8 | 64;
// Only whether a variable has this property matters: PinLine then adds "[]" after the type and
// ignores the property's text.
constexpr int kDimProperty = 2;

} // namespace

CR8EditDB::~CR8EditDB()
{
    DisconnectProject();
}

BOOL CR8EditDB::ConnectProject(HWND hWnd, LPCSTR path, LPCSTR user, DWORD flag)
{
    // The result is not checked, so the database still connects when no configuration could be
    // opened.
    rtc.OpenProject(path);
    // Without a window both the notification message and the flag are passed as 0.
    const BOOL open =
        ConnectAndOpen(hWnd, hWnd != nullptr ? WM_USER : 0, path, user, hWnd != nullptr ? flag : 0);
    if (!open)
        rtc.CloseProject();
    else
        codeCompletion.SetEngine(GetProjectHandle());
    return open;
}

void CR8EditDB::DisconnectProject()
{
    rtc.CloseProject();
    Close();
}

void CR8EditDB::Close()
{
    // Detaching before the base close makes the link release its program while the project handle
    // is still open.
    codeCompletion.SetEngine(0);
    CQ2DBWrapRW::Close();
}

std::string CR8EditDB::GetEditedProgramName()
{
    std::string name;
    // An id of 0 means no program is edited, so the name stays empty without asking the database.
    if (editedProgramId != 0)
        GetProgramDesc(editedProgramId, name);
    return name;
}

DWORD CR8EditDB::FindBlock(BOOL projectFlag, LPCSTR name)
{
    // Registry lookup only; the project is not searched in this case.
    if (!projectFlag)
        return Call<Q2DB_(Q2DBReg_FindBlock)>(DWORD{0}, name);
    if (const DWORD type = FindType(name); type != 0)
    {
        std::string typeName;
        DWORD flags = 0;
        // Example: flags 72 (64 + 8) makes the type a user block, while flags 4 falls through to
        // the program lookup below.
        if (GetTypeDesc(type, typeName, &flags) && (flags & kUserBlockTypeFlags) != 0)
            return type;
    }
    // Also reached when a type of that name exists but is not a user block.
    return FindProgram(name);
}

BOOL CR8EditDB::GetBlockPinCounts(BOOL projectFlag, DWORD id, int* nbIn, int* nbOut)
{
    int in = 0, out = 0;
    BOOL found = FALSE;
    // The registry answers only when projectFlag is clear; a null descriptor name counts as not
    // found.
    if (!projectFlag)
        found = Call<Q2DB_(Q2DBReg_GetBlockDesc)>(LPCSTR{nullptr}, id, &in, &out,
                                                  static_cast<DWORD*>(nullptr)) != nullptr;
    // A program's pins are the variables of its group; a variable flagged both input and output
    // counts on both sides.
    if (!found && GetKindOfObject(id) == Q2DB_KIND_PROGRAM)
    {
        // Counted on a second wrapper so this one's current list survives.
        std::string name;
        DWORD group = 0;
        if (GetProgramDesc(id, name, nullptr, nullptr, &group))
        {
            found = TRUE;
            in = out = 0;
            CQ2DBWrapR vars;
            vars.Borrow(*this);
            if (vars.ListVars(group))
                for (int i = 0; i < vars.Count(); ++i)
                {
                    DWORD flags = 0;
                    std::string varName;
                    // The result is ignored, but flags starts at 0 each time, so a failed lookup
                    // counts on neither side.
                    vars.GetVarDesc(vars.Item(i), varName, nullptr, &flags);
                    in += (flags & Q2DB_VAR_INPUT) != 0;
                    out += (flags & Q2DB_VAR_OUTPUT) != 0;
                }
        }
    }
    else if (!found)
    {
        in = out = 0;
        // Neither registry block nor program: the counts come from the user function block
        // description, and a failure resets both to 0.
        found = GetUDFBNbIO(id, &in, &out);
        if (!found)
            in = out = 0;
    }
    // Either output pointer may be null; the return value still says whether counts were found.
    if (nbIn != nullptr)
        *nbIn = in;
    if (nbOut != nullptr)
        *nbOut = out;
    return found;
}

// Builds "Name : TYPE", adds "[]" for an array and then " (*comment*)"; a variable that can't be
// described gives an empty line.
std::string CR8EditDB::PinLine(DWORD var)
{
    std::string name, typeName, dim, comment;
    DWORD type = 0;
    if (!GetVarDesc(var, name, &type))
        return {};
    GetTypeDesc(type, typeName);
    std::string line = name + " : " + typeName;
    if (GetProperty(var, kDimProperty, dim))
        line += "[]";
    if (GetComment(var, comment))
        line += " (*" + comment + "*)";
    return line;
}

std::string CR8EditDB::GetVarDescription(LPCSTR name)
{
    if (name == nullptr || *name == '\0')
        return {};
    // While a program is edited, only its own variables are searched; otherwise the lookup is
    // global.
    const DWORD var = editedProgramId != 0 ? FindProgramVar(editedProgramId, name) : FindVar(name);
    if (var == 0)
        return {};
    std::string group;
    GetGroupDesc(GetVarGroup(var), group);
    std::string text = PinLine(var);
    // The group goes before the comment. Example: "Speed : INT (*rpm*)" in group "Main" becomes
    // "Speed : INT - Main (*rpm*)".
    const size_t comment = text.find(" (*");
    return text.substr(0, comment) + " - " + group +
           (comment != std::string::npos ? text.substr(comment) : std::string());
}

std::string CR8EditDB::GetBlockDescription(LPCSTR name)
{
    if (name == nullptr || *name == '\0')
        return {};
    // Standard blocks win over project blocks of the same name.
    if (const DWORD block = FindBlock(FALSE, name); block != 0)
    {
        int nbIn = 0, nbOut = 0;
        LPCSTR blockName = Call<Q2DB_(Q2DBReg_GetBlockDesc)>(LPCSTR{nullptr}, block, &nbIn, &nbOut,
                                                             static_cast<DWORD*>(nullptr));
        // When the registry gives no name, the name as typed is shown.
        std::string text = std::string(blockName != nullptr ? blockName : name) + " - lib:";
        const auto pins = [&](const char* head, auto entry, int n)
        {
            text += head;
            for (int i = 0; i < n; ++i)
            {
                LPCSTR type = nullptr;
                // A null entry point still produces a pin line, shown as " : ".
                LPCSTR pin = entry != nullptr ? entry(block, i, &type) : nullptr;
                text += std::string("\n    ") + (pin != nullptr ? pin : "") + " : " +
                        (type != nullptr ? type : "");
            }
        };
        pins("\nIN", Api().Q2DBReg_GetBlockInput, nbIn);
        pins("\nOUT", Api().Q2DBReg_GetBlockOutput, nbOut);
        return text;
    }
    // No registry block: looks for a user block type, then a program.
    const DWORD block = FindBlock(TRUE, name);
    if (block == 0)
        return {};
    std::string text, comment;
    GetObjectName(block, text);
    GetComment(block, comment);
    text += " - " + comment;
    std::string inputs, outputs;
    // Listing the parameters on a second object keeps this one's current list intact.
    CR8EditDB params;
    params.Borrow(*this);
    if (params.ListTypeParams(block))
        for (int i = 0; i < params.Count(); ++i)
        {
            std::string pinName;
            DWORD flags = 0;
            params.GetVarDesc(params.Item(i), pinName, nullptr, &flags);
            ((flags & Q2DB_VAR_INPUT) != 0 ? inputs : outputs) +=
                "\n    " + params.PinLine(params.Item(i));
        }
    return text + "\nIN" + inputs + "\nOUT" + outputs;
}


void CR8EditDB::BindCodeCompletion(DWORD programId)
{
    // TakeProgram releases the program taken before; with no engine or with the link disabled it
    // only remembers the id.
    codeCompletion.TakeProgram(programId);
}
