/*
 * Checks that a library binding opens a shared library by name and fills caller-held function
 * pointers by entry name. Any pointer whose library or entry is missing is set to null, so no
 * value held before the bind survives. The cases cover a missing library, a present C library, a
 * missing entry in that library and a null library name.
 */
#include "support/LibraryBinding.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace
{

// A library every test machine has, and a C entry of it.
#ifdef _WIN32
const char* const kPresentLibrary = "msvcrt.dll";
#else
const char* const kPresentLibrary = "libc.so.6";
#endif
const char* const kMissingLibrary = "r8-no-such-library.dll";

using LengthFn = std::size_t (*)(const char*);
using OtherFn = int (*)(int, int);

// Stands for a pointer left from before the binding, which must not survive.
std::size_t Stale(const char*)
{
    return 99;
}

int StaleOther(int, int)
{
    return 0;
}

} // namespace

TEST(LibraryBinding, MissingLibraryOrEntryLeavesNull)
{
    struct Case
    {
        const char* library;
        const char* lengthName;
        bool loaded;
        bool lengthFound;
    };
    const Case cases[] = {
        {kMissingLibrary, "strlen", false, false},
        {kPresentLibrary, "strlen", true, true},
        {kPresentLibrary, "r8_no_such_entry", true, false},
        {nullptr, "strlen", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.library != nullptr ? c.library : "(null)") + " " + c.lengthName);
        r8::CLibraryBinding binding(c.library);
        EXPECT_EQ(binding.IsLoaded(), c.loaded);

        // Both pointers start at the Stale functions, so the test can tell a pointer Bind replaced
        // from one it left untouched.
        LengthFn length = &Stale;
        OtherFn missing = &StaleOther;
        binding.Bind({{length, c.lengthName}, {missing, "r8_no_such_entry_either"}});
        EXPECT_EQ(missing, nullptr);
        if (c.lengthFound)
        {
            ASSERT_NE(length, nullptr);
            EXPECT_NE(length, &Stale);
            EXPECT_EQ(length("four"), 4u);
        }
        else
        {
            EXPECT_EQ(length, nullptr);
        }
        // Find with a null name answers null whether the library loaded or not.
        EXPECT_EQ(binding.Find(nullptr), nullptr);
    }
}
