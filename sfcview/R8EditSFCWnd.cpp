/*
 * Wires the chart window together. The constructor hands the document its view side, prompt,
 * change target and beeper; OnCreate adds the pan cursor, note parent, drop target and tooltip
 * once the window exists; the destructor ends online mode and unhooks the document. Edits go
 * through AfterEdit, which relays out, repaints and sends code 20 to the host; caret moves go
 * through MoveCaret, which sends code 3 only when something changed. PreHandleMessage lets the
 * tooltip see messages first.
 */
#include "sfcview/R8EditSFCWnd.h"

#include "chart/R8EditSFCItem.h"
#include "frame/R8EditSFCApp.h"
#include "sfcview/R8CommentBox.h"

#include <memory>

CR8EditSFCWnd::CR8EditSFCWnd()
{
    doc.SetView(&docView);
    doc.SetPrompt(&prompt);
    doc.SetChangeTarget(&changeLink);
    doc.SetBeep(&beeper);
    view.SetDocument(&doc);
    RecomputeFolio();
}

CR8EditSFCWnd::~CR8EditSFCWnd()
{
    // Online mode ends (and the middleware lets go of the window) first.
    if (IsDebug())
        SetDebug(FALSE);
    SetNotesOnline(false);
    // docView and changeLink are declared after doc and so are destroyed before it; the document
    // must not keep pointers to them.
    doc.SetView(nullptr);
    doc.SetChangeTarget(nullptr);
    if (panCursor != nullptr)
        DestroyCursor(panCursor);
}

void CR8EditSFCWnd::OnCreate(HWND window, const CREATESTRUCTA* create)
{
    Initialise(window, create);
    panCursor = LoadCursorA(ModuleInstance(), "IDC_MIDDLE");
    doc.SetNoteParent(&noteParent);
    view.SetWindow(window);
    if (drop.Register(window))
        SetDropHandler(&drop);
    // The tooltip is kept only when its window is created; sfcTooltip is a typed pointer while the
    // base owns it through tooltip.
    auto tip = std::make_unique<CR8EditSFCTooltip>();
    if (tip->Create(window))
    {
        sfcTooltip = tip.get();
        tooltip = std::move(tip);
    }
    Refresh();
}

LPCSTR CR8EditSFCWnd::GetClassName()
{
    return "CR8EditSFCWnd";
}

long CR8EditSFCWnd::PackCell(int column, int row)
{
    // Example: column 3, row 2 packs to 0x00020003; each part keeps only its low 16 bits, so -1
    // becomes 0xFFFF.
    return static_cast<long>((static_cast<DWORD>(row & 0xFFFF) << 16) | static_cast<DWORD>(column & 0xFFFF));
}

void CR8EditSFCWnd::Refresh()
{
    // Layout comes first, so the folio units and the online subscriptions are recomputed from the
    // new geometry.
    view.RecalcLayout();
    RecomputeFolio();
    RefreshOnline();
}

void CR8EditSFCWnd::NotifyChanged()
{
    NotifyHost(20);
}

void CR8EditSFCWnd::AfterEdit(bool changed)
{
    Refresh();
    view.InvalidateAll();
    if (changed)
        NotifyChanged();
}

bool CR8EditSFCWnd::MoveCaret(int column, int row, bool extend, bool scroll)
{
    const R8Point before = view.GetCaret();
    const R8Rect selection = view.GetSelectionRect();
    // Negative cells are clamped to 0 before the view sees them.
    view.SetCaret(column < 0 ? 0 : column, row < 0 ? 0 : row, extend);
    if (scroll)
        view.EnsureCaretVisible();
    const R8Point after = view.GetCaret();
    const R8Rect now = view.GetSelectionRect();
    // The move counts only if the caret or any edge of the selection differs; an unchanged call
    // sends nothing to the host.
    if (before.x == after.x && before.y == after.y && selection.left == now.left &&
        selection.top == now.top && selection.right == now.right && selection.bottom == now.bottom)
        return false;
    NotifyHost(3);
    return true;
}

CR8EditSFCItem* CR8EditSFCWnd::ItemAtCaret() const
{
    const R8Point c = view.GetCaret();
    return doc.ItemAt(c.x, c.y);
}

long CR8EditSFCWnd::NumberAt(int column, int row, bool (*test)(const CR8EditSFCItem&)) const
{
    const CR8EditSFCItem* item = doc.ItemAt(column, row);
    // Zero means either no element in the cell or one the test rejects.
    return item != nullptr && test(*item) ? item->GetNumber() : 0;
}

bool CR8EditSFCWnd::SelectionHoldsElement() const
{
    const R8Rect s = view.GetSelectionRect();
    // A single-cell selection asks its cell directly; a larger one scans every item inside the
    // inclusive rectangle, and the ItemAt check keeps only the item the document reports at its
    // own cell.
    if (s.left == s.right && s.top == s.bottom)
        return doc.ItemAt(s.left, s.top) != nullptr;
    for (const auto& item : doc.GetItems())
    {
        const int c = item->GetColumn();
        const int r = item->GetRow();
        if (c >= s.left && c <= s.right && r >= s.top && r <= s.bottom && doc.ItemAt(c, r) == item.get())
            return true;
    }
    return false;
}

LPCSTR CR8EditSFCWnd::Keep(std::string text)
{
    // The returned pointer stays valid only until the next Keep replaces textResult.
    textResult = std::move(text);
    return textResult.c_str();
}

std::unique_ptr<CR8NoteBox> CR8EditSFCWnd::NoteParent::CreateNoteBox()
{
    auto box = std::make_unique<CR8CommentBox>(owner.GetHwnd());
    // A note made while online (a text set by a command) follows the
    // controller too.
    if (owner.notesOnline)
        box->SetOnline(&owner.noteOnline);
    CR8EditSFCWnd* window = &owner;
    // The lambda holds a raw pointer to the window, so the box must not outlive it.
    box->SetEditRequest([window] { return window->EditNoteAtCaret(); });
    return box;
}

// --- the document's window side ---

R8Point CR8EditSFCWnd::DocView::GetCaret() const
{
    return owner.view.GetSelection().GetCaret();
}

R8Point CR8EditSFCWnd::DocView::GetAnchor() const
{
    return owner.view.GetSelection().GetAnchor();
}

void CR8EditSFCWnd::DocView::SetCaret(int column, int row)
{
    // Caret requests from the document collapse the selection, scroll, and notify the host through
    // MoveCaret.
    owner.MoveCaret(column, row, false);
}

void CR8EditSFCWnd::DocView::ScrollCaretIntoView()
{
    owner.view.EnsureCaretVisible();
}

void CR8EditSFCWnd::DocView::RepaintCell(int column, int row)
{
    owner.view.InvalidateCell(column, row);
}

void CR8EditSFCWnd::DocView::RepaintAll()
{
    owner.view.InvalidateAll();
}

std::intptr_t CR8EditSFCWnd::DocView::GetWindowHandle() const
{
    return reinterpret_cast<std::intptr_t>(owner.GetHwnd());
}

const CR8EditSFCItemView* CR8EditSFCWnd::DocView::GetGeometry() const
{
    return &owner.view;
}

// --- window messages ---

bool CR8EditSFCWnd::PreHandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // The tooltip hears the pointer and its timer only while the chart has
    // the keyboard focus.
    if (sfcTooltip != nullptr && GetFocus() == GetHwnd() && sfcTooltip->OnEditorMessage(msg, wParam, lParam))
    {
        result = 0;
        return true;
    }
    switch (msg)
    {
    case WM_TIMER:
        // Other timers are left to the procedure's own handling.
        if (wParam != kTimerId)
            return false;
        OnTimer();
        result = 0;
        return true;
    case WM_RTLDRAGDROP:
        result = OnDragDropMessage(wParam, lParam);
        return true;
    case WM_SETCURSOR:
        // Only this window's client area is handled here; elsewhere, or when OnSetCursor sets
        // nothing, default processing chooses the cursor.
        if (reinterpret_cast<HWND>(wParam) != GetHwnd() || LOWORD(lParam) != HTCLIENT ||
            !OnSetCursor())
            return false;
        result = TRUE;
        return true;
    default:
        return false;
    }
}

void CR8EditSFCWnd::OnSize(int, int)
{
    Refresh();
}

void CR8EditSFCWnd::OnSysColorChange()
{
    // Fonts are rebuilt at the current cell height before the relayout, then the whole chart is
    // repainted.
    view.RebuildFonts(view.GetCellHeight());
    Refresh();
    view.InvalidateAll();
}
