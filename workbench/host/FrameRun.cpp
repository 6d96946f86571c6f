// The frame's Run menu: the chart's file on the soft controller, and the
// breakpoint on the transition under the caret.
#include "workbench/host/FrameWindow.h"

#include "workbench/host/FrameMenus.h"
#include "workbench/host/HostInterchange.h"

namespace sfchost
{

// The Run menu: the chart's file runs on the soft controller; the status
// line follows it while online.
bool FrameWindow::OnRunCommand(int id)
{
    if (id < kRunOnline || id > kRunBreakpoint)
        return false;
    if (id == kRunBreakpoint)
    {
        ToggleBreakpoint();
        UpdateStatus();
        return true;
    }
    bool ok = true;
    switch (id)
    {
    case kRunOnline:
    {
        if (chart->path.empty() || Exec({"IsModified"}) != 0)
        {
            MessageBoxA(frame, "Save the chart first: the controller runs the saved file.",
                        "SFC host", MB_OK | MB_ICONINFORMATION);
            return true;
        }
        std::string error;
        // A chart of a project runs as the project's program, with the
        // project's variables; any other chart runs from its file.
        const std::string source =
            programId != 0 ? runner.Text(chart->Editor(), {"GetProjectPath"}) : chart->path;
        ok = runtime.GoOnline(frame, source, error, ChartProgram());
        if (!ok)
            MessageBoxA(frame, error.c_str(), "SFC host", MB_OK | MB_ICONWARNING);
        else
        {
            // The chart follows the controller and takes no edits while
            // its program runs.
            Exec({"SetDebug", "1"});
            SetTimer(frame, kRunTimer, 250, nullptr);
        }
        break;
    }
    case kRunStart:
        ok = runtime.Start();
        break;
    case kRunStop:
        ok = runtime.Stop();
        break;
    case kRunStepOne:
        ok = runtime.Step(1) == 1;
        break;
    case kRunStepHundred:
        ok = runtime.Step(100) == 100;
        break;
    case kRunReset:
        ok = runtime.Reset();
        break;
    default:
        runtime.GoOffline();
        Exec({"SetDebug", "0"});
        KillTimer(frame, kRunTimer);
        break;
    }
    if (!ok && id != kRunOnline)
        MessageBeep(MB_ICONWARNING);
    UpdateStatus();
    return true;
}

std::string FrameWindow::ChartProgram()
{
    const DWORD_PTR name = Exec({"GetProgramName"});
    return name != 0 ? reinterpret_cast<LPCSTR>(name) : "";
}

// F9: the breakpoint on the transition under the caret, in the editor (the
// debugger's mark) and in the controller when online.
void FrameWindow::ToggleBreakpoint()
{
    constexpr DWORD_PTR kTransition = 8221;
    if (Exec({"GetItemType"}) != kTransition)
    {
        MessageBeep(MB_ICONWARNING);
        return;
    }
    const long number = static_cast<long>(Exec({"GetSelRefNum"}));
    std::string program = ChartProgram();
    if (program.empty())
    {
        // Without a project the chart names its program itself.
        program = ChartName();
        Exec({"SetProgramName", program});
    }
    const std::string location = program + ": GT" + std::to_string(number) + ":";
    const bool on = Exec({"HasBreakpoint"}) == 0;
    Exec({on ? "SetBkp" : "RemoveBkp", location});
    if (runtime.IsOnline() && !runtime.Breakpoint(static_cast<unsigned long>(number), on))
        MessageBeep(MB_ICONWARNING);
}

} // namespace sfchost
