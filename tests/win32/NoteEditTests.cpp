// A note's text edited in place through the real editor library: a double
// click or Enter lays an edit over the note; Escape cancels, Ctrl+Enter or a
// click outside applies as one undo step; read-only charts and locked notes
// go to the host instead.
#include "EditorHarness.h"

#include <algorithm>
#include <string>

namespace
{

// Holds Ctrl down for the thread while it lives, as GetKeyState sees it.
class CtrlHeld
{
public:
    // Sets the high bit GetKeyState reports for a pressed key. Messages are sent synchronously on
    // this thread, so the editor sees it. The destructor writes zero, not the earlier state.
    CtrlHeld() { Set(0x80); }
    ~CtrlHeld() { Set(0); }
    CtrlHeld(const CtrlHeld&) = delete;
    CtrlHeld& operator=(const CtrlHeld&) = delete;

private:
    static void Set(BYTE value)
    {
        // The whole 256-byte state is read first so that only VK_CONTROL changes.
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_CONTROL] = value;
        SetKeyboardState(keys);
    }
};

std::string WindowText(HWND window)
{
    char text[512] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

class NoteEditTest : public EditorTest
{
protected:
    // The grid starts 8 pixels into the client area, as the expected edit rectangle confirms.
    static constexpr int kRuler = 8;

    void SetUp() override
    {
        EditorTest::SetUp();
        Exec({"SetCellWidth", "180"});
        Exec({"SetCellHeight", "60"});
        Exec({"GotoXY", "1", "1"});
        Exec({"InsertStep"});
        Exec({"GotoXY", "2", "1"});
        Exec({"InsertComment"});
        // IsComment answers the note's number; zero would mean no note at cell (2,1).
        number = std::to_string(Exec({"IsComment", "2", "1"}));
        ASSERT_NE(number, "0");
        Exec({"SetCommentNote", number.c_str(), "Fill the tank\r\nthen heat"});
        // The undo stack is emptied and setup's notifications are pumped and dropped, so each test
        // counts only its own.
        Exec({"EmptyUndoStack"});
        parent.Notifications();
        parent.codes.clear();
    }

    // Client point in the middle of a cell.
    static LPARAM CellPoint(int column, int row)
    {
        // For example, cell (2,1) gives x = 8 + 360 + 90 = 458 and y = 8 + 60 + 30 = 98.
        return MAKELPARAM(kRuler + column * 180 + 90, kRuler + row * 60 + 30);
    }

    void DoubleClick(int column, int row)
    {
        // Follows the order Windows delivers for a real double click: down, up, double click, up.
        SendMessageA(editor, WM_LBUTTONDOWN, MK_LBUTTON, CellPoint(column, row));
        SendMessageA(editor, WM_LBUTTONUP, 0, CellPoint(column, row));
        SendMessageA(editor, WM_LBUTTONDBLCLK, MK_LBUTTON, CellPoint(column, row));
        SendMessageA(editor, WM_LBUTTONUP, 0, CellPoint(column, row));
    }

    // Relies on the editor's only child of class Edit being the note editor.
    HWND NoteEdit() const { return FindWindowExA(editor, nullptr, "Edit", nullptr); }
    std::string Note() { return Text({"GetCommentNote", number.c_str()}); }
    bool Notified(WORD code)
    {
        // Searches every code received since codes was last cleared, not only the newest one.
        const std::vector<WORD> codes = parent.Notifications();
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    }

    std::string number;
};

TEST_F(NoteEditTest, DoubleClickEditsTheNoteOverItsCellAndEachWayOfEndingDoesWhatItSays)
{
    enum class End
    {
        CtrlEnter,
        Escape,
        ClickOutside,
        FocusElsewhere,
    };
    struct Case
    {
        End end;
        bool applies;
        const char* name;
    };
    const Case cases[] = {
        {End::CtrlEnter, true, "Ctrl+Enter"},
        {End::Escape, false, "Escape"},
        {End::ClickOutside, true, "a click on another cell"},
        {End::FocusElsewhere, true, "the focus going to another window"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts from the note as the previous case left it, since applied cases are
        // undone again.
        const std::string before = Note();
        const std::string chart = Text({"GetText"});
        DoubleClick(2, 1);
        HWND edit = NoteEdit();
        ASSERT_NE(edit, nullptr) << "a double click on a note opens an edit over it";
        EXPECT_NE(GetWindowLongA(edit, GWL_STYLE) & WS_VISIBLE, 0)
            << "shown (the test parent itself is hidden)";
        EXPECT_EQ(GetFocus(), edit);
        EXPECT_EQ(WindowText(edit), before);
        RECT r = {};
        GetWindowRect(edit, &r);
        MapWindowPoints(nullptr, editor, reinterpret_cast<POINT*>(&r), 2);
        // Cell (2,1) starts at 8 + 2 × 180 = 368 across and 8 + 60 = 68 down.
        EXPECT_EQ(r.left, kRuler + 2 * 180);
        EXPECT_EQ(r.top, kRuler + 60);
        EXPECT_EQ(r.right - r.left, 180);
        parent.codes.clear();

        // Selects everything and replaces it, as typing over the whole text would.
        SendMessageA(edit, EM_SETSEL, 0, -1);
        SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("Drain\r\nand rinse"));
        switch (c.end)
        {
        case End::CtrlEnter:
        {
            // Scoped to this case so Ctrl is released right after the Enter.
            CtrlHeld ctrl;
            SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 1);
            break;
        }
        case End::Escape:
            SendMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 1);
            break;
        case End::ClickOutside:
            SendMessageA(editor, WM_LBUTTONDOWN, MK_LBUTTON, CellPoint(4, 3));
            SendMessageA(editor, WM_LBUTTONUP, 0, CellPoint(4, 3));
            break;
        case End::FocusElsewhere:
            SetFocus(parent.hWnd);
            break;
        }
        EXPECT_EQ(NoteEdit(), nullptr) << "the edit is gone";
        if (c.applies)
        {
            EXPECT_EQ(Note(), "Drain\r\nand rinse");
            EXPECT_TRUE(Notified(20));
            // A single Undo must restore the whole chart text and leave nothing more to undo,
            // proving the edit was one step.
            ASSERT_NE(Exec({"CanUndo"}), 0u);
            Exec({"Undo"});
            EXPECT_EQ(Text({"GetText"}), chart) << "one undo step takes the edit back";
            EXPECT_EQ(Exec({"CanUndo"}), 0u);
        }
        else
        {
            EXPECT_EQ(Note(), before);
            EXPECT_EQ(Exec({"CanUndo"}), 0u);
        }
        // Code 1 is the one the read-only and locked cases expect when the host is handed the note
        // instead.
        EXPECT_FALSE(Notified(1)) << "the host is not asked to edit the note";
        // Moves the caret off the note before the next case.
        Exec({"GotoXY", "0", "0"});
    }
}

TEST_F(NoteEditTest, EnterOnANoteEditsItAndOnAStepTellsTheHost)
{
    // The caret is on the note, so Enter opens the editor; on the step at (1,1) it sends code 1
    // instead.
    Exec({"GotoXY", "2", "1"});
    parent.codes.clear();
    SendMessageA(editor, WM_KEYDOWN, VK_RETURN, 1);
    HWND edit = NoteEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(Notified(1));
    SendMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_EQ(NoteEdit(), nullptr);

    Exec({"GotoXY", "1", "1"});
    parent.codes.clear();
    SendMessageA(editor, WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(NoteEdit(), nullptr);
    EXPECT_TRUE(Notified(1));
}

TEST_F(NoteEditTest, ReadOnlyChartsAndLockedNotesAreLeftToTheHost)
{
    struct Case
    {
        std::vector<const char*> setup;
        std::vector<const char*> undo;
    };
    const Case cases[] = {
        {{"SetReadOnly", "1"}, {"SetReadOnly", "0"}},
        {{"Lock", "1"}, {"Lock", "0"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.setup[0]);
        Exec({"GotoXY", "2", "1"});
        // The const case's vector only yields const char* const*, which the export's const char**
        // parameter won't take, so a mutable copy is passed.
        std::vector<const char*> setup = c.setup;
        lib.execute(editor, static_cast<int>(setup.size()), setup.data());
        parent.codes.clear();
        DoubleClick(2, 1);
        EXPECT_EQ(NoteEdit(), nullptr);
        EXPECT_TRUE(Notified(1));
        parent.codes.clear();
        SendMessageA(editor, WM_KEYDOWN, VK_RETURN, 1);
        EXPECT_EQ(NoteEdit(), nullptr);
        EXPECT_TRUE(Notified(1));
        std::vector<const char*> undo = c.undo;
        // The caret goes back to the note before undoing, as it was when the setup ran, so the
        // next case starts editable.
        Exec({"GotoXY", "2", "1"});
        lib.execute(editor, static_cast<int>(undo.size()), undo.data());
    }
}

// A note of a file written without a number, and a note naming a text file
// (it shows the file; the edit holds the name).
TEST_F(NoteEditTest, NotesWithoutANumberAndNotesNamingAFileEditTheirOwnText)
{
    // The file position reads row then column, so this note lies in cell (2,1). Number 0 means it
    // was written without one.
    Exec({"SetText", "#info=SFCCHART\r\n@N3:1,2=0;missing-recipe.txt\r\n#endinfo\r\n"});
    Exec({"EmptyUndoStack"});
    DoubleClick(2, 1);
    HWND edit = NoteEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(WindowText(edit), "missing-recipe.txt");
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("recipe-2.txt"));
    {
        CtrlHeld ctrl;
        SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 1);
    }
    // The applied text keeps the note's 0 and stores the new name in place of the old one.
    EXPECT_NE(Text({"GetText"}).find("=0;recipe-2.txt"), std::string::npos) << Text({"GetText"});
    EXPECT_NE(Exec({"CanUndo"}), 0u);
}

TEST_F(NoteEditTest, DestroyingTheWindowWhileANoteIsEditedChangesNothingAndCrashesNothing)
{
    DoubleClick(2, 1);
    HWND edit = NoteEdit();
    ASSERT_NE(edit, nullptr);
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("typed"));
    // The edit is a child of the editor and goes with it. editor is set to null so TearDown does
    // not destroy it twice.
    DestroyWindow(editor);
    EXPECT_FALSE(IsWindow(edit));
    editor = nullptr;
}

} // namespace
