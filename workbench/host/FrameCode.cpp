// The frame's side of the code windows, locks and the project the symbol
// engine knows the chart by.
#include "workbench/host/FrameWindow.h"

#include "workbench/host/ElementQueries.h"
#include "workbench/host/FrameMenus.h"
#include "workbench/host/HostInterchange.h"
#include "workbench/host/ProjectLookup.h"

namespace sfchost
{

void FrameWindow::ToggleLock()
{
    if (!IsElementAtCaret(runner, chart->Editor()))
    {
        MessageBeep(MB_ICONWARNING);
        return;
    }
    Exec({"Lock", IsLockedAtCaret(runner, chart->Editor()) ? "0" : "1"});
}

void FrameWindow::OpenCode(int block, bool fromChart)
{
    if (codeWindow != nullptr)
        return;
    const CodeTarget target = TargetAtCaret(runner, chart->Editor(), block);
    if (!target.IsValid())
    {
        if (!fromChart)
            MessageBeep(MB_ICONWARNING);
        return;
    }
    symbols.Bind(static_cast<DWORD>(Exec({"GetProjectID"})), programId);
    codeWindow = std::make_unique<CodeWindow>(runner, chart->Editor(), target, symbols);
    codeWindow->SetClosed(
        [this](bool)
        {
            PostMessageA(frame, kCodeClosed, 0, 0);
            SetFocus(chart->Editor());
            UpdateStatus();
        });
    // The frame waits for the code window, so the element stays where it is
    // until the text goes back.
    EnableWindow(frame, FALSE);
    if (!codeWindow->Create(frame, ReadOnlyReason(runner, chart->Editor())))
    {
        EnableWindow(frame, TRUE);
        codeWindow.reset();
        MessageBeep(MB_ICONWARNING);
    }
}

void FrameWindow::OpenCodeWhenReleased(int block)
{
    pendingBlock = block;
    SetTimer(frame, kCodeTimer, 30, nullptr);
}

void FrameWindow::OnCodeTimer()
{
    if ((GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0 || (GetAsyncKeyState(VK_RETURN) & 0x8000) != 0)
        return;
    KillTimer(frame, kCodeTimer);
    const int block = pendingBlock;
    pendingBlock = -1;
    if (block >= 0)
        OpenCode(block, true);
}

void FrameWindow::BindProject(const std::string& file)
{
    const bool wasBound = programId != 0;
    programId = 0;
    const std::size_t slash = file.find_last_of("\\/");
    const std::string folder =
        slash == std::string::npos ? std::string(".") : file.substr(0, slash);
    std::string error;
    const DWORD id =
        GetFileAttributesA((folder + "\\project.q2db").c_str()) != INVALID_FILE_ATTRIBUTES
            ? FindProjectProgram(folder, ChartNameOf(file), error)
            : 0;
    if (id != 0 && Exec({"SetProjectPath", folder}) != 0)
    {
        Exec({"SetID", std::to_string(id)});
        programId = id;
        return;
    }
    // Saved away from its project, the chart is that program no more.
    if (wasBound)
        Exec({"SetProjectPath", ""});
}

} // namespace sfchost
