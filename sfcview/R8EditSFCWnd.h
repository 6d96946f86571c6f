// The SFC chart editor window: the concrete editor this module builds on the
// family's window base. It owns the view (geometry, caret, selection,
// drawing) and the document (the chart and its undo history), answers the
// base's operations for the chart, and tells the host what changed.
#pragma once

#include "chart/R8EditSFCBeep.h"
#include "chart/R8EditSFCDoc.h"
#include "chart/R8EditSFCDocView.h"
#include "chart/R8EditSFCPrompt.h"
#include "chart/R8NoteBox.h"
#include "sfcview/R8NoteEdit.h"
#include "frame/R8EditWnd.h"
#include "online/R8EditNoteMW.h"
#include "online/R8EditSFCDbg.h"
#include "sfcview/R8EditSFCDCo.h"
#include "sfcview/R8EditSFCDrop.h"
#include "sfcview/R8EditSFCDropHandler.h"
#include "sfcview/R8EditSFCTooltip.h"

#include <string>

// The settings record of SetSFCSettings: the editor reads its first field.
struct str_R8SFCSettings
{
    DWORD dwFlags;
};

// The printer setup record of SetPrinterSetup: its first field is the
// black-and-white flag.
struct str_R8PrintFolioSetup
{
    DWORD dwBlackWhite;
};

class CR8CommentBox;

class CR8EditSFCWnd : public CR8EditWnd
{
public:
    CR8EditSFCWnd();
    ~CR8EditSFCWnd() override;

    // WM_CREATE: the base initialisation, then the chart window's own.
    void OnCreate(HWND window, const CREATESTRUCTA* create);

    // Timer and drag-and-drop messages, offered before the procedure's own
    // list; true when taken.
    bool PreHandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // The chart window's private messages WM_USER + 1 ... + 248; true when taken.
    bool HandleChartMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

    void OnSize(int width, int height);
    void OnSysColorChange();
    // Keyboard handling; a non-zero answer means the key was used.
    int OnKeyDown(WPARAM key, LPARAM flags);
    void OnChar(WPARAM ch, LPARAM flags);
    // A scroll bar message or a wheel step: bar SB_HORZ or SB_VERT.
    void OnScroll(int bar, int code, int position);
    void OnMouseWheel(WPARAM wParam);

    void OnMouseMove(WPARAM keys, POINT pt);
    void OnLButtonDown(WPARAM keys, POINT pt);
    void OnLButtonUp(WPARAM keys, POINT pt);
    void OnLButtonDblClk(WPARAM keys, POINT pt);
    void OnRButtonDown(WPARAM keys, POINT pt);
    void OnRButtonUp(WPARAM keys, POINT pt);
    void OnMButtonDown(POINT pt);
    void OnMButtonUp();
    // The pointer went to another window before the release: ends a ruler
    // drag (the size stays as last applied), drag-selecting and the countdown.
    void OnCaptureLost();
    // The window timer's periodic work: automatic scrolling, the drag start.
    void OnTimer();
    // WM_SETCURSOR over the client area: true when the cursor was set.
    bool OnSetCursor();
    void HideTooltip();
    // Help on the element under the caret (the F1 key): its kind's topic of
    // the chart's help book, or the editor's contents without one.
    void ShowHelpAtCaret();
    // Lays an edit over the note at the caret (one cell, not read-only, not
    // locked); 0 when there is no such note. Applying the edit is one undo
    // step.
    int EditNoteAtCaret();
    CR8NoteEdit& GetNoteEdit() { return noteEdit; }

    // Drag and drop fills this in; the default starts nothing.
    void SetDropHandler(CR8EditSFCDropHandler* handler);
    // WM_RTLDRAGDROP: a drag event over the window; answers the drop effect.
    LRESULT OnDragDropMessage(WPARAM code, LPARAM event);
    CR8EditSFCDrop& GetDrop() { return drop; }
    // Ticks left before a press held still inside the selection starts a drag.
    int GetDragCountdown() const { return dragCountdown; }

    // Moves the caret to the element after the one at the caret (wrapping
    // with loop); null when there is none.
    const CR8EditSFCItem* SelectNextItem(bool loop);

    CR8EditSFCDoc& GetDocument() { return doc; }
    CR8EditSFCDCo& GetView() { return view; }
    DWORD GetSettings() const { return settings; }

    // --- operations of the base ---
    LPCSTR GetClassName() override;
    void SetFocusState(BOOL bFocus) override;
    void DrawContent(HDC hDC, PAINTSTRUCT* pPaint) override;
    int PaintRectToDC(HDC hDC, const RECT* pRect) override;
    BOOL Find(const CR8FindRecord* pRecord, CR8FindResult* pResult) override;
    BOOL FindAgain() override;
    void InsertTextAt(POINT cell, LPCSTR szText) override;
    void GetScrollUnits(int* pUnitX, int* pUnitY) override;

    void SetReadOnly(BOOL bReadOnly) override;
    BOOL IsReadOnly() override;
    void SetModified(BOOL bModified) override;
    BOOL IsModified() override;
    void SetDebug(BOOL bDebug) override;
    BOOL IsEmpty() override;
    BOOL HasSelection() override;
    BOOL CanCut() override;
    void Cut() override;
    void Clear() override;
    BOOL CanCopy() override;
    void Copy() override;
    BOOL CanPaste() override;
    void Paste() override;
    BOOL CanUndo() override;
    void Undo() override;
    BOOL CanRedo() override;
    void Redo() override;
    BOOL CanSelectAll() override;
    void SelectAll() override;
    void SetZoom(int iDir, int iRatio) override;
    int GetZoom() override;
    void SetGrid(BOOL bGrid) override;
    BOOL IsGridVisible() override;
    void EnsureSelVisible() override;
    void EmptyUndoStack() override;
    BOOL CanSave() override;
    void Save(LPCSTR szPath) override;
    void Load(LPCSTR szPath) override;
    void SetText(LPCSTR szText) override;
    LPCSTR GetText() override;
    int GetTextLenght() override;
    void LocateError(LPCSTR szError) override;
    long GetCurPos() override;
    long GetSelSize() override;
    long GetSelPos() override;
    int GetCellHeight() override;
    int GetCellWidth() override;
    void SetCellHeight(int iHeight) override;
    void SetCellWidth(int iWidth) override;
    DWORD GetItemType() override;
    int UndoRedoSize(int iSize) override;
    BOOL HideScroll(BOOL bHide) override;
    BOOL SetSFCSettings(str_R8SFCSettings* pStrSettings) override;
    BOOL SetSFCSettings2(DWORD dwFlags) override;
    void InsertJump() override;
    void InsertComment() override;
    void LockElement(BOOL bLock, int iKind, int iRef) override;
    BOOL IsElementLock(int iKind, int iRef) override;
    BOOL CanInsert() override;
    void InsertStep() override;
    void InsertTrans() override;
    void InsertMainDiv() override;
    void InsertDiv() override;
    void InsertCnv() override;
    void InsertMacro() override;
    void InsertMacroBody() override;
    BOOL CanSwapStyle() override;
    void SwapStyle() override;
    void InsertInitStep() override;
    LPCSTR GetElementText(int iKind, int iRef, int iPart) override;
    void SetElementText(int iKind, int iRef, int iPart, LPCSTR szText) override;
    long IsSelStep() override;
    long IsSelTrans() override;
    long IsSelMacro() override;
    DWORD IsSelComment() override;
    long GetSelRefNum() override;
    void Lock(BOOL bLock) override;
    void EnterSelRef() override;
    BOOL CanEnterSelRef() override;
    BOOL CanEditSelCode() override;
    int GetElementLanguage(int iKind, int iRef, int iPart) override;
    void SetNoteDisplay(BOOL bSet) override;
    BOOL GetNoteDisplay() override;
    void SetDisplay(WORD wDisplay) override;
    WORD GetDisplay() override;
    BOOL CanRenumber() override;
    void Renumber() override;
    long NextPosItem(BOOL bLoop) override;
    long IsStep(int iX, int iY) override;
    long IsTrans(int iX, int iY) override;
    long IsComment(int iX, int iY) override;
    long IsMacro(int iX, int iY) override;
    BOOL CanSwapItemStyle() override;
    void SwapItemStyle() override;
    LPCSTR GetParent() override;
    LPCSTR GetInstance() override;
    void SetTimer() override;
    DWORD GetItemGUID(int iX, int iY) override;
    void GotoXY(DWORD dwX, DWORD dwY) override;
    int GetHeight() override;
    int GetWidth() override;
    int GetContentWidth() override;
    int GetContentHeight() override;
    BOOL SetBW(BOOL bBackWhite) override;
    void SetInstance(LPCSTR szInstance) override;
    void SetParent(LPCSTR szParent) override;
    BOOL SetProjectPath(LPCSTR szProjectPath) override;
    void SetID(DWORD dwID) override;
    // Breakpoints and trace points on transitions.
    BOOL SetBkpEx(LPCSTR szLocation, DWORD dwType) override;
    void SetBkp(LPCSTR szLocation) override;
    void SetTracePoint(LPCSTR szLocation) override;
    void RemoveBkp(LPCSTR szLocation) override;
    void RemoveAllBkp() override;
    BOOL HasBreakpoint() override;
    BOOL HasTracepoint() override;
    LPCSTR GetBkpList() override;
    // Message 1025 from the middleware: wParam 1, lParam the subscription.
    void OnRuntimeData(WPARAM wParam, LPARAM lParam);
    // After a scroll or an edit, while online: subscriptions follow the chart.
    void RefreshOnline();
    CR8EditSFCDbg& GetOnlineClient() { return dbg; }
    // Online, the notes' objects follow the controller; offline they show
    // their properties again.
    void SetNotesOnline(bool on);
    bool AreNotesOnline() const { return notesOnline; }
    // The comment box of the note in the cell, or null.
    CR8CommentBox* NoteBoxAt(int column, int row) const;
    CR8EditSFCTooltip* GetTooltip() { return sfcTooltip; }
    void SetBookmark(BOOL bSet) override;
    BOOL IsBookmark() override;
    void DeleteAllBookmark() override;
    void ToggleBookmarkAtCaret() override;
    void GoNextBookmark() override;
    void GoPrevBookmark() override;
    long GetCaret() override;
    void SetPrinterSetup(str_R8PrintFolioSetup* pStrSetup) override;

    // --- printing and folios (the chart's cells are the folio units) ---
    BOOL CollectFolio(POINT point, RECT* pCells, std::vector<DWORD>* pList) override;
    BOOL CollectFolioEx(int iFolioX, int iFolioY, RECT* pCells, std::vector<DWORD>* pList) override;
    void DrawFolioFrame(HDC hDC, int iLeft, int iTop, int iRight, int iBottom) override;
    std::unique_ptr<CR8EditPicture> RenderFolioBitmap(const std::vector<DWORD>* pList,
                                                      const RECT* pCells) override;
    std::unique_ptr<CR8EditPicture> RenderFolio(const std::vector<DWORD>* pList, const RECT* pCells,
                                                HDC hDC) override;
    void DrawSummary(RECT* pExtent, BOOL bAll, HDC hDC) override;
    int PrintGetNbVertFolio() override;
    int PrintGetNbHorzFolio() override;
    BOOL IsPrintGraphic() override;
    BOOL SetPrinter(int iDPIX, int iDPIY, int iFolioWidth, int iFolioHeight) override;
    int GetNbVertFolioEx() override;
    int GetNbHorzFolioEx() override;
    BOOL ForcePrintZoom(BOOL bForce, int iZoom) override;
    BOOL AdjustFolio(int iMaxFolioX, int iMaxFolioY) override;

    // Every note loads its pictures again; the chart is repainted.
    BOOL ReloadBitmap() override;

    // Cell packing of the position commands: row high, column low.
    static long PackCell(int column, int row);

private:
    // The document's window side, kept apart so the interfaces' names do not
    // meet the commands of the same names.
    class DocView : public CR8EditSFCDocView
    {
    public:
        explicit DocView(CR8EditSFCWnd& owner) : owner(owner) {}
        R8Point GetCaret() const override;
        R8Point GetAnchor() const override;
        void SetCaret(int column, int row) override;
        void ScrollCaretIntoView() override;
        void RepaintCell(int column, int row) override;
        void RepaintAll() override;
        std::intptr_t GetWindowHandle() const override;
        const CR8EditSFCItemView* GetGeometry() const override;

    private:
        CR8EditSFCWnd& owner;
    };
    // The document asks its numbers through the reference dialog.
    class Prompt : public CR8EditSFCPrompt
    {
    public:
        bool AskNumber(std::intptr_t owner, const R8Rect& area, int startDigit,
                       int& number) override;
    };
    // The document's chart text after each change goes to the window's code
    // completion link, which the database binding holds.
    class ChangeLink : public CR8EditSFCChangeTarget
    {
    public:
        explicit ChangeLink(CR8EditSFCWnd& owner) : owner(owner) {}
        void ChangeProgram(const std::string& chartText) override;

    private:
        CR8EditSFCWnd& owner;
    };
    // Gives every new note a comment box living in this window.
    class NoteParent : public CR8NoteParent
    {
    public:
        explicit NoteParent(CR8EditSFCWnd& window) : owner(window) {}
        std::unique_ptr<CR8NoteBox> CreateNoteBox() override;

    private:
        CR8EditSFCWnd& owner;
    };
    class Beeper : public CR8EditSFCBeep
    {
    public:
        void Beep() override { MessageBeep(MB_OK); }
    };

    // Recompute the view after a change of the chart or its size.
    void Refresh();
    // Units per folio for the current cell size.
    void RecomputeFolio();
    // Content changed: code 20 to the host.
    void NotifyChanged();
    // After an edit that may have changed the chart: refresh and notify.
    void AfterEdit(bool changed);
    // The whole chart text to the code-completion engine.
    void TellCodeCompletion();
    // True (and notification 3) when the caret or the selection changed.
    bool MoveCaret(int column, int row, bool extend, bool scroll = true);
    // The pointer and key road to a cell: extends while drag-selecting or
    // with Shift, else collapses (always when forced); notification 3.
    void MoveCaretTo(int column, int row, bool shift, bool force, bool scroll);
    // Pointer to cell: the caret follows the client point (clamped into the
    // chart area when asked); false when nothing changed.
    bool PointerToCell(POINT pt, bool shift, bool clamp);
    // The pointer's position in client coordinates.
    POINT PointerPosition() const;
    bool SetPointerCursor(POINT pt);
    bool AutoScroll();
    // The zone of a step's text box under the point, -1 for none.
    int StepZoneAt(const CR8EditSFCItem& item, R8Point cell, POINT pt);
    // Keys: the table rows that need more than a caret move.
    void KeyEnd(bool ctrl, bool shift);
    void KeyHelp();
    void InsertByLetter(char letter);
    // After a key the document handled: refresh when it changed, code 20.
    void AfterKey(bool changed);
    R8Point Caret() const { return view.GetCaret(); }
    CR8EditSFCItem* ItemAtCaret() const;
    // The number of the element at the cell when test accepts it, else 0.
    long NumberAt(int column, int row, bool (*test)(const CR8EditSFCItem&)) const;
    bool SelectionHoldsElement() const;
    LPCSTR Keep(std::string text);
    // Online, the pointer on a note's object is the object's: true when
    // the press, move or release was taken.
    bool PointerOnNoteObject(Y4Pointer what, POINT pt);
    void UseNoteObject(R8Point cell, const CY4Use& use);
    // Logical clipboard formats of the chart: the fragment and the picture.
    static constexpr int kChartFragment = 5;
    static constexpr int kClipboardBitmap = 10;

    CR8EditSFCDCo view;
    CR8EditSFCDoc doc;
    DocView docView{*this};
    Prompt prompt;
    ChangeLink changeLink{*this};
    Beeper beeper;
    NoteParent noteParent{*this};
    HCURSOR panCursor = nullptr;
    R8Point DropCell(const str_DragEvent& event) const;
    void DropAt(R8Point cell, const std::string& text, const str_DropResult& result, const R8Rect* outline);

    CR8EditSFCDrop drop;
    CR8EditSFCDropHandler noDrops;
    CR8EditSFCDropHandler* dropHandler = &noDrops;
    POINT pressedPos = {-1, -1};
    int dragCountdown = 0;
    CR8EditSFCDbg dbg;
    CR8EditSFCTooltip* sfcTooltip = nullptr; // owned by the base
    BOOL followActive = FALSE;
    DWORD settings = 0;
    CR8NoteOnline noteOnline;
    bool notesOnline = false;
    // The note whose object took the press: its cell and object.
    R8Point pressedNoteCell = {-1, -1};
    const void* pressedNoteObject = nullptr;
    std::string instanceName;
    std::string parentName;
    std::string textResult; // storage behind the texts the commands return
    CR8NoteEdit noteEdit;
};
