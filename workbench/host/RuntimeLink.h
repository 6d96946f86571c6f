// The host's link to the soft controller through Q2MW.dll (loaded from the
// host's folder): go online with a chart or project, drive the controller,
// read and write its values. Used by the script directives and the Run menu.
#pragma once

#include <windows.h>

#include <string>

namespace sfchost
{

class RuntimeLink
{
public:
    RuntimeLink() = default;
    ~RuntimeLink();
    RuntimeLink(const RuntimeLink&) = delete;
    RuntimeLink& operator=(const RuntimeLink&) = delete;

    // Connects (notifications to window, when given) and opens path (a
    // project folder runs program, when named); false with the reason or the
    // controller's messages in error.
    bool GoOnline(HWND window, const std::string& path, std::string& error, const std::string& program = {});
    void GoOffline();
    bool IsOnline() const { return project != 0; }

    bool Start();
    bool Stop();
    bool Reset();
    unsigned long Step(unsigned long cycles);
    // Cycles until name reads value, at most max; false when it did not.
    bool StepUntil(const std::string& name, const std::string& value, unsigned long max, unsigned long& ran);
    bool Write(const std::string& name, const std::string& value, bool force);
    bool Release(const std::string& name);
    bool Breakpoint(unsigned long transition, bool on);
    // The value as text; false when the name is unknown.
    bool Read(const std::string& name, std::string& value);
    std::string Status();
    // The status for people: "ready, stopped, cycle 3 at 30 ms" and a fault's message.
    std::string StatusLine();

private:
    template <typename F>
    F Entry(const char* name) const
    {
        return library != nullptr ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(library, name)))
                                  : nullptr;
    }
    DWORD Simple(const char* entry);

    HMODULE library = nullptr;
    DWORD connection = 0;
    DWORD project = 0;
};

} // namespace sfchost
