// The host's code window against the real editor library and the real
// symbol engine: a text of an element opened, typed into with keyboard
// messages and written back as one undo step of the chart; read-only for
// locked elements and read-only charts; colours; completion and undefined
// names from Q2IS.DLL for a chart of the example project.
#include "workbench/host/ChartHost.h"
#include "workbench/host/CodeWindow.h"
#include "workbench/host/CommandRunner.h"
#include "workbench/host/EditorLibrary.h"
#include "workbench/host/ElementQueries.h"
#include "workbench/host/ProjectLookup.h"
#include "workbench/host/SymbolEngine.h"

#include <richedit.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace
{

using namespace sfchost;

// Upper-cases byte by byte; the cast to unsigned char keeps bytes above 127 from reaching toupper
// as negative values. Used to compare completion entries without regard to case.
std::string Upper(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// Holds Ctrl down for the thread while it lives, as GetKeyState sees it.
class CtrlHeld
{
public:
    // 0x80 is the high bit that GetKeyState reports for a key that is down; the destructor clears
    // it again when the scope ends.
    CtrlHeld() { Set(0x80); }
    ~CtrlHeld() { Set(0); }
    CtrlHeld(const CtrlHeld&) = delete;
    CtrlHeld& operator=(const CtrlHeld&) = delete;

private:
    // Reads the whole keyboard state first, so that only the generic and left Ctrl entries change.
    static void Set(BYTE value)
    {
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_CONTROL] = value;
        keys[VK_LCONTROL] = value;
        SetKeyboardState(keys);
    }
};

// Sends key down, an optional WM_CHAR and key up straight to the control, so its handling has
// finished when the call returns. A character of 0 sends no WM_CHAR, as for arrow keys.
void Key(HWND control, WPARAM key, WPARAM character = 0)
{
    SendMessageA(control, WM_KEYDOWN, key, 1);
    if (character != 0)
        SendMessageA(control, WM_CHAR, character, 1);
    SendMessageA(control, WM_KEYUP, key, 0xC0000001);
}

// Types text as the keyboard would: "\n" is the Enter key, "\t" the Tab key.
void Type(HWND control, const std::string& text)
{
    // Ordinary characters go as WM_CHAR alone, with no key down or up. Enter is sent as VK_RETURN
    // with the character '\r', and Tab as VK_TAB with '\t', so the control's own key handling sees
    // them.
    for (char c : text)
    {
        if (c == '\n')
            Key(control, VK_RETURN, '\r');
        else if (c == '\t')
            Key(control, VK_TAB, '\t');
        else
            SendMessageA(control, WM_CHAR, static_cast<unsigned char>(c), 1);
    }
}

void SelectAll(HWND control)
{
    // In the rich edit control a range from 0 to -1 selects all of the text.
    CHARRANGE all = {0, -1};
    SendMessageA(control, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&all));
}

void CaretToEnd(HWND control)
{
    // Typing after this call appends after the existing text, which later tests rely on.
    CHARRANGE end = {-1, -1};
    SendMessageA(control, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&end));
}

CHARFORMAT2A FormatAt(HWND control, LONG position)
{
    // Reads the format of one character by selecting it. As a side effect that character stays
    // selected after the call.
    CHARRANGE one = {position, position + 1};
    SendMessageA(control, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&one));
    CHARFORMAT2A format = {};
    // cbSize tells the control which format structure it is filling in.
    format.cbSize = sizeof format;
    SendMessageA(control, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    return format;
}

class CodeWindowTest : public ::testing::Test
{
protected:
    // The order matters: the library must be loaded before the host creates the editor, and the
    // runner's types are loaded from that editor before any Exec runs.
    void SetUp() override
    {
        ASSERT_TRUE(library.IsLoaded()) << library.Error();
        host = std::make_unique<ChartHost>(library, nullptr, 800, 600);
        ASSERT_TRUE(host->IsValid());
        ASSERT_TRUE(runner.LoadTypes(Editor()));
    }

    // The code window is destroyed before the host, so it never outlives the editor it was opened
    // on.
    void TearDown() override
    {
        window.reset();
        host.reset();
    }

    HWND Editor() const { return host->Editor(); }
    DWORD_PTR Exec(const std::vector<std::string>& args) { return runner.Execute(Editor(), args); }
    std::string Text(const std::vector<std::string>& args) { return runner.Text(Editor(), args); }

    // The mixer of the examples, as the program FillingMixing of a copy of
    // the example project when asked, as the host opens a chart of a project.
    void LoadMixer(bool inProject)
    {
        // Each call gets its own temporary folder, named by the process id and a counter that
        // rises across calls, so repeated loads and parallel test processes never share the copied
        // files.
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        static int serial = 0;
        const std::string folder = std::string(temp) + "r8code-" +
                                   std::to_string(GetCurrentProcessId()) + "-" +
                                   std::to_string(++serial);
        CreateDirectoryA(folder.c_str(), nullptr);
        const std::string examples = R8_EXAMPLES;
        // The third argument FALSE lets the copy overwrite a file that is already there.
        ASSERT_TRUE(CopyFileA((examples + "/project/project.q2db").c_str(),
                              (folder + "\\project.q2db").c_str(), FALSE));
        const std::string chart = folder + "\\FillingMixing.sfc";
        ASSERT_TRUE(CopyFileA((examples + "/filling-mixing.sfc").c_str(), chart.c_str(), FALSE));
        Exec({"Load", chart});
        // Only a chart in a project gets a program id, a project path and a bound symbol engine;
        // with inProject false the engine stays unbound, which the colour test reads as "no
        // project".
        if (inProject)
        {
            std::string error;
            program = FindProjectProgram(folder, "FillingMixing", error);
            ASSERT_NE(program, 0u) << error;
            ASSERT_NE(Exec({"SetProjectPath", folder}), 0u);
            Exec({"SetID", std::to_string(program)});
            engine.Bind(static_cast<DWORD>(Exec({"GetProjectID"})), program);
            ASSERT_TRUE(engine.IsBound());
        }
        // Clears the undo stack after loading, so each later CanUndo check counts only the test's
        // own edits.
        Exec({"EmptyUndoStack"});
    }

    // The column comes first and the row second, as GotoXY takes them.
    void CaretTo(int column, int row)
    {
        Exec({"GotoXY", std::to_string(column), std::to_string(row)});
    }

    // Opens the code window on a text of the element under the caret.
    CodeWindow& Open(int block)
    {
        // EXPECT is used here, not ASSERT, because the function returns a reference and a fatal
        // assertion cannot return from it.
        const CodeTarget target = TargetAtCaret(runner, Editor(), block);
        EXPECT_TRUE(target.IsValid());
        // Assigning a new window destroys the one opened before it, so each test can open several
        // windows in turn.
        window = std::make_unique<CodeWindow>(runner, Editor(), target, engine);
        // The count is reset on each open, so closedCount and lastApplied always describe the
        // latest window.
        closedCount = 0;
        window->SetClosed(
            [this](bool applied)
            {
                ++closedCount;
                lastApplied = applied;
            });
        EXPECT_TRUE(window->Create(host->Window(), ReadOnlyReason(runner, Editor())));
        return *window;
    }

    // Members are built in declaration order, so the library must stand before the runner that is
    // constructed from it.
    EditorLibrary library;
    CommandRunner runner{library};
    std::unique_ptr<ChartHost> host;
    SymbolEngine engine;
    DWORD program = 0;
    std::unique_ptr<CodeWindow> window;
    int closedCount = 0;
    bool lastApplied = false;
};

// Step 2 stands in column 0, row 2 of the mixer, transition 2 below it.
TEST_F(CodeWindowTest, OkWritesEachTextBackAsOneUndoStepOfTheChart)
{
    LoadMixer(false);
    struct Case
    {
        int row;
        int block;
        const char* get;
    };
    // Row 2 is step 2 and row 3 is transition 2. Each block is paired with the getter that reads
    // the same text back for element "2".
    const Case cases[] = {
        {2, kBlockMain, "GetStepCode_Def"}, {2, kBlockP1, "GetStepCode_P1"},
        {2, kBlockN, "GetStepCode_N"},      {2, kBlockP0, "GetStepCode_P0"},
        {2, kBlockNote, "GetStepNote"},     {3, kBlockMain, "GetTransCode"},
        {3, kBlockNote, "GetTransNote"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.get);
        CaretTo(0, c.row);
        // Takes the whole chart's text so that the undo check can compare against it.
        const std::string before = Text({"GetText"});
        CodeWindow& code = Open(c.block);
        ASSERT_FALSE(code.IsReadOnly());
        EXPECT_EQ(code.Text(), Text({c.get, "2"})) << "the window shows the element's text";
        SelectAll(code.Code());
        Type(code.Code(), "A := 1;\nB := 'two';");
        code.Ok();
        EXPECT_EQ(closedCount, 1);
        EXPECT_TRUE(lastApplied);
        EXPECT_FALSE(IsWindow(code.Window()));
        // The Enter typed in the window is stored as CR LF in the chart.
        EXPECT_EQ(Text({c.get, "2"}), "A := 1;\r\nB := 'two';");
        ASSERT_NE(Exec({"CanUndo"}), 0u);
        Exec({"Undo"});
        EXPECT_EQ(Text({"GetText"}), before) << "one undo takes the whole edit back";
        // Only one undo was possible, because LoadMixer emptied the stack before the edit.
        EXPECT_EQ(Exec({"CanUndo"}), 0u) << "the edit was one undo step";
    }
}

TEST_F(CodeWindowTest, EscapeCancelAndAnUnchangedOkLeaveTheChartAsItWas)
{
    LoadMixer(false);
    CaretTo(0, 2);
    const std::string before = Text({"GetText"});

    CodeWindow& escaped = Open(kBlockN);
    Type(escaped.Code(), "x := 1;");
    // Escape is sent together with its character 0x1B.
    Key(escaped.Code(), VK_ESCAPE, 0x1B);
    EXPECT_EQ(closedCount, 1);
    EXPECT_FALSE(lastApplied);
    EXPECT_FALSE(IsWindow(escaped.Window()));

    CodeWindow& cancelled = Open(kBlockN);
    Type(cancelled.Code(), "y := 2;");
    // Cancel is clicked by sending the button's WM_COMMAND to the window itself.
    SendMessageA(cancelled.Window(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_EQ(closedCount, 1);
    EXPECT_FALSE(lastApplied);

    CodeWindow& unchanged = Open(kBlockN);
    // Types "z" and then deletes it, so the text ends up the same as it started.
    Type(unchanged.Code(), "z");
    CHARRANGE typed = {0, 1};
    SendMessageA(unchanged.Code(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&typed));
    SendMessageA(unchanged.Code(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(""));
    SendMessageA(unchanged.Window(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_EQ(closedCount, 1);
    EXPECT_FALSE(lastApplied) << "a text typed back to what it was is no edit";

    EXPECT_EQ(Text({"GetText"}), before);
    EXPECT_EQ(Exec({"CanUndo"}), 0u);

    // Read before the window opens, so the expected result is this text plus the appended line.
    const std::string original = Text({"GetStepCode_N", "2"});
    CodeWindow& ctrlEnter = Open(kBlockN);
    CaretToEnd(ctrlEnter.Code());
    Type(ctrlEnter.Code(), "\nMixer := TRUE;");
    {
        CtrlHeld ctrl;
        // Ctrl+Enter is sent with the character '\n', and not the '\r' a plain Enter sends.
        Key(ctrlEnter.Code(), VK_RETURN, '\n');
    }
    EXPECT_EQ(closedCount, 1);
    EXPECT_TRUE(lastApplied) << "Ctrl+Enter is OK";
    EXPECT_EQ(Text({"GetStepCode_N", "2"}), original + "\r\nMixer := TRUE;");
}

TEST_F(CodeWindowTest, TabGoesIntoTheTextAndEnterKeepsTheLinesIndentation)
{
    LoadMixer(false);
    CaretTo(0, 2);
    CodeWindow& code = Open(kBlockP1);
    SelectAll(code.Code());
    Type(code.Code(), "IF bStart THEN\n\tn := n + 1;\nm := 0;\n\nEND_IF;");
    EXPECT_EQ(code.Text(), "IF bStart THEN\r\n\tn := n + 1;\r\n\tm := 0;\r\n\t\r\n\tEND_IF;");
    code.Ok();
    EXPECT_EQ(Text({"GetStepCode_P1", "2"}),
              "IF bStart THEN\r\n\tn := n + 1;\r\n\tm := 0;\r\n\t\r\n\tEND_IF;");
}

TEST_F(CodeWindowTest, LockedElementsAndReadOnlyChartsOpenReadOnly)
{
    LoadMixer(false);
    struct Case
    {
        int row;
        std::vector<std::string> setup;
        std::vector<std::string> undo;
        const char* reason;
        int block;
        const char* get;
    };
    // Each case pairs a command that locks the element or makes the chart read-only with the
    // command that reverses it, and names a word expected in the reason.
    const Case cases[] = {
        {2, {"LockStep", "1", "2"}, {"LockStep", "0", "2"}, "locked", kBlockN, "GetStepCode_N"},
        {3, {"LockTrans", "1", "2"}, {"LockTrans", "0", "2"}, "locked", kBlockMain, "GetTransCode"},
        {2, {"SetReadOnly", "1"}, {"SetReadOnly", "0"}, "read-only", kBlockP0, "GetStepCode_P0"},
        {3, {"SetReadOnly", "1"}, {"SetReadOnly", "0"}, "read-only", kBlockNote, "GetTransNote"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.setup[0]);
        CaretTo(0, c.row);
        // This passes only because the previous case's reversal at the end of the loop ran.
        EXPECT_EQ(ReadOnlyReason(runner, Editor()), "") << "editable before";
        Exec(c.setup);
        EXPECT_NE(ReadOnlyReason(runner, Editor()).find(c.reason), std::string::npos);
        const std::string before = Text({c.get, "2"});
        CodeWindow& code = Open(c.block);
        EXPECT_TRUE(code.IsReadOnly());
        EXPECT_NE(SendMessageA(code.Code(), EM_GETOPTIONS, 0, 0) & ECO_READONLY, 0);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(code.Window(), IDOK)));
        char title[256] = {};
        GetWindowTextA(code.Window(), title, sizeof title);
        EXPECT_NE(std::string(title).find(c.reason), std::string::npos) << title;
        SelectAll(code.Code());
        Type(code.Code(), "changed := TRUE;");
        // Ok is called directly although the button is greyed; the window still applies nothing.
        code.Ok();
        EXPECT_FALSE(lastApplied);
        EXPECT_EQ(Text({c.get, "2"}), before);
        Exec(c.undo);
    }
    // None of the locks, their reversals or the refused edits leaves an undo step.
    EXPECT_EQ(Exec({"CanUndo"}), 0u);
}

TEST_F(CodeWindowTest, NotesAndMacroStepsWithoutALockQueryAreFoundLockedByTheirCut)
{
    LoadMixer(false);
    // A note is inserted into the cell at column 3, row 2, and then locked and unlocked through
    // the plain Lock command.
    CaretTo(3, 2);
    Exec({"InsertComment"});
    CaretTo(3, 2);
    ASSERT_TRUE(IsElementAtCaret(runner, Editor()));
    EXPECT_FALSE(IsLockedAtCaret(runner, Editor()));
    Exec({"Lock", "1"});
    EXPECT_TRUE(IsLockedAtCaret(runner, Editor()));
    Exec({"Lock", "0"});
    EXPECT_FALSE(IsLockedAtCaret(runner, Editor()));
    // Cell (3, 5) holds no element, so it is neither locked nor a valid target for the code
    // window.
    CaretTo(3, 5);
    EXPECT_FALSE(IsElementAtCaret(runner, Editor()));
    EXPECT_FALSE(IsLockedAtCaret(runner, Editor())) << "an empty cell is not locked";
    EXPECT_FALSE(TargetAtCaret(runner, Editor(), kBlockMain).IsValid());
}

TEST_F(CodeWindowTest, KeywordsCommentsStringsAndNumbersAreColoured)
{
    LoadMixer(false);
    CaretTo(0, 2);
    CodeWindow& code = Open(kBlockMain);
    SelectAll(code.Code());
    const std::string text = "IF x THEN (* c *) s := 'q'; n := 42; END_IF";
    Type(code.Code(), text);
    // Refresh runs before the formats are read, so the typed text has been coloured by then.
    code.Refresh();
    struct Probe
    {
        const char* at;
        COLORREF color;
        // Only these three effect bits are compared; the check masks out all the others.
        DWORD effects; // among bold, italic, underline
    };
    const Probe probes[] = {
        {"IF", RGB(0, 0, 192), CFE_BOLD},   {"x", RGB(0, 0, 0), 0},
        {"(*", RGB(0, 128, 0), CFE_ITALIC}, {"'q'", RGB(163, 21, 21), 0},
        {"42", RGB(128, 0, 128), 0},        {"END_IF", RGB(0, 0, 192), CFE_BOLD},
    };
    for (const Probe& p : probes)
    {
        // text.find gives the first occurrence, and each probe's first occurrence is the token
        // meant; "x" is the one in "IF x THEN".
        const CHARFORMAT2A format = FormatAt(code.Code(), static_cast<LONG>(text.find(p.at)));
        EXPECT_EQ(format.crTextColor, p.color) << p.at;
        EXPECT_EQ(format.dwEffects & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE), p.effects) << p.at;
    }
    EXPECT_TRUE(code.UndefinedNames().empty()) << "without a project nothing is called undefined";
    char label[128] = {};
    // The label is the window just before the list of undefined names in Z-order.
    GetWindowTextA(GetWindow(code.UndefinedList(), GW_HWNDPREV), label, sizeof label);
    EXPECT_NE(std::string(label).find("no project"), std::string::npos) << label;
    EXPECT_FALSE(code.ShowCompletions());
}

TEST_F(CodeWindowTest, CompletionAndUndefinedNamesComeFromTheSymbolEngine)
{
    // The chart is bound to the project, so the symbol engine can answer.
    LoadMixer(true);
    // The chart's text reaches the engine with its changes.
    CaretTo(0, 3);
    CodeWindow& condition = Open(kBlockMain);
    CaretToEnd(condition.Code());
    // Commits a transition condition that names GS2.T; later the engine must know GS2 flags from
    // the chart's edited text.
    Type(condition.Code(), " AND GS2.T > t#1s");
    condition.Ok();
    ASSERT_TRUE(lastApplied);

    CaretTo(0, 2);
    CodeWindow& code = Open(kBlockN);
    CaretToEnd(code.Code());
    Type(code.Code(), "\nbNoSuchFlag := gs");
    {
        CtrlHeld ctrl;
        Key(code.Code(), VK_SPACE, ' ');
    }
    ASSERT_TRUE(code.IsCompleting()) << "Ctrl+Space lists the engine's completions";
    HWND list = code.CompletionList();
    const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    std::vector<std::string> entries;
    for (int i = 0; i < count; ++i)
    {
        char entry[128] = {};
        SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(entry));
        // Entries are upper-cased, so the checks below ignore case.
        entries.push_back(Upper(entry));
    }
    for (const char* expected : {"GS1", "GS2.T", "GS2.X", "GS6.T"})
        EXPECT_NE(std::find(entries.begin(), entries.end(), expected), entries.end()) << expected;
    for (const std::string& entry : entries)
        EXPECT_EQ(entry.rfind("GS", 0), 0u) << entry << " does not start with the prefix";

    // Typing on narrows the list; Down and Enter take the second entry.
    Type(code.Code(), "2.");
    ASSERT_TRUE(code.IsCompleting());
    // The same listbox handle is reused: the list narrows in place rather than being recreated.
    EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 2);
    char second[64] = {};
    SendMessageA(list, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(second));
    // Down moves from the first entry to the second, so Enter takes the entry read into second.
    Key(code.Code(), VK_DOWN);
    Key(code.Code(), VK_RETURN, '\r');
    EXPECT_FALSE(code.IsCompleting());
    const std::string text = code.Text();
    EXPECT_EQ(text.substr(text.size() - std::string(second).size()), second) << text;
    EXPECT_EQ(text.find("\r\n", text.find("bNoSuchFlag")), std::string::npos)
        << "Enter took the entry, no line";

    code.Refresh();
    const std::string raw = text.substr(0, text.find("bNoSuchFlag"));
    // The line number is the count of line breaks before the name plus one, which matches the
    // "line N: name" format the list uses.
    const int lineBreaks = static_cast<int>(std::count(raw.begin(), raw.end(), '\n'));
    const std::vector<std::string>& undefined = code.UndefinedNames();
    const std::string expected = "line " + std::to_string(lineBreaks + 1) + ": bNoSuchFlag";
    EXPECT_NE(std::find(undefined.begin(), undefined.end(), expected), undefined.end())
        << expected << " is not among " << ::testing::PrintToString(undefined);
    for (const std::string& line : undefined)
        EXPECT_EQ(Upper(line).find("GS2."), std::string::npos)
            << "a step flag of the chart is known: " << line;
    EXPECT_EQ(SendMessageA(code.UndefinedList(), LB_GETCOUNT, 0, 0),
              static_cast<LRESULT>(undefined.size()));
    // For example, a raw text "A;\r\n" has size 4 with one break, so the name starts at position 3
    // in the control.
    const LONG flag =
        static_cast<LONG>(raw.size()) - lineBreaks; // CR LF is one position in the control
    EXPECT_NE(FormatAt(code.Code(), flag).dwEffects & CFE_UNDERLINE, 0u)
        << "an undefined name is underlined";
    // "bNoSuchFlag := " is 11 + 4 = 15 characters, so flag + 15 lands on the completed name, which
    // the engine knows.
    EXPECT_EQ(FormatAt(code.Code(), flag + 15).dwEffects & CFE_UNDERLINE, 0u)
        << "a known one is not";

    // The words of the language are offered too.
    Type(code.Code(), "\nREP");
    {
        CtrlHeld ctrl;
        Key(code.Code(), VK_SPACE, ' ');
    }
    ASSERT_TRUE(code.IsCompleting());
    std::vector<std::string> words;
    for (int i = 0; i < static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0)); ++i)
    {
        char entry[128] = {};
        SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(entry));
        words.push_back(Upper(entry));
    }
    EXPECT_NE(std::find(words.begin(), words.end(), "REPEAT"), words.end())
        << ::testing::PrintToString(words);
}

} // namespace

namespace
{

// Ctrl+Z and Ctrl+Y take typing back and forth by steps (a new line starts
// one); colouring and checking the code in between are no steps.
TEST_F(CodeWindowTest, UndoAndRedoInTheCodeTakeTypingBackNotColours)
{
    LoadMixer(false);
    CaretTo(0, 2);
    const std::string original = Text({"GetStepCode_P0", "2"});
    CodeWindow& code = Open(kBlockP0);
    SelectAll(code.Code());
    // Refresh runs between the typing steps, so that colouring and checking can be shown to add no
    // undo steps.
    Type(code.Code(), "IF x THEN");
    code.Refresh();
    Type(code.Code(), "\n\ty := 1;");
    code.Refresh();
    code.Refresh();
    const std::string typed = "IF x THEN\r\n\ty := 1;";
    ASSERT_EQ(code.Text(), typed);
    auto ctrl = [&](WPARAM key)
    {
        CtrlHeld held;
        // key - 'A' + 1 is the control character of the letter: 'Z' gives 26 and 'Y' gives 25.
        Key(code.Code(), key, key - 'A' + 1);
    };
    ctrl('Z');
    EXPECT_EQ(code.Text(), "IF x THEN");
    // The second undo goes past the replacement of the selected text and back to the element's
    // original text.
    ctrl('Z');
    EXPECT_EQ(code.Text(), original);
    EXPECT_EQ(SendMessageA(code.Code(), EM_CANUNDO, 0, 0), 0);
    ctrl('Y');
    ctrl('Y');
    EXPECT_EQ(code.Text(), typed);
    EXPECT_EQ(SendMessageA(code.Code(), EM_CANREDO, 0, 0), 0);
    EXPECT_NE(SendMessageA(code.Code(), EM_UNDO, 0, 0), 0)
        << "the control's own undo message takes the same road";
    EXPECT_EQ(code.Text(), "IF x THEN");
    Type(code.Code(), " z");
    EXPECT_EQ(SendMessageA(code.Code(), EM_CANREDO, 0, 0), 0)
        << "typing after an undo drops the redo";
    // OK writes the text as it stands after the undo and the new typing.
    code.Ok();
    EXPECT_EQ(Text({"GetStepCode_P0", "2"}), "IF x THEN z");
}

} // namespace
