/*
 * Provides two read-only tables and three lookups over them for the command kit. One table maps
 * command names to descriptions, each entry also carrying a third field that nothing here reads.
 * The other maps a few command names to special default answers. FindDescription and Descriptions
 * expose the first table. DefaultAnswer gives the answer of a command without a description: a
 * listed special default if there is one, else a text chosen from its return type. The functions
 * keep no state, need no call order, and return pointers or copies from constexpr storage that
 * lives for the whole program.
 */
#include "workbench/kit/KitDescriptions.h"

#include "commands/CommandTable.h"

#include <cstring>
#include <string_view>

namespace r8
{

namespace
{

// One line per command that the chart editor (or the editor base, on its
// behalf) answers with more than a default. Order follows the identifiers.
constexpr CommandDescription kDescriptions[] = {
    {"Help", "Builds the help table of every command (header line, then one line per command: return type, name, parameter types, each quoted and separated by \";\"). With a file name, also writes the table to that file. Returns the table; it stays valid until the next help command.", ""},
    {"SetEnable", "Enables or disables the editor. A disabled editor ignores keys and mouse presses. The argument is TRUE for a non-zero number, \"TRUE\" or \"ON\".", ""},
    {"IsEnable", "Returns TRUE while the editor is enabled.", ""},
    {"SetReadOnly", "Sets or clears the read-only flag. While read-only (or online) nothing in the chart can be changed.", ""},
    {"IsReadOnly", "Returns TRUE while the chart is read-only or the editor is online.", ""},
    {"SetModified", "Sets or clears the modified flag. Setting it also hands the chart text to the code-completion engine.", ""},
    {"IsModified", "Returns TRUE when the chart changed since it was loaded, saved or marked unmodified.", ""},
    {"IsEmpty", "Returns TRUE when the chart holds no element.", ""},
    {"SetDebug", "Switches online mode on or off: online, the editor is read-only and shows the controller's active steps and transition states.", ""},
    {"SetProjectPath", "Opens the project database of the given folder for this editor (and its online client). Returns TRUE when the project could be opened.", ""},
    {"CanCut", "Returns TRUE when the selection holds elements that can be deleted and the chart is not read-only.", ""},
    {"Cut", "Copies the selection to the clipboard, then deletes it.", "20"},
    {"Clear", "Deletes the selected elements.", "20"},
    {"CanCopy", "Returns TRUE when copying is enabled (EnableCopy) and there is a selection.", ""},
    {"Copy", "Puts the selection's chart text on the clipboard in the chart format and, when CopyBitmap is on, a picture of the selected cells.", ""},
    {"CanPaste", "Returns TRUE when the chart is not read-only and the clipboard holds chart text.", ""},
    {"Paste", "Inserts the chart text from the clipboard at the caret, with fresh numbers. A fragment that does not fit beeps and changes nothing.", "20"},
    {"CanUndo", "Returns TRUE when there is an edit to undo and the chart may be modified.", ""},
    {"Undo", "Undoes the last edit.", "20"},
    {"CanRedo", "Returns TRUE when there is an undone edit to redo and the chart may be modified.", ""},
    {"Redo", "Redoes the last undone edit.", "20"},
    {"CanSelectAll", "Returns TRUE.", ""},
    {"SelectAll", "Selects every cell from the top left to the chart's last column and row, and scrolls the caret into view.", "3"},
    {"CanSave", "Returns TRUE while the editor is enabled.", ""},
    {"Save", "Writes the chart text (chart block and program section) to the file.", ""},
    {"Load", "Reads the chart from the file; the caret goes to the top left.", "20"},
    {"SetText", "Replaces the chart with the chart text given.", "20"},
    {"GetText", "Returns the chart text: the chart block followed by the program section the workbench compiles.", ""},
    {"GetTextLenght", "Returns the length of the chart text in bytes.", ""},
    {"LocateError", "Reads an error location from a message line of the workbench's output and selects the element it names (\"GS7\" a step, or a jump to step 7; \"GT3\" a transition; \"GM2\" a macro step).", "3"},
    {"EmptyUndoStack", "Forgets every undo and redo record.", ""},
    {"SetID", "Sets the identifier of the program this chart belongs to in the project database.", ""},
    {"SetZoom", "iDir -1 zooms out, 1 zooms in, 2 fits the whole chart, 3 fits the selection; any other iDir sets iRatio percent.", ""},
    {"SetGrid", "Shows or hides the grid.", ""},
    {"FindReplace", "Finds (and replaces in) element texts with the find frame of the editor family; returns the number of matches.", "3"},
    {"Goto", "Selects the element a message line names, as LocateError.", "3"},
    {"GetCurPos", "Returns the cell under the mouse pointer as row (high word) and column (low word); the caret cell when the pointer is outside the window.", ""},
    {"PaintToDC", "Paints the chart area given in pixels into the device context hDC. Returns non-zero when something was painted.", ""},
    {"GetFirstChar", "Returns the character that started the current keyboard edit.", ""},
    {"IsGridVisible", "Returns TRUE while the grid is shown.", ""},
    {"EnableDragnDrop", "Allows or forbids dragging elements out of the chart. Returns TRUE.", ""},
    {"UndoRedoSize", "Sets how many edits the undo history keeps and empties it; returns the size set.", ""},
    {"CopyBitmap", "Chooses whether Copy also puts a picture of the selection on the clipboard. Returns TRUE.", ""},
    {"PromptVarname", "Stores the flag. Returns TRUE.", ""},
    {"PromptInstance", "Stores the flag. Returns TRUE.", ""},
    {"EnablePulse", "Stores the flag. Returns TRUE.", ""},
    {"SetContents", "Sets the content type and the qualifier prefix (\"qualifier-suffix\"); returns the type.", ""},
    {"PrintSetProperty", "Sets a printing property of the folio layout (resolution, folio size).", ""},
    {"PrintGetNbVertFolio", "Returns the number of folio rows the chart needs when printed.", ""},
    {"PrintGetNbHorzFolio", "Returns the number of folio columns the chart needs when printed.", ""},
    {"PrintGetFolio", "Returns TRUE: every folio of the chart exists.", ""},
    {"PrintFolio", "Writes a picture of folio (iX, iY) to the file.", ""},
    {"GetCellHeight", "Returns the cell height in pixels.", ""},
    {"GetCellWidth", "Returns the cell width in pixels.", ""},
    {"SetCellHeight", "Sets the cell height in pixels.", ""},
    {"SetCellWidth", "Sets the cell width in pixels.", ""},
    {"EnsureSelVisible", "Scrolls the caret into view and shows the focus rectangle.", "8"},
    {"CanInsertText", "Returns TRUE while the editor is enabled and not read-only.", ""},
    {"InsertText", "Inserts chart text (a fragment as Copy writes it) at cell (iX, iY); a fragment that does not fit beeps and changes nothing.", "20"},
    {"SummaryPrint", "Paints the summary picture of the chart (all of it, or the visible part) into the device context.", ""},
    {"AutoDeclareInst", "Stores the flag. Returns TRUE.", ""},
    {"SetWidthSummaryPrint", "Sets the width of the summary picture.", ""},
    {"SetHeightSummaryPrint", "Sets the height of the summary picture.", ""},
    {"HasSelection", "Returns TRUE when cells are selected.", ""},
    {"InsertJump", "Inserts a jump at the caret.", "20"},
    {"InsertComment", "Inserts a note at the caret.", "20"},
    {"Lock", "Locks or unlocks the element under the caret.", ""},
    {"CanInsert", "Returns TRUE when the chart is not read-only.", ""},
    {"InsertStep", "Inserts a step at the caret, with a transition below it when the chart needs one.", "20"},
    {"InsertTrans", "Inserts a transition at the caret.", "20"},
    {"InsertMainDiv", "Inserts a main divergence node at the caret.", "20"},
    {"InsertDiv", "Inserts a divergence branch at the caret.", "20"},
    {"InsertCnv", "Inserts a convergence branch at the caret.", "20"},
    {"InsertMacro", "Inserts a macro step at the caret.", "20"},
    {"InsertMacroBody", "Inserts the body of a macro step (begin and end steps) at the caret.", "20"},
    {"CanSwapStyle", "Returns TRUE when the element under the caret can change its style.", ""},
    {"SwapStyle", "Changes the style of the element under the caret (single or double line, step or initial step).", "20"},
    {"InsertInitStep", "Inserts an initial step at the caret.", "20"},
    {"GetTransCode", "Returns the condition of transition number iRef.", ""},
    {"GetTransNote", "Returns the note of transition number iRef.", ""},
    {"SetTransNote", "Replaces the note of transition number iRef.", "20"},
    {"GetStepCode_Def", "Returns the main action of step number iRef.", ""},
    {"SetStepCode_Def", "Replaces the main action of step number iRef.", "20"},
    {"GetStepCode_P1", "Returns the P1 action (once on activation) of step number iRef.", ""},
    {"SetStepCode_P1", "Replaces the P1 action of step number iRef.", "20"},
    {"GetStepCode_N", "Returns the N action (every cycle while active) of step number iRef.", ""},
    {"SetStepCode_N", "Replaces the N action of step number iRef.", "20"},
    {"GetStepCode_P0", "Returns the P0 action (once on deactivation) of step number iRef.", ""},
    {"SetStepCode_P0", "Replaces the P0 action of step number iRef.", "20"},
    {"GetStepNote", "Returns the note of step number iRef.", ""},
    {"SetStepNote", "Replaces the note of step number iRef.", "20"},
    {"IsSelStep", "Returns the number of the step under the caret (initial and macro-body steps included), else 0.", ""},
    {"IsSelTrans", "Returns the number of the transition under the caret, else 0.", ""},
    {"GetSelRefNum", "Returns the number of the element under the caret, else 0.", ""},
    {"LockStep", "Locks or unlocks step number iRef.", ""},
    {"LockTrans", "Locks or unlocks transition number iRef.", ""},
    {"EnterSelRef", "Asks for a new number for the element under the caret in the reference dialog and renumbers it (a jump gets a new target).", "20"},
    {"CanEnterSelRef", "Returns TRUE when the element under the caret has a number that can be edited.", ""},
    {"CanEditSelCode", "Returns TRUE when the element under the caret has code that can be edited.", ""},
    {"GetStepLanguageP1", "Returns the language code of the P1 action of step number iRef.", ""},
    {"GetStepLanguageN", "Returns the language code of the N action of step number iRef.", ""},
    {"GetStepLanguageP0", "Returns the language code of the P0 action of step number iRef.", ""},
    {"GetTransLanguage", "Returns the language code of the condition of transition number iRef.", ""},
    {"SetNoteDisplay", "Shows the notes in the step boxes (display mode 1) or the actions (mode 0).", ""},
    {"GetNoteDisplay", "Returns TRUE in display mode 1 (notes).", ""},
    {"CanRenumber", "Returns TRUE when the chart is not read-only.", ""},
    {"Renumber", "Numbers the steps and transitions again in reading order, column by column, and updates every reference in code and jumps.", "20"},
    {"NextPosItem", "Moves the caret to the next element in position order (from the start again when bLoop) and returns its number, 0 when none.", "3"},
    {"ActiveStep", "Marks the step number given as the active one (online display).", ""},
    {"IsStep", "Returns the number of the step at cell (iX, iY), else 0.", ""},
    {"IsTrans", "Returns the number of the transition at cell (iX, iY), else 0.", ""},
    {"EnableCopy", "Allows or forbids copying. Returns TRUE.", ""},
    {"SetTransCode", "Replaces the condition of transition number iRef.", "20"},
    {"GetZoom", "Returns the zoom in percent.", ""},
    {"IsStepLock", "Returns TRUE when step number iRef is locked.", ""},
    {"IsTransLock", "Returns TRUE when transition number iRef is locked.", ""},
    {"IsDebug", "Returns TRUE while the editor is online.", ""},
    {"RemoveAllBkp", "Removes every breakpoint and trace point and clears the live states.", ""},
    {"SetBkp", "Sets or removes a breakpoint at the location given by the debugger.", ""},
    {"GetCaret", "Returns the caret cell as row (high word) and column (low word).", ""},
    {"HasBreakpoint", "Returns TRUE when the location given holds a breakpoint.", ""},
    {"SetInstance", "Sets the instance name used to find the chart's symbols in the controller.", ""},
    {"SetParent", "Sets the parent name used to find the chart's symbols in the controller.", ""},
    {"ReloadBitmap", "Reloads the pictures that notes show and repaints.", ""},
    {"GetSelSize", "Returns the selection size in cells: height (high word) and width (low word).", ""},
    {"GetSelPos", "Returns the top-left cell of the selection: row (high word) and column (low word).", ""},
    {"CanSwapItemStyle", "Returns TRUE when the element under the caret can change its style.", ""},
    {"SwapItemStyle", "Changes the style of the element under the caret.", "20"},
    {"GetParent", "Returns the parent name of the online client.", ""},
    {"GetInstance", "Returns the instance name of the online client.", ""},
    {"HideScroll", "Hides or shows the scroll bars.", ""},
    {"SetTimer", "Gives the transition under the caret a step-time condition (\"GSn.T >= t#...\"), asking the duration in the reference dialog.", "20"},
    {"SetValueInText", "Stores the value.", ""},
    {"GotoXY", "Moves the caret to cell (iX, iY) and scrolls it into view.", "3"},
    {"GetHeight", "Returns the chart's height in cells.", ""},
    {"GetWidth", "Returns the chart's width in cells.", ""},
    {"SetTooltipInfos", "Passes tooltip settings to the tooltip. Returns TRUE.", ""},
    {"GetProgramName", "Returns the program's name in the project database.", ""},
    {"Refresh", "Recomputes the visible range, the scroll bars and the online subscriptions, and repaints.", ""},
    {"CanPrint", "Returns TRUE.", ""},
    {"IsPrintGraphic", "Returns TRUE: the chart prints as a picture.", ""},
    {"GetProjectPath", "Returns the project folder last given to SetProjectPath.", ""},
    {"IsSelMacro", "Returns the number of the macro step under the caret, else 0.", ""},
    {"LockMacro", "Locks or unlocks macro step number iRef.", ""},
    {"GetMacroNote", "Returns the note of macro step number iRef.", ""},
    {"SetMacroNote", "Replaces the note of macro step number iRef.", "20"},
    {"AutoDeclareSymbol", "Stores the flag. Returns TRUE.", ""},
    {"GetValueInText", "Returns the value stored by SetValueInText.", ""},
    {"GetContentWidth", "Returns the chart's width in pixels at the current zoom.", ""},
    {"GetContentHeight", "Returns the chart's height in pixels at the current zoom.", ""},
    {"LockComment", "Locks or unlocks note number iRef.", ""},
    {"IsSelComment", "Returns the number of the note under the caret, else 0.", ""},
    {"SetCommentNote", "Replaces the text of note number iRef.", "20"},
    {"GetCommentNote", "Returns the text of note number iRef.", ""},
    {"HelpOn", "Returns the help-table line of one command, or an empty text for a name that is not a command.", ""},
    {"GetItemType", "Returns the kind of the element under the caret: 29 step, 30 macro step, 31 transition, 16 jump, 8 note, 0 none.", ""},
    {"GetProjectID", "Returns the identifier of the open project.", ""},
    {"GetItemTypeSel", "Returns an empty text.", ""},
    {"PrintFolioEx", "Prints folio (iFolioX, iFolioY) into the printer device context at the given position; returns a pointer to the folio rectangle.", ""},
    {"GetFolioRect", "Returns a pointer to the rectangle of folio (iFolioX, iFolioY) in cells (left, top, right, bottom).", ""},
    {"GetNbVertFolioEx", "Returns the number of folio rows for printing.", ""},
    {"GetNbHorzFolioEx", "Returns the number of folio columns for printing.", ""},
    {"SetPrinter", "Takes the printer's resolution and page size for the folio layout.", ""},
    {"DisplayFolio", "Shows or hides the folio boundaries on screen.", ""},
    {"IsDisplayFolio", "Returns TRUE while the folio boundaries are shown.", ""},
    {"SetCallback", "Stores a host callback under identifier 1, 2, 3, 4, 6 or 7; returns FALSE for any other identifier.", ""},
    {"AdjustFolio", "Fits the chart onto at most iMaxFolioX by iMaxFolioY folios by scaling, and repaints.", ""},
    {"GetItemGUID", "Returns the key of the element at cell (iX, iY), else 0.", ""},
    {"GetRules", "Returns the text \"-1\".", ""},
    {"GetInterfaces", "Appends the wrapper text of every command in style wStyle (1 C++, 2 C#, 3 XML, else the help table) to the help text and returns it.", ""},
    {"InsertVarAfterInsertFB", "Stores the flag.", ""},
    {"SetPrinterSetup", "Takes the black-and-white flag for printing and pictures from the printer setup record.", ""},
    {"SetSFCSettings", "Stores the settings flags word; while non-zero, double clicks on a step's text zones are reported as notifications 30 to 34.", ""},
    {"SearchIn", "Runs the find-and-replace frame with the request record given.", "3"},
    {"SetDisplay", "Sets the display mode: 0 actions, 1 notes, 2 main action only.", ""},
    {"GetDisplay", "Returns the display mode.", ""},
    {"SetTracePoint", "Sets or removes a trace point at the location given by the debugger.", ""},
    {"HasTracepoint", "Returns TRUE when the location given holds a trace point.", ""},
    {"SetBkpEx", "Sets a breakpoint or trace point of the given type at the location given by the debugger.", ""},
    {"GetBkpList", "Returns the breakpoints and trace points as \"Program: GTn:\" entries separated by \";\".", ""},
    {"SetSFCSettings2", "Stores bit 0 of dwFlags as the settings word.", ""},
    {"SetAutoEdit", "Stores the value and returns it.", ""},
    {"SetInfos", "Code 1 shows or hides the grid, code 3 stores an information text; returns TRUE for those codes.", ""},
    {"GetInfos", "Code 1 fills the three numbers at data (grid shown, 0, 1) and returns TRUE.", ""},
    {"GetHeaderXY", "Returns an empty text.", ""},
    {"GetSymbolInFolio", "Returns an empty text.", ""},
    {"IsBookmark", "Returns TRUE when the element under the caret carries a bookmark.", ""},
    {"SetBookmark", "Sets or clears the bookmark of the element under the caret.", ""},
    {"GoNextBookmark", "Moves the caret to the next bookmarked element.", "3"},
    {"GoPrevBookmark", "Moves the caret to the previous bookmarked element.", "3"},
    {"DeleteAllBookmark", "Clears every bookmark.", ""},
    {"SetBW", "Draws the chart on screen in black and white, or in colour.", ""},
    {"IsComment", "Returns the number of the note at cell (iX, iY), else 0.", ""},
    {"IsMacro", "Returns the number of the macro step at cell (iX, iY), else 0.", ""},
    {"ForcePrintZoom", "Prints at the zoom given instead of 100 %, or stops doing so.", ""},
    {"HideOptionDlgVar", "Stores the flag. Returns TRUE.", ""},
    {"SetCsvSeparatorComa", "Stores the flag. Returns TRUE.", ""},
    {"SetTooltipInfosEx", "Passes one tooltip setting to the tooltip. Returns TRUE.", ""},
};

// Commands left to the base whose default is not their type's zero.
struct SpecialDefault
{
    // Compared with strcmp against CommandRow::name, so the match is exact and case-sensitive.
    const char* name;
    // Returned as text unchanged, for example "TRUE" or "-1".
    const char* answer;
};

// Checked before any type rule, so these names get their answer whatever their return type says.
constexpr SpecialDefault kSpecialDefaults[] = {
    {"CanSetZoom", "TRUE"},        {"CanSetGrid", "TRUE"},    {"CheckAllProp", "TRUE"},
    {"SetTab", "-1"},              {"SetPageWidth", "-1"},    {"SetChildOffset", "-1"},
    {"GetSortedCol", "-1"},        {"GetCurrentCol", "-1"},   {"InsertCol", "-1"},
};

} // namespace

// A null name finds nothing. The search is linear and exact, and the first entry with the name
// wins, so a later duplicate is never returned. The pointer refers to static storage and stays
// valid.
const CommandDescription* FindDescription(const char* name)
{
    if (name == nullptr)
        return nullptr;
    for (const CommandDescription& d : kDescriptions)
        if (std::strcmp(d.name, name) == 0)
            return &d;
    return nullptr;
}

// count receives the number of entries, and the pointer is the first entry. Callers must stay
// within count.
const CommandDescription* Descriptions(int& count)
{
    count = static_cast<int>(std::size(kDescriptions));
    return kDescriptions;
}

// row.name goes to strcmp, so it must point to text. Lookup order: special defaults by name first,
// then the return type. "SetTab" gives "-1"; a "void" command gives "no effect".
std::string DefaultAnswer(const CommandRow& row)
{
    for (const SpecialDefault& s : kSpecialDefaults)
        if (std::strcmp(s.name, row.name) == 0)
            return s.answer;
    // A null return type is read as empty, so it also yields "no effect".
    const std::string_view type = row.returnType != nullptr ? row.returnType : "";
    if (type.empty() || type == "void")
        return "no effect";
    // Type names compare exactly, so "BOOL" gives "FALSE" but "bool" falls through to "0".
    if (type == "BOOL")
        return "FALSE";
    if (type == "LPCSTR")
        return "an empty text";
    // Every other type, such as "DWORD" or "int", answers "0".
    return "0";
}

} // namespace r8
