/*
 * Exercises the editor DLL through the EditorLibrary object and the EditorTest fixture. It checks
 * that the window classes are registered and then removed on unload, how command names and BOOL
 * arguments are matched, the Help, HelpOn and GetInterfaces output, and the default answers of a
 * fresh window. It also checks commands on windows that have no editor object, commands and
 * notifications mirrored to a command monitor window through a named file mapping, a few base
 * window messages, and opening a project built with CQ2DBWrapRW. Exec returns a command's numeric
 * answer and Text returns it as a string. The local CommandMonitor class registers a top-level
 * window under the monitor name. On each monitor message it copies one record from the mapping of
 * that same name into a list that lives for the whole process.
 */
#include "EditorHarness.h"

#include "frame/CommandMonitor.h"
#include "commands/CommandTable.h"
#include "projectdb/Q2DBWrapRW.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace
{

// Splits on newlines with getline, so a trailing newline adds no empty last entry: "a\nb\n" gives
// two lines. The Help row count relies on this.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// GetTempPathA returns its folder with a trailing backslash, so plain concatenation gives a full
// path such as "<temp>\r8help.csv".
std::string TempPath(const char* name)
{
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    return std::string(dir) + name;
}

} // namespace

// The main class has no cursor or background brush of its own, while the tooltip class uses the
// system arrow cursor. Both reserve exactly one pointer of extra window bytes.
TEST(Module, RegistersBothClassesAsTabled)
{
    EditorLibrary lib;
    ASSERT_NE(lib.className, nullptr);
    EXPECT_STREQ(lib.className(), "R8EditSFC");

    // cbSize must be set before GetClassInfoExA, and the same structure is reused for the tooltip
    // lookup.
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    ASSERT_TRUE(GetClassInfoExA(lib.module, "R8EditSFC", &wc));
    EXPECT_EQ(wc.style, 0x4008u);
    EXPECT_EQ(wc.cbWndExtra, static_cast<int>(sizeof(void*))); // 4 in the 32-bit DLL
    EXPECT_EQ(wc.hCursor, nullptr);
    EXPECT_EQ(wc.hbrBackground, nullptr);

    // The pan cursor is a resource of the module.
    EXPECT_NE(LoadCursorA(lib.module, "IDC_MIDDLE"), nullptr);

    ASSERT_TRUE(GetClassInfoExA(lib.module, "R8EditSFCTooltip", &wc));
    EXPECT_EQ(wc.style, 0x4000u);
    EXPECT_EQ(wc.cbWndExtra, static_cast<int>(sizeof(void*))); // 4 in the 32-bit DLL
    EXPECT_EQ(wc.hCursor, LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
    EXPECT_EQ(wc.hbrBackground, nullptr);
}

// The inner scope ends the EditorLibrary's lifetime before the lookups run, so both lookups must
// fail once the module has let go of its classes.
TEST(Module, UnregistersItsClassesWhenUnloaded)
{
    {
        EditorLibrary lib;
        WNDCLASSEXA wc = {};
        wc.cbSize = sizeof wc;
        ASSERT_TRUE(GetClassInfoExA(lib.module, "R8EditSFC", &wc));
    }
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    EXPECT_FALSE(GetClassInfoExA(nullptr, "R8EditSFC", &wc));
    EXPECT_FALSE(GetClassInfoExA(nullptr, "R8EditSFCTooltip", &wc));
}

// Lookup ignores letter case but not spaces. "SetEnable " with a trailing space is unknown, so the
// 1 set through "setenable" survives. Unknown names, and GetTextLength on the empty chart, answer
// 0.
TEST_F(EditorTest, NamesMatchWithoutRegardToCaseOnly)
{
    Exec({"SetEnable", "0"});
    EXPECT_EQ(Exec({"IsEnable"}), 0u);
    EXPECT_EQ(Exec({"setenable", "1"}), 0u); // a void command answers 0
    EXPECT_EQ(Exec({"ISENABLE"}), 1u);
    Exec({"SetEnable ", "0"}); // not a command name: nothing happens
    EXPECT_EQ(Exec({"isEnable"}), 1u);
    EXPECT_EQ(Exec({"NoSuchCommand"}), 0u);
    EXPECT_EQ(Exec({"GetTextLength"}), 0u);
    // A null name pointer and a zero argument count with no array both answer 0 rather than being
    // dereferenced as a name.
    const char* nullName[] = {nullptr};
    EXPECT_EQ(lib.execute(editor, 1, nullName), 0u);
    EXPECT_EQ(lib.execute(editor, 0, nullptr), 0u);
}

// Reading the table: nonzero numbers ("2", "-3") and "on" or "true" in any case enable. Other
// words, a null pointer and "On " with a trailing space disable.
TEST_F(EditorTest, BoolArgumentsFollowTheFlagRule)
{
    struct Case
    {
        const char* text;
        DWORD_PTR enabled;
    };
    const Case cases[] = {{"yes", 0}, {"2", 1}, {"off", 0}, {"ON", 1}, {nullptr, 0},
                          {"true", 1}, {"FALSE", 0}, {"-3", 1}, {"On ", 0}};
    for (const Case& c : cases)
    {
        // Re-enabling before each case means a 0 answer can only come from the case's own text.
        Exec({"SetEnable", "1"});
        Exec({"SetEnable", c.text});
        EXPECT_EQ(Exec({"IsEnable"}), c.enabled) << (c.text ? c.text : "(null)");
    }
    // Missing arguments read as null: SetEnable with no argument disables.
    Exec({"SetEnable", "1"});
    // Exec passes only the name here, so the argument the command reads is null.
    Exec({"SetEnable"});
    EXPECT_EQ(Exec({"IsEnable"}), 0u);
}

// The live editor answers 1 between the zero cases, so those zeros come from the window handle and
// not from a disabled state. After DestroyWindow even Help answers 0.
TEST_F(EditorTest, WindowsWithoutAnEditorObjectAnswerZero)
{
    EXPECT_EQ(Exec(parent.hWnd, {"IsEnable"}), 0u);
    EXPECT_EQ(Exec(nullptr, {"IsEnable"}), 0u);
    EXPECT_EQ(Exec(reinterpret_cast<HWND>(static_cast<INT_PTR>(0x7654)), {"IsEnable"}), 0u);
    EXPECT_EQ(Exec({"IsEnable"}), 1u);
    DestroyWindow(editor);
    EXPECT_EQ(Exec({"IsEnable"}), 0u);
    EXPECT_EQ(Exec({"Help"}), 0u);
}

// Expects 583 lines: a header row, then one row per named command in CommandRows order. The same
// bytes are written to the file.
TEST_F(EditorTest, HelpListsEveryCommandInIdentifierOrder)
{
    const std::string file = TempPath("r8help.csv");
    std::remove(file.c_str());
    const std::string text = Text({"Help", file.c_str()});
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 583u);
    EXPECT_EQ(lines[0], "\"Return\";\"Function\";\"Parameters\"");
    EXPECT_EQ(lines[1], "\"LPCSTR\";\"Help\";\"LPCSTR\"");
    EXPECT_EQ(lines[2], "\"void\";\"SetEnable\";\"BOOL\"");
    // Starts at 1 to step over the header. Rows without a name are not listed and do not advance
    // the index.
    std::size_t at = 1;
    for (const r8::CommandRow& row : r8::CommandRows())
    {
        if (row.name == nullptr)
            continue;
        ASSERT_LT(at, lines.size());
        EXPECT_NE(lines[at].find(std::string(";\"") + row.name + "\""), std::string::npos)
            << row.id << " " << lines[at];
        ++at;
    }
    // Binary mode compares the file byte for byte, so a "\r\n" line ending on disk would not equal
    // the returned "\n" text.
    std::ifstream in(file, std::ios::binary);
    std::stringstream written;
    written << in.rdbuf();
    EXPECT_EQ(written.str(), text);

    // A file that can't be created is skipped; the text still comes back.
    EXPECT_EQ(Text({"Help", "Z:\\no\\such\\folder\\help.csv"}), text);
    std::remove(file.c_str());
}

// HelpOn gives one row in the Help format and matches names without regard to case. An unknown or
// null name gives an empty string.
TEST_F(EditorTest, HelpOnDescribesOneCommand)
{
    EXPECT_EQ(Text({"HelpOn", "NoSuchCommand"}), "");
    EXPECT_EQ(Text({"HelpOn", "help"}), "\"LPCSTR\";\"Help\";\"LPCSTR\"\n");
    EXPECT_EQ(Text({"HELPON", "PaintToDC"}),
              "\"int\";\"PaintToDC\";\"HDC\";\"int\";\"int\";\"int\";\"int\"\n");
    EXPECT_EQ(Text({"HelpOn", nullptr}), "");
}

// The first GetInterfaces result starts with the row HelpOn left behind, which shows that output
// accumulates across calls. Style 3 gives COMMAND elements, and a second call appends the same XML
// again.
TEST_F(EditorTest, GetInterfacesAppendsAndKeepsItsStyle)
{
    Exec({"HelpOn", "IsEnable"}); // leaves one style-0 line
    const std::string first = Text({"GetInterfaces", "3"});
    // rfind from position 0 succeeds only for a prefix, so this checks how the text starts.
    ASSERT_EQ(first.rfind("\"BOOL\";\"IsEnable\"\n", 0), 0u);
    const std::string xml = first.substr(std::strlen("\"BOOL\";\"IsEnable\"\n"));
    EXPECT_EQ(xml.rfind("<COMMAND NAME=\"Help\">\n<RETURN TYPE=\"LPCSTR\"/>\n", 0), 0u);
    EXPECT_EQ(Text({"GetInterfaces", "3"}), first + xml);
    // HELP formats with the style the last interface command left.
    EXPECT_EQ(Text({"Help", nullptr}).find("<COMMAND NAME=\"SetEnable\">") != std::string::npos, true);
    // HELPON resets it to the help table.
    Exec({"HelpOn", "Help"});
    EXPECT_EQ(Lines(Text({"Help", nullptr}))[2], "\"void\";\"SetEnable\";\"BOOL\"");
}

// Calls every command not routed to the frame with six null arguments. Only those returning void,
// or with an empty return type, must answer 0. The table then pins the defaults of selected
// commands.
TEST_F(EditorTest, EveryCommandRunsWithNullArgumentsAndAnswersTheBaseDefaults)
{
    // SetTimer asks for a duration; the dialog is cancelled.
    DialogAutoAnswer cancel(nullptr);
    for (const r8::CommandRow& row : r8::CommandRows())
    {
        if (row.name == nullptr || row.route == r8::CommandRoute::Frame)
            continue;
        const DWORD_PTR result = Exec({row.name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
        if (std::strcmp(row.returnType, "void") == 0 || row.returnType[0] == '\0')
        {
            EXPECT_EQ(result, 0u) << row.name;
        }
    }
    struct Case
    {
        const char* name;
        DWORD_PTR value;
    };
    const Case cases[] = {{"CanSetZoom", 1},    {"CanSetGrid", 1},    {"CanPrint", 1},
                          {"CheckAllProp", 1},  {"SetTab", 0xFFFFFFFF}, {"SetPageWidth", 0xFFFFFFFF},
                          {"SetChildOffset", 0xFFFFFFFF}, {"GetSortedCol", 0xFFFFFFFF},
                          {"GetCurrentCol", 0xFFFFFFFF}, {"InsertCol", 0xFFFFFFFF},
                          {"CanAlign", 0},      {"GetNbItem", 0},     {"EnableCopy", 1}};
    // The cast keeps the low 32 bits, so a -1 answer equals 0xFFFFFFFF in both 32- and 64-bit
    // builds.
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<DWORD>(Exec({c.name, nullptr, nullptr, nullptr, nullptr})), c.value)
            << c.name;
    EXPECT_EQ(Text({"GetRules"}), "-1");
    EXPECT_EQ(Text({"GetSelText"}), "");
    // SetAutoEdit answers the number it was given, here 77.
    EXPECT_EQ(Exec({"SetAutoEdit", "77"}), 77u);
}

// A stand-in command monitor: a top-level window of the monitor class that
// copies the shared record while it handles the message.
class CommandMonitor
{
public:
    // Registers the class and creates the window in the test executable's own module. It then
    // clears the record list so each test sees only its own messages.
    CommandMonitor()
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = kCommandMonitorName;
        RegisterClassA(&wc);
        hWnd = CreateWindowExA(0, kCommandMonitorName, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                               nullptr, wc.hInstance, nullptr);
        records().clear();
    }
    // The window is destroyed first because a class cannot be unregistered while a window of it
    // still exists.
    ~CommandMonitor()
    {
        DestroyWindow(hWnd);
        UnregisterClassA(kCommandMonitorName, GetModuleHandleA(nullptr));
    }
    CommandMonitor(const CommandMonitor&) = delete;
    CommandMonitor& operator=(const CommandMonitor&) = delete;

    // Function-local statics let the static window procedure append without a monitor pointer. The
    // lists outlive each monitor object.
    static std::vector<CommandMonitorRecord>& records()
    {
        static std::vector<CommandMonitorRecord> r;
        return r;
    }
    static std::vector<HWND>& senders()
    {
        static std::vector<HWND> s;
        return s;
    }

    HWND hWnd = nullptr;

private:
    // Handles only the monitor message by opening the mapping named like the class, copying one
    // record and returning 0. If the mapping or view cannot be opened, the message is dropped
    // without a record.
    static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l)
    {
        if (m == kCommandMonitorMessage)
        {
            HANDLE mapping = OpenFileMappingA(FILE_MAP_READ, FALSE, kCommandMonitorName);
            if (mapping != nullptr)
            {
                if (void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, sizeof(CommandMonitorRecord)))
                {
                    CommandMonitorRecord r;
                    std::memcpy(&r, view, sizeof r);
                    records().push_back(r);
                    // lParam carries the sending window, which the tests compare with the editor
                    // handle.
                    senders().push_back(reinterpret_cast<HWND>(l));
                    UnmapViewOfFile(view);
                }
                CloseHandle(mapping);
            }
            return 0;
        }
        return DefWindowProcA(h, m, w, l);
    }
};

// Three commands give three records, the unknown name included. Nine entries (the name plus eight
// arguments) give argc 9.
TEST_F(EditorTest, CommandsAreMirroredToTheMonitor)
{
    CommandMonitor monitor;
    const std::string longArg(300, 'x');
    Exec({"SetEnable", "1", longArg.c_str(), nullptr, "4", "5", "6", "7", "8"});
    Exec({"IsEnable"});
    Exec({"NoSuchCommand", "a"});
    const auto& recs = CommandMonitor::records();
    ASSERT_EQ(recs.size(), 3u);

    const CommandMonitorRecord& r = recs[0];
    // Only the low 32 bits of the editor handle are stored.
    EXPECT_EQ(r.window, static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(editor)));
    EXPECT_EQ(std::string(r.className, strnlen(r.className, 32)), "CR8EditSFCWnd");
    EXPECT_EQ(r.argc, 9u);
    EXPECT_STREQ(r.argv[0], "SetEnable");
    EXPECT_STREQ(r.argv[1], "1");
    // The 300-character argument arrives cut to 256 characters, and the null argument in slot 3
    // arrives as an empty string.
    EXPECT_EQ(std::string(r.argv[2]), std::string(256, 'x'));
    EXPECT_EQ(r.argv[3][0], '\0');
    EXPECT_STREQ(r.argv[6], "6");
    EXPECT_EQ(r.result, 0u);
    EXPECT_EQ(r.kind, 0u);
    EXPECT_EQ(r.code, 0u);
    EXPECT_EQ(r.zero1, 0u);
    EXPECT_EQ(r.zero2, 0u);
    EXPECT_EQ(CommandMonitor::senders()[0], editor);

    EXPECT_EQ(recs[1].argc, 1u);
    EXPECT_EQ(recs[1].result, 1u);
    EXPECT_EQ(recs[1].argv[1][0], '\0');
    EXPECT_STREQ(recs[2].argv[0], "NoSuchCommand"); // unknown names are mirrored too
    EXPECT_EQ(recs[2].result, 0u);
}

// A context-menu message is expected to send notification code 2 to the parent and also to the
// monitor as a kind-1 record with that code and no arguments.
TEST_F(EditorTest, NotificationsReachTheParentAndTheMonitor)
{
    CommandMonitor monitor;
    SendMessageA(editor, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(editor), 0);
    const std::vector<WORD> codes = parent.Notifications();
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0], 2);
    EXPECT_EQ(parent.senders[0], editor);

    const auto& recs = CommandMonitor::records();
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0].kind, 1u);
    EXPECT_EQ(recs[0].code, 2u);
    EXPECT_EQ(recs[0].argc, 0u);
    EXPECT_EQ(recs[0].argv[0][0], '\0');
}

// With the window disabled, the down key also answers 0. VK_DOWN is therefore checked again after
// re-enabling and contrasted with F9, which answers 1.
TEST_F(EditorTest, BaseWindowMessages)
{
    EXPECT_EQ(SendMessageA(editor, WM_GETDLGCODE, 0, 0), 132);
    EXPECT_EQ(SendMessageA(editor, WM_ERASEBKGND, 0, 0), 0);
    EXPECT_EQ(SendMessageA(editor, WM_USER + 26, 0, 0), 0);
    // Disabled windows ignore keys and answer 0.
    Exec({"SetEnable", "0"});
    EXPECT_EQ(SendMessageA(editor, WM_KEYDOWN, VK_DOWN, 0), 0);
    Exec({"SetEnable", "1"});
    // A key the chart uses answers 0, one it leaves answers 1.
    EXPECT_EQ(SendMessageA(editor, WM_KEYDOWN, VK_DOWN, 0), 0);
    EXPECT_EQ(SendMessageA(editor, WM_KEYDOWN, VK_F9, 0), 1);
}

// Defaults of a window no test has changed yet: enabled, writable, zoom 100 and an empty chart
// with no project.
TEST_F(EditorTest, AFreshWindowAnswersTheBaseState)
{
    struct Case
    {
        const char* name;
        DWORD_PTR value;
    };
    const Case cases[] = {{"IsEnable", 1},      {"IsReadOnly", 0}, {"IsDebug", 0},
                          {"IsGridVisible", 0}, {"CanSave", 1},    {"GetZoom", 100},
                          {"IsEmpty", 1},       {"GetProjectID", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Exec({c.name}), c.value) << c.name;
    EXPECT_EQ(Text({"GetProgramName"}), "");
    EXPECT_EQ(Text({"GetProjectPath"}), "");
}

// Builds a real project in a temp folder, adds the program "Filling" and checks that the editor
// opens the project and resolves that program's id to its name.
TEST_F(EditorTest, SetProjectPathOpensTheProjectThroughTheService)
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // The process id keeps the folder name unique, so runs started at the same time do not share
    // one project.
    const std::string folder = std::string(temp) + "r8dll_" + std::to_string(GetCurrentProcessId());
    CQ2DBWrapRW maker;
    ASSERT_EQ(maker.CreateProject(folder.c_str()), 0u);
    ASSERT_TRUE(maker.OpenByPath(folder.c_str(), "maker"));
    DWORD main = 0;
    ASSERT_TRUE(maker.CreateProgram("Filling", 1, 0, &main));

    EXPECT_EQ(Exec({"SetProjectPath", folder.c_str()}), 1u);
    EXPECT_EQ(Text({"GetProjectPath"}), folder);
    EXPECT_NE(Exec({"GetProjectID"}), 0u);
    const std::string id = std::to_string(main);
    Exec({"SetID", id.c_str()});
    EXPECT_EQ(Text({"GetProgramName"}), "Filling");

    // A bad path answers FALSE; the window keeps working.
    EXPECT_EQ(Exec({"SetProjectPath", "Z:\\nowhere\\at\\all"}), 0u);
    EXPECT_EQ(Exec({"GetProjectID"}), 0u);
    EXPECT_EQ(Exec({"IsEnable"}), 1u);
    // After the failed open, WM_USER + 3 carrying the good folder path still answers 1.
    EXPECT_EQ(SendMessageA(editor, WM_USER + 3, 0, reinterpret_cast<LPARAM>(folder.c_str())), 1);

    // Clearing the path comes before closing and deleting, and the project file is deleted before
    // the directory, because RemoveDirectoryA fails on a folder that is not empty.
    Exec({"SetProjectPath", ""});
    maker.Close();
    DeleteFileA((folder + "\\project.q2db").c_str());
    RemoveDirectoryA(folder.c_str());
}
