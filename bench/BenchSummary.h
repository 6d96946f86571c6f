// The benchmark harness: every ratio is measured from interleaved rounds of
// its two sides (A, B, A, B, ...), so a minute in which the machine is busy
// slows both sides alike; the figure is the median of the rounds' ratios.
// The table at the end prints each figure's median, its spread, its goal and
// the verdict; the program's exit status counts the goals missed. Portable
// (no benchmark library, no <windows.h>): the native and the Wine benchmarks
// share it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Keeps the compiler from dropping a computation whose result is not used.
template <class T> inline void BenchKeep(const T& value)
{
    asm volatile("" : : "r"(&value) : "memory");
}

// One side of a measurement: `run` is timed; `after`, when given, runs
// untimed after each run (to put back what the run changed).
struct BenchSide
{
    BenchSide(std::string name, std::function<void()> run, std::function<void()> after = {})
        : name(std::move(name)), run(std::move(run)), after(std::move(after))
    {
    }
    std::string name;
    std::function<void()> run;
    std::function<void()> after;
};

// Seconds per run of each side, one entry per round.
struct BenchRounds
{
    std::vector<double> a;
    std::vector<double> b;
};

class BenchSummary
{
public:
    // Reads the options: --rounds=N (rounds per pair, 41 unless given),
    // --filter=TEXT (only the measurements whose figure names contain TEXT).
    BenchSummary(int argc, char** argv);

    // False when the filter leaves out every figure named here.
    bool Wanted(std::initializer_list<std::string> figures) const;

    // Rounds of a, then b, each run often enough per round to take about
    // `roundSeconds` (at least once). `rounds` 0 takes the command line's.
    BenchRounds Interleave(const BenchSide& a, const BenchSide& b, int rounds = 0,
                           double roundSeconds = 0.005);

    static std::vector<double> Ratios(const BenchRounds& r);
    static std::vector<double> MegabytesPerSecond(const std::vector<double>& seconds, double bytes);

    void AtLeast(const std::string& what, const std::vector<double>& perRound, double goal);
    void AtMost(const std::string& what, const std::vector<double>& perRound, double goal);
    // A figure that does not vary from run to run (a count of bytes).
    void AtMost(const std::string& what, double exact, double goal);

    // Prints the table; answers the number of goals missed or not measured.
    int Print() const;

private:
    struct Goal
    {
        std::string what;
        double median;
        double spread; // interquartile range over the median, in per cent
        double goal;
        bool atLeast;
    };
    void Add(const std::string& what, const std::vector<double>& perRound, double goal,
             bool atLeast);

    int rounds = 41;
    std::string filter;
    std::vector<Goal> goals;
};
