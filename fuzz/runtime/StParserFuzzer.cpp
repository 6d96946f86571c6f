// Any text as Structured Text: as an action, as a condition and as a plant
// model it compiles or gives an error with a position; what compiles runs
// a few cycles, ended by the watchdog at the latest.
#include "runtime/R8RunController.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{

void Declare(r8::CR8RunController& c)
{
    static const char* const decls[][2] = {
        {"b", "BOOL"}, {"c", "BOOL"}, {"i", "INT"},  {"d", "DINT"},    {"u", "UINT"},   {"ud", "UDINT"},
        {"r", "REAL"}, {"lr", "LREAL"}, {"t", "TIME"}, {"s", "STRING"}, {"k", "INT"},   {"tn", "TON"},
        {"tf", "TOF"}, {"tp", "TP"},   {"rt", "R_TRIG"}, {"ft", "F_TRIG"},
    };
    std::string error;
    for (const auto& d : decls)
        if (!c.Declare(d[0], d[1], "", error))
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string code(reinterpret_cast<const char*>(data), size);
    // Each pass compiles the same text another way: pass 0 as step GS1's action body, pass 1 as
    // transition GT1's condition, pass 2 as a plant model beside a fixed two-element chart. A
    // fresh controller each pass keeps state from carrying over.
    for (int as = 0; as < 3; ++as)
    {
        r8::CR8RunController c;
        Declare(c);
        c.SetWatchdog(2000);
        std::vector<std::string> errors;
        bool ok;
        if (as == 2)
        {
            // The && stops at a failed plant, so the chart is never loaded then and the errors
            // hold only plant messages.
            ok = c.LoadPlant(code, "plant", errors) &&
                 c.Load("_step _init GS1;\n_next GT1;\n_trans GT1;\n_next GS1;\n", "Main", errors);
        }
        else
        {
            const std::string block = as == 0 ? "#sfc=GS1(0,0)\n\n__BEGIN_N\n" + code + "\n__END_ACTION\n#sfc=end\n"
                                              : "#sfc=GT1(0,1)\n" + code + "\n#sfc=end\n";
            const std::string program = as == 0 ? "_step _init GS1;\n" + block + "_next GT1;\n_trans GT1;\n_next GS1;\n"
                                                : "_step _init GS1;\n_next GT1;\n_trans GT1;\n" + block + "_next GS1;\n";
            ok = c.Load(program, "Main", errors);
        }
        // A load must either succeed with no messages or fail with at least one.
        if (ok != errors.empty())
            std::abort();
        // Each message must begin with its unit's name: "plant: " or "Main: " in pass 2, "Main: "
        // otherwise.
        for (const std::string& e : errors)
            if (e.rfind(as == 2 ? "plant: " : "Main: ", 0) != 0 && e.rfind("Main: ", 0) != 0)
                std::abort();
        if (ok)
        {
            // Reading the text values of GT1 and the STRING s after the run exercises value
            // formatting; the results are dropped.
            c.Run(3);
            (void)c.GetTextValue(c.FindSymbol("GT1"));
            (void)c.GetTextValue(c.FindSymbol("s"));
        }
    }
    return 0;
}
