/*
 * Keeps one project folder's file and the in-memory model in step. Load reads the file once
 * through ReadFileText and records a Stamp (write time, size, volume and file index) of the
 * version it read. Refresh compares the file against that stamp before each use, cheaply through
 * SurelySame when it can, and replaces the model only when a changed file parses; a version that
 * failed to parse is remembered so it isn't parsed on every query. Commit, called under a Lock on
 * the side file, formats the model, proves it reads back, writes it and then NoteFile records the
 * new stamp, so the store's own write is not later taken for another process's. Create makes the
 * folder and, under the same lock, writes a fresh project.
 */
#include "ProjectStore.h"

#include "ProjectFile.h"
#include "ProjectText.h"
#include "projectdb/Q2DBSrvApi.h"

#include <cstring>

namespace q2db
{

namespace
{

// The side file that carries the lock; the project file itself is replaced
// at every save, so a lock on it would not outlive the save.
constexpr const char* kLockFile = Q2DBSRV_PROJECT_FILE ".lock";
// How long a change waits for another process's change to finish.
constexpr DWORD kLockWaitMs = 10000;
// A project file beyond this is not one this service wrote.
constexpr DWORD kMaxFileSize = 64u * 1024 * 1024;

// Joins the two 32-bit halves of a FILETIME into one count of 100 ns intervals, so SurelySame can
// add its margin and compare with plain arithmetic.
ULONGLONG Ticks(const FILETIME& t)
{
    ULARGE_INTEGER v;
    v.LowPart = t.dwLowDateTime;
    v.HighPart = t.dwHighDateTime;
    return v.QuadPart;
}

FILETIME Now()
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return now;
}

} // namespace

std::string ProjectStore::NormalFolder(const char* path, bool* tooLong)
{
    if (tooLong != nullptr)
        *tooLong = false;
    if (path == nullptr || *path == '\0')
        return {};
    char full[MAX_PATH];
    // GetFullPathNameA answers the length without the terminator when the name fits, but the size
    // needed including the terminator when the buffer is too small, so n >= MAX_PATH means too
    // long.
    const DWORD n = GetFullPathNameA(path, MAX_PATH, full, nullptr);
    std::string folder = n != 0 && n < MAX_PATH ? std::string(full, n) : std::string();
    // Trailing separators go, except on a drive root: "C:\\Proj\\" becomes "C:\\Proj", while
    // "C:\\" keeps its three characters.
    while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    // The longest name the service makes in the folder must fit too. A path
    // beyond the limit may fail outright instead of telling its length.
    const bool beyond = n >= MAX_PATH || (n == 0 && std::strlen(path) >= MAX_PATH);
    // Any other failure (n == 0 on a short path) also answers empty but leaves tooLong false,
    // which is how a caller tells a bad path from a long one.
    if (beyond || (!folder.empty() && folder.size() + 1 + std::strlen(kLockFile) >= MAX_PATH))
    {
        if (tooLong != nullptr)
            *tooLong = true;
        return {};
    }
    return folder;
}

std::string ProjectStore::FilePath() const
{
    // Relies on string-literal joining, so Q2DBSRV_PROJECT_FILE must be a literal.
    return folder + "\\" Q2DBSRV_PROJECT_FILE;
}

std::string ProjectStore::LockPath() const
{
    return folder + "\\" + kLockFile;
}

bool ProjectStore::Stamp::operator==(const Stamp& o) const
{
    // Volume serial and file index identify the file itself, so a file put in place by a rename
    // differs here even when its time and size match.
    return CompareFileTime(&written, &o.written) == 0 && sizeHigh == o.sizeHigh &&
           sizeLow == o.sizeLow && volume == o.volume && indexHigh == o.indexHigh &&
           indexLow == o.indexLow;
}

HANDLE ProjectStore::OpenFile() const
{
    // FILE_SHARE_DELETE lets another process rename over the file while this handle is open, so a
    // check here never blocks someone else's save.
    return CreateFileA(FilePath().c_str(), GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool ProjectStore::StampOf(HANDLE file, Stamp& stamp)
{
    BY_HANDLE_FILE_INFORMATION info = {};
    if (!GetFileInformationByHandle(file, &info))
        return false;
    stamp.written = info.ftLastWriteTime;
    stamp.sizeHigh = info.nFileSizeHigh;
    stamp.sizeLow = info.nFileSizeLow;
    stamp.volume = info.dwVolumeSerialNumber;
    stamp.indexHigh = info.nFileIndexHigh;
    stamp.indexLow = info.nFileIndexLow;
    return true;
}

ProjectStore::ReadResult ProjectStore::ReadFileText(std::string& text, Stamp& stamp) const
{
    const HANDLE file = OpenFile();
    if (file == INVALID_HANDLE_VALUE)
    {
        const DWORD why = GetLastError();
        // Only a missing file or folder counts as Missing; a sharing or access failure is
        // Unreadable.
        return why == ERROR_FILE_NOT_FOUND || why == ERROR_PATH_NOT_FOUND ? ReadResult::Missing
                                                                          : ReadResult::Unreadable;
    }
    // Files of 4 GiB or more (sizeHigh set) or over the 64 MiB cap are refused before any memory
    // is taken for them.
    bool ok = StampOf(file, stamp) && stamp.sizeHigh == 0 && stamp.sizeLow <= kMaxFileSize;
    if (ok)
    {
        text.resize(stamp.sizeLow);
        DWORD got = 0;
        // A zero-length file is Ok with empty text without calling ReadFile; a short read is
        // Unreadable.
        ok = text.empty() ||
             (::ReadFile(file, text.data(), stamp.sizeLow, &got, nullptr) && got == stamp.sizeLow);
    }
    CloseHandle(file);
    return ok ? ReadResult::Ok : ReadResult::Unreadable;
}

std::unique_ptr<ProjectStore> ProjectStore::Load(const std::string& folder, unsigned long& code,
                                                 std::string& error)
{
    std::unique_ptr<ProjectStore> store(new ProjectStore(folder));
    std::string text;
    Stamp stamp;
    // On Missing or Unreadable the store is dropped and nothing is recorded; on a parse failure
    // error keeps the parser's own "line N: " message.
    switch (store->ReadFileText(text, stamp))
    {
    case ReadResult::Missing:
        code = Q2DB_E_NOPROJECT;
        error = "no project file in the folder";
        return nullptr;
    case ReadResult::Unreadable:
        code = Q2DB_E_DAMAGED;
        error = "the project file can't be read";
        return nullptr;
    case ReadResult::Ok:
        break;
    }
    if (!ParseProject(text, store->model, error))
    {
        code = Q2DB_E_MALFORMED;
        return nullptr;
    }
    code = Q2DB_OK;
    store->seen = stamp;
    store->haveSeen = true;
    // Taken after the read, so SurelySame treats the file as proven only if it was written well
    // before this moment.
    store->verified = Now();
    return store;
}

unsigned long ProjectStore::Create(const std::string& folder)
{
    if (folder.empty())
        return Q2DB_E_BADARG;
    ProjectStore store(folder);
    const DWORD attributes = GetFileAttributesA(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
    {
        if (!CreateDirectoryA(folder.c_str(), nullptr))
            return Q2DB_E_FOLDER;
    }
    else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return Q2DB_E_FOLDER;
    // The lock is taken before looking for the project file, so two processes creating at once
    // can't both find no file and both write one.
    Lock lock(store);
    if (!lock.Held())
        return lock.Opened() ? Q2DB_E_BUSY : Q2DB_E_WRITE;
    if (GetFileAttributesA(store.FilePath().c_str()) != INVALID_FILE_ATTRIBUTES)
        return Q2DB_E_PROJECTEXISTS;
    store.model = ProjectModel::MakeNew();
    std::string error;
    // Only the result code leaves; the reader's reason from Commit is dropped.
    return store.Commit(error);
}

unsigned long ProjectStore::Commit(std::string& error)
{
    std::string text;
    // FormatReadable both formats the model and proves the text reads back to the same text, so on
    // Q2DB_E_UNREADABLE nothing on disk has changed.
    if (!FormatReadable(model, text, error))
        return Q2DB_E_UNREADABLE;
    if (!WriteFileAtomically(FilePath(), text))
        return Q2DB_E_WRITE;
    // Recording the new version here makes the next Refresh answer Same for this store's own write
    // instead of reloading it.
    NoteFile();
    return Q2DB_OK;
}

void ProjectStore::NoteFile()
{
    const HANDLE file = OpenFile();
    verified = Now();
    // When the file can't be opened or stamped, haveSeen turns false, so the next Refresh skips
    // the cheap check and opens the file.
    haveSeen = file != INVALID_HANDLE_VALUE && StampOf(file, seen);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    // A new version has replaced any refused one, so the refusal no longer applies.
    haveRefused = false;
}

bool ProjectStore::SurelySame() const
{
    // The file's time and size come without opening it. A replacement of
    // the same size could hide behind the clock's resolution only while
    // the time is close to when this store last made sure of the file's
    // identity; only then is the file opened.
    constexpr ULONGLONG kMargin = 100ULL * 10000; // 100 ms in 100 ns units
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    // With a margin of 1,000,000 units: written at T and verified at T+50 ms, a same-size
    // replacement could still show T, so this is false and Refresh opens the file; once verified
    // at T+150 ms, matching time and size are enough.
    return haveSeen && GetFileAttributesExA(FilePath().c_str(), GetFileExInfoStandard, &data) &&
           CompareFileTime(&data.ftLastWriteTime, &seen.written) == 0 &&
           data.nFileSizeHigh == seen.sizeHigh && data.nFileSizeLow == seen.sizeLow &&
           Ticks(verified) > Ticks(seen.written) + kMargin;
}

ProjectStore::Sync ProjectStore::Refresh()
{
    if (SurelySame())
        return Sync::Same;
    Stamp now;
    // Taken before opening, so verified never claims a time later than the check really covered.
    const FILETIME checked = Now();
    const HANDLE file = OpenFile();
    if (file == INVALID_HANDLE_VALUE)
        return Sync::Same; // gone or busy: the next save writes it again
    const bool stamped = StampOf(file, now);
    CloseHandle(file);
    if (!stamped)
        return Sync::Same;
    // Same identity: only verified moves forward, which lets later calls pass through SurelySame
    // without opening the file.
    if (haveSeen && now == seen)
    {
        verified = checked;
        return Sync::Same;
    }
    // The version that already failed to parse is answered Failed without being read again.
    if (haveRefused && now == refused)
        return Sync::Failed;
    std::string text, error;
    Stamp read;
    ProjectModel edited;
    // A read failure records no refusal, so the next call tries again.
    if (ReadFileText(text, read) != ReadResult::Ok)
        return Sync::Failed;
    if (!ParseProject(text, edited, error))
    {
        // The stamp comes from the reading handle, not from the earlier open, since the file may
        // have been replaced between the two.
        refused = read;
        haveRefused = true;
        return Sync::Failed;
    }
    // The model changes only after a full parse; a failed parse leaves it and seen untouched.
    model = std::move(edited);
    seen = read;
    haveSeen = true;
    verified = checked;
    haveRefused = false;
    return Sync::Reloaded;
}

bool ProjectStore::Reload()
{
    std::string text, error;
    Stamp read;
    ProjectModel fresh;
    // Reads regardless of seen or refused, so it also takes a version Refresh refused, and on any
    // failure changes nothing.
    if (ReadFileText(text, read) != ReadResult::Ok || !ParseProject(text, fresh, error))
        return false;
    model = std::move(fresh);
    seen = read;
    haveSeen = true;
    verified = Now();
    haveRefused = false;
    return true;
}

ProjectStore::Lock::Lock(const ProjectStore& store)
{
    // OPEN_ALWAYS makes the lock file when missing; failing to open it leaves both Held and Opened
    // false.
    file = CreateFileA(store.LockPath().c_str(), GENERIC_READ | GENERIC_WRITE,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    // Polled rather than blocking, so a process that never lets go makes
    // this change fail instead of hanging the workbench.
    const DWORD start = GetTickCount();
    // The pause doubles 1, 2, 4, 8 ms, then stays at 16 ms.
    for (DWORD pause = 1;; pause = pause < 16 ? pause * 2 : 16)
    {
        OVERLAPPED at = {};
        // An exclusive lock on one byte at offset 0; LOCKFILE_FAIL_IMMEDIATELY leaves the waiting
        // to this loop.
        if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
        {
            held = true;
            return;
        }
        // Unsigned subtraction keeps the elapsed time right across GetTickCount's wrap; the total
        // wait ends a little past 10,000 ms.
        if (GetTickCount() - start > kLockWaitMs)
            return;
        Sleep(pause);
    }
}

ProjectStore::Lock::~Lock()
{
    // Unlocks only what was locked; the handle is closed whenever it was opened.
    if (held)
    {
        OVERLAPPED at = {};
        UnlockFileEx(file, 0, 1, 0, &at);
    }
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
}

} // namespace q2db
