/*
 * POSIX bodies of the platform services: readlink on /proc/self/exe for the executable path,
 * getenv, setenv and unsetenv for the environment, and dlopen, dlsym and dlclose for libraries.
 * Code pages count as single-byte and '/' as the only separator; the registry reader answers empty
 * and the list-box call does nothing.
 */
#include "support/Platform.h"

#include <cerrno>
#include <cstdlib>
#include <dlfcn.h>
#include <unistd.h>

namespace r8
{

bool IsLeadByte(unsigned char)
{
    return false;
}

std::string GetExecutablePath()
{
    // readlink adds no terminating zero and does not report a cut answer. An answer that fills the
    // buffer may be cut, so the buffer doubles (256, 512, ...) until the answer is shorter, giving
    // up at 65536 bytes.
    std::string path(256, '\0');
    for (;;)
    {
        ssize_t got = readlink("/proc/self/exe", path.data(), path.size());
        if (got < 0)
            return std::string();
        if (static_cast<std::size_t>(got) < path.size())
        {
            path.resize(static_cast<std::size_t>(got));
            return path;
        }
        if (path.size() >= 65536)
            return std::string();
        path.resize(path.size() * 2);
    }
}

bool GetEnvironmentValue(const char* name, std::string& value)
{
    value.clear();
    if (name == nullptr)
        return false;
    const char* found = std::getenv(name);
    if (found == nullptr)
        return false;
    value = found;
    return true;
}

bool SetEnvironmentValue(const char* name, const char* value)
{
    if (name == nullptr || *name == '\0')
        return false;
    if (value == nullptr)
        return unsetenv(name) == 0;
    return setenv(name, value, 1) == 0;
}

std::string ReadMachineRegistryString(const char*, const char*, std::size_t)
{
    return std::string();
}

std::FILE* OpenFileDenyWrite(const char* path, const char* mode)
{
    if (path == nullptr || mode == nullptr)
    {
        errno = EINVAL;
        return nullptr;
    }
    return std::fopen(path, mode);
}

char PathSeparator()
{
    return '/';
}

bool IsPathSeparator(char c)
{
    return c == '/';
}

std::string PathDirectoryPart(std::string_view path)
{
    // For "/a/b.txt" the last '/' is at 2 and "/a/" comes back; "b.txt" has none and gives empty.
    std::size_t last = path.rfind('/');
    if (last == std::string_view::npos)
        return std::string();
    return std::string(path.substr(0, last + 1));
}

void ListBoxAddString(std::uintptr_t, const char*) {}

LibraryHandle OpenLibrary(const char* fileName)
{
    // RTLD_NOW resolves every symbol while loading, so a library with unmet references fails here
    // rather than at a later call. RTLD_LOCAL keeps its symbols out of the lookup for libraries
    // loaded after it.
    return fileName != nullptr ? dlopen(fileName, RTLD_NOW | RTLD_LOCAL) : nullptr;
}

LibraryAddress FindLibraryEntry(LibraryHandle library, const char* name)
{
    if (library == nullptr || name == nullptr)
        return nullptr;
    return reinterpret_cast<LibraryAddress>(dlsym(library, name));
}

void CloseLibrary(LibraryHandle library)
{
    if (library != nullptr)
        dlclose(library);
}

} // namespace r8
