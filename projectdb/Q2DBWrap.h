// First level of the database wrappers: the connection and project handles,
// owned or borrowed from another wrapper. A wrapper made on the stack can
// borrow the handles of an open one to run a second enumeration while the
// first is being walked; closing it then only forgets them.
//
// Every level forwards to the service through the few shapes below (a text,
// a number, a code, a list), so each operation is one line naming its
// service call: the chain reads as a map of the service.
#pragma once

#include "win32/Win32.h"
#include "projectdb/Q2DBSrvLoader.h"

#include <string>
#include <type_traits>

// Copies a text the service answered; true when it was not empty.
BOOL Q2DBTakeText(LPCSTR text, std::string& out);

// An entry of the service, named by its member in the loader.
#define Q2DB_(name) &CQ2DBSrvLoader::name

class CQ2DBWrap
{
public:
    CQ2DBWrap() = default;
    virtual ~CQ2DBWrap();
    CQ2DBWrap(const CQ2DBWrap&) = delete;
    CQ2DBWrap& operator=(const CQ2DBWrap&) = delete;

    // Closes whatever is open, connects (as the logged-on user when user is
    // null or empty) and opens the project; the handles go to the outputs
    // given. A failed open leaves no connection behind.
    BOOL ConnectAndOpen(HWND hNotify, UINT msg, LPCSTR path, LPCSTR user, DWORD flag,
                        DWORD* outConnection = nullptr, DWORD* outProject = nullptr);
    // Connect and open without a notification window.
    BOOL OpenByPath(LPCSTR path, LPCSTR user = nullptr);
    // Forgets borrowed handles; closes and disconnects owned ones.
    virtual void Close();

    // Makes a new project folder, on this connection or a passing one.
    // Answers the service's code.
    DWORD CreateProject(LPCSTR path);
    // Deletes the open project: only with owned handles; disconnects
    // afterwards. Answers the service's code.
    DWORD DeleteProject();
    // Copies the declarations into the project of another folder.
    DWORD CopyProjectDCL(LPCSTR destination)
    {
        return Ask<Q2DB_(Q2DB_CopyProjectDCL)>(Q2DB_E_UNAVAILABLE, destination);
    }

    void Borrow(const CQ2DBWrap& lender);
    void Borrow(DWORD hConnection, DWORD hProject);
    void GiveBack();
    void GetHandles(DWORD* outConnection, DWORD* outProject) const;
    DWORD GetConnectionHandle() const { return connection; }
    DWORD GetProjectHandle() const { return project; }
    BOOL IsBorrowed() const { return borrowed != 0; }
    BOOL IsProjectOpen() const { return project != 0; }

    // Project properties 10 and 12: set when their text is not empty.
    BOOL HasBinding() { return HasProperty(10); }
    BOOL HasGlobalDefinitions() { return HasProperty(12); }

    // The text of a service code; empty when there is none.
    static std::string GetMessageText(DWORD code);

    void EnableEvents(BOOL enable);
    // Posts the events held while they were off; answers how many.
    int DispatchEvents() { return Call<Q2DB_(Q2DB_DispatchEvent)>(0, connection); }

    // An auxiliary store of the project, by name; 0 when it can't be opened.
    DWORD OpenXS(LPCSTR name) { return Ask<Q2DB_(Q2DB_OpenXS)>(DWORD{0}, name); }
    BOOL CloseXS(DWORD hStore)
    {
        return Ask<Q2DB_(Q2DB_CloseXS)>(Q2DB_E_UNAVAILABLE, hStore) == Q2DB_OK;
    }

    // Whether the installation offers a language (1 SFC, 2, 4, 8, 16, 32,
    // 64, 128, 1024): its bit in the service's mask, and for some the
    // editor library in the root folder.
    static BOOL IsLanguageAvailable(int language);

    // Why the last open failed: the service's code, and its reason.
    DWORD GetOpenError(std::string& detail);

    // The name of the user logged on to this session.
    static std::string LoggedOnUser();

protected:
    static CQ2DBSrvLoader& Api() { return CQ2DBSrvLoader::Instance(); }

    // An entry without the handles: its answer, or the fallback when the
    // entry is missing.
    template <auto Entry, class R, class... A> static R Call(R fallback, A... args)
    {
        auto entry = Api().*Entry;
        if constexpr (std::is_void_v<decltype(entry(args...))>)
        {
            if (entry != nullptr)
                entry(args...);
            return fallback;
        }
        else
            return entry != nullptr ? static_cast<R>(entry(args...)) : fallback;
    }
    // An entry with the held handles first.
    template <auto Entry, class R, class... A> R Ask(R fallback, A... args) const
    {
        return Call<Entry>(fallback, connection, project, args...);
    }
    // A text query: fills out, TRUE when the text is not empty.
    template <auto Entry, class... A> BOOL Text(std::string& out, A... args) const
    {
        return Q2DBTakeText(Ask<Entry>(LPCSTR{nullptr}, args...), out);
    }

    DWORD connection = 0;
    DWORD project = 0;
    DWORD borrowed = 0;

private:
    BOOL HasProperty(int number);

    DWORD openCode = 0;
    std::string openDetail;
};
