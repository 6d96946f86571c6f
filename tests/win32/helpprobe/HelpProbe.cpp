// A help library that only remembers its last call: the topic group and the
// topic, joined by "|", in the process's environment variable R8_HELP_CALL.
#include <windows.h>

#include <string>

extern "C" __declspec(dllexport) int Q2HLP_Call(HWND, LPCSTR group, LPCSTR topic)
{
    const std::string call = std::string(group != nullptr ? group : "(null)") + "|" +
                             (topic != nullptr ? topic : "(null)");
    SetEnvironmentVariableA("R8_HELP_CALL", call.c_str());
    return 1;
}
