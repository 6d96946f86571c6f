// Interactive mode: one frame window per chart, with menus, shortcuts and a
// status line showing the caret cell, the selection, the element under the
// caret, the zoom, the modified flag and, online, the controller's state.
#pragma once

#include "workbench/host/ChartHost.h"
#include "workbench/host/CodeWindow.h"
#include "workbench/host/CommandRunner.h"
#include "workbench/host/PageGeometry.h"
#include "workbench/host/RuntimeLink.h"
#include "workbench/host/SymbolEngine.h"

#include <windows.h>

#include <shellapi.h>

#include <memory>
#include <string>
#include <vector>

namespace sfchost
{

class FrameWindow
{
public:
    FrameWindow(const EditorLibrary& library, CommandRunner& runner);
    ~FrameWindow();
    FrameWindow(const FrameWindow&) = delete;
    FrameWindow& operator=(const FrameWindow&) = delete;

    bool Create();
    bool Open(const std::string& file);
    HWND Window() const { return frame; }
    bool IsEmptyAndClean() const;

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void OnCommand(int id);
    void OnInitMenu(HMENU menu);
    // A toolbar's button: the menu item of its identifier ("notes only" turns
    // the display back to normal when it is on).
    void OnBarCommand(int id);
    LRESULT OnNotify(const NMHDR* header);
    // Chart files dropped on the frame open, then the frames are tiled.
    void OnDropFiles(HDROP drop);
    bool OnRunCommand(int id);
    void ToggleBreakpoint();
    std::string ChartProgram();
    void Layout();
    void UpdateStatus();
    void ShowContextMenu();
    // A code window on a text (block) of the element under the caret; the
    // frame waits for it. fromChart: asked by the chart's own double click
    // or Enter, which on an empty cell is nothing to tell.
    void OpenCode(int block, bool fromChart);
    // The chart tells of a double click before its button is released: the
    // code window opens once it is, so the chart sees the release first.
    void OpenCodeWhenReleased(int block);
    void OnCodeTimer();
    void ToggleLock();
    // When the chart's folder is a project that has a program of the chart's
    // name, the editor gets the project, and the symbol engine its program.
    void BindProject(const std::string& file);
    // Posted once the code window closed: the window object goes outside its
    // own message handling.
    static constexpr UINT kCodeClosed = WM_APP + 32;
    static constexpr UINT_PTR kRunTimer = 150; // the status line follows the controller
    static constexpr UINT_PTR kCodeTimer = 151;
    int pendingBlock = -1;
    bool Save(bool askName);
    bool ConfirmClose();
    void ExportPicture(bool wholeChart);
    void ImportCharts();                    // File > Import
    void ExportChart(const char* format); // File > Export as PLCopen XML or IEC text
    // File > Page Setup, Print, Print Summary and Print to PDF.
    void PageSetup();
    void Print(bool summary);
    void PrintToPdf();
    void PrintPreview();
    void ApplyPage();
    DWORD_PTR Exec(const std::vector<std::string>& args);
    std::string ChartName() const;

    const EditorLibrary& library;
    CommandRunner& runner;
    HWND frame = nullptr;
    HWND status = nullptr;
    HWND commandBar = nullptr;
    HWND palette = nullptr;
    std::string tipText; // the text a toolbar's tooltip asked for last
    std::unique_ptr<ChartHost> chart;
    // The name an imported chart came with, until it is saved to a file:
    // the title shows it, Save As and the exports offer it.
    std::string importedName;
    RuntimeLink runtime;
    // The page chosen in Page Setup, and the printer with its settings the
    // dialogs return (null until a printer was chosen).
    PageRequest page;
    HGLOBAL printerMode = nullptr;
    HGLOBAL printerNames = nullptr;
    HWND preview = nullptr; // File > Print Preview's window while it is open
    SymbolEngine symbols;
    DWORD programId = 0;
    std::unique_ptr<CodeWindow> codeWindow;
};

// Opens one frame per chart file (or one empty frame) and runs the message
// loop until the last frame is closed; returns the exit status.
// Arranges every frame side by side over the work area.
void TileFrames();

int RunFrames(const EditorLibrary& library, const std::vector<std::string>& files);

} // namespace sfchost
