// Where the controller process keeps its session token by default, so that
// the process and its clients find the same file: sfcrun-PORT.token in the
// user's temporary folder (GetTempPath on Windows; $TMPDIR or /tmp with the
// user's id in the name elsewhere).
#pragma once

#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdlib>
#include <unistd.h>
#endif

namespace r8
{

inline std::string DefaultTokenFile(int port)
{
#ifdef _WIN32
    char folder[MAX_PATH + 1] = {};
    const DWORD n = GetTempPathA(sizeof folder, folder);
    std::string path = n > 0 && n < sizeof folder ? std::string(folder, n) : std::string(".\\");
    if (path.back() != '\\' && path.back() != '/')
        path += '\\';
    return path + "sfcrun-" + std::to_string(port) + ".token";
#else
    const char* tmp = std::getenv("TMPDIR");
    const std::string folder = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
    return folder + "/sfcrun-" + std::to_string(getuid()) + "-" + std::to_string(port) + ".token";
#endif
}

} // namespace r8
