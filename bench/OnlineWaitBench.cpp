// How long the editor's calls into the middleware wait while the controller
// is busy: a chart of 100,000 elements online through the real Q2MW.dll and
// sfcrun.exe, a host connection running millions of cycles in one request,
// and meanwhile every call the editor makes (look-up, subscription, value
// read, unsubscription) for every element, each timed. None may wait more
// than a frame (16 ms).
#include <winsock2.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace
{

constexpr int kPort = 47951;
int kSteps = 50000; // and as many transitions; the first argument may say fewer

using Connect = DWORD(WINAPI*)(HWND, UINT, BOOL, DWORD, LPCSTR);
using OpenProject = DWORD(WINAPI*)(DWORD, LPCSTR, LPCSTR, LPCSTR, DWORD, DWORD);
using Disconnect = void(WINAPI*)(DWORD);
using FindSymbol = DWORD(WINAPI*)(DWORD, DWORD, LPCSTR);
using Subscribe = DWORD(WINAPI*)(DWORD, DWORD, LONG, LPCSTR, LPCSTR);
using Unsubscribe = DWORD(WINAPI*)(DWORD, DWORD, LONG);
using GetBin = DWORD(WINAPI*)(DWORD, DWORD, LONG, BYTE*, DWORD*, DWORD*);
using Step = DWORD(WINAPI*)(DWORD, DWORD, DWORD);

double Now()
{
    LARGE_INTEGER f, t;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart);
}

// A ring of steps and transitions: one step active at a time, so a cycle
// is cheap and a request for millions of them keeps the controller busy.
std::string Chart()
{
    std::string text = "_step _init GS1;\r\n_next GT1;\r\n";
    for (int n = 1; n <= kSteps; ++n)
    {
        if (n > 1)
            text += "_step GS" + std::to_string(n) + ";\r\n_next GT" + std::to_string(n) + ";\r\n";
        text += "_trans GT" + std::to_string(n) + ";\r\n#sfc=GT" + std::to_string(n) + "(0,1)\r\nGo\r\n#sfc=end\r\n";
        text += "_next GS" + std::to_string(n % kSteps + 1) + ";\r\n";
    }
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::atoi(argv[1]) > 0)
        kSteps = std::atoi(argv[1]);
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string folder = temp;
    const std::string chart = folder + "online-wait.sfc";
    std::ofstream(chart, std::ios::binary) << Chart();
    std::ofstream(folder + "online-wait.plant", std::ios::binary) << "VAR\r\n  Go : BOOL;\r\nEND_VAR\r\n";
    SetEnvironmentVariableA("Q2MW_PORT", std::to_string(kPort).c_str());
    SetEnvironmentVariableA("Q2MW_TOKEN_FILE", (folder + "online-wait.token").c_str());

    HMODULE mw = LoadLibraryA("Q2MW.dll");
    if (mw == nullptr)
    {
        std::printf("Q2MW.dll is missing\n");
        return 1;
    }
    const auto get = [&](const char* name) { return reinterpret_cast<void*>(GetProcAddress(mw, name)); };
    const auto connect = reinterpret_cast<Connect>(get("Q2MW_Connect"));
    const auto open = reinterpret_cast<OpenProject>(get("Q2MW_OpenProject"));
    const auto disconnect = reinterpret_cast<Disconnect>(get("Q2MW_Disconnect"));
    const auto find = reinterpret_cast<FindSymbol>(get("Q2MW_FindSymbolByName"));
    const auto subscribe = reinterpret_cast<Subscribe>(get("Q2MW_Subscribe"));
    const auto unsubscribe = reinterpret_cast<Unsubscribe>(get("Q2MW_Unsubscribe"));
    const auto bin = reinterpret_cast<GetBin>(get("Q2MW_GetIDBinValue"));
    const auto step = reinterpret_cast<Step>(get("Q2MW_Step"));
    HWND window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);

    // The editor's connection (its start runs the controller process).
    const double openFrom = Now();
    const DWORD editor = connect(window, 1025, TRUE, 0, "bench");
    const DWORD prj = editor != 0 ? open(editor, chart.c_str(), "?", "?", 0, 0) : 0;
    const double openTime = Now() - openFrom;
    std::printf("online in %.1f ms\n", openTime * 1e3);
    std::fflush(stdout);
    // The host's connection keeps the controller busy.
    const DWORD host = connect(nullptr, 1025, TRUE, 0, "host");
    const DWORD hostPrj = host != 0 ? open(host, chart.c_str(), "?", "?", 0, 0) : 0;
    if (prj == 0 || hostPrj == 0)
    {
        using Messages = LPCSTR(WINAPI*)(DWORD);
        const auto messages = reinterpret_cast<Messages>(get("Q2MW_GetLastMessages"));
        std::printf("the chart did not go online: %s\n", messages(prj == 0 ? editor : host));
        return 1;
    }
    std::atomic<bool> stop{false};
    std::atomic<unsigned long> cycles{0};
    std::thread busy([&] {
        while (!stop)
            cycles += step(host, hostPrj, 300000);
    });
    Sleep(300);

    double worst = 0;
    double rounds = 0;
    std::vector<std::string> names;
    for (int n = 1; n <= kSteps; ++n)
    {
        names.push_back("GS" + std::to_string(n));
        names.push_back("GT" + std::to_string(n));
    }
    const auto timed = [&](auto call) {
        const double from = Now();
        call();
        worst = std::max(worst, Now() - from);
    };
    const unsigned long before = cycles;
    for (int round = 0; round < 3; ++round)
    {
        const double from = Now();
        for (std::size_t k = 0; k < names.size(); ++k)
        {
            const LONG id = static_cast<LONG>(k + 1);
            timed([&] { find(editor, prj, names[k].c_str()); });
            timed([&] { subscribe(editor, prj, id, names[k].c_str(), "online-wait"); });
        }
        for (std::size_t k = 0; k < names.size(); ++k)
        {
            BYTE type = 0;
            DWORD length = 0;
            DWORD value = 0;
            timed([&] { bin(editor, prj, static_cast<LONG>(k + 1), &type, &length, &value); });
        }
        for (std::size_t k = 0; k < names.size(); ++k)
            timed([&] { unsubscribe(editor, prj, static_cast<LONG>(k + 1)); });
        MSG msg;
        while (PeekMessageA(&msg, window, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        rounds += Now() - from;
        std::printf("round %d: %.1f ms, worst call so far %.3f ms\n", round + 1, (Now() - from) * 1e3, worst * 1e3);
        std::fflush(stdout);
    }
    // Requests of many cycles ran all along: the controller was busy.
    const bool busyAllAlong = cycles > before;
    stop = true;
    busy.join();
    disconnect(host);
    disconnect(editor);
    DeleteFileA(chart.c_str());

    std::printf("%-52s %12s\n", "editor calls while the controller is busy", "ms");
    std::printf("%-52s %12.1f\n", "going online (connect, load 100,000 elements)", openTime * 1e3);
    std::printf("%-52s %12.1f\n", "one round: 100,000 look-ups, subscriptions, reads, unsubscriptions",
                rounds / 3 * 1e3);
    std::printf("%-52s %12s\n", "controller busy in one request all along", busyAllAlong ? "yes" : "no");
    std::printf("\n%-52s %12s %12s  %s\n", "figure", "measured", "goal", "verdict");
    std::printf("%-52s %12.3f <=%11.1f  %s\n", "worst wait of one editor call (ms)", worst * 1e3, 16.0,
                worst * 1e3 <= 16.0 ? "met" : "MISSED");
    return worst * 1e3 <= 16.0 ? 0 : 1;
}
