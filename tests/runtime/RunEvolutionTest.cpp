// Chart evolution: simultaneous clearing, selective priority, simultaneous
// branches and their join, action order within a cycle, step times and
// breakpoints.
#include "runtime/R8RunController.h"

#include <gtest/gtest.h>

namespace r8
{
namespace
{

// Builds a program section from "decl|code" pieces, one element per line:
// "S1*>1" initial step 1 followed by GT1, "T1:cond>2,3" transition 1 with its
// condition followed by steps 2 and 3, "S2>1,2" step 2 followed by GT1, GT2.
std::string Program(std::initializer_list<const char*> lines)
{
    // For example, "T1:a>2,3" gives "_trans GT1;", then a "#sfc=GT1(0,0)" block holding a, then
    // "_next GS2, GS3;". Each line ends in "\r\n".
    std::string out;
    for (std::string l : lines)
    {
        const bool step = l[0] == 'S';
        std::string rest = l.substr(1);
        // rfind takes the last '>', so a '>' inside a condition such as "GS1.T >= t#100ms" stays
        // in the condition.
        const std::size_t gt = rest.rfind('>');
        std::string next = gt == std::string::npos ? "" : rest.substr(gt + 1);
        // With no '>', gt is npos and substr(0, npos) keeps the whole rest.
        rest = rest.substr(0, gt);
        std::string cond;
        if (const std::size_t colon = rest.find(':'); colon != std::string::npos)
        {
            cond = rest.substr(colon + 1);
            rest = rest.substr(0, colon);
        }
        // A trailing '*' after the number marks an initial step.
        const bool initial = !rest.empty() && rest.back() == '*';
        if (initial)
            rest.pop_back();
        if (step)
            out += std::string("_step ") + (initial ? "_init " : "") + "GS" + rest + ";\r\n";
        else
        {
            out += "_trans GT" + rest + ";\r\n";
            if (!cond.empty())
                out += "#sfc=GT" + rest + "(0,0)\r\n" + cond + "\r\n#sfc=end\r\n";
        }
        if (!next.empty())
        {
            out += "_next";
            std::size_t p = 0;
            for (;;)
            {
                const std::size_t c = next.find(',', p);
                // A step is followed by GT elements and a transition by GS elements. When c is
                // npos, the substr takes the remainder of next.
                out += std::string(p == 0 ? " " : ", ") + (step ? "GT" : "GS") + next.substr(p, c - p);
                if (c == std::string::npos)
                    break;
                p = c + 1;
            }
            out += ";\r\n";
        }
    }
    return out;
}

class Evolution : public ::testing::Test
{
protected:
    // Load declares a, b and c as BOOL by default before loading. Tests that need more variables
    // declare them before calling Load.
    void Load(const std::string& text, std::initializer_list<const char*> bools = {"a", "b", "c"})
    {
        std::string error;
        for (const char* b : bools)
            ASSERT_TRUE(c_.Declare(b, "BOOL", "", error)) << error;
        std::vector<std::string> errors;
        ASSERT_TRUE(c_.Load(text, "Main", errors)) << (errors.empty() ? "" : errors[0]);
    }

    void Set(const char* name, const char* value)
    {
        std::string error;
        // A failed write stops the test and shows the controller's error text.
        ASSERT_TRUE(c_.Write(c_.FindSymbol(name), value, false, error)) << error;
    }

    // The active steps as "1 4 5".
    std::string Active()
    {
        std::string out;
        // Only steps 1 to 20 are checked, so the charts here must number their steps within that
        // range.
        for (unsigned n = 1; n <= 20; ++n)
            if (c_.IsActive(n))
                out += (out.empty() ? "" : " ") + std::to_string(n);
        return out;
    }

    CR8RunController c_;
};

TEST_F(Evolution, EnabledTrueTransitionsClearTogetherOneStepPerCycle)
{
    // Two parallel lines; each transition is true from the start.
    Load(Program({"S1*>1", "T1:a>2,3", "S2>2", "S3>3", "T2:TRUE>4", "T3:TRUE>5", "S4>4", "S5>4",
                  "T4:TRUE>6", "S6"}));
    // The first cycle only activates the initial step, so a cleared transition first shows in the
    // second cycle.
    c_.Run(1);
    EXPECT_EQ(Active(), "1");
    Set("a", "TRUE");
    c_.Run(1);
    EXPECT_EQ(Active(), "2 3"); // a simultaneous divergence starts both lines
    c_.Run(1);
    EXPECT_EQ(Active(), "4 5"); // both clear in the same cycle
    c_.Run(1);
    EXPECT_EQ(Active(), "6");
}

TEST_F(Evolution, ChainsAdvanceOneTransitionPerCycle)
{
    Load(Program({"S1*>1", "T1:TRUE>2", "S2>2", "T2:TRUE>3", "S3"}));
    const char* expected[] = {"1", "2", "3", "3"};
    for (const char* e : expected)
    {
        c_.Run(1);
        EXPECT_EQ(Active(), e);
    }
}

TEST_F(Evolution, SelectiveDivergenceGivesPriorityInListOrder)
{
    // Both transitions become true together, so the order of S1's successor list alone decides
    // which one clears.
    for (const char* order : {"1,2", "2,1"})
    {
        // A fresh controller drops the earlier round's declarations and chart, so Load can declare
        // a, b and c again.
        c_ = CR8RunController();
        const std::string first = std::string("S1*>") + order;
        Load(Program({first.c_str(), "T1:a>2", "T2:a>3", "S2", "S3"}));
        c_.Run(1);
        Set("a", "TRUE");
        c_.Run(1);
        EXPECT_EQ(Active(), order[0] == '1' ? "2" : "3") << order;
    }
}

TEST_F(Evolution, SimultaneousBranchesJoinOnlyWhenAllAreActive)
{
    Load(Program({"S1*>1", "T1:TRUE>2,3", "S2>2", "S3>3", "T2:a>4", "T3:b>5", "S4>4", "S5>4",
                  "T4:TRUE>1"}));
    // The first cycle activates S1, and the second clears T1 into both branches.
    c_.Run(2);
    EXPECT_EQ(Active(), "2 3");
    Set("a", "TRUE");
    // With only a set, GT2 moves S2 to S4. GT4 needs S4 and S5 together, so three cycles leave "3
    // 4".
    c_.Run(3);
    EXPECT_EQ(Active(), "3 4"); // the join waits for the other branch
    Set("b", "TRUE");
    // b clears GT3 this cycle, and GT4 only fires on the next one.
    c_.Run(1);
    EXPECT_EQ(Active(), "4 5");
    c_.Run(1);
    EXPECT_EQ(Active(), "1");
}

TEST_F(Evolution, ActionsRunP0ThenP1ThenNWithinACycle)
{
    std::string error;
    // Each action appends one digit to trace, so the decimal value lists the order in which the
    // actions ran.
    ASSERT_TRUE(c_.Declare("trace", "DINT", "", error));
    // GS1 has an empty main action. GS2's main line comes before its P1 bracket in the text, yet
    // the expected order has it after P1.
    Load("_step _init GS1;\r\n#sfc=GS1(0,0)\r\n\r\n__BEGIN_P1\r\ntrace := trace * 10 + 1;\r\n__END_ACTION\r\n"
         "__BEGIN_N\r\ntrace := trace * 10 + 2;\r\n__END_ACTION\r\n__BEGIN_P0\r\ntrace := trace * 10 + 3;\r\n"
         "__END_ACTION\r\n#sfc=end\r\n_next GT1;\r\n_trans GT1;\r\n#sfc=GT1(0,1)\r\na\r\n#sfc=end\r\n_next GS2;\r\n"
         "_step GS2;\r\n#sfc=GS2(0,2)\r\ntrace := trace * 10 + 6;\r\n__BEGIN_P1\r\ntrace := trace * 10 + 4;\r\n"
         "__END_ACTION\r\n__BEGIN_N\r\ntrace := trace * 10 + 5;\r\n__END_ACTION\r\n#sfc=end\r\n");
    c_.Run(1);
    // In the first cycle GS1 is entered: its P1 gives 1 and its N gives 2. Its P0 does not run
    // until the step is left.
    EXPECT_EQ(c_.GetTextValue(c_.FindSymbol("trace")), "12");
    Set("a", "TRUE");
    c_.Run(1);
    // P0 of the step left, P1 of the step entered, its main action, its N action.
    EXPECT_EQ(c_.GetTextValue(c_.FindSymbol("trace")), "123465");
}

TEST_F(Evolution, StepTimeCountsCyclesAndFreezesWhenTheStepEnds)
{
    // Program splits at the last '>', so the ">=" inside T1's condition stays in the condition.
    Load(Program({"S1*>1", "T1:GS1.T >= t#100ms>2", "S2>2", "T2:GS2.X AND a>1"}));
    c_.SetCycleTime(20);
    c_.Run(5); // cycles at 0, 20, 40, 60, 80 ms
    EXPECT_EQ(Active(), "1");
    // Five active cycles of 20 ms read T#100ms, yet T1 clears only in the sixth cycle.
    EXPECT_EQ(c_.GetTextValue(c_.FindSymbol("GS1.T")), "T#100ms");
    c_.Run(1); // at 100 ms the transition clears
    EXPECT_EQ(Active(), "2");
    c_.Run(3);
    // Symbols are found with a "Main/" prefix and regardless of case. GS1.T stays at 100 ms once
    // GS1 ends, while GS2, active for four cycles, reads 4 × 20 = 80 ms.
    EXPECT_EQ(c_.GetTextValue(c_.FindSymbol("Main/GS1.T")), "T#100ms");
    EXPECT_EQ(c_.GetTextValue(c_.FindSymbol("gs2.t")), "T#80ms");
    std::uint8_t type = 0;
    std::uint32_t length = 0;
    std::uint32_t value = 0;
    // For a step, bit 0 of the type follows activity: it is 1 for the active GS2 and 0 for GS1.
    ASSERT_TRUE(c_.GetBinValue(c_.FindSymbol("GS2"), type, length, value));
    EXPECT_EQ(type & 1, 1);
    ASSERT_TRUE(c_.GetBinValue(c_.FindSymbol("GS2.T"), type, length, value));
    EXPECT_EQ(value, 80u);
    ASSERT_TRUE(c_.GetBinValue(c_.FindSymbol("GS1"), type, length, value));
    EXPECT_EQ(type & 1, 0);
    ASSERT_TRUE(c_.GetBinValue(c_.FindSymbol("GT2"), type, length, value));
    EXPECT_EQ(value, 0u); // a is FALSE
    Set("a", "TRUE");
    ASSERT_TRUE(c_.GetBinValue(c_.FindSymbol("GT2"), type, length, value));
    EXPECT_EQ(value, 1u); // the condition as it reads now
    c_.Run(1);
    EXPECT_EQ(Active(), "1");
    // Re-entering GS1 restarts its time from zero, so after one cycle it reads T#20ms.
    EXPECT_EQ(c_.GetTextValue(c_.FindSymbol("GS1.T")), "T#20ms");
}

TEST_F(Evolution, BreakpointPausesBeforeTheTransitionClears)
{
    Load(Program({"S1*>1", "T1:a>2", "S2>2", "T2:TRUE>1"}));
    // Breakpoints are set by transition number, and a number with no transition, like 7, is
    // refused.
    ASSERT_TRUE(c_.SetBreakpoint(1, true));
    EXPECT_FALSE(c_.SetBreakpoint(7, true));
    Set("a", "TRUE");
    EXPECT_EQ(c_.Run(10), 1u); // the first cycle, then the pause
    EXPECT_EQ(c_.GetState(), CR8RunController::statePaused);
    EXPECT_EQ(c_.PausedAt(), 1u);
    EXPECT_EQ(Active(), "1");
    // Running from the pause finishes the interrupted cycle and counts it as one.
    EXPECT_EQ(c_.Run(1), 1u); // completes the paused cycle
    EXPECT_EQ(Active(), "2");
    EXPECT_EQ(c_.Run(1), 1u);
    EXPECT_EQ(Active(), "1");
    ASSERT_TRUE(c_.SetBreakpoint(1, false));
    // With the breakpoint cleared, one cycle clears T1 and the next clears T2, back to step 1.
    EXPECT_EQ(c_.Run(2), 2u);
    EXPECT_EQ(Active(), "1");
}

TEST_F(Evolution, ResetRestoresInitialStepsAndValues)
{
    std::string error;
    ASSERT_TRUE(c_.Declare("n", "INT", "5", error));
    // GS1's main action raises n from 5 by one each cycle until n > 7 lets GT1 clear within the
    // four cycles, leaving n at 8. GS2 has no code, so n stays at 8.
    Load("_step _init GS1;\r\n#sfc=GS1(0,0)\r\nn := n + 1;\r\n#sfc=end\r\n_next GT1;\r\n_trans GT1;\r\n"
         "#sfc=GT1(0,1)\r\nn > 7\r\n#sfc=end\r\n_next GS2;\r\n_step GS2;\r\n");
    c_.Run(4);
    EXPECT_EQ(Active(), "2");
    EXPECT_EQ(c_.GetTextValue(c_.FindSymbol("n")), "8");
    c_.Reset();
    EXPECT_EQ(Active(), "1");
    EXPECT_EQ(c_.Cycles(), 0u);
    EXPECT_EQ(c_.GetTextValue(c_.FindSymbol("n")), "5");
}

// A fault while the chart runs names the action, transition or plant model it
// happened in, by the element's number (not its place in the program).
TEST(RunFaults, AFaultNamesItsActionTransitionOrThePlant)
{
    // z is declared without a value and divides as 0, as the plant case's z = 0 test shows. The
    // column points at the '/' counted from 1 in the action text: two leading spaces move it from
    // 8 to 10.
    const struct
    {
        const char* p0;   // of GS1, which GT7 leaves
        const char* cond; // of GT7
        const char* p1;   // of GS12, which GT7 enters
        const char* n;    // of GS12
        const char* plant;
        // Chart faults come after one completed cycle, because the first cycle only activates GS1.
        // The plant's fault already comes in the first cycle, so that case completes 0.
        std::uint64_t cycles; // completed before the fault
        const char* message;
    } cases[] = {
        {"x := 1 / z;", "a", "x := 1;", "x := 1;", "", 1, "Main: GS1-P0 (1,8): division by zero"},
        {"x := 1;", "a AND 1 / z > 0", "x := 1;", "x := 1;", "", 1, "Main: GT7 (1,9): division by zero"},
        {"x := 1;", "a", "x := 1 / z;", "x := 1;", "", 1, "Main: GS12-P1 (1,8): division by zero"},
        {"x := 1;", "a", "x := 1;", "  x := 1 / z;", "", 1, "Main: GS12-N (1,10): division by zero"},
        {"x := 1;", "a", "x := 1;", "x := 1;", "IF a AND z = 0 THEN x := 1 / z; END_IF;", 0,
         "Model: (1,28): division by zero"},
    };
    for (const auto& k : cases)
    {
        CR8RunController c;
        std::string error;
        ASSERT_TRUE(c.Declare("a", "BOOL", "TRUE", error)) << error;
        ASSERT_TRUE(c.Declare("x", "INT", "", error)) << error;
        ASSERT_TRUE(c.Declare("z", "INT", "", error)) << error;
        std::vector<std::string> errors;
        ASSERT_TRUE(c.LoadPlant(k.plant, "Model", errors)) << errors[0];
        const std::string text = std::string("_step _init GS1;\r\n#sfc=GS1(0,0)\r\n\r\n__BEGIN_P0\r\n") + k.p0 +
                                 "\r\n__END_ACTION\r\n#sfc=end\r\n_next GT7;\r\n_trans GT7;\r\n#sfc=GT7(0,0)\r\n" +
                                 k.cond + "\r\n#sfc=end\r\n_next GS12;\r\n_step GS12;\r\n#sfc=GS12(0,0)\r\n\r\n"
                                 "__BEGIN_P1\r\n" + k.p1 + "\r\n__END_ACTION\r\n__BEGIN_N\r\n" + k.n +
                                 "\r\n__END_ACTION\r\n#sfc=end\r\n";
        ASSERT_TRUE(c.Load(text, "Main", errors)) << errors[0];
        // Run stops at the fault and answers only the cycles it completed before it.
        EXPECT_EQ(c.Run(10), k.cycles) << k.message;
        EXPECT_EQ(c.GetState(), CR8RunController::stateFault) << k.message;
        EXPECT_EQ(c.LastMessage(), k.message);
    }
}

} // namespace
} // namespace r8
