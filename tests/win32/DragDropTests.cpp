// The family's clipboard formats and drag and drop through the real DLL: the
// format table, Copy and Paste between two editor windows of one host, drops
// driven through the drop target the window registered, and real drags run
// by the system's drag loop between windows of this process.
#include "EditorHarness.h"

#include "win32/Q2RTLDataSource.h"
#include "win32/Q2RTLOle.h"

#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#ifndef R8_EXAMPLES
// Sample charts are read from this folder, relative to the working directory, unless the build
// defines R8_EXAMPLES.
#define R8_EXAMPLES "examples"
#endif

namespace
{

// A missing file reads as an empty string, and Load asserts against that.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Element lines of a chart block: "@<kind><key>:<row>,<column>=<number>;...".
struct ElementLine
{
    // The character right after '@', for example 'I' in "@I1:0,0=1;".
    char kind;
    // In "@S3:2,0=5;" the row is 2, the column 0 and the number 5. CellPoint takes the column
    // first.
    int row;
    int column;
    int number;
};

// Stops at the first "#endinfo" line and skips lines that do not start with '@'. Parsing starts
// after the first ':'. With no ':', find gives npos and npos + 1 is 0, so the line is parsed from
// its start, fails and is dropped.
std::vector<ElementLine> Elements(const std::string& text)
{
    std::vector<ElementLine> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line) && line.rfind("#endinfo", 0) != 0)
    {
        if (line.size() < 2 || line[0] != '@')
            continue;
        ElementLine e{line[1], 0, 0, 0};
        if (std::sscanf(line.c_str() + line.find(':') + 1, "%d,%d=%d", &e.row, &e.column, &e.number) == 3)
            out.push_back(e);
    }
    return out;
}

// A data object offering the given texts (a format number each).
class TestData
{
public:
    // Releases the source once on destruction. Copying is deleted so two objects never release the
    // same source.
    TestData() : source(new CQ2RTLDataSource) {}
    ~TestData() { source->Release(); }
    TestData(const TestData&) = delete;
    TestData& operator=(const TestData&) = delete;

    // Caches a global copy of the text under the given format and returns the object so offers can
    // be chained.
    TestData& Text(UINT format, const std::string& text)
    {
        source->CacheGlobal(format, CopyTextToGlobal(text.c_str()));
        return *this;
    }
    TestData& Block(UINT format, const int (&values)[4])
    {
        source->CacheGlobal(format, CopyRectToGlobal(values));
        return *this;
    }
    // Builds a CF_HDROP block: a zeroed DROPFILES header whose pFiles points just past it, then
    // each path null-terminated, then one more null. fWide stays 0, so the paths are ANSI.
    // {"C:\\a.txt"} gives "C:\a.txt\0\0".
    TestData& Files(std::initializer_list<const char*> paths)
    {
        std::string list;
        for (const char* p : paths)
            list.append(p).push_back('\0');
        list.push_back('\0');
        std::vector<char> block(sizeof(DROPFILES) + list.size(), '\0');
        DROPFILES header = {};
        header.pFiles = sizeof(DROPFILES);
        std::memcpy(block.data(), &header, sizeof header);
        std::memcpy(block.data() + sizeof header, list.data(), list.size());
        source->CacheGlobal(CF_HDROP, CopyToGlobal(block.data(), block.size()));
        return *this;
    }
    // The pointer is borrowed and stays valid only while this TestData lives.
    IDataObject* Get() { return source; }

private:
    CQ2RTLDataSource* source;
};

class DragDrop : public EditorTest
{
protected:
    // Clears the thread's keyboard state so a modifier left by an earlier test cannot change a
    // drop.
    void SetUp() override
    {
        EditorTest::SetUp();
        OleInitialize(nullptr);
        SetKeys({});
    }
    // Reverses SetUp: keys first, then the editor, with OLE shut down last.
    void TearDown() override
    {
        SetKeys({});
        EditorTest::TearDown();
        OleUninitialize();
    }

    // The gtest assertion ends only this helper, so the calling test continues after a load
    // failure.
    void Load(HWND window, const char* file)
    {
        const std::string text = ReadFile(std::string(R8_EXAMPLES) + "/" + file);
        ASSERT_FALSE(text.empty()) << file;
        Exec(window, {"SetText", text.c_str()});
    }

    // The client point at the middle of a cell (the view is at its origin).
    POINT CellPoint(HWND window, int column, int row)
    {
        // For example, with 40 by 30 pixel cells, column 2 row 1 gives (8 + 80 + 20, 8 + 30 + 15)
        // = (108, 53).
        const int w = static_cast<int>(Exec(window, {"GetCellWidth"}));
        const int h = static_cast<int>(Exec(window, {"GetCellHeight"}));
        return POINT{8 + column * w + w / 2, 8 + row * h + h / 2};
    }

    // 0x80 sets each listed key's down bit. This changes the calling thread's keyboard state, not
    // the system input.
    static void SetKeys(std::initializer_list<int> down)
    {
        BYTE keys[256] = {};
        for (int k : down)
            keys[k] = 0x80;
        SetKeyboardState(keys);
    }

    // Enter, over and drop through the target the window registered, as
    // the system's drag loop calls it; answers (over effect, drop effect).
    std::pair<DWORD, DWORD> DropOn(HWND window, IDataObject* data, POINT client, DWORD keys = 0)
    {
        // Cells are counted from the view's origin, so bring it back there.
        Exec(window, {"GotoXY", "0", "0"});
        // The target is read from the window property named OleDropTargetInterface. When it is
        // missing, the test fails and both effects read 0.
        auto* target = static_cast<IDropTarget*>(GetPropA(window, "OleDropTargetInterface"));
        EXPECT_NE(target, nullptr) << "no drop target registered";
        if (target == nullptr)
            return {0, 0};
        ClientToScreen(window, &client);
        const POINTL pt = {client.x, client.y};
        // Each call overwrites effect, so it is reset to copy or move before each one. The
        // DragOver result is kept as the answer that decides the cursor.
        DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        target->DragEnter(data, keys, pt, &effect);
        effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        target->DragOver(keys, pt, &effect);
        const DWORD over = effect;
        effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        target->Drop(data, keys, pt, &effect);
        return {over, effect};
    }

    // Used by the tests to map logical format numbers to clipboard formats and to read the
    // clipboard.
    CQ2RTLOle formats;
};

// Logical numbers 0, 32 and -1 lie outside the table and read as CF_TEXT. A second instance made
// later must agree with the first on every number from 1 to kFormatCount.
TEST_F(DragDrop, FormatTableAgreesAcrossInstancesAndReadsOutOfRangeAsText)
{
    for (int logical : {0, 32, -1})
        EXPECT_EQ(formats.GetFormat(logical), static_cast<UINT>(CF_TEXT)) << logical;
    EXPECT_EQ(formats.GetFormat(6), static_cast<UINT>(CF_TEXT));
    EXPECT_EQ(formats.GetFormat(9), static_cast<UINT>(CF_TEXT));
    EXPECT_EQ(formats.GetFormat(10), static_cast<UINT>(CF_BITMAP));
    EXPECT_EQ(formats.GetFormat(11), static_cast<UINT>(CF_HDROP));
    EXPECT_EQ(formats.GetFormat(5), RegisterClipboardFormatA("CF_Q2SFC"));
    EXPECT_EQ(formats.GetFormat(8), RegisterClipboardFormatA("R8EditSFCGhost"));
    EXPECT_EQ(formats.GetFormat(16), RegisterClipboardFormatA("CF_DBNVARSPY"));
    Sleep(20);
    CQ2RTLOle later;
    for (int logical = 1; logical <= CQ2RTLOle::kFormatCount; ++logical)
        EXPECT_EQ(later.GetFormat(logical), formats.GetFormat(logical)) << logical;
}

// Copies the whole first chart and pastes it at column 20 of the second. Pasted numbers must lie
// above the second chart's highest number, and the jump, the macro step and the code text follow
// the new numbers.
TEST_F(DragDrop, CopyThenPasteIntoASecondWindowKeepsTheBindingsWithFreshNumbers)
{
    Load(editor, "cleaning-macro.sfc");
    HWND second = CreateEditor();
    ASSERT_NE(second, nullptr);
    Load(second, "filling-mixing.sfc");
    const std::string before = Text({"GetText"});
    int highest = 0;
    // GetText's answer is a character pointer returned in the DWORD_PTR.
    for (const ElementLine& e : Elements(reinterpret_cast<const char*>(Exec(second, {"GetText"}))))
        highest = std::max(highest, e.number);

    Exec({"SelectAll"});
    Exec({"CopyBitmap", "0"});
    Exec({"Copy"});
    ASSERT_EQ(Exec(second, {"CanPaste"}), 1u);
    Exec(second, {"GotoXY", "20", "0"});
    // Draining, then clearing, drops earlier notifications, so the check sees only the codes from
    // Paste: exactly one 20.
    parent.Notifications();
    parent.codes.clear();
    Exec(second, {"Paste"});
    EXPECT_EQ(parent.Notifications(), std::vector<WORD>{20});

    const std::string pasted = reinterpret_cast<const char*>(Exec(second, {"GetText"}));
    std::map<char, std::vector<int>> byKind;
    // Only elements at column 20 or beyond count, which is where the paste was placed.
    for (const ElementLine& e : Elements(pasted))
        if (e.column >= 20)
            byKind[e.kind].push_back(e.number);
    ASSERT_EQ(byKind['I'].size(), 1u);
    ASSERT_EQ(byKind['B'].size(), 1u);
    ASSERT_EQ(byKind['M'].size(), 1u);
    ASSERT_EQ(byKind['J'].size(), 1u);
    const int initial = byKind['I'][0];
    const int begin = byKind['B'][0];
    EXPECT_GT(initial, highest) << "a pasted step keeps its old number";
    EXPECT_EQ(byKind['J'][0], initial) << "the jump follows its target step";
    EXPECT_EQ(byKind['M'][0], begin) << "the macro step follows its body's begin step";
    // Code references to pasted steps follow their new numbers.
    EXPECT_NE(pasted.find("GS" + std::to_string(begin) + ".T > t#2m"), std::string::npos) << pasted;
    EXPECT_EQ(Text({"GetText"}), before) << "copying changed the source";
    DestroyWindow(second);
}

TEST_F(DragDrop, CopyPutsAPictureOfTheSelectionWhenAsked)
{
    Load(editor, "filling-mixing.sfc");
    Exec({"SelectAll"});
    for (const char* on : {"1", "0"})
    {
        Exec({"CopyBitmap", on});
        Exec({"Copy"});
        EXPECT_EQ(IsClipboardFormatAvailable(CF_BITMAP) != 0, on[0] == '1') << on;
        EXPECT_TRUE(formats.IsAvailable(5));
    }
    // Copying switched off puts nothing on the clipboard.
    OpenClipboard(nullptr);
    EmptyClipboard();
    CloseClipboard();
    // The clipboard was emptied just before, so format 5 being missing shows that Copy with
    // copying switched off put nothing there.
    Exec({"EnableCopy", "0"});
    Exec({"Copy"});
    EXPECT_FALSE(formats.IsAvailable(5));
}

// The cases run in order on one chart. Both note cases hit cell (5,3), so the second replaces the
// first's note. Every case, even the refused step, is expected to offer copy on DragOver.
TEST_F(DragDrop, ForeignDropsAtACell)
{
    Load(editor, "filling-mixing.sfc");
    const UINT item = formats.GetFormat(1);
    struct Case
    {
        const char* what;
        int column, row;
        int keys; // virtual key held, 0 for none
        UINT format;
        const char* data;
        const char* expectedIn; // text the chart must hold afterwards, null: unchanged
    } cases[] = {
        {"variable on a transition", 0, 1, 0, item, "bStart\tBOOL", "bStart\r\n"},
        {"variable with Shift", 0, 1, VK_SHIFT, item, "bReady", "not bReady"},
        {"variable with Ctrl", 0, 1, VK_CONTROL, item, "bFull", "not bFull"},
        {"variable on a step", 0, 0, 0, item, "bNothing", nullptr},
        {"text on an empty cell", 5, 3, 0, CF_TEXT, "Dropped note", "Dropped note"},
        {"text on that note", 5, 3, 0, CF_TEXT, "Replaced note", "Replaced note"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string before = Text({"GetText"});
        // DropOn passes no key flags, so Shift or Ctrl reaches the chart only through this
        // keyboard state. It is cleared right after the drop.
        SetKeys(c.keys != 0 ? std::initializer_list<int>{c.keys} : std::initializer_list<int>{});
        TestData data;
        data.Text(c.format, c.data);
        const auto [over, dropped] = DropOn(editor, data.Get(), CellPoint(editor, c.column, c.row));
        SetKeys({});
        EXPECT_EQ(over, static_cast<DWORD>(DROPEFFECT_COPY));
        const std::string after = Text({"GetText"});
        if (c.expectedIn == nullptr)
            EXPECT_EQ(after, before);
        else
            EXPECT_NE(after.find(c.expectedIn), std::string::npos) << after;
    }
    // A second note would leave "Dropped note" in the text, so its absence shows the note was
    // replaced.
    EXPECT_EQ(Text({"GetText"}).find("Dropped note"), std::string::npos) << "the second text made a second note";
}

// A locked transition refuses a condition, a drop of two files adds no note, and a format the
// chart does not read offers no effect. The chart text is compared after each.
TEST_F(DragDrop, DropsThatChangeNothing)
{
    Load(editor, "filling-mixing.sfc");
    const UINT item = formats.GetFormat(1);
    Exec({"LockTrans", "1", "1"});
    const std::string before = Text({"GetText"});
    {
        TestData data;
        data.Text(item, "bStart");
        DropOn(editor, data.Get(), CellPoint(editor, 0, 1));
        EXPECT_EQ(Text({"GetText"}), before) << "a locked transition took a condition";
    }
    {
        TestData data;
        data.Files({"C:\\a.txt", "C:\\b.txt"});
        DropOn(editor, data.Get(), CellPoint(editor, 5, 3));
        EXPECT_EQ(Text({"GetText"}), before) << "two files made a note";
    }
    {
        // Nothing the chart reads: no effect offered.
        TestData data;
        data.Text(RegisterClipboardFormatA("SomethingElse"), "x");
        EXPECT_EQ(DropOn(editor, data.Get(), CellPoint(editor, 5, 3)).first, 0u);
    }
    EXPECT_EQ(Text({"GetText"}), before);
    // Event codes outside 1 to 4 answer nothing.
    EXPECT_EQ(SendMessageA(editor, 0x0720, 7, 0), 0);
    EXPECT_EQ(SendMessageA(editor, 0x0720, 0, 0), 0);
}

// The fragment is real chart text copied from this chart as logical format 5. Each offer, on an
// empty cell and on a transition, must give no effect, leave the text alone, send no code 20 and
// leave the chart unmodified.
TEST_F(DragDrop, AReadOnlyChartRefusesEveryDrop)
{
    Load(editor, "filling-mixing.sfc");
    std::string fragment;
    {
        // A fragment as another chart window offers it.
        Exec({"GotoXY", "0", "0"});
        ASSERT_EQ(Exec({"CanCopy"}), 1u);
        Exec({"Copy"});
        // A temporary CQ2RTLOle reads logical format 5 from the clipboard into fragment.
        ASSERT_TRUE(CQ2RTLOle().GetClipboardText(editor, 5, fragment));
    }
    Exec({"SetReadOnly", "1"});
    const std::string before = Text({"GetText"});
    struct Case
    {
        const char* what;
        UINT format;
        const char* data;
    } cases[] = {
        {"text", CF_TEXT, "A note"},
        {"database item", formats.GetFormat(1), "bStart"},
        {"fragment", formats.GetFormat(5), fragment.c_str()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Drains earlier notifications so the count below covers only this case's drops.
        parent.Notifications();
        parent.codes.clear();
        TestData data;
        data.Text(c.format, c.data);
        // An empty cell and a transition: neither shows the allowed cursor.
        for (POINT at : {CellPoint(editor, 5, 3), CellPoint(editor, 0, 1)})
        {
            const auto [over, dropped] = DropOn(editor, data.Get(), at);
            EXPECT_EQ(over, 0u);
            EXPECT_EQ(dropped, 0u);
        }
        EXPECT_EQ(Text({"GetText"}), before);
        const std::vector<WORD> codes = parent.Notifications();
        EXPECT_EQ(std::count(codes.begin(), codes.end(), WORD{20}), 0);
    }
    // Refused drops must not mark the chart modified.
    EXPECT_EQ(Exec({"IsModified"}), 0u);
    // Writable again, the same text is taken.
    Exec({"SetReadOnly", "0"});
    TestData data;
    data.Text(CF_TEXT, "A note");
    EXPECT_EQ(DropOn(editor, data.Get(), CellPoint(editor, 5, 3)).first,
              static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_NE(Text({"GetText"}).find("A note"), std::string::npos);
}

// The undo stack is emptied first, so CanUndo reading 0 after one Undo proves the drop made
// exactly one step. Redo must restore the same text, and the last Undo resets the chart for the
// next case.
TEST_F(DragDrop, ANoteMadeByADropIsOneUndoStep)
{
    Load(editor, "filling-mixing.sfc");
    Exec({"EmptyUndoStack"});
    const std::string before = Text({"GetText"});
    struct Case
    {
        const char* what;
        bool file;
        const char* data;
    } cases[] = {{"text", false, "Dropped note"}, {"file", true, "C:\\notes\\readme.txt"}};
    // The file case uses a drop of one path, which becomes a note holding that path.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TestData data;
        if (c.file)
            data.Files({c.data});
        else
            data.Text(CF_TEXT, c.data);
        DropOn(editor, data.Get(), CellPoint(editor, 5, 3));
        const std::string after = Text({"GetText"});
        ASSERT_NE(after.find(c.data), std::string::npos) << after;
        Exec({"Undo"});
        EXPECT_EQ(Text({"GetText"}), before) << "one undo leaves a note behind";
        EXPECT_EQ(Exec({"CanUndo"}), 0u);
        Exec({"Redo"});
        EXPECT_EQ(Text({"GetText"}), after);
        Exec({"Undo"});
    }
}

// One dropped file adds a note holding its path. The fragment holds a step at (0,0) and a
// transition at row 1. Dropped on (0,0) it still offers copy but changes nothing, while at column
// 5 row 5 both elements arrive.
TEST_F(DragDrop, OneFileOrAFragmentFromElsewhere)
{
    Load(editor, "filling-mixing.sfc");
    {
        TestData data;
        data.Files({"C:\\notes\\readme.txt"});
        DropOn(editor, data.Get(), CellPoint(editor, 5, 3));
        EXPECT_NE(Text({"GetText"}).find("C:\\notes\\readme.txt"), std::string::npos);
    }
    // A fragment from another chart is copied with fresh numbers; one that
    // does not fit changes nothing.
    const std::string fragment = "#info=SFCCHART\n@S1:0,0=3;\n@T2:1,0=3;\n#endinfo\n";
    const std::string before = Text({"GetText"});
    {
        TestData data;
        data.Text(formats.GetFormat(5), fragment);
        // Copy is offered even though the cells are taken, so only the unchanged text shows the
        // refusal.
        EXPECT_EQ(DropOn(editor, data.Get(), CellPoint(editor, 0, 0)).first, static_cast<DWORD>(DROPEFFECT_COPY));
        EXPECT_EQ(Text({"GetText"}), before) << "a fragment landed on taken cells";
    }
    {
        TestData data;
        data.Text(formats.GetFormat(5), fragment);
        DropOn(editor, data.Get(), CellPoint(editor, 5, 5));
        // Counts elements in column 5 at row 5 or below. The fragment's two elements are expected
        // there.
        int pasted = 0;
        for (const ElementLine& e : Elements(Text({"GetText"})))
            pasted += e.column == 5 && e.row >= 5 ? 1 : 0;
        EXPECT_EQ(pasted, 2);
    }
}

// Runs a real drag: the editor's selection is pressed and held until the
// drag starts; a helper thread puts the pointer over the target meanwhile, and
// the system's drag loop drops there when it finds the button released.
class RealDrag : public DragDrop
{
protected:
    // Moves the real pointer to the press point, then sends the button press and four timer
    // messages with id 1000 straight to the source window.
    void DragSelection(HWND from, POINT pressAt, HWND to, POINT dropAt)
    {
        POINT screenPress = pressAt;
        ClientToScreen(from, &screenPress);
        SetCursorPos(screenPress.x, screenPress.y);
        SendMessageA(from, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pressAt.x, pressAt.y));
        for (int i = 0; i < 4; ++i)
            SendMessageA(from, WM_TIMER, 1000, 0);
        POINT screenDrop = dropAt;
        ClientToScreen(to, &screenDrop);
        // The helper waits 60 ms before putting the pointer over the drop point in screen
        // coordinates.
        std::thread mover([screenDrop] {
            Sleep(60);
            SetCursorPos(screenDrop.x, screenDrop.y);
        });
        // The posted pointer move starts the drag, which returns when dropped.
        MSG msg;
        // The queue is not waited on: only mouse moves already queued for the source window are
        // dispatched.
        while (PeekMessageA(&msg, from, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE))
            DispatchMessageA(&msg);
        // Joining before the final button-up makes sure the pointer has reached the drop point.
        mover.join();
        SendMessageA(from, WM_LBUTTONUP, 0, MAKELPARAM(pressAt.x, pressAt.y));
    }
};

// The parent is shown and the two editors are placed side by side, 20 pixels apart, so the drop
// point lies over the second window on screen. The source text must stay the same, because a drag
// between windows copies.
TEST_F(RealDrag, BetweenTwoWindowsCopies)
{
    Load(editor, "filling-mixing.sfc");
    HWND second = CreateEditor();
    ASSERT_NE(second, nullptr);
    ShowWindow(parent.hWnd, SW_SHOWNORMAL);
    MoveWindow(editor, 0, 0, 300, 480, TRUE);
    MoveWindow(second, 320, 0, 300, 480, TRUE);
    // The initial step alone, dragged into the second window.
    Exec({"GotoXY", "0", "0"});
    const std::string source = Text({"GetText"});
    DragSelection(editor, CellPoint(editor, 0, 0), second, CellPoint(second, 1, 1));
    const std::string received = reinterpret_cast<const char*>(Exec(second, {"GetText"}));
    EXPECT_NE(received.find("@I"), std::string::npos) << "nothing arrived in the second window";
    EXPECT_EQ(Text({"GetText"}), source) << "a drag to another window changed the source";
    DestroyWindow(second);
}

// While a drag waits to start, what the user does meanwhile reaches the
// window: a release ends the press (and its capture), a key is typed.
TEST_F(RealDrag, ReleasesAndKeysDuringTheWaitReachTheWindow)
{
    // For each case a message is posted after the press and timers. A release ends the capture and
    // leaves the caret at 0. A right-arrow key moves the caret to column 1 and keeps the capture.
    ShowWindow(parent.hWnd, SW_SHOWNORMAL);
    Load(editor, "filling-mixing.sfc");
    const std::string original = Text({"GetText"});
    const POINT press = CellPoint(editor, 0, 0);
    struct Case
    {
        const char* what;
        UINT message;
        WPARAM wParam;
        // For example, row 2 column 1 is (2 << 16) | 1 = 131073, which the follow-up click
        // expects.
        DWORD_PTR caret; // row high, column low
        bool captured;
    } cases[] = {
        {"button released", WM_LBUTTONUP, 0, 0, false},
        {"key typed", WM_KEYDOWN, VK_RIGHT, 1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Exec({"GotoXY", "0", "0"});
        POINT screen = press;
        ClientToScreen(editor, &screen);
        SetCursorPos(screen.x, screen.y);
        SendMessageA(editor, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
        for (int i = 0; i < 4; ++i)
            SendMessageA(editor, WM_TIMER, 1000, 0);
        // Queued behind the move that starts the drag, so the wait finds it.
        PostMessageA(editor, c.message, c.wParam, MAKELPARAM(press.x, press.y));
        MSG msg;
        while (PeekMessageA(&msg, editor, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE))
            DispatchMessageA(&msg);
        // Compares as bool, so any window other than the editor holding the capture counts as not
        // captured.
        EXPECT_EQ(GetCapture() == editor, c.captured);
        EXPECT_EQ(Exec({"GetCaret"}), c.caret);
        SendMessageA(editor, WM_LBUTTONUP, 0, MAKELPARAM(press.x, press.y));
        EXPECT_EQ(Text({"GetText"}), original);
        // The next click is the user's own.
        const POINT next = CellPoint(editor, 1, 2);
        SendMessageA(editor, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(next.x, next.y));
        SendMessageA(editor, WM_LBUTTONUP, 0, MAKELPARAM(next.x, next.y));
        // The click after the wait must set the caret where it lands and release the capture on
        // button-up.
        EXPECT_EQ(Exec({"GetCaret"}), static_cast<DWORD_PTR>((2 << 16) | 1));
        EXPECT_NE(GetCapture(), editor);
    }
}

// A variable-spy window: takes any drop and keeps the spy list offered.
class SpyTarget : public IDropTarget
{
public:
    // Hands out this same object for IUnknown and IDropTarget and nulls the pointer for anything
    // else.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropTarget))
        {
            *object = this;
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The object lives on the test's stack, so the counts are fixed and Release never deletes it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject*, DWORD, POINTL, DWORD* effect) override
    {
        *effect = DROPEFFECT_COPY;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override
    {
        *effect = DROPEFFECT_COPY;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
    // Reads the text of logical format 16 from the dropped data and counts the drop.
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) override
    {
        spyList = CQ2RTLOle::ReadText(CQ2RTLOle().GetFormat(16), data);
        drops++;
        *effect = DROPEFFECT_COPY;
        return S_OK;
    }
    std::string spyList;
    int drops = 0;
};

// Dragging the initial step from (0,0) to column 2 row 1 must move it, and one Undo must bring
// back the original text. The second drag holds Ctrl and expects a copy with a number other than
// 1, leaving the source in place.
TEST_F(RealDrag, WithinOneWindowMovesAsOneUndoStepAndCopiesWithCtrl)
{
    ShowWindow(parent.hWnd, SW_SHOWNORMAL);
    Load(editor, "filling-mixing.sfc");
    const std::string original = Text({"GetText"});
    Exec({"GotoXY", "0", "0"});
    DragSelection(editor, CellPoint(editor, 0, 0), editor, CellPoint(editor, 2, 1));
    std::vector<ElementLine> moved = Elements(Text({"GetText"}));
    // Returns the kind of the first element at that cell, or '\0' when none is there.
    auto at = [&](const std::vector<ElementLine>& list, int column, int row) {
        for (const ElementLine& e : list)
            if (e.column == column && e.row == row)
                return e.kind;
        return '\0';
    };
    EXPECT_EQ(at(moved, 2, 1), 'I') << "the initial step did not move";
    EXPECT_EQ(at(moved, 0, 0), '\0') << "the initial step stayed";
    Exec({"Undo"});
    EXPECT_EQ(Text({"GetText"}), original) << "the move was not one undo step";

    // Ctrl held as the drop happens: a copy with a fresh number.
    INPUT ctrl = {};
    // Ctrl is pressed through SendInput and also set in the thread's keyboard state. Both are
    // released after the drag.
    ctrl.type = INPUT_KEYBOARD;
    ctrl.ki.wVk = VK_CONTROL;
    SendInput(1, &ctrl, sizeof ctrl);
    SetKeys({VK_CONTROL});
    Exec({"GotoXY", "0", "0"});
    DragSelection(editor, CellPoint(editor, 0, 0), editor, CellPoint(editor, 2, 1));
    ctrl.ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(1, &ctrl, sizeof ctrl);
    SetKeys({});
    std::vector<ElementLine> copied = Elements(Text({"GetText"}));
    EXPECT_EQ(at(copied, 0, 0), 'I') << "the source moved";
    EXPECT_EQ(at(copied, 2, 1), 'I') << "no copy arrived";
    for (const ElementLine& e : copied)
    {
        if (e.column == 2 && e.row == 1)
        {
            EXPECT_NE(e.number, 1) << "the copy kept the number";
        }
    }
}

// The chart holds an initial step, a transition and step 5 in rows 0 to 2 of column 0. The
// expected spy list has two lines for each step, GS<n> and GS<n>.T, and none for the transition.
TEST_F(RealDrag, ASpyWindowReceivesTheDraggedStepsSpyList)
{
    ShowWindow(parent.hWnd, SW_SHOWNORMAL);
    MoveWindow(editor, 0, 0, 300, 480, TRUE);
    Exec({"SetText", "#info=SFCCHART\n@I1:0,0=1;\n@T2:1,0=1;\n@S3:2,0=5;\n#endinfo\n"});
    Exec({"GotoXY", "0", "2"});
    SetKeys({VK_SHIFT});
    // Starting at row 2, two Shift+Up presses extend the selection up to row 0, giving 3 rows by 1
    // column.
    SendMessageA(editor, WM_KEYDOWN, VK_UP, 0);
    SendMessageA(editor, WM_KEYDOWN, VK_UP, 0);
    SetKeys({});
    ASSERT_EQ(Exec({"GetSelSize"}), static_cast<DWORD_PTR>((3 << 16) | 1));

    // The spy uses the harness's parent class and is placed at x 400, beyond the editor's
    // 300-pixel width.
    HWND spy = CreateWindowExA(0, "R8TestParent", "spy", WS_CHILD | WS_VISIBLE, 400, 0, 200, 200, parent.hWnd, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    SpyTarget target;
    // Registers the fixed-count target, which is revoked before the window is destroyed.
    ASSERT_EQ(RegisterDragDrop(spy, &target), S_OK);
    DragSelection(editor, CellPoint(editor, 0, 1), spy, POINT{100, 100});
    RevokeDragDrop(spy);
    DestroyWindow(spy);
    EXPECT_EQ(target.drops, 1);
    EXPECT_EQ(target.spyList, "0:GS1\n0:GS1.T\n0:GS5\n0:GS5.T\n");
}

} // namespace
