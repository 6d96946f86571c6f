/*
 * Runs a loaded sequential function chart one cycle at a time against a simulated memory. Load
 * compiles every step action and transition condition into owned code objects. It then lays them
 * out in run tables: step entries, successor links and one shared array of step index lists. Each
 * Cycle applies the transitions chosen from the previous cycle's active steps, runs exit, entry
 * and ongoing actions, prefetches the coming steps' data, and runs the optional plant code before
 * the clock advances. A breakpoint stops a cycle before its transitions clear, and the next cycle
 * clears them without evaluating again. FindSymbol turns a watch name into a RunSymbol, which the
 * readers and Write check with Holds before use.
 */
#include "runtime/R8RunController.h"
#include "support/TextCase.h"

#include "runtime/R8RunStLexer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cmath>
#include <cstring>

namespace r8
{

namespace
{

// Indexed by action number; in messages, step 5's actions are named GS5, GS5-P1, GS5-N and GS5-P0.
const char* const kActionSuffix[4] = {"", "-P1", "-N", "-P0"};

std::uint32_t ClampMs(std::int64_t ms)
{
    // Example: -3 gives 0, and 5000000000 gives 4294967295.
    return ms < 0 ? 0u : (ms > 0xFFFFFFFFll ? 0xFFFFFFFFu : static_cast<std::uint32_t>(ms));
}

std::uint32_t FloatBits(double v)
{
    // Values beyond the float range become infinities, since converting an out-of-range double to
    // float is undefined in C++.
    const float f = v > 3.4028234663852886e38    ? HUGE_VALF
                    : v < -3.4028234663852886e38 ? -HUGE_VALF
                                                 : static_cast<float>(v);
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// Text of a literal token, as the variable setter reads it back.
std::string LiteralText(const StToken& t, bool negative)
{
    const std::string sign = negative ? "-" : "";
    switch (t.kind)
    {
    case StTok::Int: return sign + std::to_string(t.i);
    // The sign goes after the prefix: 1500 with a minus gives "T#-1500ms".
    case StTok::Time: return "T#" + sign + std::to_string(t.i) + "ms";
    case StTok::Bool: return t.i != 0 ? "TRUE" : "FALSE";
    case StTok::Real:
    {
        char buf[64];
        // 17 significant digits are enough for the text to read back as the same double.
        std::snprintf(buf, sizeof buf, "%.17g", t.r);
        return sign + buf;
    }
    case StTok::String:
    {
        std::string s = "'";
        for (char c : t.text)
            s += c == '\'' ? std::string("$'") : c == '$' ? std::string("$$") : std::string(1, c);
        return s + "'";
    }
    // An empty result means the token is no literal; LoadPlant reports that as a missing initial
    // value.
    default: return std::string();
    }
}

// Offset in text of a 1-based line and column.
std::size_t OffsetOf(const std::string& text, int line, int column)
{
    std::size_t p = 0;
    for (int l = 1; l < line && p < text.size(); ++p)
        if (text[p] == '\n')
            ++l;
    return std::min(text.size(), p + static_cast<std::size_t>(column - 1));
}

} // namespace

CR8RunController::CR8RunController() = default;

bool CR8RunController::Declare(const std::string& name, const std::string& type, const std::string& init,
                               std::string& error)
{
    RunVarType t;
    if (!RunVarTypeFromName(type, t))
    {
        error = "unknown type " + type;
        return false;
    }
    // Example: "_x1" passes, while "1x" and "a-b" are rejected.
    bool nameOk = !name.empty() && (std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_');
    for (char c : name)
        nameOk = nameOk && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
    if (!nameOk)
    {
        error = "bad variable name " + name;
        return false;
    }
    // Declaring appends to the variable list, which the next line relies on.
    if (!m_memory.Declare(name, t, init, error))
        return false;
    // The copy is the value Reset restores. Reset pairs entries by index, so m_initial must stay
    // aligned with the declared variables.
    m_initial.push_back(m_memory.vars.back());
    return true;
}

bool CR8RunController::LoadPlant(const std::string& text, const std::string& object,
                                 std::vector<std::string>& errors)
{
    // Leading VAR ... END_VAR sections are declared and blanked out; the remaining text is
    // compiled as the plant's statements.
    errors.clear();
    std::string code = text;
    std::vector<StToken> toks = LexSt(text);
    std::size_t at = 0;
    const auto isOp = [&](const char* op)
    { return at < toks.size() && toks[at].kind == StTok::Op && toks[at].text == op; };
    const auto fail = [&](const StToken& t, const std::string& why)
    {
        errors.push_back(RunMessage(object, "", t.line, t.column, why));
        return false;
    };
    // Only sections at the very start count; a VAR after the first statement is left to the
    // statement compiler.
    while (at < toks.size() && toks[at].kind == StTok::Ident && toks[at].text == "VAR")
    {
        ++at;
        while (at < toks.size() && !(toks[at].kind == StTok::Ident && toks[at].text == "END_VAR"))
        {
            std::vector<StToken> names;
            for (;;)
            {
                if (toks[at].kind != StTok::Ident)
                    return fail(toks[at], "variable name expected");
                names.push_back(toks[at++]);
                if (!isOp(","))
                    break;
                ++at;
            }
            if (!isOp(":"))
                return fail(toks[at], "':' expected");
            ++at;
            if (toks[at].kind != StTok::Ident)
                return fail(toks[at], "type expected");
            const std::string type = toks[at++].text;
            std::string init;
            if (isOp(":="))
            {
                ++at;
                bool negative = false;
                if (isOp("-"))
                {
                    negative = true;
                    ++at;
                }
                // An optional minus before the literal: "x : INT := -5;" gives the initial text
                // "-5".
                init = LiteralText(toks[at], negative);
                if (init.empty())
                    return fail(toks[at], "initial value expected");
                ++at;
            }
            if (!isOp(";"))
                return fail(toks[at], "';' expected");
            ++at;
            for (const StToken& n : names)
            {
                std::string why;
                // The name is declared as spelled in the source, so later statements can use it.
                if (!Declare(n.spelled, type, init, why))
                    return fail(n, why);
            }
        }
        if (at >= toks.size() || toks[at].kind != StTok::Ident)
            return fail(toks.back(), "END_VAR expected");
        const StToken& end = toks[at++];
        // Blank the sections out so the statements keep their positions.
        const std::size_t stop = OffsetOf(text, end.line, end.column) + 7;
        for (std::size_t p = 0; p < stop && p < code.size(); ++p)
            if (code[p] != '\n' && code[p] != '\r')
                code[p] = ' ';
    }
    // A lexer error at the point where parsing stopped is reported with the lexer's own message.
    if (!toks.empty() && toks[std::min(at, toks.size() - 1)].kind == StTok::Error)
        return fail(toks.back(), toks.back().text);
    // Step numbers map to indices of the loaded chart; before any Load the map is empty.
    std::map<unsigned, int> stepIndex;
    for (std::size_t k = 0; k < m_program.steps.size(); ++k)
        stepIndex[m_program.steps[k].number] = static_cast<int>(k);
    StError error;
    CR8RunStCode plant;
    if (!plant.CompileStatements(code, m_memory, stepIndex, error))
    {
        errors.push_back(RunMessage(object, "", error.line, error.column, error.message));
        return false;
    }
    // The plant is replaced only once it has compiled.
    m_plant = std::move(plant);
    m_plantObject = object;
    return true;
}

bool CR8RunController::Load(const std::string& text, const std::string& object, std::vector<std::string>& errors)
{
    // Everything compiles into temporaries first. Any error leaves the previous program, code and
    // run tables as they were.
    CR8RunProgram program;
    if (!program.Load(text, object, errors))
        return false;
    std::map<unsigned, int> stepIndex;
    for (std::size_t k = 0; k < program.steps.size(); ++k)
        stepIndex[program.steps[k].number] = static_cast<int>(k);
    std::vector<std::array<CR8RunStCode, 4>> stepCode(program.steps.size());
    std::vector<CR8RunStCode> conditions(program.transitions.size());
    const auto report = [&](const std::string& element, const StError& e)
    {
        // Messages stop at maxErrors, but compilation goes on over all elements.
        if (errors.size() < CR8RunProgram::maxErrors)
            errors.push_back(RunMessage(object, element, e.line, e.column, e.message));
    };
    for (std::size_t k = 0; k < program.steps.size(); ++k)
        for (int a = 0; a < 4; ++a)
        {
            StError e;
            if (!stepCode[k][a].CompileStatements(program.steps[k].code[a], m_memory, stepIndex, e))
                report("GS" + std::to_string(program.steps[k].number) + kActionSuffix[a], e);
        }
    for (std::size_t k = 0; k < program.transitions.size(); ++k)
    {
        StError e;
        if (!conditions[k].CompileCondition(program.transitions[k].condition, m_memory, stepIndex, e))
            report("GT" + std::to_string(program.transitions[k].number), e);
    }
    if (!errors.empty())
        return false;

    m_program = std::move(program);
    m_object = object;
    m_code.clear();
    // One object per transition plus one per non-empty action, so the owner vector is allocated
    // once.
    std::size_t codes = conditions.size();
    for (const auto& c : stepCode)
        for (const CR8RunStCode& a : c)
            codes += a.IsEmpty() ? 0 : 1;
    m_code.reserve(codes);
    const auto place = [this](const CR8RunStCode& code)
    {
        // The code objects are heap-owned by m_code, so raw pointers in the run tables stay valid
        // until the next successful Load clears it.
        m_code.push_back(std::make_unique<CR8RunStCode>(code));
        return m_code.back().get();
    };
    m_next.clear();
    m_links.clear();
    m_stepRun.assign(m_program.steps.size(), StepRun());
    m_transRun.assign(m_program.transitions.size(), TransRun());
    for (std::size_t k = 0; k < m_program.steps.size(); ++k)
    {
        StepRun& r = m_stepRun[k];
        // Copies, not moves: each copy's storage is allocated here, in
        // this order, next to the code placed before it.
        for (int a = 0; a < 4; ++a)
            if (!stepCode[k][a].IsEmpty())
                r.code[a] = place(stepCode[k][a]);
        // Steps with up to two successors keep their links inline in inEntry; only larger ones use
        // the m_next range starting here.
        r.nextAt = static_cast<std::uint32_t>(m_next.size());
        r.nextCount = static_cast<std::uint32_t>(m_program.steps[k].next.size());
        for (std::size_t n = 0; n < r.nextCount; ++n)
        {
            NextLink link;
            link.transition = m_program.FindTransition(m_program.steps[k].next[n]);
            const auto ti = static_cast<std::size_t>(link.transition);
            // A transition with one preceding step is decided by this link alone; others also need
            // their other steps checked in Evolve.
            link.single = m_program.transitions[ti].previous.size() == 1;
            // With several following steps, step keeps its default and Clear uses the transition's
            // step list.
            if (m_program.transitions[ti].next.size() == 1)
                link.step = stepIndex[m_program.transitions[ti].next[0]];
            // A condition is placed once and shared by the links of all its preceding steps.
            if (m_transRun[ti].condition == nullptr)
                m_transRun[ti].condition = place(conditions[ti]);
            link.condition = m_transRun[ti].condition;
            if (r.nextCount <= 2)
                r.inEntry[n] = link;
            else
                m_next.push_back(link);
        }
    }
    for (std::size_t k = 0; k < m_program.transitions.size(); ++k)
    {
        TransRun& r = m_transRun[k];
        // Each transition owns two ranges of m_links: preceding step indices [prevAt, nextAt) and
        // following step indices [nextAt, nextEnd). The following steps are listed by number and
        // converted to indices here.
        r.prevAt = static_cast<std::uint32_t>(m_links.size());
        for (int p : m_program.transitions[k].previous)
            m_links.push_back(p);
        r.nextAt = static_cast<std::uint32_t>(m_links.size());
        for (unsigned s : m_program.transitions[k].next)
            m_links.push_back(stepIndex[s]);
        r.nextEnd = static_cast<std::uint32_t>(m_links.size());
    }
    m_memory.steps.assign(m_program.steps.size(), RunStepState());
    for (std::size_t k = 0; k < m_program.steps.size(); ++k)
        m_memory.steps[k].number = m_program.steps[k].number;
    m_memory.transValues.assign(m_program.transitions.size(), 0);
    // Ready is set first because Reset keeps only the empty state.
    m_state = stateReady;
    Reset();
    return true;
}

void CR8RunController::Reset()
{
    for (std::size_t k = 0; k < m_initial.size() && k < m_memory.vars.size(); ++k)
        if (!m_memory.vars[k].forced)
            m_memory.vars[k] = m_initial[k];
    m_memory.now = 0;
    m_cycles = 0;
    m_active.clear();
    m_activated.clear();
    m_deactivated.clear();
    m_firing.clear();
    m_pausedAt = 0;
    m_started = false;
    m_warm = 0;
    m_message.clear();
    std::fill(m_memory.transValues.begin(), m_memory.transValues.end(), 0);
    for (std::size_t k = 0; k < m_memory.steps.size(); ++k)
    {
        RunStepState& s = m_memory.steps[k];
        // Initial steps are also listed as activated, so the first cycle runs their P1 actions.
        s.active = m_program.steps[k].initial;
        s.activatedAt = 0;
        s.frozenT = 0;
        if (s.active)
        {
            m_active.push_back(static_cast<int>(k));
            m_activated.push_back(static_cast<int>(k));
        }
    }
    if (m_state != stateEmpty)
        m_state = stateReady;
}

bool CR8RunController::RunCode(const CR8RunStCode& code, int step, int action)
{
    try
    {
        // m_budget is shared by all code run in a cycle; Cycle sets its used count back to 0.
        code.Execute(m_memory, m_budget);
        return true;
    }
    catch (const StFault& f)
    {
        const std::string element =
            step < 0 ? std::string()
                     : "GS" + std::to_string(m_program.steps[static_cast<std::size_t>(step)].number) +
                           kActionSuffix[action];
        m_message = RunMessage(step < 0 ? m_plantObject : m_object, element, f.line, f.column, f.message);
        m_state = stateFault;
        return false;
    }
}

bool CR8RunController::Evaluate(int t, const CR8RunStCode& condition, bool& value)
{
    try
    {
        // Unlike RunCode, a fault here only records the message; the caller decides whether it
        // stops the run.
        value = condition.Evaluate(m_memory, m_budget);
        return true;
    }
    catch (const StFault& f)
    {
        m_message = RunMessage(m_object, "GT" + std::to_string(m_program.transitions[static_cast<std::size_t>(t)].number),
                               f.line, f.column, f.message);
        return false;
    }
}

std::uint64_t CR8RunController::Run(std::uint64_t count)
{
    std::uint64_t done = 0;
    // Returns the cycles that completed. It stops at the first pause, fault or empty program, so
    // the result can be below count.
    while (done < count && Cycle())
        ++done;
    return done;
}

bool CR8RunController::Cycle()
{
    if (m_state == stateEmpty || m_state == stateFault)
        return false;
    m_budget.used = 0;
    // Resuming after a breakpoint: the transitions chosen in the paused cycle clear now, without
    // evaluating their conditions again.
    if (m_state == statePaused)
        Clear(m_firing);
    else if (m_started)
    {
        if (!Evolve())
            return false;
    }
    // The first cycle only establishes the initial situation: every step
    // runs its actions at least once before its transitions are tried.
    m_started = true;
    m_pausedAt = 0;
    m_state = stateReady;
    // Actions always run before the plant, so the plant sees this cycle's chart outputs.
    if (!RunActions())
        return false;
    WarmSuccessors();
    FinishCycle();
    // False when the plant code faulted.
    return m_state == stateReady;
}

bool CR8RunController::RunActions()
{
    const auto run = [&](int s, int a)
    {
        const CR8RunStCode* code = m_stepRun[static_cast<std::size_t>(s)].code[a];
        return code == nullptr || RunCode(*code, s, a);
    };
    // Order: exit actions of left steps, then entry actions of entered steps, then main and N
    // actions of every active step. A newly entered step runs P1, main and N in the same cycle.
    for (int s : m_deactivated)
        if (!run(s, actionP0))
            return false;
    for (int s : m_activated)
        if (!run(s, actionP1))
            return false;
    for (int s : m_active)
        if (!run(s, actionMain) || !run(s, actionN))
            return false;
    return true;
}

bool CR8RunController::Evolve()
{
    // Transitions after active steps, each evaluated once.
    if (++m_stamp == 0)
    {
        for (TransRun& r : m_transRun)
            r.seen = 0;
        m_stamp = 1;
    }
    m_candidates.clear();
    const int* const links = m_links.data();
    for (int s : m_active)
    {
        StepRun& sr = m_stepRun[static_cast<std::size_t>(s)];
        NextLink* const next = Next(sr);
        for (std::uint32_t l = 0; l < sr.nextCount; ++l)
        {
            const int t = next[l].transition;
            bool enabled = true;
            // A transition with several preceding steps is evaluated once per cycle, and only when
            // all its preceding steps are active.
            if (!next[l].single)
            {
                TransRun& tr = m_transRun[static_cast<std::size_t>(t)];
                if (tr.seen == m_stamp)
                    continue;
                tr.seen = m_stamp;
                for (std::uint32_t p = tr.prevAt; p < tr.nextAt; ++p)
                    enabled = enabled && m_memory.steps[static_cast<std::size_t>(links[p])].active;
            }
            bool value = false;
            if (enabled && !Evaluate(t, *next[l].condition, value))
            {
                m_state = stateFault;
                return false;
            }
            // A transition that is not enabled records 0, so the stored value always reflects the
            // last try.
            m_memory.transValues[static_cast<std::size_t>(t)] = value ? 1 : 0;
            if (enabled && value)
            {
                // The fires flags are the marks firstIn reads; they are cleared again below.
                m_candidates.push_back({t, s, &next[l]});
                if (next[l].single)
                    next[l].fires = true;
                else
                    m_transRun[static_cast<std::size_t>(t)].fires = 1;
            }
        }
    }
    // Selective priority: a transition clears only when, for each of its
    // steps, it is the first candidate in that step's successor list.
    m_firing.clear();
    // Returns whether t is the first firing link in the step's successor order. Example: if step
    // 3's successors T1 and T2 both hold, T1 clears and T2 waits.
    const auto firstIn = [this](int step, int t)
    {
        StepRun& sr = m_stepRun[static_cast<std::size_t>(step)];
        const NextLink* const next = Next(sr);
        for (std::uint32_t l = 0; l < sr.nextCount; ++l)
            if (Fires(next[l]))
                return next[l].transition == t;
        return true;
    };
    for (const Candidate& c : m_candidates)
    {
        const int t = c.transition;
        Firing f;
        f.transition = t;
        if (c.link->single)
        {
            if (!firstIn(c.from, t))
                continue;
            f.from = c.from;
            f.to = c.link->step;
            f.breakpoint = c.link->breakpoint;
        }
        else
        {
            bool first = true;
            const TransRun& tr = m_transRun[static_cast<std::size_t>(t)];
            for (std::uint32_t p = tr.prevAt; p < tr.nextAt; ++p)
                first = firstIn(links[p], t) && first;
            if (!first)
                continue;
            f.breakpoint = tr.breakpoint != 0;
        }
        m_firing.push_back(f);
    }
    // Resetting the marks here keeps the next cycle's candidates from seeing stale ones.
    for (const Candidate& c : m_candidates)
        if (c.link->single)
            c.link->fires = false;
        else
            m_transRun[static_cast<std::size_t>(c.transition)].fires = 0;
    std::sort(m_firing.begin(), m_firing.end());
    // Any breakpoint among the chosen transitions pauses before any of them clears; m_pausedAt
    // keeps that transition's number.
    for (const Firing& f : m_firing)
        if (f.breakpoint)
        {
            m_state = statePaused;
            m_pausedAt = m_program.transitions[static_cast<std::size_t>(f.transition)].number;
            return false;
        }
    Clear(m_firing);
    return true;
}

void CR8RunController::Clear(const std::vector<Firing>& firing)
{
    m_activated.clear();
    m_deactivated.clear();
    if (firing.empty())
        return;
    // All steps are left before any is entered. A transition that loops back to its own step
    // therefore ends with the step active, listed as both deactivated and activated, with a fresh
    // activation time.
    const int* const links = m_links.data();
    const auto leave = [this](int p)
    {
        RunStepState& s = m_memory.steps[static_cast<std::size_t>(p)];
        if (s.active)
        {
            // The step's time is frozen on leaving, so it can still be read after the step is
            // left.
            s.frozenT = m_memory.now - s.activatedAt;
            s.active = false;
            m_deactivated.push_back(p);
        }
    };
    const auto enter = [this](int n)
    {
        RunStepState& s = m_memory.steps[static_cast<std::size_t>(n)];
        if (!s.active)
        {
            s.active = true;
            s.activatedAt = m_memory.now;
            m_activated.push_back(n);
        }
    };
    for (const Firing& f : firing)
    {
        if (f.from >= 0)
        {
            leave(f.from);
            continue;
        }
        const TransRun& tr = m_transRun[static_cast<std::size_t>(f.transition)];
        for (std::uint32_t l = tr.prevAt; l < tr.nextAt; ++l)
            leave(links[l]);
    }
    for (const Firing& f : firing)
    {
        if (f.to >= 0)
        {
            enter(f.to);
            continue;
        }
        const TransRun& tr = m_transRun[static_cast<std::size_t>(f.transition)];
        for (std::uint32_t l = tr.nextAt; l < tr.nextEnd; ++l)
            enter(links[l]);
    }
    // Sorted so actions run in step index order, whatever order the transitions cleared in.
    std::sort(m_deactivated.begin(), m_deactivated.end());
    std::sort(m_activated.begin(), m_activated.end());
    // Steps no longer active are dropped in place; newly activated ones are appended, then the
    // list is sorted again.
    std::size_t keep = 0;
    for (int s : m_active)
        if (m_memory.steps[static_cast<std::size_t>(s)].active)
            m_active[keep++] = s;
    m_active.resize(keep);
    for (int s : m_activated)
        if (std::find(m_active.begin(), m_active.end(), s) == m_active.end())
            m_active.push_back(s);
    std::sort(m_active.begin(), m_active.end());
}

void CR8RunController::WarmSuccessors()
{
    if (m_active.empty())
        return;
    // One active step per cycle, in turn; each round over the active steps
    // goes one pointer further than the last (the step entries, then the
    // code objects and links they point to, then the code's storage), so a
    // stage reads only lines asked for a round before and never stalls.
    const std::size_t count = m_active.size();
    // Example with two active steps: calls 0 and 1 give stage 0, calls 2 and 3 stage 1, calls 4
    // and 5 stage 2, and call 6 starts over at stage 0.
    const std::uint64_t stage = (m_warm / count) % 3;
    const StepRun& from = m_stepRun[static_cast<std::size_t>(m_active[m_warm % count])];
    ++m_warm;
    // Only inline successor links are followed; a step with more than two successors is skipped
    // this time.
    if (from.nextCount > 2)
        return;
    for (std::uint32_t l = 0; l < from.nextCount; ++l)
    {
        // A link leading to several steps has no single successor to warm.
        if (from.inEntry[l].step < 0)
            continue;
        const auto n = static_cast<std::size_t>(from.inEntry[l].step);
        const StepRun& r = m_stepRun[n];
        if (stage == 0)
        {
            // __builtin_prefetch is only a hint to the cache and never changes a result.
            __builtin_prefetch(&r);
            // Also asks for the entry's last byte, in case the entry spans two cache lines.
            __builtin_prefetch(reinterpret_cast<const char*>(&r + 1) - 1);
            __builtin_prefetch(&m_memory.steps[n]);
            continue;
        }
        for (const CR8RunStCode* code : r.code)
            if (code != nullptr)
            {
                if (stage == 1)
                    __builtin_prefetch(code);
                else
                    code->PrefetchRun();
            }
        if (r.nextCount > 2)
            continue;
        for (std::uint32_t k = 0; k < r.nextCount; ++k)
        {
            const NextLink& link = r.inEntry[k];
            if (stage == 2)
            {
                link.condition->PrefetchRun();
                continue;
            }
            __builtin_prefetch(link.condition);
            __builtin_prefetch(&m_memory.transValues[static_cast<std::size_t>(link.transition)]);
            if (!link.single)
                __builtin_prefetch(&m_transRun[static_cast<std::size_t>(link.transition)]);
        }
    }
}

void CR8RunController::FinishCycle()
{
    m_firing.clear();
    // A plant fault leaves the clock and cycle count unchanged.
    if (!m_plant.IsEmpty() && !RunCode(m_plant, -1, 0))
        return;
    // Simulated time moves by the fixed cycle length, not by wall time.
    m_memory.now += m_cycleMs;
    ++m_cycles;
}

bool CR8RunController::IsActive(unsigned step) const
{
    // An unknown step number reads as inactive.
    const int k = m_program.FindStep(step);
    return k >= 0 && m_memory.steps[static_cast<std::size_t>(k)].active;
}

bool CR8RunController::SetBreakpoint(unsigned transition, bool on)
{
    const int t = m_program.FindTransition(transition);
    if (t < 0)
        return false;
    // Multi-step transitions read the flag from here at pause time.
    m_transRun[static_cast<std::size_t>(t)].breakpoint = on ? 1 : 0;
    // A single transition's flag is read from its link.
    for (int p : m_program.transitions[static_cast<std::size_t>(t)].previous)
    {
        // previous holds step indices, as in the link table built by Load.
        StepRun& sr = m_stepRun[static_cast<std::size_t>(p)];
        NextLink* const next = Next(sr);
        for (std::uint32_t l = 0; l < sr.nextCount; ++l)
            if (next[l].transition == t)
                next[l].breakpoint = on;
    }
    return true;
}

RunSymbol CR8RunController::FindSymbol(const std::string& rawName) const
{
    RunSymbol sym;
    // Matching ignores case; every name compared is upper-cased.
    std::string name = r8::ToUpperAscii(rawName);
    // "Program/name", "Parent/Instance.name" and "Instance.name" all name
    // the program's own symbols.
    const std::size_t slash = name.find('/');
    const std::string program = r8::ToUpperAscii(m_object);
    const std::string instance = m_instance.empty() ? program : r8::ToUpperAscii(m_instance);
    if (slash != std::string::npos)
    {
        const std::string head = name.substr(0, slash);
        if (head.empty() || (head != program && head != r8::ToUpperAscii(m_parent)))
            return sym;
        name = name.substr(slash + 1);
    }
    const std::size_t first = name.find('.');
    // The instance prefix is dropped only when no variable has that name, so a variable named like
    // the instance still wins.
    if (first != std::string::npos && !instance.empty() && name.substr(0, first) == instance &&
        m_memory.FindVar(name.substr(0, first)) < 0)
        name = name.substr(first + 1);
    std::string member;
    const std::size_t dot = name.find('.');
    if (dot != std::string::npos)
    {
        member = name.substr(dot + 1);
        name = name.substr(0, dot);
    }
    // Fewer than 12 characters leaves at most 9 digits, so the number fits in unsigned. Example:
    // "GS12.X" names step 12's activity, and "GT7" names transition 7. "GT7.X" matches neither
    // branch and is returned with no kind.
    if (name.size() > 2 && name[0] == 'G' && (name[1] == 'S' || name[1] == 'T') &&
        name.find_first_not_of("0123456789", 2) == std::string::npos && name.size() < 12)
    {
        const unsigned n = static_cast<unsigned>(std::stoul(name.substr(2)));
        if (name[1] == 'S')
        {
            sym.index = m_program.FindStep(n);
            sym.kind = member.empty() ? RunSymbol::step
                       : member == "X" ? RunSymbol::stepX
                       : member == "T" ? RunSymbol::stepT
                                       : RunSymbol::none;
        }
        else if (member.empty())
        {
            sym.index = m_program.FindTransition(n);
            sym.kind = RunSymbol::transition;
        }
        if (sym.index < 0)
            sym.kind = RunSymbol::none;
        return sym;
    }
    const int v = m_memory.FindVar(name);
    if (v < 0)
        return sym;
    const RunVarType type = m_memory.vars[static_cast<std::size_t>(v)].type;
    sym.index = v;
    if (member.empty())
    {
        sym.kind = RunSymbol::variable;
        return sym;
    }
    // A member on anything but a function block yields an empty symbol.
    if (!IsFunctionBlock(type))
        return RunSymbol();
    // Timer pins number IN 0, PT 1, Q 2 and ET 3. Other blocks accept only CLK as 0 and Q as 2, so
    // "C1.PT" on them is unknown.
    const bool timer = type == RunVarType::Ton || type == RunVarType::Tof || type == RunVarType::Tp;
    if (member == "Q")
        sym.member = 2;
    else if (member == (timer ? "IN" : "CLK"))
        sym.member = 0;
    else if (timer && member == "PT")
        sym.member = 1;
    else if (timer && member == "ET")
        sym.member = 3;
    else
        return RunSymbol();
    sym.kind = RunSymbol::fbMember;
    return sym;
}

bool CR8RunController::GetBinValue(const RunSymbol& s, std::uint8_t& type, std::uint32_t& length,
                                   std::uint32_t& value)
{
    type = 0;
    length = 0;
    value = 0;
    if (!Holds(s))
        return false;
    switch (s.kind)
    {
    case RunSymbol::step:
    {
        const RunStepState& st = m_memory.steps[static_cast<std::size_t>(s.index)];
        // Only the activity, so a running step does not change every cycle.
        type = static_cast<std::uint8_t>(binStep | (st.active ? 1 : 0));
        length = 4;
        value = st.active ? 1 : 0;
        return true;
    }
    case RunSymbol::stepX:
        value = m_memory.steps[static_cast<std::size_t>(s.index)].active ? 1 : 0;
        type = static_cast<std::uint8_t>(binBool | value);
        length = 1;
        return true;
    case RunSymbol::stepT:
        type = binTime;
        length = 4;
        value = ClampMs(m_memory.StepTime(m_memory.steps[static_cast<std::size_t>(s.index)]));
        return true;
    case RunSymbol::transition:
    {
        // A read for display: a fault in the condition reads as false and
        // is not the controller's fault.
        bool v = false;
        // The condition is evaluated live for display. The cycle's budget count and message are
        // saved and restored around it, so a read neither uses up the running cycle's budget nor
        // replaces its fault message.
        const std::uint64_t used = m_budget.used;
        const std::string message = m_message;
        m_budget.used = 0;
        const bool ok = Evaluate(s.index, *m_transRun[static_cast<std::size_t>(s.index)].condition, v);
        m_budget.used = used;
        m_message = message;
        type = binTransition;
        length = 4;
        value = ok && v ? 1 : 0;
        return true;
    }
    case RunSymbol::fbMember:
    {
        const RunFbState& fb = m_memory.vars[static_cast<std::size_t>(s.index)].fb;
        if (s.member == 0 || s.member == 2)
        {
            value = (s.member == 0 ? fb.in : fb.q) ? 1 : 0;
            type = static_cast<std::uint8_t>(binBool | value);
            length = 1;
        }
        else
        {
            type = binTime;
            length = 4;
            value = ClampMs(s.member == 1 ? fb.pt : fb.et);
        }
        return true;
    }
    case RunSymbol::variable:
    {
        const RunVar& v = m_memory.vars[static_cast<std::size_t>(s.index)];
        switch (v.type)
        {
        case RunVarType::Bool:
            value = v.i != 0 ? 1 : 0;
            type = static_cast<std::uint8_t>(binBool | value);
            length = 1;
            break;
        // The value is cut to 32 bits; with length 2 only the low half is meant. Example: -1 gives
        // 0xFFFFFFFF.
        case RunVarType::Int: type = binInt; length = 2; value = static_cast<std::uint32_t>(v.i); break;
        case RunVarType::DInt: type = binDInt; length = 4; value = static_cast<std::uint32_t>(v.i); break;
        case RunVarType::UInt: type = binUInt; length = 2; value = static_cast<std::uint32_t>(v.i); break;
        case RunVarType::UDInt: type = binUDInt; length = 4; value = static_cast<std::uint32_t>(v.i); break;
        case RunVarType::Real: type = binReal; length = 4; value = FloatBits(v.r); break;
        // LReal also reports float bits, even though its length is 8.
        case RunVarType::LReal: type = binLReal; length = 8; value = FloatBits(v.r); break;
        case RunVarType::Time: type = binTime; length = 4; value = ClampMs(v.i); break;
        case RunVarType::String:
            type = binString;
            length = static_cast<std::uint32_t>(v.s.size());
            // Strings report only their byte length; the text comes from GetTextValue.
            value = length;
            break;
        default:
            // Any other type is a function block, read as its Q output.
            type = binFb;
            length = 1;
            value = v.fb.q ? 1 : 0;
            break;
        }
        return true;
    }
    default: return false;
    }
}

std::string CR8RunController::GetTextValue(const RunSymbol& s)
{
    std::uint8_t type = 0;
    std::uint32_t length = 0;
    std::uint32_t value = 0;
    if (!Holds(s))
        return std::string();
    switch (s.kind)
    {
    case RunSymbol::variable: return m_memory.FormatValue(s.index);
    case RunSymbol::step:
        return m_memory.steps[static_cast<std::size_t>(s.index)].active ? "TRUE" : "FALSE";
    case RunSymbol::stepT:
        return FormatTime(m_memory.StepTime(m_memory.steps[static_cast<std::size_t>(s.index)]));
    case RunSymbol::fbMember:
    {
        const RunFbState& fb = m_memory.vars[static_cast<std::size_t>(s.index)].fb;
        if (s.member == 1 || s.member == 3)
            return FormatTime(s.member == 1 ? fb.pt : fb.et);
        return (s.member == 0 ? fb.in : fb.q) ? "TRUE" : "FALSE";
    }
    case RunSymbol::none: return std::string();
    default:
        // Covers stepX and transition, which are read through their binary value.
        GetBinValue(s, type, length, value);
        return value != 0 ? "TRUE" : "FALSE";
    }
}

bool CR8RunController::Holds(const RunSymbol& s) const
{
    // A symbol fits only when its index lies inside the table its kind refers to; kind none never
    // fits.
    if (s.index < 0)
        return false;
    const auto i = static_cast<std::size_t>(s.index);
    switch (s.kind)
    {
    case RunSymbol::step:
    case RunSymbol::stepX:
    case RunSymbol::stepT: return i < m_memory.steps.size();
    case RunSymbol::transition: return i < m_transRun.size();
    case RunSymbol::variable:
    case RunSymbol::fbMember: return i < m_memory.vars.size();
    default: return false;
    }
}

bool CR8RunController::Write(const RunSymbol& s, const std::string& value, bool force, std::string& error)
{
    // An out-of-range index and kind none both report "unknown symbol"; only variables reach the
    // setter.
    if (!Holds(s) && s.kind != RunSymbol::none)
    {
        error = "unknown symbol";
        return false;
    }
    if (s.kind != RunSymbol::variable)
    {
        error = s.kind == RunSymbol::none ? "unknown symbol" : "only variables can be written";
        return false;
    }
    // force is passed to the setter, which also reads the text in the variable's own type.
    return m_memory.SetFromText(s.index, value, force, error);
}

bool CR8RunController::ReleaseForce(const RunSymbol& s)
{
    if (s.kind != RunSymbol::variable || !Holds(s))
        return false;
    // Only the flag is cleared; the value stays until it is written again or the next Reset
    // restores it.
    m_memory.vars[static_cast<std::size_t>(s.index)].forced = false;
    return true;
}

} // namespace r8
