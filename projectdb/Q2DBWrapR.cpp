/*
 * Reads objects through the inherited handles. GetObjectName picks the description call by the
 * object's kind, and the lock, comment and property queries each read one text. The bit-field
 * helpers map a base type name to its width through a fixed table. GetUserBlockHelp builds on
 * these, joining a block's name, comment and parameters into an HTML fragment, with the parameters
 * walked on a borrowing wrapper.
 */
#include "projectdb/Q2DBWrapR.h"
#include "support/TextCase.h"

#include <cstdlib>
#include <iterator>

namespace
{

struct KindName
{
    int kind;
    const char* name;
};

// Kinds whose name is fixed.
const KindName kFixedNames[] = {
    {10, "Binding"}, {12, "Global definitions"}, {13, "Embedded HMI"}, {14, "Workspace"}};

// Grouped by three for each width: the position divided by 3 is the shift applied to 8, so the
// order of this table decides what GetBitFieldBaseWidth answers.
const char* const kBitFieldBases[] = {"SINT", "USINT", "BYTE",  "INT",  "UINT",
                                      "WORD", "DINT",  "UDINT", "DWORD"};

// Bits of a parameter's variable flags: a parameter with neither bit is left out of the help, and
// one with both is listed as an input.
constexpr DWORD kInput = 8;
constexpr DWORD kOutput = 16;
constexpr int kDimProperty = 2;

} // namespace

BOOL CQ2DBWrapR::GetObjectName(DWORD id, std::string& name)
{
    switch (GetKindOfObject(id))
    {
    case Q2DB_KIND_CLIENT:
        // A client name is asked by the identifier alone, without the connection and project
        // handles.
        return Q2DBTakeText(Call<Q2DB_(Q2DB_GetClientName)>(LPCSTR{nullptr}, id), name);
    case Q2DB_KIND_PROJECT:
        return GetProjectPath(name);
    case Q2DB_KIND_PROGRAM:
        return GetProgramDesc(id, name);
    case Q2DB_KIND_GROUP:
        return GetGroupDesc(id, name);
    case Q2DB_KIND_TYPE:
        return GetTypeDesc(id, name);
    case Q2DB_KIND_VAR:
        return GetVarDesc(id, name);
    case Q2DB_KIND_FOLDER:
        return GetFolderDesc(id, name);
    case Q2DB_KIND_FILE:
        return GetFileDesc(id, name);
    default:
        // Kinds 10, 12, 13 and 14 get a fixed name; any other kind gives FALSE with an empty name.
        for (const KindName& fixed : kFixedNames)
            if (fixed.kind == GetKindOfObject(id))
            {
                name = fixed.name;
                return TRUE;
            }
        name.clear();
        return FALSE;
    }
}

BOOL CQ2DBWrapR::GetLockOwner(DWORD id, std::string& owner)
{
    owner.clear();
    // When the object is not locked, the answer is FALSE with an empty owner, and no owner query
    // is made.
    if (!IsLocked(id))
        return FALSE;
    LPCSTR text = nullptr;
    switch (GetKindOfObject(id))
    {
    case Q2DB_KIND_PROGRAM:
        text = Ask<Q2DB_(Q2DB_GetProgramOwner)>(LPCSTR{nullptr}, id);
        break;
    case Q2DB_KIND_GROUP:
        text = Ask<Q2DB_(Q2DB_GetGroupOwner)>(LPCSTR{nullptr}, id);
        break;
    case Q2DB_KIND_VAR:
        text = Ask<Q2DB_(Q2DB_GetVarOwner)>(LPCSTR{nullptr}, id);
        break;
    default:
        break;
    }
    // For files and every other kind no owner entry is called, so text stays null and the owner
    // reads "anonymous".
    if (!Q2DBTakeText(text, owner))
        owner = "anonymous";
    return TRUE;
}

BOOL CQ2DBWrapR::GetComment(DWORD id, std::string& comment)
{
    // The length is asked first, so an object with no comment costs no text query; a missing
    // length entry also counts as no comment.
    if (GetCommentLength(id) <= 0)
    {
        comment.clear();
        return FALSE;
    }
    return Text<Q2DB_(Q2DB_GetComment)>(comment, id);
}

BOOL CQ2DBWrapR::GetUDFBNbIO(DWORD id, int* nbIn, int* nbOut)
{
    // When the entry is missing, the fallback code fails the comparison and the counts are left as
    // the caller set them.
    return Ask<Q2DB_(Q2DB_GetUDFBNbIO)>(DWORD{Q2DB_E_UNAVAILABLE}, id, nbIn, nbOut) == Q2DB_OK;
}

int CQ2DBWrapR::GetBitFieldBaseWidth(LPCSTR baseName)
{
    // A null name becomes empty and matches nothing; case is ignored, so "word" finds WORD at
    // position 5 and gives 8 << 1 = 16.
    std::string upper = baseName != nullptr ? baseName : "";
    r8::MakeUpperAscii(upper);
    for (size_t i = 0; i < std::size(kBitFieldBases); ++i)
        if (upper == kBitFieldBases[i])
            return 8 << (i / 3);
    return 0;
}

const char* const* CQ2DBWrapR::GetBitFieldBaseNames(int* count)
{
    if (count != nullptr)
        *count = static_cast<int>(std::size(kBitFieldBases));
    return kBitFieldBases;
}

int CQ2DBWrapR::GetBitFieldWidth(DWORD type)
{
    std::string base;
    return GetBitFieldType(type, base) ? GetBitFieldBaseWidth(base.c_str()) : 0;
}

long CQ2DBWrapR::GetPropertyNumber(DWORD object, int number)
{
    std::string value;
    // A missing property and a property reading "0" or non-numeric text both give 0.
    return GetProperty(object, number, value) ? std::strtol(value.c_str(), nullptr, 10) : 0;
}

BOOL CQ2DBWrapR::Checked(DWORD code, std::string* message)
{
    // The message is fetched even for code 0, so a given message string is always overwritten.
    if (message != nullptr)
        *message = GetMessageText(code);
    return code == Q2DB_OK;
}

namespace
{

// Names and comments are the user's text, shown as text in the page.
std::string EscapeHtml(const std::string& text)
{
    std::string out;
    for (char c : text)
        switch (c)
        {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    return out;
}

} // namespace

BOOL CQ2DBWrapR::GetUserBlockHelp(DWORD id, std::string& html)
{
    html.clear();
    std::string name;
    // Only a failed name makes the help FALSE; every other missing part is simply left out.
    if (!GetObjectName(id, name))
        return FALSE;
    const char* const lineEnd = "\r\n";
    html = std::string("<font face=\"Arial\" size=\"2\">") + lineEnd;
    html += "<p><b>" + EscapeHtml(name) + "</b></p>" + lineEnd + lineEnd;
    // A user block's type without a comment of its own shows its program's.
    std::string comment;
    if (GetComment(id, comment) ||
        (GetKindOfObject(id) == Q2DB_KIND_TYPE && GetComment(FindProgram(name.c_str()), comment)))
        html += "<p>" + EscapeHtml(comment) + "</p>" + lineEnd;
    // The parameters are walked on a second wrapper: this one's list stays.
    CQ2DBWrapR params;
    params.Borrow(*this);
    bool anyInput = false, anyOutput = false, first = true;
    // The parameters are the type-parameter list of the identifier itself, each one read as a
    // variable description.
    if (params.ListTypeParams(id))
        for (int i = 0; i < params.Count(); ++i)
        {
            std::string param, typeName, dim, comment;
            DWORD type = 0, flags = 0;
            if (!params.GetVarDesc(params.Item(i), param, &type, &flags))
                continue;
            const bool input = (flags & kInput) != 0;
            // Example: flags 8 list the parameter under Inputs, flags 16 under Outputs, flags 24
            // under Inputs, and flags 0 skip it.
            if ((flags & (kInput | kOutput)) == 0)
                continue;
            // Every listed parameter after the first is preceded by a line break, including at the
            // change from inputs to outputs.
            if (!first)
                html += std::string("<br>") + lineEnd;
            first = false;
            // Each heading is written once, when its first parameter appears, so the headings
            // follow the order of the list.
            if (input && !anyInput)
                html += "<p><i>Inputs:</i></p><p>";
            else if (!input && !anyOutput)
                html += "<p><i>Outputs:</i></p><p>";
            (input ? anyInput : anyOutput) = true;
            html += EscapeHtml(param) + " : ";
            // Property 2, when not empty, turns the line into an ARRAY of that dimension text.
            if (params.GetProperty(params.Item(i), kDimProperty, dim))
                html += "ARRAY " + EscapeHtml(dim) + " OF ";
            // Its answer is ignored, so a failed type query leaves an empty type name after the
            // colon.
            params.GetTypeDesc(type, typeName);
            html += EscapeHtml(typeName);
            if (params.GetComment(params.Item(i), comment))
                html += " (* " + EscapeHtml(comment) + " *)";
        }
    // Closed even when no parameter was listed.
    html += "</p></font>";
    return TRUE;
}
