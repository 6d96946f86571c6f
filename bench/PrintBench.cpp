// The cost of printing a long chart: sfchost.exe prints a chain of steps to
// PDF (every folio drawn as a page and written) and as page pictures, for
// charts of about 11, 61 and 111 pages. A page costs what the run of the
// larger chart takes more, per page more: it must be at most 100 ms, and a
// page between 61 and 111 pages no more than 1.5 times one between 11 and
// 61: the work grows with the pages, not faster.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace
{

constexpr double kPageGoalMs = 100.0;
constexpr double kGrowthGoal = 1.5;
constexpr int kRounds = 3; // the best of these is taken

double Now()
{
    LARGE_INTEGER f, t;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart);
}

// A chain of steps and transitions in one column, two rows a step, closed
// by a jump back to step 1.
void WriteChain(const std::string& file, int steps)
{
    std::ofstream out(file, std::ios::binary);
    out << "#info=SFCCHART\r\n";
    int key = 1;
    for (int n = 1; n <= steps; ++n, key += 2)
    {
        out << '@' << (n == 1 ? 'I' : 'S') << key << ':' << 2 * (n - 1) << ",0=" << n << ";Step "
            << n << "\r\n";
        out << "@T" << key + 1 << ':' << 2 * (n - 1) + 1 << ",0=" << n << ";\r\n";
    }
    out << "@J" << key << ':' << 2 * steps << ",0=1;\r\n#endinfo\r\n";
}

// Runs the host on a script; its output goes to a file read for the page
// count. Returns the seconds it took, or a negative value on failure.
double RunHost(const std::string& host, const std::string& script, const std::string& chart,
               const std::string& output)
{
    SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
    HANDLE out = CreateFileA(output.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = out;
    si.hStdError = out;
    PROCESS_INFORMATION pi = {};
    std::string command = "\"" + host + "\" --script \"" + script + "\" \"" + chart + "\"";
    const double from = Now();
    DWORD status = 1;
    if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si,
                       &pi))
    {
        WaitForSingleObject(pi.hProcess, INFINITE);
        GetExitCodeProcess(pi.hProcess, &status);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    const double took = Now() - from;
    CloseHandle(out);
    return status == 0 ? took : -1.0;
}

// The page count the host reported: of its print, or of its pictures.
int PagesPrinted(const std::string& output)
{
    std::ifstream in(output);
    std::string line;
    while (std::getline(in, line))
    {
        const std::size_t down = line.find(" down, ");
        if (line.rfind("folios: ", 0) == 0 && down != std::string::npos)
            return std::atoi(line.c_str() + down + 7);
        const std::size_t at = line.find(" page(s);");
        if (line.rfind("print ", 0) == 0 && at != std::string::npos)
        {
            const std::size_t start = line.rfind(' ', at - 1);
            return std::atoi(line.c_str() + start + 1);
        }
    }
    return 0;
}

struct Figure
{
    int pages = 0;
    double seconds = 0; // the whole run, starting the host included
};

} // namespace

int main()
{
    char exe[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string folder = exe;
    folder = folder.substr(0, folder.find_last_of("\\/") + 1);
    const std::string host = folder + "sfchost.exe";
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string work =
        std::string(temp) + "r8-print-bench-" + std::to_string(GetCurrentProcessId()) + "\\";
    CreateDirectoryA(work.c_str(), nullptr);

    const char* routes[] = {"pdf", "pictures"};
    constexpr int kSizes = 3;
    const int sizes[kSizes] = {100, 600, 1100}; // steps: about 11, 61 and 111 A4 pages
    Figure figures[2][kSizes];
    for (int r = 0; r < 2; ++r)
    {
        const std::string script = work + routes[r] + ".script";
        // A backslash starts an escape in a script: the paths in it use "/".
        std::string slashed = work;
        std::replace(slashed.begin(), slashed.end(), '\\', '/');
        std::ofstream(script, std::ios::binary)
            << (r == 0 ? ".pdf \"" + slashed + "out.pdf\"\n"
                       : ".picture folios \"" + slashed + "page\"\n");
        for (int s = 0; s < kSizes; ++s)
        {
            const std::string chart = work + "chain-" + std::to_string(sizes[s]) + ".sfc";
            WriteChain(chart, sizes[s]);
            const std::string output = work + "host.out";
            double best = 0;
            for (int round = 0; round < kRounds; ++round)
            {
                const double took = RunHost(host, script, chart, output);
                if (took < 0)
                {
                    std::printf("the host failed on %s of %d steps\n", routes[r], sizes[s]);
                    return 1;
                }
                best = round == 0 ? took : std::min(best, took);
            }
            figures[r][s].seconds = best;
            figures[r][s].pages = PagesPrinted(output);
        }
    }
    // Cleaning up the pictures and the files the runs left.
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((work + "*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE)
    {
        do
            DeleteFileA((work + found.cFileName).c_str());
        while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(work.c_str());

    std::printf("%-52s %8s %10s\n", "printing a chain of steps (best of 3 runs)", "pages", "run s");
    for (int r = 0; r < 2; ++r)
        for (int n = 0; n < kSizes; ++n)
            std::printf(
                "%-52s %8d %10.2f\n",
                (std::string(routes[r]) + ", " + std::to_string(sizes[n]) + " steps").c_str(),
                figures[r][n].pages, figures[r][n].seconds);
    bool met = true;
    std::printf("\n%-52s %12s %12s  %s\n", "figure", "measured", "goal", "verdict");
    for (int r = 0; r < 2; ++r)
    {
        const Figure* f = figures[r];
        if (!(f[0].pages < f[1].pages && f[1].pages < f[2].pages))
        {
            std::printf("%s: page counts %d, %d, %d make no comparison\n", routes[r], f[0].pages,
                        f[1].pages, f[2].pages);
            return 1;
        }
        // Differences of runs, so starting the host and loading the chart
        // do not count.
        const double early = (f[1].seconds - f[0].seconds) / (f[1].pages - f[0].pages) * 1e3;
        const double late = (f[2].seconds - f[1].seconds) / (f[2].pages - f[1].pages) * 1e3;
        const double growth = early > 0 ? late / early : 0;
        const bool pageMet = late <= kPageGoalMs;
        const bool growthMet = growth <= kGrowthGoal;
        met = met && pageMet && growthMet;
        std::printf("%-52s %12.1f <=%11.1f  %s\n",
                    (std::string(routes[r]) + ": a page of the longest chart (ms)").c_str(), late,
                    kPageGoalMs, pageMet ? "met" : "MISSED");
        std::printf("%-52s %12.2f <=%11.2f  %s\n",
                    (std::string(routes[r]) + ": a page at 61-111 / a page at 11-61").c_str(),
                    growth, kGrowthGoal, growthMet ? "met" : "MISSED");
    }
    return met ? 0 : 1;
}
