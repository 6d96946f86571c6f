// One project folder loaded in memory, shared by every connection of the
// process that opened it. Other processes (another workbench, the
// controller's tools) may have the same folder open, so a change is a
// read-modify-write under a lock on a side file: the store reads the file
// again when another process replaced it, applies the change and writes
// the new text to a temporary file that then replaces the project file in
// one rename, so a failed write leaves the previous file whole.
#pragma once

#include "ProjectModel.h"

#include <windows.h>

#include <memory>
#include <string>

namespace q2db
{

class ProjectStore
{
public:
    // The folder's full path without a trailing separator; empty when the
    // path is unusable, with tooLong set when it was only too long.
    static std::string NormalFolder(const char* path, bool* tooLong = nullptr);

    // Reads the folder's project file; null with a result code and a
    // reason on failure.
    static std::unique_ptr<ProjectStore> Load(const std::string& folder, unsigned long& code,
                                              std::string& error);
    // Reads the file again, whatever its time: after a source-control
    // reload. False when it can't be read; the model is then unchanged.
    bool Reload();

    // Makes the folder when needed and writes a fresh project into it.
    // Answers a result code.
    static unsigned long Create(const std::string& folder);

    const std::string& Folder() const { return folder; }
    std::string FilePath() const;
    std::string LockPath() const;

    // Holds the project's lock for one read-modify-write; other processes
    // wait for it. Held() is false when it could not be had in time.
    class Lock
    {
    public:
        explicit Lock(const ProjectStore& store);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
        bool Held() const { return held; }
        // False when the lock file could not be made (a folder that can't
        // be written): no wait would help.
        bool Opened() const { return file != INVALID_HANDLE_VALUE; }

    private:
        HANDLE file = INVALID_HANDLE_VALUE;
        bool held = false;
    };

    enum class Sync
    {
        Same,     // the file is as this store last read or wrote it (or gone)
        Reloaded, // someone replaced it; the model is the new content
        Failed,   // replaced by a text that can't be read; the model is unchanged
    };
    // Before a read answered from memory and before a change.
    Sync Refresh();

    // Writes the model when it reads back as the same project. Answers
    // Q2DB_OK, Q2DB_E_UNREADABLE with the reader's reason in error, or
    // Q2DB_E_WRITE. Call it while holding the lock.
    unsigned long Commit(std::string& error);

    ProjectModel model;

private:
    // What identifies one version of the file: it is replaced by a rename
    // at every save, so a new version is a new file.
    struct Stamp
    {
        FILETIME written = {};
        DWORD sizeHigh = 0, sizeLow = 0, volume = 0, indexHigh = 0, indexLow = 0;
        bool operator==(const Stamp& o) const;
    };

    explicit ProjectStore(std::string f) : folder(std::move(f)) {}

    // Opens the file shared for reading, writing and replacing.
    HANDLE OpenFile() const;
    static bool StampOf(HANDLE file, Stamp& stamp);
    // The file's text and the stamp of the version read, from one handle,
    // so a save by another process in between can't pair them wrongly.
    enum class ReadResult
    {
        Ok,
        Missing,
        Unreadable,
    };
    ReadResult ReadFileText(std::string& text, Stamp& stamp) const;
    void NoteFile();
    // True when the file is known unchanged without opening it.
    bool SurelySame() const;

    std::string folder;
    Stamp seen;
    bool haveSeen = false;
    FILETIME verified = {}; // when the file was last found to be the one seen
    Stamp refused;          // a version that failed to parse, not read again on every query
    bool haveRefused = false;
};

} // namespace q2db
