// The chart editor's answers to the host's commands.
#include "sfcview/R8EditSFCWnd.h"

#include "chart/R8EditSFCItem.h"
#include "win32/R8EditPicture.h"
#include "support/Q2RTLOutParser.h"

#include <cstdlib>
#include <cstring>

namespace
{

// Answers the host's commands for the chart window by forwarding to the document (doc), the view
// (view) and the base window class, then refreshing and notifying. Edits go through AfterEdit,
// which is given the document's own did-it-change result. Reads that describe a cell return it
// packed by PackCell. IsReadOnly also counts debug mode, so every Can* check and edit guard below
// treats a debugged chart as read-only. After a modification, a load or SetText, the full chart
// text is serialized and sent to code completion through changeLink.
constexpr int kDefaultCellWidth = 180;
constexpr int kDefaultCellHeight = 50;

// Four types count as steps: plain, initial, begin and end. LocateError and IsStep both use this
// test.
bool IsStepKind(const CR8EditSFCItem& item)
{
    const int t = item.GetType();
    return t == SFC_STEP || t == SFC_INIT_STEP || t == SFC_BEGIN_STEP || t == SFC_END_STEP;
}

// The number after a symbol prefix ("GT12" -> 12); -1 when there is none.
int NumberAfter(const std::string& symbol, const char* prefix)
{
    const std::size_t n = std::strlen(prefix);
    // The prefix is compared case-insensitively, so "gt12" matches too. The symbol must be longer
    // than the prefix, so "GT" alone gives -1.
    if (symbol.size() <= n || _strnicmp(symbol.c_str(), prefix, n) != 0)
        return -1;
    // Every character after the prefix must be a digit: "GT1a" gives -1, while "GS007" reaches
    // atoi and gives 7.
    for (std::size_t i = n; i < symbol.size(); ++i)
        if (symbol[i] < '0' || symbol[i] > '9')
            return -1;
    return std::atoi(symbol.c_str() + n);
}

} // namespace

void CR8EditSFCWnd::SetReadOnly(BOOL bReadOnly)
{
    CR8EditWnd::SetReadOnly(bReadOnly);
    // The base keeps the host's flag as given, but the document is also locked while debugging,
    // whatever the host asked.
    doc.SetReadOnly(bReadOnly || IsDebug());
}

BOOL CR8EditSFCWnd::IsReadOnly()
{
    // True in debug even when the host passed FALSE to SetReadOnly.
    return CR8EditWnd::IsReadOnly() || IsDebug();
}

void CR8EditSFCWnd::SetModified(BOOL bModified)
{
    doc.SetModified(bModified != FALSE);
    // Only setting the flag sends the text to code completion; clearing it, as after a save, sends
    // nothing.
    if (bModified)
        TellCodeCompletion();
}

void CR8EditSFCWnd::TellCodeCompletion()
{
    std::string text;
    // The whole chart is serialized on every call, so this runs once per modification.
    doc.SaveToString(nullptr, text);
    changeLink.ChangeProgram(text);
}

BOOL CR8EditSFCWnd::IsModified()
{
    return doc.IsModified();
}

BOOL CR8EditSFCWnd::IsEmpty()
{
    return doc.GetItems().empty();
}

BOOL CR8EditSFCWnd::HasSelection()
{
    return SelectionHoldsElement();
}

BOOL CR8EditSFCWnd::CanCut()
{
    return doc.CanCut() && !IsReadOnly();
}

void CR8EditSFCWnd::Cut()
{
    // Clear runs after Copy whatever Copy did, so the selection is deleted even when Copy returned
    // early without touching the clipboard.
    if (!CanCut())
        return;
    Copy();
    Clear();
}

void CR8EditSFCWnd::Clear()
{
    if (IsReadOnly())
        return;
    // DeleteSelection's result tells AfterEdit whether anything was removed.
    AfterEdit(doc.DeleteSelection());
}

BOOL CR8EditSFCWnd::CanCopy()
{
    // Copying is gated by enableCopy and a selected element only, not by read-only, so a read-only
    // or debugged chart can still be copied.
    return enableCopy && SelectionHoldsElement();
}

void CR8EditSFCWnd::Copy()
{
    if (!CanCopy())
        return;
    std::string fragment;
    // The fragment is built before the clipboard is opened, so a failed copy leaves the clipboard
    // as it was.
    if (!doc.CopyFragment(fragment))
        return;
    if (!OpenClipboard(GetHwnd()))
        return;
    // EmptyClipboard makes this window the clipboard owner, which Win32 requires before
    // SetClipboardData.
    EmptyClipboard();
    clipboardFormats.SetClipboardText(kChartFragment, fragment.c_str());
    // With copyBitmap set, a picture of the selection goes on the clipboard next to the text
    // fragment.
    if (copyBitmap)
    {
        std::unique_ptr<CR8EditPicture> picture = view.RenderSelectionPicture(nullptr);
        if (picture && picture->GetBitmap() != nullptr)
        {
            // The clipboard owns the bitmap from now on.
            if (SetClipboardData(clipboardFormats.GetFormat(kClipboardBitmap),
                                 picture->GetBitmap()) != nullptr)
                picture->Detach();
        }
    }
    // Reached on every path after a successful OpenClipboard, so the clipboard is never left open.
    CloseClipboard();
}

BOOL CR8EditSFCWnd::CanPaste()
{
    return !IsReadOnly() && clipboardFormats.IsAvailable(kChartFragment);
}

void CR8EditSFCWnd::Paste()
{
    if (!CanPaste())
        return;
    std::string text;
    if (!clipboardFormats.GetClipboardText(GetHwnd(), kChartFragment, text))
        return;
    // The fragment is placed with its top-left corner at the caret cell; ScanExtent measures the
    // fragment's size from the text itself.
    const R8Point c = Caret();
    // A fragment that does not fit still marks the chart modified and
    // records an undo step, so the host hears of every attempt.
    doc.PasteFragment(text, c.x, c.y, CR8EditSFCDocData::ScanExtent(text));
    AfterEdit(true);
}

void CR8EditSFCWnd::InsertTextAt(POINT cell, LPCSTR szText)
{
    // Null or empty text and a read-only chart are ignored without notifying the host.
    if (szText == nullptr || *szText == '\0' || IsReadOnly())
        return;
    doc.PasteFragment(szText, cell.x, cell.y, CR8EditSFCDocData::ScanExtent(szText));
    AfterEdit(true);
}

BOOL CR8EditSFCWnd::CanUndo()
{
    return CanModify() && doc.CanUndo();
}

// Undo and redo repaint and notify even when the stack was empty; a
// read-only or online chart keeps its text (the notification still goes).
void CR8EditSFCWnd::Undo()
{
    if (!IsReadOnly())
        doc.UndoRedoStep(true);
    AfterEdit(true);
}

BOOL CR8EditSFCWnd::CanRedo()
{
    return CanModify() && doc.CanRedo();
}

void CR8EditSFCWnd::Redo()
{
    if (!IsReadOnly())
        doc.UndoRedoStep(false);
    AfterEdit(true);
}

void CR8EditSFCWnd::EmptyUndoStack()
{
    doc.EmptyUndoStack();
}

// The host's requested size is passed on, and the document's answer is returned.
int CR8EditSFCWnd::UndoRedoSize(int iSize)
{
    return doc.UndoRedoSize(iSize);
}

BOOL CR8EditSFCWnd::CanSelectAll()
{
    return TRUE;
}

void CR8EditSFCWnd::SelectAll()
{
    // An empty chart (width or height 0) still selects cell (0,0) instead of -1. For a 5×3 chart
    // the selection is (0,0) to (4,2).
    const int lastColumn = doc.GetWidth() > 0 ? doc.GetWidth() - 1 : 0;
    const int lastRow = doc.GetHeight() > 0 ? doc.GetHeight() - 1 : 0;
    view.SetSelection(R8Point{0, 0}, R8Point{lastColumn, lastRow});
    view.EnsureCaretVisible();
    view.InvalidateAll();
    NotifyHost(3);
}

void CR8EditSFCWnd::SetZoom(int iDir, int iRatio)
{
    // iDir selects the zoom: -1 zooms out, 1 zooms in, 2 fits the whole chart and scrolls to the
    // origin, and 3 fits the selection and scrolls to its corner. Any other value, 0 included,
    // applies iRatio as a percentage. OnChar passes 0 as the ratio for +/-, which those cases
    // ignore.
    switch (iDir)
    {
    case -1:
        view.ZoomOut();
        break;
    case 1:
        view.ZoomIn();
        break;
    case 2:
        view.ZoomToFit(doc.GetWidth(), doc.GetHeight());
        view.ScrollTo(0, 0);
        break;
    case 3:
    {
        const R8Rect s = view.GetSelectionRect();
        // The selection rectangle is inclusive, so columns 2..4 give a width of 3.
        view.ZoomToFit(s.right - s.left + 1, s.bottom - s.top + 1);
        view.ScrollTo(s.left, s.top);
        break;
    }
    default:
        view.SetZoomPercent(iRatio);
        break;
    }
    // Refresh follows every zoom change so the layout matches the new scale before the repaint.
    Refresh();
    view.InvalidateAll();
}

int CR8EditSFCWnd::GetZoom()
{
    return view.GetZoom();
}

void CR8EditSFCWnd::SetGrid(BOOL bGrid)
{
    view.SetGrid(bGrid != FALSE);
    CR8EditWnd::SetGrid(bGrid);
}

BOOL CR8EditSFCWnd::IsGridVisible()
{
    return view.IsGrid();
}

void CR8EditSFCWnd::EnsureSelVisible()
{
    view.EnsureCaretVisible();
    SetFocusState(TRUE);
}

void CR8EditSFCWnd::SetFocusState(BOOL bFocus)
{
    // The old focus state is read before the base overwrites hasFocus, so the host hears code 8
    // only when focus is gained, not on repeated calls.
    const BOOL had = hasFocus;
    CR8EditWnd::SetFocusState(bFocus);
    view.SetFocusShown(bFocus != FALSE);
    if (bFocus && !had)
        NotifyHost(8);
}

BOOL CR8EditSFCWnd::CanSave()
{
    return enabled;
}

void CR8EditSFCWnd::Save(LPCSTR szPath)
{
    // A null or empty path is ignored, and the outcome of the save is not reported back.
    if (szPath != nullptr && *szPath != '\0')
        doc.SaveToFile(szPath);
}

void CR8EditSFCWnd::Load(LPCSTR szPath)
{
    if (szPath == nullptr || *szPath == '\0')
        return;
    doc.LoadFromFile(szPath);
    // The engine learns the loaded chart now, not at its first edit.
    TellCodeCompletion();
    Refresh();
    // A chart one row high gets the caret below it, where the next element goes.
    const R8Point anchor = view.GetSelection().GetAnchor();
    // The anchor stays and the other end goes to column 0. That is row 1 when the chart is one row
    // high, otherwise row 0; for a 4×1 chart the selection spans from the anchor to (0,1).
    view.SetSelection(anchor, R8Point{0, doc.GetHeight() == 1 ? 1 : 0});
    view.EnsureCaretVisible();
    view.InvalidateAll();
    NotifyChanged();
}

void CR8EditSFCWnd::SetText(LPCSTR szText)
{
    // A null pointer loads as empty text.
    doc.LoadFromText(szText != nullptr ? szText : "");
    TellCodeCompletion();
    Refresh();
    view.InvalidateAll();
    NotifyChanged();
}

LPCSTR CR8EditSFCWnd::GetText()
{
    std::string text;
    doc.SaveToString(nullptr, text);
    // Keep holds the string, so the returned pointer still points to something after this local
    // goes away.
    return Keep(std::move(text));
}

int CR8EditSFCWnd::GetTextLenght()
{
    std::string text;
    doc.SaveToString(nullptr, text);
    // The chart is serialized in full just to measure it. The length counts chars of the saved
    // text.
    return static_cast<int>(text.size());
}

void CR8EditSFCWnd::LocateError(LPCSTR szError)
{
    if (szError == nullptr)
        return;
    std::string symbol;
    r8::CQ2RTLOutParser parser;
    // Parsing the line as compiler output comes first. If the parser finds no line or no element
    // part, the whole string is the symbol: trailing spaces and tabs are trimmed, then the string
    // is cut at the first dash, so "GS7\t" and "GS7-x" both become "GS7".
    if (parser.ParseLine(szError) == 0 || parser.GetElementPart(&symbol) == 0)
    {
        // A bare symbol ("GS7") names the element by itself.
        symbol = szError;
        while (!symbol.empty() && (symbol.back() == ' ' || symbol.back() == '\t'))
            symbol.pop_back();
        const std::size_t dash = symbol.find('-');
        if (dash != std::string::npos)
            symbol.resize(dash);
    }
    const CR8EditSFCItem* target = nullptr;
    int n = -1;
    // GT names a transition, GS a step and GM a macro by number. Any other symbol leaves target
    // null, and the caret does not move.
    if ((n = NumberAfter(symbol, "GT")) >= 0)
        target = doc.FindByNumber(SFC_TRANS, n);
    else if ((n = NumberAfter(symbol, "GS")) >= 0)
    {
        for (const auto& item : doc.GetItems())
        {
            // Only a step that the document also reports at its own column and row is accepted.
            if (IsStepKind(*item) && item->GetNumber() == n &&
                doc.ItemAt(item->GetColumn(), item->GetRow()) == item.get())
            {
                target = item.get();
                break;
            }
        }
        if (target == nullptr)
        {
            // No such step: a jump to that step number stands for it.
            for (const auto& item : doc.GetItems())
                if (item->GetType() == SFC_JUMP && item->GetNumber() == n)
                {
                    target = item.get();
                    break;
                }
        }
    }
    else if ((n = NumberAfter(symbol, "GM")) >= 0)
        target = doc.FindByNumber(SFC_MACRO, n);
    // When nothing is found, the caret stays where it was.
    if (target != nullptr)
        MoveCaret(target->GetColumn(), target->GetRow(), false);
}

long CR8EditSFCWnd::GetCurPos()
{
    POINT pt;
    RECT client;
    // Only a pointer inside the client area is used. Outside it, or with no window, the caret cell
    // is returned.
    if (GetHwnd() != nullptr && GetCursorPos(&pt) && ScreenToClient(GetHwnd(), &pt) &&
        GetClientRect(GetHwnd(), &client) && PtInRect(&client, pt))
    {
        const R8Point cell = view.CellFromPoint(pt);
        // A negative cell, as given for a point off the grid, also falls back to the caret.
        if (cell.x >= 0 && cell.y >= 0)
            return PackCell(cell.x, cell.y);
    }
    return GetCaret();
}

long CR8EditSFCWnd::GetSelSize()
{
    const R8Rect s = view.GetSelectionRect();
    // The size is inclusive: a selection from (1,2) to (3,2) packs as 3 wide and 1 high.
    return PackCell(s.right - s.left + 1, s.bottom - s.top + 1);
}

long CR8EditSFCWnd::GetSelPos()
{
    const R8Rect s = view.GetSelectionRect();
    return PackCell(s.left, s.top);
}

long CR8EditSFCWnd::GetCaret()
{
    const R8Point c = Caret();
    return PackCell(c.x, c.y);
}

int CR8EditSFCWnd::GetCellHeight()
{
    return view.GetCellHeight();
}

int CR8EditSFCWnd::GetCellWidth()
{
    return view.GetCellWidth();
}

void CR8EditSFCWnd::SetCellHeight(int iHeight)
{
    // Values below 1, 0 and negatives included, are replaced by the default 50 (180 for width).
    view.SetCellHeight(iHeight < 1 ? kDefaultCellHeight : iHeight);
    Refresh();
    view.InvalidateAll();
}

void CR8EditSFCWnd::SetCellWidth(int iWidth)
{
    view.SetCellWidth(iWidth < 1 ? kDefaultCellWidth : iWidth);
    Refresh();
    view.InvalidateAll();
}

DWORD CR8EditSFCWnd::GetItemType()
{
    const CR8EditSFCItem* item = ItemAtCaret();
    // An empty caret cell answers 0.
    return item != nullptr ? static_cast<DWORD>(item->GetItemType()) : 0;
}

BOOL CR8EditSFCWnd::HideScroll(BOOL bHide)
{
    view.SetNoScroll(bHide != FALSE);
    Refresh();
    return TRUE;
}

BOOL CR8EditSFCWnd::SetSFCSettings(str_R8SFCSettings* pStrSettings)
{
    if (pStrSettings == nullptr)
        return FALSE;
    // The structure's dwFlags is stored whole. SetSFCSettings2 keeps only bit 0, so 0x5 stores 1.
    settings = pStrSettings->dwFlags;
    return TRUE;
}

BOOL CR8EditSFCWnd::SetSFCSettings2(DWORD dwFlags)
{
    settings = dwFlags & 1;
    return TRUE;
}

// Each listed name becomes a window method that calls the document's method of the same name. A
// non-null returned item counts as a change for AfterEdit.
#define R8_INSERT(Name)                                                                            \
    void CR8EditSFCWnd::Name()                                                                     \
    {                                                                                              \
        AfterEdit(doc.Name() != nullptr);                                                          \
    }
R8_INSERT(InsertStep)
R8_INSERT(InsertInitStep)
R8_INSERT(InsertTrans)
R8_INSERT(InsertMainDiv)
R8_INSERT(InsertDiv)
R8_INSERT(InsertCnv)
R8_INSERT(InsertMacro)
R8_INSERT(InsertMacroBody)
R8_INSERT(InsertJump)
R8_INSERT(InsertComment)
#undef R8_INSERT

BOOL CR8EditSFCWnd::CanInsert()
{
    return !IsReadOnly();
}

BOOL CR8EditSFCWnd::CanRenumber()
{
    return !IsReadOnly();
}

void CR8EditSFCWnd::Renumber()
{
    AfterEdit(doc.Renumber());
}

BOOL CR8EditSFCWnd::CanSwapStyle()
{
    return !IsReadOnly() && doc.CanSwapStyle();
}

void CR8EditSFCWnd::SwapStyle()
{
    // Acts on the caret cell. SwapItemStyle and its Can check are the same operation under another
    // name.
    const R8Point c = Caret();
    AfterEdit(doc.SwapStyleAt(c.x, c.y));
}

BOOL CR8EditSFCWnd::CanSwapItemStyle()
{
    return CanSwapStyle();
}

void CR8EditSFCWnd::SwapItemStyle()
{
    SwapStyle();
}

void CR8EditSFCWnd::LockElement(BOOL bLock, int iKind, int iRef)
{
    // The view is repainted whatever the document did with the lock.
    doc.LockElement(bLock != FALSE, iKind, iRef);
    view.InvalidateAll();
}

BOOL CR8EditSFCWnd::IsElementLock(int iKind, int iRef)
{
    return doc.IsElementLock(iKind, iRef);
}

void CR8EditSFCWnd::Lock(BOOL bLock)
{
    doc.LockAtCaret(bLock != FALSE);
    view.InvalidateAll();
}

LPCSTR CR8EditSFCWnd::GetElementText(int iKind, int iRef, int iPart)
{
    // Keep holds the document's string so the pointer can be handed to the host.
    return Keep(doc.GetElementText(iKind, iRef, iPart));
}

void CR8EditSFCWnd::SetElementText(int iKind, int iRef, int iPart, LPCSTR szText)
{
    // Null text is passed as an empty string.
    AfterEdit(doc.SetElementText(iKind, iRef, iPart, szText != nullptr ? szText : ""));
}

int CR8EditSFCWnd::GetElementLanguage(int iKind, int iRef, int iPart)
{
    return doc.GetElementLanguage(iKind, iRef, iPart);
}

long CR8EditSFCWnd::IsSelStep()
{
    return doc.IsSelStep();
}

long CR8EditSFCWnd::IsSelTrans()
{
    return doc.IsSelTrans();
}

long CR8EditSFCWnd::IsSelMacro()
{
    return doc.IsSelMacro();
}

DWORD CR8EditSFCWnd::IsSelComment()
{
    return static_cast<DWORD>(doc.IsSelComment());
}

long CR8EditSFCWnd::GetSelRefNum()
{
    return doc.GetSelRefNum();
}

void CR8EditSFCWnd::EnterSelRef()
{
    // -1 is passed here and by Ctrl+Enter, while the digit keys pass 0 to 9.
    AfterEdit(doc.EnterReference(-1));
}

BOOL CR8EditSFCWnd::CanEnterSelRef()
{
    return doc.CanEnterSelRef();
}

BOOL CR8EditSFCWnd::CanEditSelCode()
{
    return doc.CanEditSelCode();
}

void CR8EditSFCWnd::SetNoteDisplay(BOOL bSet)
{
    // Notes are display mode 1. GetNoteDisplay is true only for exactly 1, so other modes read as
    // false.
    view.SetDisplayMode(bSet ? 1 : 0);
    view.InvalidateAll();
}

BOOL CR8EditSFCWnd::GetNoteDisplay()
{
    return view.GetDisplay() == 1;
}

void CR8EditSFCWnd::SetDisplay(WORD wDisplay)
{
    view.SetDisplayMode(wDisplay);
    view.InvalidateAll();
}

WORD CR8EditSFCWnd::GetDisplay()
{
    return view.GetDisplay();
}

const CR8EditSFCItem* CR8EditSFCWnd::SelectNextItem(bool loop)
{
    // The search starts from the caret's item, which may be null for an empty cell.
    const CR8EditSFCItem* next = doc.FindNext(ItemAtCaret(), loop, 0);
    if (next == nullptr)
        return nullptr;
    MoveCaret(next->GetColumn(), next->GetRow(), false);
    view.InvalidateAll();
    return next;
}

long CR8EditSFCWnd::NextPosItem(BOOL bLoop)
{
    const CR8EditSFCItem* next = SelectNextItem(bLoop != FALSE);
    // Answers 0 when no next item is found.
    return next != nullptr ? next->GetNumber() : 0;
}

long CR8EditSFCWnd::IsStep(int iX, int iY)
{
    // NumberAt applies the predicate to the item at the cell.
    return NumberAt(iX, iY, [](const CR8EditSFCItem& i) { return IsStepKind(i); });
}

long CR8EditSFCWnd::IsTrans(int iX, int iY)
{
    return NumberAt(iX, iY, [](const CR8EditSFCItem& i) { return i.GetType() == SFC_TRANS; });
}

long CR8EditSFCWnd::IsComment(int iX, int iY)
{
    return NumberAt(iX, iY, [](const CR8EditSFCItem& i) { return i.GetType() == SFC_NOTE; });
}

long CR8EditSFCWnd::IsMacro(int iX, int iY)
{
    return NumberAt(iX, iY, [](const CR8EditSFCItem& i) { return i.GetType() == SFC_MACRO; });
}

DWORD CR8EditSFCWnd::GetItemGUID(int iX, int iY)
{
    const CR8EditSFCItem* item = doc.ItemAt(iX, iY);
    // An empty cell answers key 0.
    return item != nullptr ? item->GetKey() : 0;
}

void CR8EditSFCWnd::GotoXY(DWORD dwX, DWORD dwY)
{
    // Values above 0x7FFF are clamped so that the cast to int stays positive. 40000 becomes 32767.
    const int column = dwX > 0x7FFF ? 0x7FFF : static_cast<int>(dwX);
    const int row = dwY > 0x7FFF ? 0x7FFF : static_cast<int>(dwY);
    MoveCaret(column, row, false);
    view.InvalidateAll();
}

int CR8EditSFCWnd::GetHeight()
{
    return doc.GetHeight();
}

int CR8EditSFCWnd::GetWidth()
{
    return doc.GetWidth();
}

int CR8EditSFCWnd::GetContentWidth()
{
    return view.GetContentWidth();
}

int CR8EditSFCWnd::GetContentHeight()
{
    return view.GetContentHeight();
}

void CR8EditSFCWnd::SetTimer()
{
    AfterEdit(doc.SetTimer());
}

BOOL CR8EditSFCWnd::SetBW(BOOL bBackWhite)
{
    view.SetBlackWhite(bBackWhite != FALSE);
    view.InvalidateAll();
    return TRUE;
}

void CR8EditSFCWnd::SetBookmark(BOOL bSet)
{
    doc.SetBookmark(bSet != FALSE);
    view.InvalidateAll();
}

BOOL CR8EditSFCWnd::IsBookmark()
{
    return doc.IsBookmark();
}

void CR8EditSFCWnd::DeleteAllBookmark()
{
    doc.ClearBookmarks();
    view.InvalidateAll();
}

void CR8EditSFCWnd::ToggleBookmarkAtCaret()
{
    doc.ToggleBookmark();
    view.InvalidateAll();
}

void CR8EditSFCWnd::GoNextBookmark()
{
    doc.NextBookmark();
    view.InvalidateAll();
}

void CR8EditSFCWnd::GoPrevBookmark()
{
    doc.PreviousBookmark();
    view.InvalidateAll();
}

void CR8EditSFCWnd::SetPrinterSetup(str_R8PrintFolioSetup* pStrSetup)
{
    // Only the black/white choice is taken from the print setup, and only for off-screen drawing.
    if (pStrSetup != nullptr)
        view.SetOffscreenBlackWhite(pStrSetup->dwBlackWhite != 0);
}

void CR8EditSFCWnd::DrawContent(HDC hDC, PAINTSTRUCT* pPaint)
{
    // Without a PAINTSTRUCT, the view gets a null rectangle to draw.
    view.DrawScreen(hDC, pPaint != nullptr ? &pPaint->rcPaint : nullptr);
}

int CR8EditSFCWnd::PaintRectToDC(HDC hDC, const RECT* pRect)
{
    return view.PaintRectToDC(hDC, pRect);
}

BOOL CR8EditSFCWnd::Find(const CR8FindRecord* pRecord, CR8FindResult* pResult)
{
    if (pRecord == nullptr)
        return FALSE;
    R8SFCFindRecord record;
    record.findText = pRecord->find;
    record.command = pRecord->command;
    record.flags = pRecord->flags;
    // The document searches using the current selection rectangle and the caret as its starting
    // context.
    const CR8EditSFCItem* found = doc.Find(record, view.GetSelectionRect(), Caret());
    if (found == nullptr)
        return FALSE;
    MoveCaret(found->GetColumn(), found->GetRow(), false);
    if (pResult != nullptr)
    {
        // A hit always reports a count of 1, at the found element's row and column.
        pResult->found = TRUE;
        pResult->count = 1;
        pResult->line = found->GetRow();
        pResult->column = found->GetColumn();
    }
    return TRUE;
}

void CR8EditSFCWnd::GetScrollUnits(int* pUnitX, int* pUnitY)
{
    // One scroll unit is one cell, so scrolling follows the current cell size.
    if (pUnitX != nullptr)
        *pUnitX = view.GetCellWidth();
    if (pUnitY != nullptr)
        *pUnitY = view.GetCellHeight();
}

BOOL CR8EditSFCWnd::ReloadBitmap()
{
    // Always answers TRUE. The document reloads everything, and the view repaints.
    doc.ReloadAll();
    view.InvalidateAll();
    return TRUE;
}
