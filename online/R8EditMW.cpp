#include "online/R8EditMW.h"

#include "support/TextCase.h"

#include <cctype>
#include <cstdio>

CR8EditMW::CR8EditMW() : api(std::make_unique<CQ2MWApi>())
{
}

CR8EditMW::~CR8EditMW()
{
    DisconnectRuntime();
}

// Without a user, the Windows login name is used. The buffer holds one more zero byte than
// GetUserNameA is told about, so the name stays terminated.
BOOL CR8EditMW::ConnectRuntime(HWND window, LPCSTR user, BOOL flag)
{
    work1.clear();
    work2.clear();
    std::string who = user != nullptr ? user : "";
    if (who.empty())
    {
        char name[257] = {};
        DWORD size = sizeof name - 1;
        if (GetUserNameA(name, &size))
            who = name;
    }
    // The database is opened even when Connect is missing, and ProgramName reads from it.
    db.OpenByPath(projectPath.c_str());
    if (api->Connect == nullptr)
        return FALSE;
    connection = api->Connect(window, kValueMessage, flag != 0 ? TRUE : FALSE, 0, who.c_str());
    // With no project path, the connection is kept without a project.
    if (connection != 0 && !projectPath.empty() && api->OpenProject != nullptr)
    {
        // A middleware that can tell programs apart runs the one edited here.
        const std::string program = ProgramName();
        if (api->SetProgram != nullptr && !program.empty())
            api->SetProgram(connection, program.c_str());
        // A project that fails to open undoes the connection and zeroes it.
        project = api->OpenProject(connection, projectPath.c_str(), "?", "?", 0, 0);
        if (project == 0)
        {
            if (api->Disconnect != nullptr)
                api->Disconnect(connection);
            connection = 0;
        }
    }
    return IsConnected() ? TRUE : FALSE;
}

void CR8EditMW::DisconnectRuntime()
{
    // The project is closed before its connection goes, and both handles are zeroed whether or not
    // the entries exist.
    if (project != 0 && api->CloseProject != nullptr)
        api->CloseProject(connection, project);
    if (connection != 0 && api->Disconnect != nullptr)
        api->Disconnect(connection);
    connection = 0;
    project = 0;
    db.Close();
    work1.clear();
    work2.clear();
}

std::string CR8EditMW::ProgramName()
{
    std::string name;
    if (editorId != 0)
        db.GetProgramDesc(editorId, name);
    return name;
}

// e.g. instanceName "Motor1", parentName "Line", name "Speed" tries "Line/Motor1.Speed", then
// "<program>/Speed", then "Speed". The first nonzero handle wins and name becomes that candidate.
// If all fail, it answers 0 and name is left unchanged.
DWORD CR8EditMW::ResolveSymbol(std::string& name)
{
    if (api->FindSymbolByName == nullptr)
        return 0;
    auto tryName = [&](const std::string& candidate) -> DWORD {
        const DWORD handle = api->FindSymbolByName(connection, project, candidate.c_str());
        if (handle != 0)
            name = candidate;
        return handle;
    };
    if (!instanceName.empty())
    {
        std::string candidate = instanceName + "." + name;
        if (!parentName.empty())
            candidate = parentName + "/" + candidate;
        if (const DWORD h = tryName(candidate))
            return h;
    }
    const std::string program = ProgramName();
    if (!program.empty())
        if (const DWORD h = tryName(program + "/" + name))
            return h;
    return tryName(name);
}

// True for a leading digit or quote after an optional sign ("-12", "'abc'"), anything containing
// '#' ("16#FF"), or TRUE/FALSE in any case.
bool CR8EditMW::IsLiteral(const std::string& name)
{
    std::string text = name;
    if (!text.empty() && (text[0] == '+' || text[0] == '-'))
        text.erase(0, 1);
    if (text.empty())
        return false;
    if (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '\'')
        return true;
    if (text.find('#') != std::string::npos)
        return true;
    const std::string upper = r8::ToUpperAscii(text);
    return upper == "TRUE" || upper == "FALSE";
}

// The id's decimal text, e.g. -5 gives "-5", is the key of the literals map.
std::string CR8EditMW::Key(LONG id)
{
    char key[16];
    std::snprintf(key, sizeof key, "%ld", static_cast<long>(id));
    return key;
}

const std::string* CR8EditMW::FindLiteral(LONG id) const
{
    const auto found = literals.find(Key(id));
    return found != literals.end() ? &found->second : nullptr;
}

// A literal kept here never reaches the runtime; FindLiteral answers it by id. Otherwise the
// program name goes along as context only when no symbol was resolved. The answer is true when the
// library returns 0.
bool CR8EditMW::Subscribe(const std::string& name, LONG id, bool keepLiterals)
{
    if (keepLiterals && IsLiteral(name))
    {
        literals[Key(id)] = name;
        return true;
    }
    if (api->Subscribe == nullptr)
        return false;
    std::string resolved = name;
    const std::string context = ResolveSymbol(resolved) != 0 ? std::string() : ProgramName();
    return api->Subscribe(connection, project, id, resolved.c_str(), context.c_str()) == 0;
}

// The kept literal is dropped even when the Unsubscribe entry is missing.
bool CR8EditMW::Unsubscribe(LONG id)
{
    literals.erase(Key(id));
    if (api->Unsubscribe == nullptr)
        return false;
    return api->Unsubscribe(connection, project, id) == 0;
}

// The outputs are zeroed first, so a caller sees zeros when the entry is missing and 1 is
// answered.
DWORD CR8EditMW::GetValue(LONG id, BYTE& type, DWORD& length, DWORD& value)
{
    type = 0;
    length = 0;
    value = 0;
    if (api->GetIDBinValue == nullptr)
        return 1;
    return api->GetIDBinValue(connection, project, id, &type, &length, &value);
}

// Only this value call checks IsConnected itself. It answers 1 when disconnected or when the entry
// is missing.
DWORD CR8EditMW::WriteValue(const std::string& name, const std::string& value)
{
    if (!IsConnected() || api->WriteValue == nullptr)
        return 1;
    return api->WriteValue(connection, project, name.c_str(), value.c_str());
}

// The library's text is copied before returning; null gives an empty string.
std::string CR8EditMW::GetValueText(LONG id)
{
    if (api->GetIDStringValue == nullptr)
        return std::string();
    LPCSTR text = api->GetIDStringValue(connection, project, id, 0);
    return text != nullptr ? std::string(text) : std::string();
}
