// What the chart window does with drag events: the drop-feedback rectangle
// and hover-scrolling while data is over it, and each kind of drop at the
// pointer's cell. A read-only chart (online, too) accepts nothing.
#include "sfcview/R8EditSFCWnd.h"

#include "chart/R8EditSFCDocData.h"

#include <algorithm>

namespace
{

// Turns drag messages into drop feedback and edits. OnDragDropMessage lets drop decode the event
// and pick the drop effect, then forces that answer to 0 for a read-only chart. On enter and over,
// it shows a feedback rectangle at the pointer's cell. Otherwise it hides the feedback and, on a
// real drop, passes the text to DropAt. DropAt moves or pastes the chart's own fragments, writes a
// dropped variable name into a transition, and writes other text into a note or a new note.
constexpr int kNoteCode = 5;
constexpr int kTransCode = 8221;

// A database-editor item carries the variable's name first; further fields
// follow after a tab or a line end.
std::string VariableName(const std::string& item)
{
    // The name runs up to the first tab, CR or LF and is trimmed of spaces: "  Motor1\tBOOL" gives
    // "Motor1", and an all-space item gives an empty name.
    const std::size_t end = item.find_first_of("\t\r\n");
    std::string name = item.substr(0, end);
    const std::size_t first = name.find_first_not_of(' ');
    const std::size_t last = name.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
}

bool KeyHeld(int key)
{
    return (GetKeyState(key) & 0x8000) != 0;
}

} // namespace

R8Point CR8EditSFCWnd::DropCell(const str_DragEvent& event) const
{
    const R8Point cell = view.CellFromPoint(POINT{event.x, event.y});
    // A point left of or above the grid is clamped to column or row 0.
    return R8Point{std::max(cell.x, 0), std::max(cell.y, 0)};
}

LRESULT CR8EditSFCWnd::OnDragDropMessage(WPARAM wParam, LPARAM lParam)
{
    const int code = static_cast<int>(wParam);
    str_DragEvent* event = reinterpret_cast<str_DragEvent*>(lParam);
    R8Rect outline;
    const bool hasOutline = event != nullptr && drop.ReadOutline(code, event->dataObject, outline);
    const DWORD selfDrag = drop.IsSelfDrag();
    std::string text;
    str_DropResult result = {};
    DWORD answer = drop.HandleEvent(code, event, text, &result);
    const bool refused = IsReadOnly() != FALSE;
    if (refused)
        answer = 0;

    if ((code == kDragEnter || code == kDragOver) && answer != 0 && event != nullptr)
    {
        const R8Point cell = DropCell(*event);
        R8Rect feedback{cell.x, cell.y, cell.x, cell.y};
        // For the chart's own data, the outline is offset from the drop cell: cell (4,2) with
        // outline (0,0,1,3) gives feedback from (4,2) to (5,5). Foreign data marks only the single
        // cell.
        if (result.foreign == 0 && hasOutline)
            feedback = R8Rect{cell.x + outline.left, cell.y + outline.top, cell.x + outline.right,
                              cell.y + outline.bottom};
        view.SetDropFeedback(feedback, true);
        // Hover scrolling runs only while the effect is copy or move.
        view.SetHoverScrolling(answer == DROPEFFECT_COPY || answer == DROPEFFECT_MOVE);
        return answer;
    }
    view.HideDropFeedback();
    view.SetHoverScrolling(false);
    if (code == kDragDrop && event != nullptr && !refused && !text.empty())
        DropAt(DropCell(*event), text, result, selfDrag != 0 && hasOutline ? &outline : nullptr);
    return answer;
}

void CR8EditSFCWnd::DropAt(R8Point cell, const std::string& text, const str_DropResult& result, const R8Rect* outline)
{
    if (result.foreign == 0)
    {
        // A move needs the source outline. Without it, the same text is pasted at the drop cell.
        if (result.move != 0 && outline != nullptr)
            doc.MoveBlock(cell.x, cell.y, *outline);
        else
            doc.PasteFragment(text, cell.x, cell.y, CR8EditSFCDocData::ScanExtent(text));
        Refresh();
        view.InvalidateAll();
        MoveCaret(cell.x, cell.y, false);
        NotifyChanged();
        return;
    }
    CR8EditSFCItem* item = doc.ItemAt(cell.x, cell.y);
    if (result.format == drop.Formats().GetFormat(1))
    {
        if (item == nullptr || !item->IsTrans() || item->IsLocked())
            return;
        const std::string name = VariableName(text);
        if (name.empty())
            return;
        // Ctrl or Shift held at drop time negates the condition: "Motor1" becomes "not Motor1".
        const bool negate = KeyHeld(VK_CONTROL) || KeyHeld(VK_SHIFT);
        doc.SetElementText(kTransCode, item->GetNumber(), 0, (negate ? "not " : "") + name);
        // Display mode 1 is switched to 0 after the condition is written.
        if (view.GetDisplay() == 1)
            view.SetDisplayMode(0);
    }
    else
    {
        if (item == nullptr)
        {
            // The caret moves to the empty cell first, so when the note insertion fails the caret
            // has moved but nothing is notified.
            MoveCaret(cell.x, cell.y, false);
            if (doc.InsertNote(cell.x, cell.y, text) == nullptr)
                return;
        }
        else if (item->IsNote())
            doc.SetElementText(kNoteCode, item->GetNumber(), 1, text);
        else
            return;
    }
    AfterEdit(true);
}
