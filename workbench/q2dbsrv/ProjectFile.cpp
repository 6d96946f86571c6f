/*
 * Moves project text between disk and model. LoadProjectFile reads the file whole through
 * ReadWholeFile, tells a missing file from an unreadable one, and hands the text to ParseProject.
 * SaveProjectFile formats the model and passes the text to WriteFileAtomically, which goes through
 * a temporary file, FlushToDisk and ReplaceFile.
 */
#include "ProjectFile.h"

#include "ProjectText.h"

#include <cstdio>
#include <memory>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace q2db
{

namespace
{

// A project file beyond this is not one this service wrote.
constexpr long kMaxFileSize = 64L * 1024 * 1024;

// Lets File close its stream with fclose on every return path.
struct FileCloser
{
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

bool FlushToDisk(FILE* f)
{
    if (std::fflush(f) != 0)
        return false;
#ifdef _WIN32
    // fflush only empties the C library's buffer; _commit or fsync then asks the system to put the
    // data on the disk before the rename.
    return _commit(_fileno(f)) == 0;
#else
    return fsync(fileno(f)) == 0;
#endif
}

bool ReplaceFile(const std::string& from, const std::string& to)
{
#ifdef _WIN32
    // A reader in another process may hold the file open for a moment
    // without letting it be replaced: wait for it a little.
    for (int attempt = 0;; ++attempt)
    {
        if (MoveFileExA(from.c_str(), to.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        const DWORD why = GetLastError();
        // At most 101 tries, 10 ms apart, so about one second of waiting; any other error ends the
        // loop at once.
        if (attempt >= 100 || (why != ERROR_SHARING_VIOLATION && why != ERROR_ACCESS_DENIED))
            return false;
        Sleep(10);
    }
#else
    return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

bool Exists(const std::string& path)
{
    File f(std::fopen(path.c_str(), "rb"));
    return f != nullptr;
}

} // namespace

bool ReadWholeFile(const std::string& path, std::string& text)
{
    File f(std::fopen(path.c_str(), "rb"));
    if (f == nullptr || std::fseek(f.get(), 0, SEEK_END) != 0)
        return false;
    const long size = std::ftell(f.get());
    // A size above kMaxFileSize, 64 MiB, is refused as unreadable.
    if (size < 0 || size > kMaxFileSize || std::fseek(f.get(), 0, SEEK_SET) != 0)
        return false;
    text.resize(static_cast<size_t>(size));
    // An empty file reads as empty text without calling fread.
    return size == 0 || std::fread(text.data(), 1, text.size(), f.get()) == text.size();
}

bool WriteFileAtomically(const std::string& path, const std::string& text)
{
    const std::string temp = path + ".tmp";
    bool ok = false;
    {
        File f(std::fopen(temp.c_str(), "wb"));
        if (f == nullptr)
            return false;
        ok = std::fwrite(text.data(), 1, text.size(), f.get()) == text.size() &&
             FlushToDisk(f.get());
    }
    if (ok)
        ok = ReplaceFile(temp, path);
    // On any failure after the temporary file opened, that file is removed; path itself is left
    // untouched.
    if (!ok)
        std::remove(temp.c_str());
    return ok;
}

FileStatus LoadProjectFile(const std::string& path, ProjectModel& model, std::string& error)
{
    std::string text;
    if (!ReadWholeFile(path, text))
    {
        // Whether the file is there is decided by opening it for reading.
        const bool there = Exists(path);
        error = there ? "the project file can't be read" : "no project file in the folder";
        return there ? FileStatus::Unreadable : FileStatus::Missing;
    }
    if (!ParseProject(text, model, error))
        return FileStatus::Malformed;
    return FileStatus::Ok;
}

bool SaveProjectFile(const std::string& path, const ProjectModel& model)
{
    return WriteFileAtomically(path, FormatProject(model));
}

} // namespace q2db
