// The chart window and the pointer: presses, moves and releases, double
// clicks, the wheel and the scroll bars, the timer's automatic scrolling and
// drag start, ruler drags and the pointer cursors.
#include "sfcview/R8EditSFCWnd.h"

#include "chart/R8EditSFCItem.h"
#include "frame/R8EditSFCApp.h"

#include <algorithm>

namespace
{

// Ticks a press held still inside the selection waits before a drag starts.
constexpr int kDragStartTicks = 4;
// The margin at each edge where a drag passing over the window scrolls it.
constexpr int kHoverMargin = 6;

// Exact comparison of two client points; the drag start test uses it to see whether the pointer is
// still where the press happened.
bool SamePoint(POINT a, POINT b)
{
    return a.x == b.x && a.y == b.y;
}

} // namespace

void CR8EditSFCWnd::SetDropHandler(CR8EditSFCDropHandler* handler)
{
    // A null handler falls back to noDrops, so dropHandler is never null and OnMouseMove can call
    // StartDrag without a check.
    dropHandler = handler != nullptr ? handler : &noDrops;
}

void CR8EditSFCWnd::MoveCaretTo(int column, int row, bool shift, bool force, bool scroll)
{
    // A selection drag always extends the selection; otherwise Shift extends it unless force is
    // set, which is how a double click ignores Shift.
    const bool extend = view.IsDragSelecting() || (shift && !force);
    // A key that cannot move the caret (Left in column 0) still reports it.
    if (!MoveCaret(column, row, extend, scroll))
        NotifyHost(3);
    // The focus mark is shown after every caret request, whether or not the caret moved.
    view.SetFocusShown(true);
}

POINT CR8EditSFCWnd::PointerPosition() const
{
    POINT pt = {0, 0};
    GetCursorPos(&pt);
    // Client coordinates can be negative or beyond the client size when the pointer is outside the
    // window.
    ScreenToClient(GetHwnd(), &pt);
    return pt;
}

// Returns true only when the caret actually moved. It returns false for a point off the chart
// area, during hover scrolling, or on the caret's own cell, so repeated moves within one cell send
// no repeated notifications.
bool CR8EditSFCWnd::PointerToCell(POINT pt, bool shift, bool clamp)
{
    RECT client = {0, 0, 0, 0};
    GetClientRect(GetHwnd(), &client);
    const int left = CR8EditSFCDCo::kLeftRuler;
    const int top = CR8EditSFCDCo::kTopRuler;
    if (clamp)
    {
        // With clamp, a point past an edge is pulled onto the last pixel of the chart area: with
        // client.right 400, x 450 becomes 399. This lets a drag beyond the window keep selecting
        // up to the edge cell. The max keeps the clamp range from inverting when the client area
        // is narrower than the ruler.
        pt.x = std::clamp<int>(pt.x, left, std::max<int>(client.right - 1, left));
        pt.y = std::clamp<int>(pt.y, top, std::max<int>(client.bottom - 1, top));
    }
    if (pt.x < left || pt.y < top || pt.x >= client.right || pt.y >= client.bottom)
        return false;
    if (view.IsHoverScrolling())
        return false;
    const R8Point cell = view.CellFromPoint(pt);
    const R8Point caret = view.GetCaret();
    if (cell.x == caret.x && cell.y == caret.y)
        return false;
    MoveCaretTo(cell.x, cell.y, shift, false, false);
    return true;
}

// --- buttons ---

void CR8EditSFCWnd::OnLButtonDown(WPARAM keys, POINT pt)
{
    // The press takes the keyboard focus so keys act on the chart afterwards.
    SetFocus(GetHwnd());
    // Every press clears any pending drag start; only a press inside the selection sets it again.
    dragCountdown = 0;
    pressedPos = POINT{-1, -1};
    // While online, an object inside a note gets the press first and keeps the following moves and
    // the release.
    if (PointerOnNoteObject(Y4Pointer::down, pt))
        return;
    switch (view.HitTest(pt))
    {
    case CR8EditSFCDCo::Spot::ColumnBorder:
        // The margin drag records its axis, the starting coordinate and the current cell size;
        // OnMouseMove and OnLButtonUp then turn pointer travel into a new size.
        view.GetMarginDrag().Begin(true, pt.x, view.GetCellWidth());
        return;
    case CR8EditSFCDCo::Spot::RowBorder:
        view.GetMarginDrag().Begin(false, pt.y, view.GetCellHeight());
        return;
    case CR8EditSFCDCo::Spot::Corner:
        SelectAll();
        return;
    case CR8EditSFCDCo::Spot::Ruler:
        return;
    case CR8EditSFCDCo::Spot::Chart:
        break;
    }
    const R8Point cell = view.CellFromPoint(pt);
    // A press inside the selection leaves the caret and selection alone, so they survive for a
    // possible drag; OnTimer decides after kDragStartTicks ticks.
    if (view.GetSelection().Contains(cell.x, cell.y))
    {
        // Held still, this press becomes a drag of the selection.
        pressedPos = pt;
        dragCountdown = kDragStartTicks;
        return;
    }
    // The caret moves before drag selecting is switched on, so the press itself extends the
    // selection only with Shift; the moves that follow always extend it.
    PointerToCell(pt, (keys & MK_SHIFT) != 0, false);
    view.SetDragSelecting(true);
}

void CR8EditSFCWnd::OnMouseMove(WPARAM keys, POINT pt)
{
    // A note object that took the press keeps every move while the left button is held and
    // captured.
    if ((keys & MK_LBUTTON) && ModuleCapture().left && PointerOnNoteObject(Y4Pointer::move, pt))
        return;
    // Without a captured left press, a move only updates the cursor and the tooltip. The tooltip
    // is left alone while the right or middle button is held, and a cell with a negative
    // coordinate shows no element.
    if (!(keys & MK_LBUTTON) || !ModuleCapture().left)
    {
        SetPointerCursor(pt);
        if (sfcTooltip != nullptr && !(keys & (MK_RBUTTON | MK_MBUTTON)))
        {
            const R8Point cell = view.CellFromPoint(pt);
            sfcTooltip->SetElement(cell.x >= 0 && cell.y >= 0 ? doc.ItemAt(cell.x, cell.y) : nullptr);
        }
        return;
    }
    CR8EditSFCMarginDrag& margin = view.GetMarginDrag();
    if (margin.IsActive())
    {
        const int size = margin.Move(margin.IsColumn() ? pt.x : pt.y);
        // Sizes below kMinSize are ignored, so the cell keeps the last size that met the minimum.
        if (size >= CR8EditSFCMarginDrag::kMinSize)
        {
            if (margin.IsColumn())
                SetCellWidth(size);
            else
                SetCellHeight(size);
        }
        return;
    }
    if (view.HitTest(pt) == CR8EditSFCDCo::Spot::Corner)
        return;
    const R8Point cell = view.CellFromPoint(pt);
    // The timer's posted move carries the pointer's current position. If that still equals the
    // press position inside the selection, and dragging is allowed, the selection is copied and a
    // drag starts. If the copy fails, the move falls through to an ordinary selection drag.
    if (!view.IsDragSelecting() && SamePoint(pt, pressedPos) &&
        view.GetSelection().Contains(cell.x, cell.y) && dragAndDrop)
    {
        std::string fragment;
        if (doc.CopyFragment(fragment))
        {
            dragCountdown = 0;
            pressedPos = POINT{-1, -1};
            dropHandler->StartDrag(fragment, doc.GetDragOutline(cell));
            return;
        }
    }
    // Any other move cancels the pending drag start and becomes a selection drag. The point is
    // clamped, so leaving the window keeps selecting edge cells.
    dragCountdown = 0;
    view.SetDragSelecting(true);
    PointerToCell(pt, (keys & MK_SHIFT) != 0, true);
}

void CR8EditSFCWnd::OnLButtonUp(WPARAM, POINT pt)
{
    dragCountdown = 0;
    if (PointerOnNoteObject(Y4Pointer::up, pt))
        return;
    CR8EditSFCMarginDrag& margin = view.GetMarginDrag();
    if (margin.IsActive())
    {
        // End returns the final size; the same minimum rule as during the move applies, and the
        // whole window is redrawn for the new grid.
        const int size = margin.End();
        if (size >= CR8EditSFCMarginDrag::kMinSize)
        {
            if (margin.IsColumn())
                SetCellWidth(size);
            else
                SetCellHeight(size);
        }
        view.InvalidateAll();
        return;
    }
    // Ending a selection drag also stops OnTimer's outside-the-window scrolling for it.
    view.SetDragSelecting(false);
}

void CR8EditSFCWnd::OnCaptureLost()
{
    // All press state is dropped. A margin drag is ended without applying End's result, so the
    // size from the last move stays.
    dragCountdown = 0;
    pressedNoteCell = R8Point{-1, -1};
    pressedNoteObject = nullptr;
    view.SetDragSelecting(false);
    if (view.GetMarginDrag().IsActive())
    {
        view.GetMarginDrag().End();
        view.InvalidateAll();
    }
}

// Returns the text part under the point, or -1 for items other than the four step kinds. It is
// also -1 for a point left of the symbol and arrow, or for a cell narrower than two symbol sizes.
int CR8EditSFCWnd::StepZoneAt(const CR8EditSFCItem& item, R8Point cell, POINT pt)
{
    const int type = item.GetType();
    if (type != SFC_STEP && type != SFC_INIT_STEP && type != SFC_BEGIN_STEP && type != SFC_END_STEP)
        return -1;
    const RECT r = view.CellRect(cell.x, cell.y);
    const int u = view.GetSymbolSize();
    const int a = view.GetArrowSize();
    const int left = r.left + u + a;
    if (r.right - r.left < 2 * u || pt.x < left)
        return -1;
    const int height = r.bottom - r.top;
    switch (view.GetDisplay())
    {
    case 1:
        return SFC_TEXT_NOTE;
    case 2:
        return SFC_TEXT_MAIN;
    default:
        // In the default display, points right of a " Act." sized box pick the note. The rest is
        // split into height quarters: with height 40, y below 10 is the main text, below 20 P1, up
        // to and including 30 N, and the rest P0.
        if (pt.x >= left + view.MeasureTextBox(" Act."))
            return SFC_TEXT_NOTE;
        if (pt.y < r.top + height / 4)
            return SFC_TEXT_MAIN;
        if (pt.y < r.top + height / 2)
            return SFC_TEXT_P1;
        if (pt.y <= r.top + 3 * height / 4)
            return SFC_TEXT_N;
        return SFC_TEXT_P0;
    }
}

void CR8EditSFCWnd::OnLButtonDblClk(WPARAM keys, POINT pt)
{
    (void)keys;
    if (view.HitTest(pt) == CR8EditSFCDCo::Spot::Chart)
    {
        const R8Point at = view.CellFromPoint(pt);
        // The caret moves with force set, so Shift does not turn the double click into a range.
        MoveCaretTo(at.x, at.y, false, true, false);
    }
    const R8Point cell = view.GetCaret();
    const CR8EditSFCItem* item = doc.ItemAt(cell.x, cell.y);
    // Without an item, with several cells selected or when read-only, the double click only
    // notifies the host with 1.
    if (item != nullptr && view.IsSingleCellSelection() && !IsReadOnly())
    {
        // A jump asks for its target's number; a note is edited in place and
        // tells of a change once the edit is applied.
        const bool note = item->IsNote();
        // A nonzero result means the item handled the activation. A note reports its change later
        // through its edit, so AfterEdit is told of a change only for other items.
        if (doc.ActivateAtCaret() != 0)
        {
            AfterEdit(!note);
            return;
        }
        // While the settings word is set, a double click on a zone of a
        // step's text box tells the host which text to open: 30 + the part.
        const int zone = settings != 0 ? StepZoneAt(*item, cell, pt) : -1;
        if (zone >= 0)
        {
            NotifyHost(static_cast<WORD>(30 + zone));
            return;
        }
    }
    NotifyHost(1);
}

void CR8EditSFCWnd::OnRButtonDown(WPARAM keys, POINT pt)
{
    // Inside a selection of several cells the context menu acts on all of
    // them, so the selection stays.
    if (view.HitTest(pt) == CR8EditSFCDCo::Spot::Chart && !view.IsSingleCellSelection())
    {
        const R8Point cell = view.CellFromPoint(pt);
        if (view.GetSelection().Contains(cell.x, cell.y))
            return;
    }
    PointerToCell(pt, (keys & MK_SHIFT) != 0, false);
}

void CR8EditSFCWnd::OnRButtonUp(WPARAM, POINT) {}

void CR8EditSFCWnd::OnMButtonDown(POINT)
{
    // The pan cursor is set only when one was loaded; the release restores the cursor for the
    // current position.
    if (panCursor != nullptr)
        ::SetCursor(panCursor);
}

void CR8EditSFCWnd::OnMButtonUp()
{
    SetPointerCursor(PointerPosition());
}

void CR8EditSFCWnd::HideTooltip()
{
    if (sfcTooltip != nullptr)
        sfcTooltip->Hide();
}

// --- wheel and scroll bars ---

void CR8EditSFCWnd::OnScroll(int bar, int code, int position)
{
    // After each scroll the chart's online values are subscribed again, which does nothing while
    // not connected.
    view.ScrollStep(bar == SB_VERT, code, position);
    RefreshOnline();
}

void CR8EditSFCWnd::OnMouseWheel(WPARAM wParam)
{
    // A negative delta means the wheel turned toward the user. Ctrl zooms out by one step, or in
    // for the other direction. Otherwise the wheel scrolls one line down or up, horizontally while
    // Shift is held.
    const bool towardsUser = GET_WHEEL_DELTA_WPARAM(wParam) < 0;
    const WORD keys = GET_KEYSTATE_WPARAM(wParam);
    if (keys & MK_CONTROL)
        SetZoom(towardsUser ? -1 : 1, 0);
    else
    {
        view.ScrollStep((keys & MK_SHIFT) == 0, towardsUser ? SB_LINEDOWN : SB_LINEUP, 0);
        RefreshOnline();
    }
}

// --- the timer ---

bool CR8EditSFCWnd::AutoScroll()
{
    // Returns true whenever the pointer lies in a scroll zone, even if the view could not move
    // further; this keeps OnTimer from counting down a drag start meanwhile.
    if (view.IsNoScroll())
        return false;
    RECT client = {0, 0, 0, 0};
    GetClientRect(GetHwnd(), &client);
    const POINT pt = PointerPosition();
    RECT reference = client;
    if (view.IsDragSelecting())
    {
        // Only a pointer outside the window scrolls a selection drag.
    }
    else if (view.IsHoverScrolling())
    {
        if (!PtInRect(&client, pt))
            return false;
        // Hover scrolling needs the pointer inside the window. The zone is a kHoverMargin band at
        // each edge, widened at the left and top to the ruler size when that is larger: with
        // client bottom 300, y 294 and above scrolls down.
        reference.left += std::max(CR8EditSFCDCo::kLeftRuler, kHoverMargin);
        reference.top += std::max(CR8EditSFCDCo::kTopRuler, kHoverMargin);
        reference.right -= kHoverMargin;
        reference.bottom -= kHoverMargin;
    }
    else
        return false;
    bool scrolled = false;
    // Vertical edges win over horizontal ones, and each tick scrolls one line on one axis only.
    if (pt.y < reference.top)
        scrolled = view.ScrollStep(true, SB_LINEUP, 0);
    else if (pt.y >= reference.bottom)
        scrolled = view.ScrollStep(true, SB_LINEDOWN, 0);
    else if (pt.x < reference.left)
        scrolled = view.ScrollStep(false, SB_LINEUP, 0);
    else if (pt.x >= reference.right)
        scrolled = view.ScrollStep(false, SB_LINEDOWN, 0);
    else
        return false;
    // After a scroll the caret follows the clamped pointer, so a selection drag extends into the
    // cells just brought into view.
    if (scrolled)
        PointerToCell(pt, false, true);
    return true;
}

void CR8EditSFCWnd::OnTimer()
{
    if (AutoScroll())
        return;
    // The countdown runs only for a press inside the selection that has not turned into a
    // selection drag.
    if (dragCountdown <= 0 || view.IsDragSelecting())
        return;
    if (--dragCountdown == 0)
    {
        // The move carries where the pointer is now, so the drag starts only
        // when it has not moved since the press.
        const POINT pt = PointerPosition();
        // The posted move carries MK_LBUTTON only while this window still holds the capture.
        // Without it, OnMouseMove just updates the cursor.
        const WPARAM keys = ModuleCapture().left && GetCapture() == GetHwnd() ? MK_LBUTTON : 0;
        PostMessageA(GetHwnd(), WM_MOUSEMOVE, keys, MAKELPARAM(pt.x, pt.y));
    }
}

// --- cursors ---

bool CR8EditSFCWnd::OnSetCursor()
{
    return SetPointerCursor(PointerPosition());
}

bool CR8EditSFCWnd::SetPointerCursor(POINT pt)
{
    // While panning, a missing pan cursor returns false so the caller can leave the cursor to the
    // default handling.
    if (IsPanning())
    {
        if (panCursor == nullptr)
            return false;
        ::SetCursor(panCursor);
        return true;
    }
    const CR8EditSFCMarginDrag& margin = view.GetMarginDrag();
    CR8EditSFCDCo::Spot spot = view.HitTest(pt);
    // An active margin drag keeps the resize cursor even when the pointer has left the border.
    if (margin.IsActive())
        spot =
            margin.IsColumn() ? CR8EditSFCDCo::Spot::ColumnBorder : CR8EditSFCDCo::Spot::RowBorder;
    HCURSOR cursor = nullptr;
    switch (spot)
    {
    case CR8EditSFCDCo::Spot::ColumnBorder:
        cursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_SIZEWE));
        break;
    case CR8EditSFCDCo::Spot::RowBorder:
        cursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_SIZENS));
        break;
    case CR8EditSFCDCo::Spot::Corner:
    case CR8EditSFCDCo::Spot::Ruler:
        cursor = view.GetRulerCursor();
        break;
    case CR8EditSFCDCo::Spot::Chart:
        break;
    }
    // The chart itself, and a ruler without a cursor of its own, show the arrow.
    if (cursor == nullptr)
        cursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    ::SetCursor(cursor);
    return true;
}
