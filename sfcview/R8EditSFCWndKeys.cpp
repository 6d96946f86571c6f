// The chart window and the keyboard: caret keys, the keys the document
// handles, help and bookmarks, and the characters that zoom, switch the
// display and insert elements.
#include "sfcview/R8EditSFCWnd.h"

#include "chart/R8EditSFCItem.h"

#include <algorithm>

namespace
{

// Handles the keyboard for the chart window. OnKeyDown turns navigation and command keys into
// caret moves and document calls. It returns 1 when it used the key and 0 to leave the key to the
// caller. OnChar maps '+', '-', '?', digits and letters to zoom, display, reference entry and
// element insertion. Keyboard edits report the document's change flag through AfterKey or
// AfterEdit. Shift and Ctrl are read with GetKeyState while the message is handled.
bool Held(int key)
{
    return (GetKeyState(key) & 0x8000) != 0;
}

} // namespace

void CR8EditSFCWnd::AfterKey(bool changed)
{
    // The repaint happens only on a change, but the host is notified after every key.
    if (changed)
    {
        Refresh();
        view.InvalidateAll();
    }
    NotifyChanged();
}

void CR8EditSFCWnd::KeyEnd(bool ctrl, bool shift)
{
    int row = view.GetCaret().y;
    // Ctrl+End works on the last row, with 0 for an empty chart.
    if (ctrl)
        row = std::max(doc.GetHeight() - 1, 0);
    int last = 0;
    // The columns are scanned right to left for the last link or item, and column 0 is never
    // tested. A row whose only content is at column 3 of a 6-wide chart ends at 3; an empty row
    // ends at 0.
    for (int column = doc.GetWidth() - 1; column > 0; --column)
    {
        if (doc.GetLink(column, row) != 0 || doc.ItemAt(column, row) != nullptr)
        {
            last = column;
            break;
        }
    }
    MoveCaretTo(last, row, shift, false, true);
    NotifyChanged();
}

void CR8EditSFCWnd::KeyHelp()
{
    ShowHelpAtCaret();
}

int CR8EditSFCWnd::OnKeyDown(WPARAM key, LPARAM)
{
    const bool shift = Held(VK_SHIFT);
    const bool ctrl = Held(VK_CONTROL);
    const R8Point c = view.GetCaret();
    const int rows = view.GetVisibleRows();
    switch (key)
    {
    case VK_LEFT:
        MoveCaretTo(std::max(c.x - 1, 0), c.y, shift, false, true);
        return 1;
    case VK_UP:
        MoveCaretTo(c.x, std::max(c.y - 1, 0), shift, false, true);
        return 1;
    case VK_RIGHT:
        // Right stops at GetScrollExtentX, and Down stops at GetScrollExtentY minus 1.
        MoveCaretTo(c.x < view.GetScrollExtentX() ? c.x + 1 : c.x, c.y, shift, false, true);
        return 1;
    case VK_DOWN:
        MoveCaretTo(c.x, c.y < view.GetScrollExtentY() - 1 ? c.y + 1 : c.y, shift, false, true);
        return 1;
    case VK_PRIOR:
        MoveCaretTo(c.x, std::max(c.y - rows, 0), shift, false, true);
        return 1;
    case VK_NEXT:
    {
        const int extent = view.GetScrollExtentY();
        // With extent 100 and 20 visible rows, a caret at row 50 goes to 70 (70 < 80). A caret at
        // 65 goes to the last row, 99, because 85 is not below 80.
        const int row = c.y + rows < extent - rows ? c.y + rows : std::max(extent - 1, 0);
        MoveCaretTo(c.x, row, shift, false, true);
        return 1;
    }
    case VK_HOME:
        MoveCaretTo(0, ctrl ? 0 : c.y, shift, false, true);
        return 1;
    case VK_END:
        KeyEnd(ctrl, shift);
        return 1;
    case VK_RETURN:
        // Enter on a note edits it in place; on anything else it is the host's.
        if (ctrl)
            AfterKey(doc.EnterReference(-1));
        else if (EditNoteAtCaret() == 0)
            NotifyHost(1);
        return 1;
    case VK_SPACE:
        AfterKey(doc.SwapStyleAt(c.x, c.y));
        return 1;
    case VK_INSERT:
        AfterKey(doc.MakeRoom(c.x, c.y));
        return 1;
    case VK_DELETE:
        AfterKey(doc.DeleteSelection());
        return 1;
    case VK_F1:
        KeyHelp();
        return 1;
    case VK_F2:
        // Ctrl+Shift+F2 goes to the previous bookmark, Ctrl+F2 toggles one, and Shift+F2 goes to
        // the next. A plain F2 is left to the caller.
        if (ctrl && shift)
            GoPrevBookmark();
        else if (ctrl)
            ToggleBookmarkAtCaret();
        else if (shift)
            GoNextBookmark();
        else
            return 0;
        return 1;
    default:
        return 0;
    }
}

void CR8EditSFCWnd::InsertByLetter(char letter)
{
    CR8EditSFCItem* (CR8EditSFCDoc::*insert)() = nullptr;
    switch (letter)
    {
    case 'B':
        insert = &CR8EditSFCDoc::InsertMacroBody;
        break;
    case 'C':
        insert = &CR8EditSFCDoc::InsertCnv;
        break;
    case 'D':
        insert = &CR8EditSFCDoc::InsertDiv;
        break;
    case 'I':
        insert = &CR8EditSFCDoc::InsertInitStep;
        break;
    case 'J':
        insert = &CR8EditSFCDoc::InsertJump;
        break;
    case 'M':
        insert = &CR8EditSFCDoc::InsertMacro;
        break;
    case 'S':
        insert = &CR8EditSFCDoc::InsertStep;
        break;
    case 'T':
        insert = &CR8EditSFCDoc::InsertTrans;
        break;
    case 'X':
        insert = &CR8EditSFCDoc::InsertMainDiv;
        break;
    default:
        return;
    }
    // Known letters are ignored in a read-only chart or while Ctrl is held, so Ctrl+letter
    // shortcuts never insert elements.
    if (IsReadOnly() || Held(VK_CONTROL))
        return;
    AfterEdit((doc.*insert)() != nullptr);
}

void CR8EditSFCWnd::OnChar(WPARAM ch, LPARAM)
{
    // Only the low byte of the character code is examined.
    const char c = static_cast<char>(ch & 0xFF);
    switch (c)
    {
    case '+':
        SetZoom(1, 0);
        return;
    case '-':
        SetZoom(-1, 0);
        return;
    case '?':
        SetDisplay(view.GetDisplay() == 1 ? 0 : 1);
        return;
    default:
        break;
    }
    if (c >= '0' && c <= '9')
    {
        // A digit passes its value 0 to 9 to EnterReference.
        AfterEdit(doc.EnterReference(c - '0'));
        return;
    }
    // Lowercase letters are uppercased, so 's' and 'S' both insert a step.
    if (c >= 'a' && c <= 'z')
        InsertByLetter(static_cast<char>(c - 'a' + 'A'));
    else
        InsertByLetter(c);
}
