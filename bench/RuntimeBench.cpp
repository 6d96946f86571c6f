// Benchmarks of the soft controller. Goals are ratios measured in the same
// run: a cycle costs what is active, not what the chart holds; compiled ST
// stays within a small factor of the same logic in C++.
#include "BenchSummary.h"

#include "runtime/R8RunController.h"

#include <cstdio>
#include <memory>
#include <string>

namespace
{

// A chart of about `elements` steps and transitions: an initial step whose
// transition starts 10 rings at once; every ring step counts in its N action
// and stays active for 50 cycles (its transition waits for its time), so 10
// steps are active throughout and the rings keep moving.
std::string RingChart(int elements)
{
    const int perRing = elements / 20; // steps per ring (each with a transition)
    std::string t =
        "_step _init GS1;\n_next GT1;\n_trans GT1;\n#sfc=GT1(0,0)\nrun\n#sfc=end\n_next";
    for (int r = 0; r < 10; ++r)
        t += std::string(r == 0 ? " " : ", ") + "GS" + std::to_string(2 + r * perRing);
    t += ";\n";
    for (int r = 0; r < 10; ++r)
        for (int k = 0; k < perRing; ++k)
        {
            const int n = 2 + r * perRing + k;
            const int next = 2 + r * perRing + (k + 1) % perRing;
            t += "_step GS" + std::to_string(n) + ";\n#sfc=GS" + std::to_string(n) +
                 "(0,0)\n\n__BEGIN_N\ncount := count + 1;\n__END_ACTION\n#sfc=end\n_next GT" +
                 std::to_string(n) + ";\n_trans GT" + std::to_string(n) + ";\n#sfc=GT" +
                 std::to_string(n) + "(0,0)\nrun AND GS" + std::to_string(n) +
                 ".T >= t#500ms\n#sfc=end\n_next GS" + std::to_string(next) + ";\n";
        }
    return t;
}

// A loaded ring chart with 10 steps active, or null when it did not load.
std::unique_ptr<r8::CR8RunController> RingController(int elements)
{
    auto c = std::make_unique<r8::CR8RunController>();
    std::string error;
    c->Declare("run", "BOOL", "TRUE", error);
    c->Declare("count", "DINT", "", error);
    std::vector<std::string> errors;
    if (!c->Load(RingChart(elements), "Bench", errors))
    {
        std::printf("ring chart of %d elements: %s\n", elements,
                    errors.empty() ? "load failed" : errors[0].c_str());
        return nullptr;
    }
    c->Run(3);
    if (c->ActiveCount() != 10)
    {
        std::printf("ring chart of %d elements: not 10 active steps\n", elements);
        return nullptr;
    }
    return c;
}

void MeasureCycle(BenchSummary& s)
{
    const std::string what = "Cycle 100000 / 1000 elements (10 active)";
    if (!s.Wanted({what}))
        return;
    auto huge = RingController(100000);
    auto small = RingController(1000);
    if (!huge || !small)
    {
        s.AtMost(what, std::vector<double>{}, 1.2);
        return;
    }
    const BenchRounds r = s.Interleave({"Cycle/100000", [&] { huge->Cycle(); }},
                                       {"Cycle/1000", [&] { small->Cycle(); }});
    s.AtMost(what, BenchSummary::Ratios(r), 1.2);
}

// A typical mix of conditions and actions.
const char kMix[] =
    "IF rLevel < 50.0 AND NOT bStop THEN\n"
    "  ValveWater := TRUE;\n"
    "  rLevel := rLevel + 0.5;\n"
    "ELSE\n"
    "  ValveWater := FALSE;\n"
    "  rLevel := 0.0;\n"
    "END_IF;\n"
    "Heater := rTemp < 62.0 AND ValveWater;\n"
    "nCount := nCount + 1;\n"
    "IF nCount MOD 100 = 0 THEN rTemp := rTemp - 1.0; ELSE rTemp := rTemp + 0.01; END_IF;\n"
    "bAlarm := rTemp > 80.0 OR rLevel > 95.0 OR nCount < 0;\n"
    "tMix := tMix + t#10ms;\n"
    "bDone := tMix >= t#30s AND NOT bAlarm;\n"
    "CASE nState OF\n"
    "  0: IF bDone THEN nState := 1; END_IF;\n"
    "  1: nState := 2;\n"
    "ELSE nState := 0; tMix := t#0ms;\n"
    "END_CASE;\n";

// Runs per side call, so the call itself costs nothing measurable.
constexpr int kMixRuns = 1000;

struct StMixFixture
{
    r8::CR8RunMemory memory;
    r8::CR8RunStCode code;
    r8::StBudget budget;
    bool compiled = false;
    StMixFixture()
    {
        std::string error;
        const char* decls[][2] = {{"rLevel", "REAL"},     {"rTemp", "REAL"},  {"bStop", "BOOL"},
                                  {"ValveWater", "BOOL"}, {"Heater", "BOOL"}, {"nCount", "DINT"},
                                  {"bAlarm", "BOOL"},     {"tMix", "TIME"},   {"bDone", "BOOL"},
                                  {"nState", "INT"}};
        for (const auto& d : decls)
        {
            r8::RunVarType t;
            r8::RunVarTypeFromName(d[1], t);
            memory.Declare(d[0], t, "", error);
        }
        r8::StError e;
        compiled = code.CompileStatements(kMix, memory, {}, e);
        if (!compiled)
            std::printf("ST mix: %s\n", e.message.c_str());
    }
    void Run()
    {
        for (int i = 0; i < kMixRuns; ++i)
            code.Execute(memory, budget);
        BenchKeep(memory.vars[0].r);
    }
};

// The same logic as the ST above, compiled.
struct Plain
{
    float rLevel = 0, rTemp = 0;
    bool bStop = false, ValveWater = false, Heater = false, bAlarm = false, bDone = false;
    std::int32_t nCount = 0;
    std::int16_t nState = 0;
    std::int64_t tMix = 0;
};

void CppMix(Plain& p)
{
    for (int i = 0; i < kMixRuns; ++i)
    {
        BenchKeep(p);
        if (p.rLevel < 50.0 && !p.bStop)
        {
            p.ValveWater = true;
            p.rLevel = static_cast<float>(p.rLevel + 0.5);
        }
        else
        {
            p.ValveWater = false;
            p.rLevel = 0.0f;
        }
        p.Heater = p.rTemp < 62.0 && p.ValveWater;
        p.nCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(p.nCount) + 1u);
        if (p.nCount % 100 == 0)
            p.rTemp = static_cast<float>(p.rTemp - 1.0);
        else
            p.rTemp = static_cast<float>(p.rTemp + 0.01);
        p.bAlarm = p.rTemp > 80.0 || p.rLevel > 95.0 || p.nCount < 0;
        p.tMix += 10;
        p.bDone = p.tMix >= 30000 && !p.bAlarm;
        switch (p.nState)
        {
        case 0:
            if (p.bDone)
                p.nState = 1;
            break;
        case 1:
            p.nState = 2;
            break;
        default:
            p.nState = 0;
            p.tMix = 0;
            break;
        }
        BenchKeep(p);
    }
}

void MeasureStMix(BenchSummary& s)
{
    const std::string what = "ST mix / the same in C++";
    if (!s.Wanted({what}))
        return;
    StMixFixture st;
    Plain p;
    if (!st.compiled)
    {
        s.AtMost(what, std::vector<double>{}, 10);
        return;
    }
    const BenchRounds r =
        s.Interleave({"StMix x1000", [&] { st.Run(); }}, {"CppMix x1000", [&] { CppMix(p); }});
    s.AtMost(what, BenchSummary::Ratios(r), 10);
}

} // namespace

int main(int argc, char** argv)
{
    BenchSummary s(argc, argv);
    MeasureCycle(s);
    MeasureStMix(s);
    return s.Print() == 0 ? 0 : 1;
}
