/*
 * Runs each open chart as a top-level frame window holding a toolbar, a palette, a status bar and
 * one ChartHost editor, and drives the message loop that serves all of them. Every frame shares
 * the one library and CommandRunner that RunFrames sets up; most actions go to the editor as
 * command vectors through Exec. Menu and accelerator commands reach OnCommand, toolbar buttons
 * reach OnBarCommand, and the chart's listener refreshes the status line or opens code windows.
 * Frames live in a process-wide list; closing one removes it, and removing the last posts the quit
 * message that ends RunFrames.
 */
#include "workbench/host/FrameWindow.h"
#include "workbench/host/ProjectLookup.h"

#include "workbench/host/ElementQueries.h"
#include "workbench/host/FrameMenus.h"
#include "workbench/host/FrameToolbar.h"
#include "workbench/host/HostInterchange.h"
#include "workbench/host/PictureWriter.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <list>

namespace sfchost
{

namespace
{

// IsFrame compares window class names against this, so the accelerators reach only frame windows.
constexpr char kFrameClass[] = "SfcHostFrame";

// The open frames; the loop ends when the last one is gone.
std::list<std::unique_ptr<FrameWindow>>& Frames()
{
    // Each entry owns its frame; erasing an entry runs the destructor, which destroys the frame's
    // windows.
    static std::list<std::unique_ptr<FrameWindow>> frames;
    return frames;
}

// These are set by RunFrames before any frame exists and cleared after every frame is gone, so
// NewFrame may dereference them only while the loop runs.
const EditorLibrary* g_library = nullptr;
CommandRunner* g_runner = nullptr;

FrameWindow* NewFrame()
{
    // A frame whose Create fails is dropped here; its destructor tears down whatever windows it
    // had already made.
    auto frame = std::make_unique<FrameWindow>(*g_library, *g_runner);
    if (!frame->Create())
        return nullptr;
    Frames().push_back(std::move(frame));
    return Frames().back().get();
}

void RemoveFrame(HWND window)
{
    // Removing the entry destroys the FrameWindow and, through its destructor, the window itself.
    Frames().remove_if([window](const std::unique_ptr<FrameWindow>& f)
                       { return f->Window() == window; });
    if (Frames().empty())
        PostQuitMessage(0);
}

bool AskFile(HWND owner, bool save, const char* filter, const char* extension, std::string& file)
{
    // The buffer starts as the suggested name from file, cut to MAX_PATH - 1 characters, so a
    // dialog can offer a default name.
    char buffer[MAX_PATH] = {};
    std::snprintf(buffer, sizeof buffer, "%s", file.c_str());
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter;
    ofn.lpstrFile = buffer;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrDefExt = extension;
    // Saving prompts before overwriting an existing file; opening needs the file to exist. Both
    // need the folder to exist.
    ofn.Flags =
        save ? OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST : OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    if (!(save ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn)))
        return false;
    // file changes only when the dialog is confirmed; on cancel the caller's name is left as it
    // was.
    file = buffer;
    return true;
}

// The element kind GetItemType reports, as the status line names it.
std::string ElementKind(DWORD_PTR type)
{
    // Any type not listed yields an empty string, and UpdateStatus then leaves out the element
    // part.
    switch (type)
    {
    case 29:
        return "Step";
    case 30:
        return "Macro step";
    case 31:
        return "Transition";
    case 16:
        return "Jump";
    case 8:
        return "Note";
    default:
        return "";
    }
}

bool IsFrame(HWND window)
{
    // A class name longer than the buffer is cut short and so fails the comparison.
    char name[32] = {};
    return GetClassNameA(window, name, sizeof name) > 0 && std::strcmp(name, kFrameClass) == 0;
}

bool IsTextEntry(HWND window)
{
    char name[32] = {};
    // Only a control of the "Edit" class, matched without regard to case, counts as text entry; a
    // null focus does not.
    return window != nullptr && GetClassNameA(window, name, sizeof name) > 0 && _stricmp(name, "Edit") == 0;
}

// Each filter is pairs of description and pattern separated by NULs; the literal's own terminator
// supplies the final double NUL the dialog needs.
constexpr char kChartFilter[] = "SFC charts (*.sfc)\0*.sfc\0All files\0*.*\0";
constexpr char kPngFilter[] = "PNG pictures (*.png)\0*.png\0";

} // namespace

FrameWindow::FrameWindow(const EditorLibrary& library, CommandRunner& runner)
    : library(library), runner(runner)
{
}

FrameWindow::~FrameWindow()
{
    // The preview gives the editor its page back as it closes: before the
    // editor goes.
    if (preview != nullptr && IsWindow(preview))
        DestroyWindow(preview);
    // The printer handles belong to this frame once the print dialogs return them, so they are
    // freed here.
    if (printerMode != nullptr)
        GlobalFree(printerMode);
    if (printerNames != nullptr)
        GlobalFree(printerNames);
    // The chart goes before the bars and the frame, while its parent window still exists.
    chart.reset();
    for (HWND bar : {commandBar, palette})
        if (bar != nullptr && IsWindow(bar))
        {
            // The image list is read before the bar is destroyed, because a toolbar does not free
            // the image list it was given.
            HIMAGELIST images = reinterpret_cast<HIMAGELIST>(SendMessageA(bar, TB_GETIMAGELIST, 0, 0));
            DestroyWindow(bar);
            if (images != nullptr)
                ImageList_Destroy(images);
        }
    if (frame != nullptr && IsWindow(frame))
    {
        // Clearing the user data first makes Proc send the destruction messages to DefWindowProcA
        // instead of into this half-destroyed object.
        SetWindowLongPtrA(frame, GWLP_USERDATA, 0);
        DestroyWindow(frame);
    }
}

bool FrameWindow::Create()
{
    // The class is registered once per process; if registration fails the flag stays false and the
    // next Create tries again.
    static bool registered = false;
    if (!registered)
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = &FrameWindow::Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = kFrameClass;
        registered = RegisterClassA(&wc) != 0;
    }
    // this is passed as the creation parameter so Proc can bind the window to its object at
    // WM_NCCREATE.
    frame = CreateWindowExA(0, kFrameClass, "SFC host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                            CW_USEDEFAULT, CW_USEDEFAULT, 1000, 720, nullptr, CreateFrameMenu(),
                            GetModuleHandleA(nullptr), this);
    if (frame == nullptr)
        return false;
    // Chart files dropped on the frame (outside the chart, which takes a
    // single dropped file as a note) open in a window each.
    DragAcceptFiles(frame, TRUE);
    status = CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0,
                             0, 0, frame, nullptr, GetModuleHandleA(nullptr), nullptr);
    commandBar = CreateCommandBar(frame);
    palette = CreatePalette(frame);
    // The chart starts at 400 x 300 and is sized to the frame by the Layout call below.
    chart = std::make_unique<ChartHost>(library, frame, 400, 300);
    if (!chart->IsValid())
        return false;
    // Double clicks on a step's Act., P1, N, P0 or note zone come as 30 + the
    // block; any other double click or Enter on an element as 1.
    Exec({"SetSFCSettings2", "1"});
    chart->SetListener(
        [this](ChartHost&, WORD code)
        {
            // Codes 3 and 20 refresh the status line and code 2 shows the context menu; for the
            // double-click codes, 1 maps to the main block and 30 to 34 map to blocks 0 to 4.
            if (code == 3 || code == 20)
                UpdateStatus();
            else if (code == 2)
                ShowContextMenu();
            else if (code == 1 || (code >= 30 && code <= 34))
                OpenCodeWhenReleased(code == 1 ? kBlockMain : code - 30);
        });
    // The type list is loaded once, from the first frame's editor, and then shared by every later
    // frame through the runner.
    if (runner.Types().Size() == 0)
        runner.LoadTypes(chart->Editor());
    // The page is applied and the windows are placed before the frame is shown, so it first
    // appears with its final layout.
    ApplyPage();
    Layout();
    UpdateStatus();
    ShowWindow(frame, SW_SHOW);
    SetFocus(chart->Editor());
    return true;
}

bool FrameWindow::Open(const std::string& file)
{
    // Only the file's existence is checked here; the Load below is sent whatever the file holds.
    if (GetFileAttributesA(file.c_str()) == INVALID_FILE_ATTRIBUTES)
    {
        MessageBoxA(frame, ("Cannot open " + file).c_str(), "SFC host", MB_OK | MB_ICONWARNING);
        return false;
    }
    // The path is set after Load, so BindProject and the title see the new file.
    Exec({"Load", file});
    chart->path = file;
    BindProject(file);
    UpdateStatus();
    return true;
}

bool FrameWindow::IsEmptyAndClean() const
{
    // The frame counts as reusable only with no path, an editor that reports empty and no unsaved
    // changes; Open, Import and dropped files use this to fill this frame instead of making a new
    // one.
    return chart != nullptr && chart->path.empty() &&
           runner.Execute(chart->Editor(), {"IsEmpty"}) != 0 &&
           runner.Execute(chart->Editor(), {"IsModified"}) == 0;
}

DWORD_PTR FrameWindow::Exec(const std::vector<std::string>& args)
{
    return runner.Execute(chart->Editor(), args);
}

void FrameWindow::Layout()
{
    if (chart == nullptr)
        return;
    // WM_SIZE makes the status bar fit itself to the frame first, so its height can be read back
    // below.
    SendMessageA(status, WM_SIZE, 0, 0);
    RECT client = {};
    RECT bar = {};
    GetClientRect(frame, &client);
    GetWindowRect(status, &bar);
    // The toolbar along the top, the palette down the left, the chart in
    // the rest above the status line.
    int top = 0;
    int left = 0;
    if (commandBar != nullptr)
    {
        // TB_GETBUTTONSIZE returns the width in the low word and the height in the high word; with
        // 24-pixel buttons the bar takes 28 pixels.
        top = HIWORD(SendMessageA(commandBar, TB_GETBUTTONSIZE, 0, 0)) + 4;
        MoveWindow(commandBar, 0, 0, std::max<int>(client.right, 1), top, TRUE);
    }
    // The chart area ends above the status line and stays at least one pixel high; for a 680-pixel
    // client and a 22-pixel status bar it ends at 658.
    const int bottom = std::max<int>(client.bottom - (bar.bottom - bar.top), top + 1);
    if (palette != nullptr)
    {
        left = LOWORD(SendMessageA(palette, TB_GETBUTTONSIZE, 0, 0)) + 4;
        MoveWindow(palette, 0, top, left, bottom - top, TRUE);
    }
    // With a 1000-pixel client, a 28-pixel bar and a 28-pixel palette, the chart gets 972 x 630.
    MoveWindow(chart->Window(), left, top, std::max<int>(client.right - left, 1), bottom - top, TRUE);
}

void FrameWindow::UpdateStatus()
{
    if (chart == nullptr)
        return;
    const DWORD_PTR caret = Exec({"GetCaret"});
    const bool modified = Exec({"IsModified"}) != 0;
    // The caret comes packed with the column in the low 16 bits and the row in the next 16;
    // 0x00030005 reads "Column 5, row 3".
    std::string cell = "Column " + std::to_string(caret & 0xFFFF) + ", row " +
                       std::to_string((caret >> 16) & 0xFFFF);
    const DWORD_PTR size = Exec({"GetSelSize"});
    // 0x10001 decodes to 1 x 1, a single cell, which adds no text; 0x00020004 shows "(4 x 2
    // cells)".
    if (size != 0x10001)
        cell += " (" + std::to_string(size & 0xFFFF) + " x " +
                std::to_string((size >> 16) & 0xFFFF) + " cells)";
    // The element part shows only for the types ElementKind names, followed by the selection's
    // reference number.
    const std::string kind = ElementKind(Exec({"GetItemType"}));
    if (!kind.empty())
        cell += "    " + kind + " " + std::to_string(Exec({"GetSelRefNum"}));
    cell += "    Zoom " + std::to_string(Exec({"GetZoom"})) + " %";
    if (modified)
        cell += "    Modified";
    if (runtime.IsOnline())
        cell += "    Controller: " + runtime.StatusLine();
    SendMessageA(status, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(cell.c_str()));
    for (HWND toolbar : {commandBar, palette})
        if (toolbar != nullptr)
            UpdateBar(toolbar, runner, chart->Editor(), runtime.IsOnline());
    std::string name = chart->path;
    const std::size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos)
        name = name.substr(slash + 1);
    if (name.empty())
        name = importedName.empty() ? std::string("Untitled") : importedName;
    // The title uses the file name without its folder, else the imported name, else "Untitled",
    // and adds " *" while the chart is modified.
    SetWindowTextA(frame, (name + (modified ? " *" : "") + " - SFC host").c_str());
}

std::string FrameWindow::ChartName() const
{
    // A saved chart is named by its file name without folder or extension; otherwise the imported
    // name, otherwise "Chart".
    if (!chart->path.empty())
        return ChartNameOf(chart->path);
    return importedName.empty() ? std::string("Chart") : importedName;
}

// A chart's name as a file name: characters no file name may hold become "_".
static std::string FileNameFor(const std::string& name, const char* extension)
{
    std::string file;
    // Each path separator, reserved character or control character becomes '_': "Tank:Fill" with
    // "sfc" gives "Tank_Fill.sfc".
    for (char c : name)
        file += std::strchr("\\/:*?\"<>|", c) != nullptr || static_cast<unsigned char>(c) < 32 ? '_' : c;
    return file + "." + extension;
}

void FrameWindow::ShowContextMenu()
{
    HMENU menu = CreateContextMenu();
    if (menu == nullptr)
        return;
    POINT at = {};
    GetCursorPos(&at);
    // The items answer through WM_COMMAND to the frame, like the menu bar's.
    TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, frame, nullptr);
    // TrackPopupMenu returns only after the menu closes, so the menu can be destroyed right away.
    DestroyMenu(menu);
}

bool FrameWindow::Save(bool askName)
{
    std::string file = chart->path;
    // An imported chart with no file yet suggests its imported name as the file name.
    if (file.empty() && !importedName.empty())
        file = FileNameFor(importedName, "sfc");
    // The dialog appears for Save As or when there is no path yet; cancelling it leaves the chart
    // unsaved and returns false.
    if ((askName || chart->path.empty()) && !AskFile(frame, true, kChartFilter, "sfc", file))
        return false;
    Exec({"Save", file});
    const bool moved = file != chart->path;
    chart->path = file;
    // The project is bound again only when the chart lands at a different path.
    if (moved)
        BindProject(file);
    UpdateStatus();
    // Success is judged by the editor's modified flag after the save, so ConfirmClose closes the
    // frame only if the editor reports the chart clean.
    return Exec({"IsModified"}) == 0;
}

bool FrameWindow::ConfirmClose()
{
    // A frame with no chart, or one the editor calls unmodified, closes without asking.
    if (chart == nullptr || Exec({"IsModified"}) == 0)
        return true;
    const int answer = MessageBoxA(frame, "Save the changes to this chart?", "SFC host",
                                   MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL)
        return false;
    // No closes without saving; Yes closes only if Save reports success.
    return answer == IDNO || Save(false);
}

void FrameWindow::ExportPicture(bool wholeChart)
{
    std::string file;
    if (!AskFile(frame, true, kPngFilter, "png", file))
        return;
    std::string error;
    // The visible picture and the whole chart are written by different routines; either reports
    // its failure through error.
    const bool ok = wholeChart ? SaveChartPicture(runner, chart->Editor(), file, error)
                               : SaveVisiblePicture(runner, chart->Editor(), file, error);
    if (!ok)
        MessageBoxA(frame, error.c_str(), "SFC host", MB_OK | MB_ICONWARNING);
}

void FrameWindow::OnCommand(int id)
{
    // Run commands are offered first, so an id OnRunCommand takes never reaches the cases below.
    if (OnRunCommand(id))
        return;
    switch (id)
    {
    case kCodeMain:
    case kCodeP1:
    case kCodeN:
    case kCodeP0:
    case kCodeNote:
        OpenCode(CodeBlockOf(id), false);
        return;
    case kLockToggle:
        ToggleLock();
        UpdateStatus();
        return;
    case kFileNew:
        NewFrame();
        return;
    case kFileOpen:
    {
        std::string file;
        if (!AskFile(frame, false, kChartFilter, "sfc", file))
            return;
        // The file goes to this frame when it is empty and clean, else to a new one; if the new
        // frame cannot be created the file is not opened.
        FrameWindow* target = IsEmptyAndClean() ? this : NewFrame();
        if (target != nullptr)
            target->Open(file);
        return;
    }
    case kFileSave:
        Save(false);
        return;
    case kFileSaveAs:
        Save(true);
        return;
    case kExportVisible:
    case kExportChart:
        ExportPicture(id == kExportChart);
        return;
    case kFileImport:
        ImportCharts();
        return;
    case kFileExportPLCopen:
    case kFileExportIEC:
        ExportChart(id == kFileExportPLCopen ? "plcopen" : "iec");
        return;
    case kFilePageSetup:
        PageSetup();
        return;
    case kFilePrint:
    case kFilePrintSummary:
        Print(id == kFilePrintSummary);
        return;
    case kFilePrintPdf:
        PrintToPdf();
        return;
    case kFilePrintPreview:
        PrintPreview();
        return;
    case kFileClose:
        PostMessageA(frame, WM_CLOSE, 0, 0);
        return;
    case kFileExit:
        // Each frame gets its own WM_CLOSE, so each asks about unsaved changes, and the loop ends
        // only once the last one is removed.
        for (auto& f : Frames())
            PostMessageA(f->Window(), WM_CLOSE, 0, 0);
        return;
    case kTileFrames:
        TileFrames();
        return;
    default:
        break;
    }
    const MenuItem* item = FindMenuItem(id);
    if (item == nullptr || item->command == nullptr)
        return;
    // Other ids go through the menu table: its command string and up to two arguments go to the
    // editor as one argument list.
    std::vector<std::string> args = {item->command};
    // A "toggle" argument is turned into the opposite of the current state: when the item's
    // checkedWhen query returns non-zero, "0" is sent, otherwise "1".
    if (item->arg1 != nullptr)
        args.emplace_back(std::string(item->arg1) == "toggle"
                              ? (Exec({item->checkedWhen}) != 0 ? "0" : "1")
                              : item->arg1);
    if (item->arg2 != nullptr)
        args.emplace_back(item->arg2);
    Exec(args);
    // Focus goes back to the chart so keys act on it after a menu or toolbar click.
    SetFocus(chart->Editor());
    UpdateStatus();
}

LRESULT FrameWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_SIZE:
        Layout();
        return 0;
    case WM_SETFOCUS:
        if (chart != nullptr)
            SetFocus(chart->Editor());
        return 0;
    case WM_COMMAND:
        // Menu items and accelerators arrive with no control handle in lParam.
        if (lParam == 0)
        {
            OnCommand(LOWORD(wParam));
            return 0;
        }
        // Toolbar and palette buttons arrive with their bar's handle; commands from any other
        // control fall through to DefWindowProcA.
        if (reinterpret_cast<HWND>(lParam) == commandBar || reinterpret_cast<HWND>(lParam) == palette)
        {
            OnBarCommand(LOWORD(wParam));
            return 0;
        }
        break;
    case WM_NOTIFY:
        return OnNotify(reinterpret_cast<const NMHDR*>(lParam));
    case WM_INITMENUPOPUP:
        OnInitMenu(reinterpret_cast<HMENU>(wParam));
        return 0;
    case WM_DROPFILES:
        OnDropFiles(reinterpret_cast<HDROP>(wParam));
        return 0;
    case kCodeClosed:
        // The code window is released here, from a posted message, rather than inside its own
        // handling.
        codeWindow.reset();
        return 0;
    case WM_TIMER:
        if (wParam == kCodeTimer)
        {
            OnCodeTimer();
            return 0;
        }
        if (wParam == kRunTimer)
        {
            UpdateStatus();
            return 0;
        }
        break;
    // Declining the save prompt keeps the frame open; otherwise the frame is removed and
    // destroyed.
    case WM_CLOSE:
        if (ConfirmClose())
            RemoveFrame(frame);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(frame, message, wParam, lParam);
}

LRESULT CALLBACK FrameWindow::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_NCCREATE carries the FrameWindow given to CreateWindowExA; storing it here binds the
    // window to its object.
    if (message == WM_NCCREATE)
    {
        auto* self =
            static_cast<FrameWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        self->frame = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    // Messages before WM_NCCREATE, and those after the destructor clears the user data, find no
    // object and go to DefWindowProcA.
    auto* self = reinterpret_cast<FrameWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self == nullptr)
        return DefWindowProcA(window, message, wParam, lParam);
    return self->Handle(message, wParam, lParam);
}

void FrameWindow::OnDropFiles(HDROP drop)
{
    // The index 0xFFFFFFFF asks DragQueryFileA for the number of dropped files.
    const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i)
    {
        char path[MAX_PATH] = {};
        if (DragQueryFileA(drop, i, path, MAX_PATH) == 0)
            continue;
        // Only the first file can reuse this frame: once it is opened the frame has a path and is
        // no longer empty, so later files get new frames.
        FrameWindow* target = IsEmptyAndClean() ? this : NewFrame();
        if (target != nullptr)
            target->Open(path);
    }
    // DragFinish releases the drop data once all names have been read.
    DragFinish(drop);
    TileFrames();
}

void TileFrames()
{
    const int count = static_cast<int>(Frames().size());
    if (count == 0)
        return;
    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // The work area's width is split evenly and any remainder is left unused: 1920 pixels over 3
    // frames gives 640 each.
    const int width = (work.right - work.left) / count;
    int i = 0;
    for (auto& f : Frames())
    {
        ShowWindow(f->Window(), SW_RESTORE);
        MoveWindow(f->Window(), work.left + i * width, work.top, width, work.bottom - work.top, TRUE);
        ++i;
    }
}

int RunFrames(const EditorLibrary& library, const std::vector<std::string>& files)
{
    // The toolbar and status bar classes are loaded before any frame creates them.
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    CommandRunner runner(library);
    // The runner lives on this function's stack, and every frame reaches it through these pointers
    // for as long as the loop runs.
    g_library = &library;
    g_runner = &runner;
    for (const std::string& file : files)
        if (FrameWindow* f = NewFrame())
            f->Open(file);
    // Files that fail to open still leave their frames; one empty frame is made only when none
    // exists, and failing that the exit status is 2.
    if (Frames().empty() && NewFrame() == nullptr)
    {
        std::fprintf(stderr, "sfchost: the editor frame could not be created\n");
        return 2;
    }
    // Several charts side by side, so blocks can be dragged between them.
    if (Frames().size() > 1)
        TileFrames();
    HACCEL accelerators = CreateFrameAccelerators();
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0)
    {
        // The frame's shortcuts act on charts; in a code window and in a note
        // being edited in place the keys belong to the text.
        HWND top = GetAncestor(msg.hwnd, GA_ROOT);
        // Shortcuts are translated only for windows under a frame and only while focus is not in
        // an Edit control.
        if (top != nullptr && accelerators != nullptr && IsFrame(top) && !IsTextEntry(GetFocus()) &&
            TranslateAcceleratorA(top, accelerators, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    DestroyAcceleratorTable(accelerators);
    // The frames are destroyed before the runner they refer to goes out of scope at the end of
    // this function.
    Frames().clear();
    g_library = nullptr;
    g_runner = nullptr;
    // This is the value given to PostQuitMessage, which RemoveFrame sets to 0.
    return static_cast<int>(msg.wParam);
}

// One frame per imported chart (this one first when it is empty and
// clean); what the import kept in another form is shown afterwards.
void FrameWindow::ImportCharts()
{
    constexpr char kFilter[] = "PLCopen XML (*.xml)\0*.xml\0IEC textual SFC (*.st;*.txt)\0*.st;*.txt\0"
                               "All files\0*.*\0";
    std::string file;
    if (!AskFile(frame, false, kFilter, "xml", file))
        return;
    std::vector<R8SFCChartFile> charts;
    std::vector<std::string> report;
    std::string error;
    if (!ImportChartFile(file, charts, report, error))
    {
        MessageBoxA(frame, error.c_str(), "Import", MB_OK | MB_ICONWARNING);
        return;
    }
    bool first = true;
    for (const R8SFCChartFile& imported : charts)
    {
        // Only the first chart can go to this frame, when it is empty and clean; each later chart
        // gets a new frame.
        FrameWindow* target = first && IsEmptyAndClean() ? this : NewFrame();
        first = false;
        // If a frame cannot be created the remaining charts are not shown, though the summary
        // still counts them.
        if (target == nullptr)
            break;
        target->Exec({"SetText", imported.chartText});
        target->importedName = imported.name;
        target->UpdateStatus();
    }
    if (charts.size() > 1)
        TileFrames();
    std::string summary = std::to_string(charts.size()) + " chart(s) imported from " + file;
    // At most 30 report lines are listed: with 45 the box shows 30 of them and "... 15 more".
    for (std::size_t i = 0; i < report.size() && i < 30; ++i)
        summary += "\n" + report[i];
    if (report.size() > 30)
        summary += "\n... " + std::to_string(report.size() - 30) + " more";
    MessageBoxA(frame, summary.c_str(), "Import",
                MB_OK | (report.empty() ? MB_ICONINFORMATION : MB_ICONWARNING));
}

void FrameWindow::ExportChart(const char* format)
{
    // Any format other than "plcopen" gets the IEC text name and filter, while the format string
    // itself goes on to ExportChartFile.
    const bool xml = std::string(format) == "plcopen";
    const std::string name = ChartName();
    std::string file = FileNameFor(name, xml ? "xml" : "st");
    if (!AskFile(frame, true,
                 xml ? "PLCopen XML (*.xml)\0*.xml\0" : "IEC textual SFC (*.st)\0*.st\0",
                 xml ? "xml" : "st", file))
        return;
    // The chart text and project path are read from the editor at export time, so unsaved changes
    // are exported too.
    const std::string text = runner.Text(chart->Editor(), {"GetText"});
    std::string error;
    const std::string project = runner.Text(chart->Editor(), {"GetProjectPath"});
    if (!ExportChartFile(name, text, format, file, error, ProjectVariables(project)))
        MessageBoxA(frame, error.c_str(), "Export", MB_OK | MB_ICONWARNING);
}

} // namespace sfchost
