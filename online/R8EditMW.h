// The editor's client of the runtime middleware: connects a window to the
// middleware and the project, resolves symbol names, subscribes them under
// identifiers the caller chooses and reads their values when the middleware
// posts that they changed (message 1025).
#pragma once

#include "online/Q2MWApi.h"
#include "projectdb/Q2DBWrapR.h"

#include "win32/Win32.h"

#include <map>
#include <memory>
#include <string>

class CR8EditMW
{
public:
    static constexpr UINT kValueMessage = 1025;

    CR8EditMW();
    virtual ~CR8EditMW();
    CR8EditMW(const CR8EditMW&) = delete;
    CR8EditMW& operator=(const CR8EditMW&) = delete;

    // Connects the window (empty user: the logged-on user) and opens the
    // project at the project path; TRUE when both succeeded.
    virtual BOOL ConnectRuntime(HWND window, LPCSTR user, BOOL flag);
    virtual void DisconnectRuntime();
    bool IsConnected() const { return connection != 0 && project != 0; }

    void SetParent(const std::string& name) { parentName = name; }
    void SetInstance(const std::string& name) { instanceName = name; }
    const std::string& GetParent() const { return parentName; }
    const std::string& GetInstance() const { return instanceName; }
    void SetProjectPath(const std::string& path) { projectPath = path; }
    void SetID(DWORD id) { editorId = id; }

    // Replaces name by the first of instance.name (behind parent/), the
    // program's name + "/" + name, or the plain name that the middleware
    // knows; answers its handle, 0 when none is known.
    DWORD ResolveSymbol(std::string& name);
    // With keepLiterals a literal is kept here instead of being sent.
    bool Subscribe(const std::string& name, LONG id, bool keepLiterals);
    bool Unsubscribe(LONG id);
    // 0 on success.
    DWORD GetValue(LONG id, BYTE& type, DWORD& length, DWORD& value);
    std::string GetValueText(LONG id);
    // Writes the value text to the variable of that (resolved) name; 0 on
    // success, non-zero when refused or not connected.
    DWORD WriteValue(const std::string& name, const std::string& value);

    static bool IsLiteral(const std::string& name);
    // The literal kept for the identifier, or null.
    const std::string* FindLiteral(LONG id) const;
    // The program's name in the project database, empty when unknown.
    std::string ProgramName();

protected:
    std::unique_ptr<CQ2MWApi> api;

private:
    static std::string Key(LONG id);

    DWORD connection = 0;
    DWORD project = 0;
    CQ2DBWrapR db;
    std::string parentName;
    std::string instanceName;
    DWORD editorId = 0;
    std::string projectPath;
    std::map<std::string, std::string> literals;
    std::string work1;
    std::string work2;
};
