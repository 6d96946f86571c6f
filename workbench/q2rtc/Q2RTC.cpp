// The target configuration library: one open configuration per project
// handle, read from the project folder's configuration file (a project
// without one starts from the default), asked which blocks and types the
// active configuration supports, and edited in a dialog that writes the
// file back.
#include "ConfigDialog.h"
#include "TargetConfig.h"
#include "projectdb/Q2DBSrvApi.h"
#include "projectdb/Q2RTCApi.h"

#include <windows.h>

#include <map>
#include <type_traits>

// Declares each entry with the function type that its pointer typedef names, so a definition below
// with a different signature fails to compile.
#define Q2RTC_DECLARE(name, type) extern "C" std::remove_pointer_t<type> name;
Q2RTC_DECLARE(Q2RTC_OpenProject, PFN_Q2RTC_OpenProject)
Q2RTC_DECLARE(Q2RTC_CloseProject, PFN_Q2RTC_CloseProject)
Q2RTC_DECLARE(Q2RTC_EditConfig, PFN_Q2RTC_EditConfig)
Q2RTC_DECLARE(Q2RTC_GetActiveConfig, PFN_Q2RTC_GetActiveConfig)
Q2RTC_DECLARE(Q2RTC_IsBlockSupported, PFN_Q2RTC_IsBlockSupported)
Q2RTC_DECLARE(Q2RTC_IsBlockIEC, PFN_Q2RTC_IsBlockIEC)
Q2RTC_DECLARE(Q2RTC_IsTypeSupported, PFN_Q2RTC_IsTypeSupported)
#undef Q2RTC_DECLARE

using namespace q2rtc;

namespace
{

// One open project: the path of its configuration file and the configuration as last read or
// saved.
struct OpenConfig
{
    std::string file;
    TargetConfig config;
};

// A function-local static, so the map exists on first use from any entry. Its keys are the handles
// Q2RTC_OpenProject hands out, starting at 1.
std::map<DWORD, OpenConfig>& Open()
{
    static std::map<DWORD, OpenConfig> open;
    return open;
}

OpenConfig* Find(DWORD handle)
{
    auto it = Open().find(handle);
    return it != Open().end() ? &it->second : nullptr;
}

// Reads the whole file; fails when it is missing or unreadable, when it is 1 MiB (1 << 20 bytes)
// or larger, or when it is shorter than GetFileSize said.
bool ReadFileText(const std::string& path, std::string& text)
{
    HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return false;
    const DWORD size = GetFileSize(f, nullptr);
    bool ok = size != INVALID_FILE_SIZE && size < (1u << 20);
    if (ok)
    {
        text.resize(size);
        DWORD read = 0;
        // An empty file skips ReadFile and succeeds with empty text.
        ok = size == 0 || (ReadFile(f, text.data(), size, &read, nullptr) && read == size);
    }
    CloseHandle(f);
    return ok;
}

// Keeps C++ exceptions such as std::bad_alloc from crossing the C entry points; any exception
// returns the fallback.
template <class R, class F> R Guard(R fallback, F&& body)
{
    try
    {
        return body();
    }
    catch (...)
    {
        return fallback;
    }
}

} // namespace

namespace q2rtc
{

// The new text goes to a temporary file that then replaces the old one.
bool SaveConfigFile(const std::string& path, const TargetConfig& config)
{
    const std::string text = FormatConfig(config);
    // The temporary sits beside the target as "<path>.tmp", on the same volume as the file it
    // replaces.
    const std::string temp = path + ".tmp";
    HANDLE f = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    // FlushFileBuffers puts the text on disk before the rename, and the rename happens only when
    // every byte was written.
    bool ok = WriteFile(f, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
              written == text.size() && FlushFileBuffers(f);
    CloseHandle(f);
    // MOVEFILE_REPLACE_EXISTING puts the new file in place of the old one; until then the old file
    // is untouched.
    ok = ok && MoveFileExA(temp.c_str(), path.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    // After any failure the old file is as it was, and the partial temporary is removed.
    if (!ok)
        DeleteFileA(temp.c_str());
    return ok;
}

} // namespace q2rtc

extern "C" DWORD WINAPI Q2RTC_OpenProject(LPCSTR path)
{
    return Guard<DWORD>(0,
                        [&]() -> DWORD
                        {
                            // Handles count up from 1 across all calls and are not reused after a
                            // close.
                            static DWORD next = 1;
                            if (path == nullptr || *path == '\0')
                                return 0;
                            std::string folder(path);
                            // Trailing separators are dropped, so a folder with or without a final
                            // backslash names the same file.
                            while (!folder.empty() &&
                                   (folder.back() == '\\' || folder.back() == '/'))
                                folder.pop_back();
                            OpenConfig open;
                            open.file = folder + "\\" Q2RTC_CONFIG_FILE;
                            std::string text, error;
                            // When the file cannot be read, the project starts from MakeDefault;
                            // nothing is written until a confirmed edit.
                            if (!ReadFileText(open.file, text))
                                open.config = TargetConfig::MakeDefault();
                            else if (!ParseConfig(text, open.config, error))
                                return 0; // a damaged file is left for a person to mend
                            const DWORD handle = next++;
                            // Handle 0 means an empty path, a file that does not parse, or an
                            // exception.
                            Open()[handle] = std::move(open);
                            return handle;
                        });
}

extern "C" void WINAPI Q2RTC_CloseProject(DWORD hConfig)
{
    // An unknown handle is ignored. Erasing ends the lifetime of any string that
    // Q2RTC_GetActiveConfig returned for this handle.
    Open().erase(hConfig);
}

extern "C" BOOL WINAPI Q2RTC_EditConfig(DWORD hConfig, HWND parent)
{
    return Guard<BOOL>(FALSE,
                       [&]() -> BOOL
                       {
                           OpenConfig* open = Find(hConfig);
                           if (open == nullptr)
                               return FALSE;
                           // The dialog edits a copy, so Cancel or a failed save leaves the open
                           // configuration unchanged.
                           TargetConfig edited = open->config;
                           if (!RunConfigDialog(parent, edited))
                               return FALSE;
                           if (!SaveConfigFile(open->file, edited))
                               return FALSE;
                           // The open configuration takes the edit only after the file is saved,
                           // so memory and file agree.
                           open->config = std::move(edited);
                           return TRUE;
                       });
}

extern "C" LPCSTR WINAPI Q2RTC_GetActiveConfig(DWORD hConfig)
{
    const OpenConfig* open = Find(hConfig);
    // Points into the stored string, valid until the handle is closed or a confirmed edit replaces
    // the configuration; null for an unknown handle.
    return open != nullptr ? open->config.active.c_str() : nullptr;
}

extern "C" BOOL WINAPI Q2RTC_IsBlockSupported(DWORD hConfig, LPCSTR name)
{
    const OpenConfig* open = Find(hConfig);
    // An unknown handle, a null name or an exception all answer TRUE, so nothing is restricted
    // without a configuration.
    return Guard<BOOL>(
        TRUE,
        [&] { return open == nullptr || name == nullptr || open->config.IsBlockSupported(name); });
}

extern "C" BOOL WINAPI Q2RTC_IsBlockIEC(DWORD, LPCSTR name)
{
    // The handle is not used: the IEC list is the same for every project.
    return Guard<BOOL>(FALSE, [&] { return name != nullptr && IsIECBlock(name); });
}

extern "C" BOOL WINAPI Q2RTC_IsTypeSupported(DWORD hConfig, LPCSTR name)
{
    const OpenConfig* open = Find(hConfig);
    // As for blocks, an unknown handle, a null name or an exception answer TRUE.
    return Guard<BOOL>(
        TRUE,
        [&] { return open == nullptr || name == nullptr || open->config.IsTypeSupported(name); });
}
