// Writes the interface texts that the built editor library prints about
// itself (the help table, then the C++, C# and XML wrappers), so the kit
// holds exactly what the library answers.
//   kit_interfaces DLL OUTPUT_DIR
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace
{

using ExecuteFn = DWORD_PTR(__cdecl*)(HWND, int, const char**);
using ClassNameFn = LPCSTR(__cdecl*)();

bool WriteText(const std::string& path, const char* text)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    const size_t length = std::strlen(text);
    const bool ok = std::fwrite(text, 1, length, f) == length;
    return std::fclose(f) == 0 && ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: kit_interfaces DLL OUTPUT_DIR\n");
        return 2;
    }
    HMODULE dll = LoadLibraryA(argv[1]);
    if (dll == nullptr)
    {
        std::fprintf(stderr, "kit_interfaces: cannot load %s\n", argv[1]);
        return 1;
    }
    auto execute = reinterpret_cast<ExecuteFn>(reinterpret_cast<void*>(GetProcAddress(dll, "Q2ExecuteCommand")));
    auto className = reinterpret_cast<ClassNameFn>(reinterpret_cast<void*>(GetProcAddress(dll, "Q2GetClassName")));
    if (execute == nullptr || className == nullptr)
    {
        std::fprintf(stderr, "kit_interfaces: %s lacks its exports\n", argv[1]);
        return 1;
    }
    HWND editor = CreateWindowExA(0, className(), "", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    if (editor == nullptr)
    {
        std::fprintf(stderr, "kit_interfaces: cannot create an editor window\n");
        return 1;
    }
    const std::string dir = argv[2];
    const char* help[] = {"Help", nullptr};
    bool ok = WriteText(dir + "/help.csv", reinterpret_cast<const char*>(execute(editor, 2, help)));
    struct Style
    {
        const char* number;
        const char* file;
    };
    for (const Style& s : {Style{"1", "/cpp.txt"}, Style{"2", "/csharp.txt"}, Style{"3", "/xml.txt"}})
    {
        // HelpOn with a name that is no command empties the text the
        // interface command would otherwise append to.
        const char* reset[] = {"HelpOn", ""};
        execute(editor, 2, reset);
        const char* get[] = {"GetInterfaces", s.number};
        ok = WriteText(dir + s.file, reinterpret_cast<const char*>(execute(editor, 2, get))) && ok;
    }
    DestroyWindow(editor);
    FreeLibrary(dll);
    if (!ok)
        std::fprintf(stderr, "kit_interfaces: cannot write into %s\n", argv[2]);
    return ok ? 0 : 1;
}
