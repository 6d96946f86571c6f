// The workbench's symbol engine (Q2IS.DLL) as the code window asks it: the
// completions of a prefix and whether a name is undefined, for the program
// an editor window took into the engine. The editor hands the engine the
// chart text after each change; the host only asks.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace sfchost
{

class SymbolEngine
{
public:
    // Loads the engine beside the host: the same library the editor loaded.
    SymbolEngine();
    ~SymbolEngine();
    SymbolEngine(const SymbolEngine&) = delete;
    SymbolEngine& operator=(const SymbolEngine&) = delete;

    // The engine handle is the project's (GetProjectID), the program the
    // identifier the host gave the editor (SetID); 0 for either unbinds.
    void Bind(DWORD engine, DWORD program);
    // True when the library is there and a program is bound.
    bool IsBound() const;
    bool IsLoaded() const { return library != nullptr && misc != nullptr && isUndef != nullptr; }

    // The engine's entries starting with prefix, in its order.
    std::vector<std::string> Complete(const std::string& prefix) const;
    bool IsUndefined(const std::string& name) const;

private:
    using MiscFn = LPCSTR(__cdecl*)(DWORD, DWORD, DWORD, LPCSTR);
    using IsSymbolFn = BOOL(__cdecl*)(DWORD, DWORD, LPCSTR);

    HMODULE library = nullptr;
    MiscFn misc = nullptr;
    IsSymbolFn isUndef = nullptr;
    DWORD engine = 0;
    DWORD program = 0;
};

} // namespace sfchost
