/*
 * Times benchmark sides and turns their rounds into goals with verdicts. Interleave calibrates
 * runs per round for each side and then alternates their rounds. Ratios or MegabytesPerSecond turn
 * those rounds into per-round figures, where -1 marks a round that cannot be measured. AtLeast and
 * AtMost store each figure's median and interquartile spread as a goal, and Print, called last,
 * judges them all.
 */
#include "BenchSummary.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace
{

// The thread's own CPU time where the system keeps it exactly: time the
// scheduler gives to other programs on a shared machine then counts for
// neither side. Under Wine the wall clock (the thread times there are coarse).
double Now()
{
#if defined(_WIN32)
    // Only differences of this value are used, so the epoch does not matter.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
#else
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
#endif
}

// Seconds per run over `count` runs; `after` runs outside the timing.
double TimeRuns(const BenchSide& side, long count)
{
    // Without `after`, a single timing spans all the runs; with it, each run is timed alone so
    // that `after` stays outside the total.
    if (!side.after)
    {
        const double from = Now();
        for (long i = 0; i < count; ++i)
            side.run();
        return (Now() - from) / static_cast<double>(count);
    }
    double total = 0;
    for (long i = 0; i < count; ++i)
    {
        const double from = Now();
        side.run();
        total += Now() - from;
        side.after();
    }
    return total / static_cast<double>(count);
}

// Runs per round so that a round of the side lasts about `seconds`.
long RunsPerRound(const BenchSide& side, double seconds)
{
    TimeRuns(side, 1); // warms caches and lazily built fixtures
    long count = 1;
    double each = TimeRuns(side, count);
    // Example with 0.2 ms per run and 5 ms asked: count 1 gives 0.2 ms, and 4 gives 0.8 ms, both
    // under 1.25 ms; 16 gives 3.2 ms and stops. The result is ceil(5 / 0.2) = 25 runs.
    while (each * static_cast<double>(count) < seconds / 4 && count < (1L << 30))
    {
        count *= 4;
        each = TimeRuns(side, count);
    }
    // A clock too coarse to see the batch gives 0, so the last count is kept.
    if (each <= 0)
        return count;
    return std::max(1L, static_cast<long>(std::ceil(seconds / each)));
}

double Quantile(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    // Linear interpolation between the sorted neighbours: with 4 values and q 0.5, at is 1.5, the
    // midpoint of v[1] and v[2]. Callers pass non-empty vectors.
    const double at = q * static_cast<double>(v.size() - 1);
    const std::size_t low = static_cast<std::size_t>(at);
    const std::size_t high = std::min(low + 1, v.size() - 1);
    return v[low] + (v[high] - v[low]) * (at - static_cast<double>(low));
}

} // namespace

BenchSummary::BenchSummary(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
    {
        // A value that is not a number reads as 0 and is raised to 1. Other arguments are ignored.
        if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            rounds = std::max(1, std::atoi(argv[i] + 9));
        else if (std::strncmp(argv[i], "--filter=", 9) == 0)
            filter = argv[i] + 9;
    }
}

bool BenchSummary::Wanted(std::initializer_list<std::string> figures) const
{
    if (filter.empty())
        return true;
    // A figure is wanted when its name contains the filter text anywhere.
    for (const std::string& f : figures)
        if (f.find(filter) != std::string::npos)
            return true;
    return false;
}

BenchRounds BenchSummary::Interleave(const BenchSide& a, const BenchSide& b, int roundsWanted,
                                     double roundSeconds)
{
    const int n = roundsWanted > 0 ? roundsWanted : rounds;
    // Both counts are fixed before the first round, so every round of a side does the same number
    // of runs.
    const long runsA = RunsPerRound(a, roundSeconds);
    const long runsB = RunsPerRound(b, roundSeconds);
    BenchRounds r;
    for (int i = 0; i < n; ++i)
    {
        r.a.push_back(TimeRuns(a, runsA));
        r.b.push_back(TimeRuns(b, runsB));
    }
    std::printf("%-34s %12.4f ms  %-26s %12.4f ms  (%d rounds)\n", a.name.c_str(),
                Quantile(r.a, 0.5) * 1e3, b.name.c_str(), Quantile(r.b, 0.5) * 1e3, n);
    std::fflush(stdout);
    return r;
}

std::vector<double> BenchSummary::Ratios(const BenchRounds& r)
{
    std::vector<double> v;
    // Pairs stop at the shorter side. A zero time on the b side yields -1 rather than a division
    // by zero.
    for (std::size_t i = 0; i < r.a.size() && i < r.b.size(); ++i)
        v.push_back(r.b[i] > 0 ? r.a[i] / r.b[i] : -1);
    return v;
}

std::vector<double> BenchSummary::MegabytesPerSecond(const std::vector<double>& seconds,
                                                     double bytes)
{
    std::vector<double> v;
    for (double s : seconds)
        v.push_back(s > 0 ? bytes / s / 1e6 : -1);
    return v;
}

void BenchSummary::Add(const std::string& what, const std::vector<double>& perRound, double goal,
                       bool atLeast)
{
    // A median of -1 stands for "not measured" until valid data replaces it.
    Goal g{what, -1, 0, goal, atLeast};
    // A single negative round from Ratios or MegabytesPerSecond leaves the whole figure
    // unmeasured.
    const bool valid = !perRound.empty() && std::all_of(perRound.begin(), perRound.end(),
                                                        [](double x) { return x >= 0; });
    if (valid)
    {
        g.median = Quantile(perRound, 0.5);
        // Example: quartiles 1.8 and 2.2 around a median of 2.0 give a spread of 20 per cent. A
        // zero median gives 0.
        g.spread = g.median > 0
                       ? (Quantile(perRound, 0.75) - Quantile(perRound, 0.25)) / g.median * 100
                       : 0;
    }
    goals.push_back(g);
}

void BenchSummary::AtLeast(const std::string& what, const std::vector<double>& perRound,
                           double goal)
{
    Add(what, perRound, goal, true);
}

void BenchSummary::AtMost(const std::string& what, const std::vector<double>& perRound, double goal)
{
    Add(what, perRound, goal, false);
}

void BenchSummary::AtMost(const std::string& what, double exact, double goal)
{
    Add(what, {exact}, goal, false);
}

int BenchSummary::Print() const
{
    int missed = 0;
    std::printf("\n%-46s %10s %8s %12s  %s\n", "figure", "median", "IQR", "goal", "verdict");
    for (const Goal& g : goals)
    {
        const char* verdict = "NOT MEASURED";
        // An unmeasured figure counts as missed, so the exit status fails for it too.
        if (g.median >= 0)
        {
            const bool met = g.atLeast ? g.median >= g.goal : g.median <= g.goal;
            verdict = met ? "met" : "MISSED";
            missed += met ? 0 : 1;
        }
        else
            ++missed;
        std::printf("%-46s %10.2f %7.1f%% %s%10.2f  %s\n", g.what.c_str(), g.median, g.spread,
                    g.atLeast ? ">=" : "<=", g.goal, verdict);
    }
    std::printf("\n%d of %zu goals missed\n", missed, goals.size());
    std::fflush(stdout);
    return missed;
}
