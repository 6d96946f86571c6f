// A library the editor binds to by name, held for this object's lifetime, and
// the table that fills the caller's entry pointers from it. Every entry is
// optional: a missing library or entry leaves that pointer null, and the
// caller answers its fallback (a no-op, a default, a stock object).
#pragma once

#include "support/Platform.h"

#include <initializer_list>
#include <type_traits>

namespace r8
{

// One row of a binding table: the exported name and the pointer it fills.
class LibraryEntry
{
public:
    template <class F>
    requires std::is_function_v<std::remove_pointer_t<F>> LibraryEntry(F& slot, const char* name)
        : name(name), slot(&slot), assign([](void* to, LibraryAddress address)
                                          { *static_cast<F*>(to) = reinterpret_cast<F>(address); })
    {
    }

    const char* Name() const { return name; }
    void Fill(LibraryAddress address) const { assign(slot, address); }

private:
    const char* name;
    void* slot;
    void (*assign)(void* to, LibraryAddress address);
};

class CLibraryBinding
{
public:
    explicit CLibraryBinding(const char* fileName) : library(OpenLibrary(fileName)) {}
    ~CLibraryBinding() { CloseLibrary(library); }
    CLibraryBinding(const CLibraryBinding&) = delete;
    CLibraryBinding& operator=(const CLibraryBinding&) = delete;

    bool IsLoaded() const { return library != nullptr; }

    // The entry named name, or null.
    LibraryAddress Find(const char* name) const { return FindLibraryEntry(library, name); }

    // Fills every row's pointer: the entry's address, or null when missing.
    void Bind(std::initializer_list<LibraryEntry> table) const
    {
        for (const LibraryEntry& row : table)
            row.Fill(Find(row.Name()));
    }

private:
    LibraryHandle library;
};

} // namespace r8
