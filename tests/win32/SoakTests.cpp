// A seeded random session against a live editor window: tens of thousands of
// commands of the command table with hostile arguments, chart texts that are
// valid, cut short or mutated, and the window's own messages. At checkpoints
// the chart text must reload to itself, from the text and through a saved
// file, and undoing a burst of edits must give the checkpoint text back. The
// seed is printed so a failure replays: R8_SOAK_SEED=<seed> and
// R8_SOAK_STEPS=<count> set both; R8_SOAK_SEED=random takes a fresh seed.
// R8_SOAK_SECONDS bounds the run in time (240 unless given; 0: no bound).
#include "EditorHarness.h"

#include "commands/CommandFormatter.h"
#include "commands/CommandTable.h"

#include <windowsx.h>

#include <chrono>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace
{

std::string Fixture(const char* name)
{
    std::ifstream in(std::string(R8_FIXTURES) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What ran last, printed when the process crashes so the step is known.
char lastStep[512] = "";

LONG WINAPI ReportCrash(EXCEPTION_POINTERS* info)
{
    std::fprintf(stderr, "soak crashed (code %08lx at %p) during: %s\n",
                 static_cast<unsigned long>(info->ExceptionRecord->ExceptionCode),
                 info->ExceptionRecord->ExceptionAddress, lastStep);
    std::fflush(stderr);
    ExitProcess(3);
}

void Describe(const std::vector<const char*>& argv, int argc)
{
    std::string s;
    for (int i = 0; i < argc; ++i)
    {
        std::string a = argv[static_cast<std::size_t>(i)] != nullptr ? argv[static_cast<std::size_t>(i)] : "(null)";
        if (a.size() > 40)
            a = a.substr(0, 40) + "...";
        for (char& c : a)
            if (c == '\r' || c == '\n')
                c = '|';
        s += (i ? " " : "") + a;
    }
    std::snprintf(lastStep, sizeof lastStep, "%s", s.c_str());
}

unsigned long EnvNumber(const char* name, unsigned long fallback)
{
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0' ? std::strtoul(v, nullptr, 10) : fallback;
}

// Commands left out of the random phase: those that write files where the
// arguments say, hand the editor function pointers, or grow without bound.
bool Excluded(const std::string& name)
{
    static const char* const names[] = {"Help", "HelpOn", "GetInterfaces", "Save", "PrintFolio",
                                        "SetCallback"};
    for (const char* n : names)
        if (name == n)
            return true;
    return false;
}

// Editing commands that the undo history covers.
const char* const kEdits[] = {"InsertStep", "InsertTrans", "InsertInitStep", "InsertMainDiv",
                              "InsertDiv",  "InsertCnv",   "InsertMacro",    "InsertMacroBody",
                              "InsertJump", "InsertComment", "Clear",        "Renumber",
                              "SwapStyle",  "SetTimer"};

class Soak : public EditorTest
{
protected:
    std::mt19937 rng;
    std::vector<std::string> texts;   // chart texts to feed
    std::vector<std::string> storage; // keeps argument texts alive for one call
    alignas(16) char buffer[65536] = {}; // a valid address for pointer arguments
    HDC memoryDC = nullptr;

    void SetUp() override
    {
        EditorTest::SetUp();
        memoryDC = CreateCompatibleDC(nullptr);
        for (const char* f : {"worked-example.sfc", "divergence.sfc", "simultaneous.sfc", "macro.sfc",
                              "convergence.sfc", "texts.sfc", "partners.sfc"})
            texts.push_back(Fixture(f));
    }
    void TearDown() override
    {
        DeleteDC(memoryDC);
        EditorTest::TearDown();
    }

    int Pick(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }

    std::string ChartText()
    {
        std::string t = texts[static_cast<std::size_t>(Pick(static_cast<int>(texts.size())))];
        switch (Pick(4))
        {
        case 0:
            return t;
        case 1:
            return t.substr(0, static_cast<std::size_t>(Pick(static_cast<int>(t.size()) + 1)));
        default:
            for (int i = Pick(8) + 1; i > 0 && !t.empty(); --i)
                t[static_cast<std::size_t>(Pick(static_cast<int>(t.size())))] =
                    "@:,=;#\r\n0123456789-GSTAdcJ\\"[Pick(24)];
            return t;
        }
    }

    const char* Keep(std::string s)
    {
        storage.push_back(std::move(s));
        return storage.back().c_str();
    }

    // An argument for a parameter of the given declared type.
    const char* Argument(const std::string& type)
    {
        const bool pointer = type.find('*') != std::string::npos || type == "LPCRECT" ||
                             type == "DWORD_PTR" || type == "HTREEITEM";
        if (pointer)
            return Pick(2) ? nullptr : Keep(std::to_string(reinterpret_cast<std::uintptr_t>(buffer)));
        if (type == "HDC")
            return Pick(2) ? "0" : Keep(std::to_string(reinterpret_cast<std::uintptr_t>(memoryDC)));
        if (type == "HWND" || type == "HBITMAP")
            return Pick(3) ? "0" : "123456";
        switch (Pick(10))
        {
        case 0:
            return nullptr;
        case 1:
            return "";
        case 2:
            return "99999999999999999999";
        case 3:
            return "-2147483648";
        case 4:
            return "not a number";
        case 5:
            return Keep(std::string(static_cast<std::size_t>(300 + Pick(5000)), 'x'));
        case 6:
            return Keep(ChartText());
        case 7:
            return Keep("Main: GS" + std::to_string(Pick(20)) + ": error");
        default:
            return Keep(std::to_string(Pick(30) - 5));
        }
    }

    void RandomCommand()
    {
        const r8::CommandRow* row = nullptr;
        while (row == nullptr || Excluded(row->name))
            row = r8::FindCommandRow(Pick(r8::kCommandCount));
        const r8::CommandSignature sig = r8::SignatureOf(*row);
        std::vector<const char*> argv{row->name};
        for (const std::string& p : sig.params)
            argv.push_back(Argument(r8::SplitParam(p).type));
        // Sometimes fewer arguments than the command takes.
        const int argc = Pick(8) == 0 ? Pick(static_cast<int>(argv.size())) + 1 : static_cast<int>(argv.size());
        Describe(argv, argc);
        lib.execute(editor, argc, argv.data());
    }

    void RandomMessage()
    {
        const UINT msg = WM_USER + static_cast<UINT>(Pick(249));
        // Pointer-carrying parameters get a valid buffer or null.
        // Messages that take an address read it: give them null or a real one.
        const WPARAM wp = Pick(2) ? 0 : reinterpret_cast<WPARAM>(buffer);
        const LPARAM lp = Pick(2) ? 0 : reinterpret_cast<LPARAM>(buffer);
        if (msg == WM_USER + 10 || msg == WM_USER + 84) // saving to the buffer's text as a path
            return;
        std::snprintf(lastStep, sizeof lastStep, "message WM_USER + %u (%lu, %ld)", msg - WM_USER,
                      static_cast<unsigned long>(wp), static_cast<long>(lp));
        SendMessageA(editor, msg, wp, lp);
    }

    // Keys, characters, buttons, the wheel, scroll bars and timer ticks as a
    // person would give them; each ends with the buttons released. Keys that
    // open a dialog (Ctrl+Enter, digits, F1, double clicks) are left out.
    void RandomInput()
    {
        static const WPARAM keys[] = {VK_LEFT, VK_RIGHT, VK_UP,    VK_DOWN,   VK_PRIOR,  VK_NEXT,
                                      VK_HOME, VK_END,   VK_SPACE, VK_INSERT, VK_DELETE, VK_F2};
        static const char chars[] = "+-?BCDIJMSTXbcdijmstx";
        BYTE state[256] = {};
        state[VK_CONTROL] = Pick(4) == 0 ? 0x80 : 0;
        state[VK_SHIFT] = Pick(3) == 0 ? 0x80 : 0;
        SetKeyboardState(state);
        const LPARAM at = MAKELPARAM(Pick(700) - 30, Pick(520) - 30);
        const LPARAM to = MAKELPARAM(Pick(700) - 30, Pick(520) - 30);
        const WPARAM flags = (state[VK_SHIFT] ? MK_SHIFT : 0) | (state[VK_CONTROL] ? MK_CONTROL : 0);
        const int kind = Pick(6);
        std::snprintf(lastStep, sizeof lastStep, "input %d at (%d, %d) to (%d, %d), keys %u", kind,
                      GET_X_LPARAM(at), GET_Y_LPARAM(at), GET_X_LPARAM(to), GET_Y_LPARAM(to),
                      static_cast<unsigned>(flags));
        switch (kind)
        {
        case 0:
            SendMessageA(editor, WM_KEYDOWN, keys[Pick(sizeof keys / sizeof keys[0])], 1);
            break;
        case 1:
            SendMessageA(editor, WM_CHAR, static_cast<WPARAM>(chars[Pick(sizeof chars - 1)]), 1);
            break;
        case 2:
            SendMessageA(editor, WM_LBUTTONDOWN, MK_LBUTTON | flags, at);
            SendMessageA(editor, WM_MOUSEMOVE, MK_LBUTTON | flags, to);
            SendMessageA(editor, WM_TIMER, 1000, 0);
            SendMessageA(editor, WM_LBUTTONUP, flags, to);
            break;
        case 3:
            SendMessageA(editor, WM_RBUTTONDOWN, MK_RBUTTON | flags, at);
            SendMessageA(editor, WM_RBUTTONUP, flags, at);
            break;
        case 4:
            SendMessageA(editor, WM_MOUSEWHEEL,
                         MAKEWPARAM(flags, Pick(2) ? WHEEL_DELTA : -WHEEL_DELTA), at);
            break;
        default:
            SendMessageA(editor, Pick(2) ? WM_VSCROLL : WM_HSCROLL,
                         MAKEWPARAM(Pick(9), Pick(200)), 0);
            break;
        }
        state[VK_CONTROL] = 0;
        state[VK_SHIFT] = 0;
        SetKeyboardState(state);
    }

    std::string GetText() { return Text({"GetText"}); }
};

} // namespace

TEST_F(Soak, RandomSessionStaysSound)
{
    // A fixed seed keeps CI reproducible; R8_SOAK_SEED=random explores.
    const char* seedText = std::getenv("R8_SOAK_SEED");
    const bool explore = seedText != nullptr && std::string(seedText) == "random";
    const unsigned long seed = explore ? static_cast<unsigned long>(std::random_device{}())
                                       : EnvNumber("R8_SOAK_SEED", 20261210);
    const unsigned long steps = EnvNumber("R8_SOAK_STEPS", 20000);
    std::printf("soak seed %lu, %lu steps (R8_SOAK_SEED=%lu replays it)\n", seed, steps, seed);
    rng.seed(static_cast<std::mt19937::result_type>(seed));
    SetUnhandledExceptionFilter(ReportCrash);
    // SetTimer and EnterSelRef ask their number: the reference dialog is
    // answered at once with 7.
    DialogAutoAnswer answer("7");
    const unsigned long seconds = EnvNumber("R8_SOAK_SECONDS", 240);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // Each run its own file, so runs side by side do not meet.
    char folder[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, folder);
    const std::string file =
        std::string(folder) + "r8soak-" + std::to_string(GetCurrentProcessId()) + ".sfc";

    for (unsigned long step = 0; step < steps; ++step)
    {
        storage.clear();
        std::memset(buffer, 0, sizeof buffer);
        if (Pick(10) == 0)
            RandomMessage();
        else if (Pick(8) == 0)
            RandomInput();
        else
            RandomCommand();
        // Keep the window usable for the next steps.
        Exec({"SetEnable", "1"});
        Exec({"SetReadOnly", "0"});
        Exec({"SetDebug", "0"});

        if (step % 500 == 499)
        {
            const std::string text = GetText();
            Exec({"SetText", text.c_str()});
            ASSERT_EQ(GetText(), text) << "seed " << seed << " step " << step;
            // A workbench stores the chart as a file: through one it reads
            // back the same.
            Exec({"Save", file.c_str()});
            Exec({"Load", file.c_str()});
            ASSERT_EQ(GetText(), text) << "seed " << seed << " step " << step << " (through a file)";

            Exec({"UndoRedoSize", "1000"});
            const std::string checkpoint = GetText();
            for (int i = 0; i < 40; ++i)
            {
                Exec({"GotoXY", Keep(std::to_string(Pick(8))), Keep(std::to_string(Pick(12)))});
                Exec({kEdits[Pick(sizeof kEdits / sizeof kEdits[0])]});
            }
            while (Exec({"CanUndo"}) != 0)
                Exec({"Undo"});
            ASSERT_EQ(GetText(), checkpoint) << "seed " << seed << " step " << step;
        }
        if (seconds != 0 && std::chrono::steady_clock::now() > deadline)
        {
            std::printf("soak stopped at its time bound after %lu steps\n", step + 1);
            break;
        }
    }
    DeleteFileA(file.c_str());
    EXPECT_TRUE(IsWindow(editor));
    EXPECT_EQ(Exec({"IsEnable"}), 1u);
}
