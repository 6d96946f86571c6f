// The soft controller: a loaded chart run cycle by cycle on a deterministic
// clock, with an optional plant model run after each cycle.
//
// One cycle, at clock time now:
//   1. the transitions following active steps are evaluated; each one that
//      is enabled (all its preceding steps active) and true clears, unless a
//      transition listed before it by one of its steps clears too
//      (selective priority); all clear together;
//   2. P0 actions of the steps just deactivated, P1 actions of the steps
//      just activated, then the main and N actions of every active step;
//   3. the plant model; the clock advances by the cycle time.
// The first cycle after a reset has no step 1: it activates the initial
// steps, so every step runs its actions before its transitions are tried.
// A breakpoint on a transition pauses the controller in step 1, before the
// clearing; the next cycle request completes that cycle.
#pragma once

#include "runtime/R8RunMemory.h"
#include "runtime/R8RunProgram.h"
#include "runtime/R8RunStCode.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace r8
{

// A name the controller answers: a variable, a step (GS3, GS3.X, GS3.T),
// a transition (GT3) or a member of a function block instance (T1.Q).
struct RunSymbol
{
    enum Kind
    {
        none,
        variable,
        step,
        stepX,
        stepT,
        transition,
        fbMember,
    } kind = none;
    int index = -1;
    int member = 0;
};

// Type byte of the binary value form: bit 0 carries a step's activity or a
// BOOL's value.
enum RunBinType : std::uint8_t
{
    binStep = 0x10,
    binTransition = 0x20,
    binBool = 0x30,
    binInt = 0x40,
    binDInt = 0x42,
    binUInt = 0x44,
    binUDInt = 0x46,
    binReal = 0x50,
    binLReal = 0x52,
    binTime = 0x60,
    binString = 0x70,
    binFb = 0x80,
};

class CR8RunController
{
public:
    enum State
    {
        stateEmpty,   // nothing loaded
        stateReady,   // loaded, between cycles
        statePaused,  // at a breakpoint, inside a cycle
        stateFault,   // stopped by a fault in code; Reset clears it
    };

    CR8RunController();

    CR8RunMemory& Memory() { return m_memory; }
    const CR8RunMemory& Memory() const { return m_memory; }

    // Variables come from the project or the host, before the program.
    bool Declare(const std::string& name, const std::string& type, const std::string& init,
                 std::string& error);

    // The plant model: optional VAR ... END_VAR sections (declarations of
    // the variables it and the chart use), then statements. Load it before
    // the chart when it declares the chart's variables.
    bool LoadPlant(const std::string& text, const std::string& object, std::vector<std::string>& errors);

    // Reads and compiles a chart text; on failure nothing of it is kept.
    bool Load(const std::string& text, const std::string& object, std::vector<std::string>& errors);

    // Initial steps active, clock at 0, variables back to their initial values.
    void Reset();

    // Runs up to count cycles; answers how many completed. Stops early at a
    // breakpoint or a fault.
    std::uint64_t Run(std::uint64_t count);
    bool Cycle();

    State GetState() const { return m_state; }
    const std::string& LastMessage() const { return m_message; }
    std::uint64_t Cycles() const { return m_cycles; }
    std::int64_t CycleTime() const { return m_cycleMs; }
    void SetCycleTime(std::int64_t ms) { m_cycleMs = ms > 0 ? ms : 1; }
    void SetWatchdog(std::uint64_t iterations) { m_budget.limit = iterations; }
    const std::string& ProgramName() const { return m_object; }

    // The program's place in the application: symbols are also found as
    // "Parent/Instance.name" and "Instance.name" (the instance defaults to
    // the program's name).
    void SetInstance(const std::string& parent, const std::string& instance)
    {
        m_parent = parent;
        m_instance = instance;
    }
    RunSymbol FindSymbol(const std::string& name) const;
    bool GetBinValue(const RunSymbol& s, std::uint8_t& type, std::uint32_t& length, std::uint32_t& value);
    std::string GetTextValue(const RunSymbol& s);
    bool Write(const RunSymbol& s, const std::string& value, bool force, std::string& error);
    // Whether the symbol names something of the program loaded now.
    bool Holds(const RunSymbol& s) const;
    bool ReleaseForce(const RunSymbol& s);

    // Breakpoints on transitions by number.
    bool SetBreakpoint(unsigned transition, bool on);
    unsigned PausedAt() const { return m_pausedAt; } // the transition, 0 when not paused

    std::size_t StepCount() const { return m_program.steps.size(); }
    std::size_t TransitionCount() const { return m_program.transitions.size(); }
    std::size_t ActiveCount() const { return m_active.size(); }
    bool IsActive(unsigned step) const;

private:
    // What a cycle reads of a step or a transition, in flat arrays indexed
    // like the program's: an active step costs a few adjacent entries
    // wherever it is in the chart, and nothing else of the chart is read.
    //
    // A transition in a step's successor list. One that follows this step
    // alone ("single") is listed nowhere else and is enabled whenever the
    // step is active; the link keeps what a cycle needs of it (its flags,
    // the one step after it), so nothing else of it is read even when it
    // clears.
    struct NextLink
    {
        std::int32_t transition = 0;
        std::int32_t step = -1; // the step after it when there is one only
        const CR8RunStCode* condition = nullptr;
        bool single = false;
        bool fires = false;      // single: a candidate in this cycle
        bool breakpoint = false; // single: as its TransRun
    };
    // A transition that may clear, with the step and link it was reached from.
    struct Candidate
    {
        int transition = 0;
        int from = 0;
        NextLink* link = nullptr;
    };
    // A transition that clears: from is the step it leaves when single, to
    // the step it enters when it has one only; -1 otherwise (the lists are
    // then in m_links).
    struct Firing
    {
        int transition = 0;
        int from = -1;
        int to = -1;
        bool breakpoint = false;
        bool operator<(const Firing& o) const { return transition < o.transition; }
    };
    // Up to two successors are kept in the step's own entry (one memory
    // page less per active step in a large chart), more in m_next.
    struct StepRun
    {
        const CR8RunStCode* code[4] = {}; // its actions, null when empty
        std::uint32_t nextCount = 0;
        std::uint32_t nextAt = 0; // in m_next when more than two
        NextLink inEntry[2];
    };
    NextLink* Next(StepRun& r) { return r.nextCount <= 2 ? r.inEntry : m_next.data() + r.nextAt; }
    bool Fires(const NextLink& l) const
    {
        return l.single ? l.fires : m_transRun[static_cast<std::size_t>(l.transition)].fires != 0;
    }
    struct TransRun
    {
        std::uint32_t seen = 0;    // cycle stamp of its evaluation (not single)
        std::uint32_t prevAt = 0;  // steps before it: m_links[prevAt, nextAt)
        std::uint32_t nextAt = 0;  // steps after it: m_links[nextAt, nextEnd)
        std::uint32_t nextEnd = 0;
        const CR8RunStCode* condition = nullptr;
        std::uint8_t fires = 0;
        std::uint8_t breakpoint = 0;
    };

    // Runs code; a fault names the step's action, or the plant model when
    // step is negative.
    bool RunCode(const CR8RunStCode& code, int step, int action);
    bool Evolve();
    bool RunActions();
    void Clear(const std::vector<Firing>& firing);
    void FinishCycle();
    // Prefetches, a little each cycle, what the steps after the active ones
    // read once they are activated. Without it a cycle that activates many
    // steps of a large chart waits on main memory for each of them in turn;
    // asked for cycles ahead, the lines are in cache by then. Reads only.
    void WarmSuccessors();
    // Evaluates transition t by its condition; a fault names t.
    bool Evaluate(int t, const CR8RunStCode& condition, bool& value);

    CR8RunMemory m_memory;
    std::vector<RunVar> m_initial; // variables as declared
    CR8RunProgram m_program;
    // The actions with code and the conditions, step by step: a step's
    // actions, then the conditions of its transitions not placed before.
    // Each is allocated on its own, just before its storage, so that what
    // one active step runs lies together in memory.
    std::vector<std::unique_ptr<CR8RunStCode>> m_code;
    std::vector<StepRun> m_stepRun;
    std::vector<TransRun> m_transRun;
    std::vector<NextLink> m_next;
    std::vector<int> m_links; // steps before and after each transition
    CR8RunStCode m_plant;
    std::string m_plantObject;
    std::string m_object;
    std::string m_parent;
    std::string m_instance;

    std::vector<int> m_active;       // active steps, in program order
    std::vector<int> m_activated;    // by the previous cycle
    std::vector<int> m_deactivated;  // by the previous cycle
    std::vector<Candidate> m_candidates;
    std::vector<Firing> m_firing;
    std::uint32_t m_stamp = 0;
    std::uint64_t m_warm = 0; // WarmSuccessors: which active step, which stage
    bool m_started = false;

    State m_state = stateEmpty;
    std::string m_message;
    std::uint64_t m_cycles = 0;
    std::int64_t m_cycleMs = 10;
    StBudget m_budget;
    unsigned m_pausedAt = 0;
};

} // namespace r8
