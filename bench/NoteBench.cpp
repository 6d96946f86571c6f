// A chart online with 200 bound objects (50 notes, each a panel of a bar
// graph, a gauge, a trend chart and a button, each member bound to a
// variable of its own) through the real middleware and soft controller: how
// long an arriving value takes from its message to the repainted object,
// against a repaint of the whole window. The value is the one the
// middleware received last (the controller's round trip is the
// middleware's business, measured by online_wait_bench); what is timed is
// the editor's part: reading it, handing it to the object, invalidating
// the object's rectangle and painting it. Goal: under a frame (16 ms), and
// a fraction of a whole repaint, since only the object's rectangle is
// painted.
#include "BenchSummary.h"
#include "sfcview/ModuleEntry.h"
#include "sfcview/R8CommentBox.h"
#include "frame/R8EditSFCApp.h"
#include "sfcview/R8EditSFCWnd.h"

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

namespace
{

constexpr int kPort = 47952;
constexpr int kNotes = 50;
constexpr int kMembers = 4;
constexpr int kColumns = 5; // notes per row, beside the step in column 0

std::string Panel(int note)
{
    const auto var = [note](int member)
    { return "v" + std::to_string(note * kMembers + member + 1); };
    return "[ACTIVEX]\\nCREATEACTIVEX Y4PANEL\\nTITLE=Note" + std::to_string(note) +
           " COLUMNS=2\\nCREATEACTIVEX Y4BARGRAPH\\nVAR=" + var(0) +
           "\\nCREATEACTIVEX Y4GAUGE\\nVAR=" + var(1) +
           "\\nCREATEACTIVEX Y4CHART\\nVAR1=" + var(2) +
           " SAMPLES=50\\nCREATEACTIVEX Y4BUTTON\\nVAR=" + var(3);
}

std::string ChartText()
{
    std::string text = "#info=SFCCHART\n@I1:0,0=1;\n";
    for (int n = 0; n < kNotes; ++n)
    {
        const int key = 10 + n;
        text += "@N" + std::to_string(key) + ":" + std::to_string(n / kColumns) + "," +
                std::to_string(1 + n % kColumns) + "=" + std::to_string(key) + ";" + Panel(n) +
                "\n";
    }
    return text + "#endinfo\n_step _init GS1;\n";
}

DWORD_PTR Exec(CR8EditSFCWnd& wnd, std::initializer_list<const char*> args)
{
    std::vector<const char*> argv(args);
    return wnd.ExecuteCommand(static_cast<int>(argv.size()), argv.data());
}

void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

} // namespace

int main(int argc, char** argv)
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string folder = temp;
    const std::string chart = folder + "note-bench.sfc";
    {
        std::ofstream plant(folder + "note-bench.plant", std::ios::binary);
        plant << "VAR\r\n";
        for (int v = 1; v <= kNotes * kMembers; ++v)
            plant << "  v" << v << " : REAL := " << v % 100 << ".0;\r\n";
        plant << "END_VAR\r\n";
    }
    std::ofstream(chart, std::ios::binary) << ChartText();
    SetEnvironmentVariableA("Q2MW_PORT", std::to_string(kPort).c_str());
    SetEnvironmentVariableA("Q2MW_TOKEN_FILE", (folder + "note-bench.token").c_str());

    StartEditorModule(GetModuleHandleA(nullptr));
    HWND window = CreateWindowExA(0, "R8EditSFC", "", WS_POPUP | WS_VISIBLE, 0, 0, 1300, 1100,
                                  nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    auto* wnd = window != nullptr ? reinterpret_cast<CR8EditSFCWnd*>(GetWindowLongPtrA(window, 0))
                                  : nullptr;
    BenchSummary summary(argc, argv);
    const std::string frame = "NoteValue repaint ms (200 bound objects)";
    const std::string share = "NoteValue repaint / whole repaint";
    if (wnd == nullptr)
    {
        std::printf("no editor window\n");
        summary.AtMost(frame, std::vector<double>{}, 16.0);
        summary.AtMost(share, std::vector<double>{}, 0.5);
        return summary.Print() == 0 ? 0 : 1;
    }
    KillTimer(window, 1000);
    Exec(*wnd, {"Load", chart.c_str()});
    Exec(*wnd, {"SetCellWidth", "220"});
    Exec(*wnd, {"SetCellHeight", "100"});
    Exec(*wnd, {"SetProjectPath", chart.c_str()});
    const DWORD connecting = GetTickCount();
    Exec(*wnd, {"SetDebug", "1"});
    std::printf("going online (the chart and 50 notes connecting): %lu ms\n",
                static_cast<unsigned long>(GetTickCount() - connecting));
    UpdateWindow(window);
    // The first values of every subscription.
    for (int i = 0; i < 40; ++i)
    {
        Pump();
        Sleep(25);
    }
    UpdateWindow(window);

    std::vector<CR8EditNoteMW*> links;
    std::size_t bound = 0;
    std::size_t live = 0;
    for (int n = 0; n < kNotes; ++n)
        if (CR8CommentBox* box = wnd->NoteBoxAt(1 + n % kColumns, n / kColumns))
            if (CR8EditNoteMW* link = box->GetLiveLink())
            {
                links.push_back(link);
                bound += link->Bindings().size();
                for (const CY4Binding& b : link->Bindings())
                    live += b.object->IsShowingLive() ? 1 : 0;
            }
    std::printf(
        "online: %s, %zu notes following the controller, %zu bound objects, %zu showing a value\n",
        Exec(*wnd, {"IsDebug"}) != 0 ? "yes" : "no", links.size(), bound, live);
    if (links.size() != static_cast<std::size_t>(kNotes) || bound != kNotes * kMembers ||
        live != bound)
    {
        summary.AtMost(frame, std::vector<double>{}, 16.0);
        summary.AtMost(share, std::vector<double>{}, 0.5);
    }
    else
    {
        std::size_t next = 0;
        const BenchRounds r =
            summary.Interleave({"NoteValue arrives, repainted",
                                [&]
                                {
                                    // Each object in turn, so every note's rectangle is painted.
                                    CR8EditNoteMW* link = links[(next / kMembers) % links.size()];
                                    const LONG id = static_cast<LONG>(next % kMembers) + 1;
                                    ++next;
                                    link->OnValue(id);
                                    link->Flush();
                                    UpdateWindow(window);
                                }},
                               {"Whole window repainted", [&]
                                {
                                    InvalidateRect(window, nullptr, FALSE);
                                    UpdateWindow(window);
                                }});
        std::vector<double> ms;
        for (double s : r.a)
            ms.push_back(s * 1e3);
        summary.AtMost(frame, ms, 16.0);
        summary.AtMost(share, BenchSummary::Ratios(r), 0.5);
    }
    const int missed = summary.Print();
    Exec(*wnd, {"SetDebug", "0"});
    DestroyWindow(window);
    DeleteFileA(chart.c_str());
    DeleteFileA((folder + "note-bench.plant").c_str());
    return missed == 0 ? 0 : 1;
}
