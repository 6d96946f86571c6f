// The Structured Text subset: a table of expressions and statements with
// their results, compile errors with their positions, and the watchdog.
#include "runtime/R8RunController.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace r8
{
namespace
{

// A controller with one step whose N action is the code under test.
class StFixture : public ::testing::Test
{
protected:
    // Declares every variable the cases use. An empty third column leaves the type's default of
    // zero or FALSE, which the cases rely on: "IF FALSE THEN i := 1; END_IF; i := i + 5;" gives 5.
    // Tests that rerun cases call SetUp again after replacing c_.
    void SetUp() override
    {
        // The function block types TON, TOF, TP, R_TRIG and F_TRIG are declared like variables,
        // which gives instances whose members, such as tn.Q, can be read by name.
        const char* decls[][3] = {
            {"b", "BOOL", ""},        {"c", "BOOL", "TRUE"},   {"i", "INT", "0"},
            {"d", "DINT", "-7"},      {"u", "UINT", ""},       {"ud", "UDINT", ""},
            {"r", "REAL", "2.5"},     {"lr", "LREAL", ""},     {"t", "TIME", "t#1s500ms"},
            {"s", "STRING", "'ab'"},  {"k", "INT", ""},        {"x", "DINT", ""},
            {"tn", "TON", ""},        {"tf", "TOF", ""},       {"tp", "TP", ""},
            {"rt", "R_TRIG", ""},     {"ft", "F_TRIG", ""},
        };
        for (auto& d : decls)
        {
            std::string error;
            // An ASSERT here leaves only SetUp, but gtest still marks the test failed.
            ASSERT_TRUE(c_.Declare(d[0], d[1], d[2], error)) << error;
        }
    }

    // Loads a one-step chart with code as the N action; answers the errors.
    std::vector<std::string> LoadAction(const std::string& code)
    {
        std::vector<std::string> errors;
        // The code starts on the first line of the N action, so error positions count lines within
        // the code. An error found at the end of the code points at the line after it, as (2,1)
        // does for a missing ';'.
        c_.Load("_step _init GS1;\r\n#sfc=GS1(0,0)\r\n\r\n__BEGIN_N\r\n" + code +
                    "\r\n__END_ACTION\r\n#sfc=end\r\n",
                "Main", errors);
        // Load's own answer is dropped; callers judge success by whether errors is empty.
        return errors;
    }

    // Works for members of function block instances too, such as "tn.Q".
    std::string Value(const char* name) { return c_.GetTextValue(c_.FindSymbol(name)); }

    // Reassigned by the table tests so that each case starts with no program and fresh values.
    CR8RunController c_;
};

// In the division-fault table, var is empty and expected holds the fault message instead of a
// value.
struct StCase
{
    const char* code;
    const char* var;
    const char* expected;
};

TEST_F(StFixture, StatementsAndExpressionsGiveTheirValues)
{
    // Traces of some cases: 17 MOD 5 - 10 / 3 is 2 - 3, which is -1. -7 / 2 truncates toward zero
    // to -3. INT is 16-bit, so 32767 + 1 wraps to -32768, and DINT_TO_INT(70000) gives 70000 -
    // 65536 = 4464. r := 7 / 2 divides as integers before storing 3.0. FOR 10 TO 1 BY -3 visits k
    // = 10, 7, 4, 1, so i goes 10, 107, 1074, 10741. In the CASE, d = -7 falls in -9..-5, and both
    // statements of that branch run: 2, then 20.
    const StCase cases[] = {
        {"i := 2 + 3 * 4;", "i", "14"},
        {"i := (2 + 3) * 4;", "i", "20"},
        {"i := 17 MOD 5 - 10 / 3;", "i", "-1"},
        {"i := -7 / 2;", "i", "-3"},
        {"i := 32767 + 1;", "i", "-32768"},
        {"u := 0 - 1;", "u", "65535"},
        {"ud := 16#FFFF_FFFF;", "ud", "4294967295"},
        {"d := 2#1010 + 8#17;", "d", "25"},
        {"b := NOT c OR 1 < 2 AND FALSE;", "b", "FALSE"},
        {"b := c XOR TRUE;", "b", "FALSE"},
        {"b := c & (r > 2);", "b", "TRUE"},
        {"b := 3 <> 3 OR 4 >= 4;", "b", "TRUE"},
        {"r := r * 2 + 1;", "r", "6.0"},
        {"r := 7 / 2;", "r", "3.0"},
        {"lr := 1.5E3 / 4.0;", "lr", "375.0"},
        {"t := t#1s500ms + T#30s;", "t", "T#31s500ms"},
        {"t := t * 2;", "t", "T#3s"},
        {"t := TIME#1.5m;", "t", "T#1m30s"},
        {"b := t > t#1s AND t <= t#1500ms;", "b", "TRUE"},
        {"s := 'it$'s $$5';", "s", "it's $5"},
        {"b := s = 'ab';", "b", "TRUE"},
        {"i := ABS(-4) + MIN(3, 9, 1) + MAX(2, 8);", "i", "13"},
        {"i := LIMIT(0, 150, 100);", "i", "100"},
        {"r := LIMIT(0.0, -3, 10);", "r", "0.0"},
        {"i := SEL(c, 10, 20);", "i", "20"},
        {"i := REAL_TO_INT(2.5) + REAL_TO_INT(3.7);", "i", "6"},
        {"i := TRUNC(-3.7);", "i", "-3"},
        {"i := DINT_TO_INT(70000);", "i", "4464"},
        {"i := BOOL_TO_INT(c) + TIME_TO_DINT(t#2s);", "i", "2001"},
        {"b := INT_TO_BOOL(5);", "b", "TRUE"},
        {"r := INT_TO_REAL(3) / 2;", "r", "1.5"},
        {"s := DINT_TO_STRING(d);", "s", "-7"},
        {"x := STRING_TO_DINT('42');", "x", "42"},
        {"t := DINT_TO_TIME(250);", "t", "T#250ms"},
        {"IF r > 3 THEN i := 1; ELSIF r > 2 THEN i := 2; ELSE i := 3; END_IF;", "i", "2"},
        {"IF FALSE THEN i := 1; END_IF; i := i + 5;", "i", "5"},
        {"CASE d OF 1: i := 1; -9..-5, 0: i := 2; i := i * 10; ELSE i := 3; END_CASE;", "i", "20"},
        {"CASE 4 OF 1, 2: i := 1; END_CASE;", "i", "0"},
        {"CASE 4 OF 1: i := 1; ELSE i := 9; END_CASE;", "i", "9"},
        {"FOR k := 1 TO 10 DO i := i + k; END_FOR;", "i", "55"},
        {"FOR k := 10 TO 1 BY -3 DO i := i * 10 + k; END_FOR;", "i", "10741"},
        {"FOR k := 1 TO 100 DO IF k = 4 THEN EXIT; END_IF; i := k; END_FOR;", "i", "3"},
        {"WHILE i < 7 DO i := i + 2; END_WHILE;", "i", "8"},
        {"REPEAT i := i + 1; UNTIL i >= 3 END_REPEAT;", "i", "3"},
        {"i := 1; RETURN; i := 2;", "i", "1"},
        {"(* comment *) i := 3; // to the end of the line\r\n/* another */", "i", "3"},
        {"x := 7; x := x * x * x * x * x * x * x * x * x * x * x * x;", "x", "956385313"},
    };
    for (const StCase& k : cases)
    {
        c_ = CR8RunController();
        // Assigning a new controller drops the declarations, so SetUp must declare them again
        // before loading.
        SetUp();
        const std::vector<std::string> errors = LoadAction(k.code);
        ASSERT_TRUE(errors.empty()) << k.code << ": " << errors[0];
        // Run answers the number of cycles it completed; anything below 1 means the cycle faulted,
        // and LastMessage says why.
        ASSERT_EQ(c_.Run(1), 1u) << k.code << ": " << c_.LastMessage();
        EXPECT_EQ(Value(k.var), k.expected) << k.code;
    }
}

// The running form picks an evaluator per operand shape (variable, constant,
// sub-expression) and leaves the rarer operations to the tree evaluator; each
// shape and each hand-over gives the same values.
TEST_F(StFixture, EveryOperandShapeGivesTheSameValues)
{
    // Traces of some cases: d + 70000 is 69993, which stored into INT wraps to 4457; u := d stores
    // -7 as 65529; NOT d is bitwise, so -7 gives 6. With i = 0, "c OR (10 / i > 0)" and "b AND (10
    // / i > 0)" finish without a division fault, because the right operand is skipped once c is
    // TRUE or b is FALSE.
    const StCase cases[] = {
        {"i := d MOD 3;", "i", "-1"},
        {"i := 20 MOD (d + 10);", "i", "2"},
        {"x := d / -1;", "x", "7"},
        {"x := (d * d) - (d + 1);", "x", "55"},
        {"x := -d;", "x", "7"},
        {"x := NOT d;", "x", "6"},
        {"x := d AND 16#F;", "x", "9"},
        {"x := d OR 1;", "x", "-7"},
        {"x := d XOR -1;", "x", "6"},
        {"i := d + 70000;", "i", "4457"},
        {"u := d;", "u", "65529"},
        {"b := d < 0 AND r > 2.0 AND NOT b;", "b", "TRUE"},
        {"b := 0 > d XOR c;", "b", "FALSE"},
        {"b := (i + 1) = (i * 2 + 1);", "b", "TRUE"},
        {"b := 2.5 >= r;", "b", "TRUE"},
        {"b := r <= r * 0.5;", "b", "FALSE"},
        {"b := r - 2.5 <> 0.0;", "b", "FALSE"},
        {"b := c OR (10 / i > 0);", "b", "TRUE"},
        {"b := b AND (10 / i > 0);", "b", "FALSE"},
        {"r := -r + 1;", "r", "-1.5"},
        {"r := d;", "r", "-7.0"},
        {"r := d * 2 / 4;", "r", "-3.0"},
        {"lr := r * 2;", "lr", "5.0"},
        {"t := t - t#500ms;", "t", "T#1s"},
        {"IF d < 0 THEN IF r > 2.0 THEN i := 1; RETURN; END_IF; END_IF; i := 2;", "i", "1"},
        {"CASE d + 7 OF 0: i := 4; RETURN; END_CASE; i := 5;", "i", "4"},
        {"CASE d OF -7: CASE i OF 0: x := 3; END_CASE; END_CASE;", "x", "3"},
        {"CASE i OF 1..3: x := 1; 0, 4: x := 2; 0: x := 3; END_CASE;", "x", "2"},
        {"WHILE i < 3 DO i := i + 1; END_WHILE; x := i * 2;", "x", "6"},
        {"b := s = 'ab' AND d < 0;", "b", "TRUE"},
        {"b := NOT c OR NOT b;", "b", "TRUE"},
        {"b := NOT b AND c;", "b", "TRUE"},
        {"b := c XOR NOT b;", "b", "FALSE"},
        {"IF c AND NOT b THEN i := 1; ELSE i := 2; END_IF;", "i", "1"},
        {"IF b OR NOT c THEN i := 1; ELSE i := 2; END_IF;", "i", "2"},
        {"IF NOT b XOR c THEN i := 1; ELSE i := 2; END_IF;", "i", "2"},
        {"IF r < 2.5 THEN i := 1; ELSIF r >= 2.5 THEN i := 2; END_IF;", "i", "2"},
        {"IF d MOD 3 = -1 THEN i := 1; ELSE i := 2; END_IF;", "i", "1"},
        {"IF d + 7 <> 0 THEN i := 1; RETURN; END_IF; i := 3;", "i", "3"},
        {"IF d < 0 AND (d + 7 = 0) THEN i := 4; RETURN; END_IF; i := 5;", "i", "4"},
        {"b := GS1.X AND GS1.T >= t#0ms;", "b", "TRUE"},
        {"b := t#2s <= GS1.T OR GS1.T = GS1.T + t#1ms;", "b", "FALSE"},
        {"IF GS1.T < t#1s AND GS1.X THEN i := 7; END_IF;", "i", "7"},
    };
    for (const StCase& k : cases)
    {
        c_ = CR8RunController();
        SetUp();
        const std::vector<std::string> errors = LoadAction(k.code);
        ASSERT_TRUE(errors.empty()) << k.code << ": " << errors[0];
        ASSERT_EQ(c_.Run(1), 1u) << k.code << ": " << c_.LastMessage();
        EXPECT_EQ(Value(k.var), k.expected) << k.code;
    }
}

// Division and MOD by a constant give what the operators give, for
// dividends on both sides of 0 and of 2^32 (the sum is taken in 64 bits
// before the store wraps it) and divisors up to 2^32 - 1.
TEST_F(StFixture, DivisionByAConstantGivesTheQuotientAndRemainder)
{
    // Each dividend is n + e, a UDINT plus a DINT, so sums beyond the 32-bit range can be formed;
    // {4294967295, 2147483647} gives 6442450942.
    const struct
    {
        long long n; // UDINT
        long long e; // DINT
    } dividends[] = {{0, 0},          {1, 0},          {6, 0},          {7, 0},
                     {99, 0},         {100, 0},        {65535, 0},      {65536, 0},
                     {2147483647, 0}, {4294967295, 0}, {4294967295, 1}, {4294967295, 2147483647},
                     {0, -1},         {0, -7},         {0, -100},       {0, -2147483647 - 1}};
    // 4294967295 does not fit a DINT as a constant, and -3 checks a negative divisor.
    const long long divisors[] = {1, 2, 3, 7, 10, 100, 65535, 65537, 2147483647, 4294967295LL, -3};
    std::string error;
    for (const char* name : {"n", "e", "q", "m"})
        ASSERT_TRUE(c_.Declare(name, name[0] == 'n' ? "UDINT" : "DINT", "", error)) << error;
    // The expected result is worked out in 64 bits, then cut to 32 bits and read as signed, as a
    // DINT store would be: 4294967295 / 1 gives -1.
    const auto wrapped = [](long long v)
    { return std::to_string(static_cast<std::int32_t>(static_cast<std::uint32_t>(v))); };
    for (const long long k : divisors)
    {
        // One load per divisor, with the divisor written into the code as a constant. The
        // dividends are then changed through Write between single cycles, without loading again.
        const std::string code =
            "q := (n + e) / " + std::to_string(k) + "; m := (n + e) MOD " + std::to_string(k) + ";";
        ASSERT_TRUE(LoadAction(code).empty()) << code;
        for (const auto& d : dividends)
        {
            ASSERT_TRUE(c_.Write(c_.FindSymbol("n"), std::to_string(d.n), false, error)) << error;
            ASSERT_TRUE(c_.Write(c_.FindSymbol("e"), std::to_string(d.e), false, error)) << error;
            // The sum is taken in 64 bits here, as in the program: 0 + -2147483648 stays negative.
            const long long x = d.n + d.e;
            ASSERT_EQ(c_.Run(1), 1u) << x << " / " << k << ": " << c_.LastMessage();
            EXPECT_EQ(Value("q"), wrapped(x / k)) << x << " / " << k;
            EXPECT_EQ(Value("m"), wrapped(x % k)) << x << " MOD " << k;
        }
    }
}

TEST_F(StFixture, TimersAndEdgeDetectorsFollowTheClock)
{
    // i counts rising edges from 0 and d counts falling edges from its initial -7, so the final
    // values show how many edges of each kind were seen.
    ASSERT_TRUE(LoadAction("tn(IN := b, PT := t#50ms); tf(IN := b, PT := t#30ms); tp(IN := b, PT := t#20ms);\r\n"
                           "rt(CLK := b); ft(CLK := b);\r\n"
                           "IF rt.Q THEN i := i + 1; END_IF; IF ft.Q THEN d := d + 1; END_IF;")
                    .empty());
    // Cycle n runs at n * 10 ms; b is TRUE for cycles 0 to 9.
    const std::string ton = "FFFFFTTTTTFFFFF";
    // TON goes TRUE at cycle 5, 50 ms after b rises at cycle 0, and drops at once when b falls at
    // cycle 10. TOF stays TRUE until 30 ms after that fall, so it drops at cycle 13.
    const std::string tof = "TTTTTTTTTTTTTFF";
    // TP gives a 20 ms pulse from the rise: cycles 0 and 1 only.
    const std::string tp = "TTFFFFFFFFFFFFF";
    std::string error;
    for (std::size_t n = 0; n < ton.size(); ++n)
    {
        // The input is written before each cycle, so that cycle's timer calls see it.
        ASSERT_TRUE(c_.Write(c_.FindSymbol("b"), n < 10 ? "TRUE" : "FALSE", false, error));
        ASSERT_EQ(c_.Run(1), 1u);
        EXPECT_EQ(Value("tn.Q"), ton[n] == 'T' ? "TRUE" : "FALSE") << "TON, cycle " << n;
        EXPECT_EQ(Value("tf.Q"), tof[n] == 'T' ? "TRUE" : "FALSE") << "TOF, cycle " << n;
        EXPECT_EQ(Value("tp.Q"), tp[n] == 'T' ? "TRUE" : "FALSE") << "TP, cycle " << n;
    }
    EXPECT_EQ(Value("i"), "1");  // one rising edge
    EXPECT_EQ(Value("d"), "-6"); // one falling edge
}

// Columns point at the start of the faulty expression or at the operator: (1,6) for the 1.5 in "i
// := 1.5;", and (1,8) for the '+' in "t := t + 1;".
TEST_F(StFixture, ErrorsNameTheActionWithLineAndColumn)
{
    const struct
    {
        const char* code;
        const char* message;
    } cases[] = {
        {"i := 1;\r\n  j := 2;", "Main: GS1-N (2,3): undeclared variable J"},
        {"i := 1.5;", "Main: GS1-N (1,6): type mismatch: an integer expected, REAL found"},
        {"b := i;", "Main: GS1-N (1,6): type mismatch: BOOL expected, an integer found"},
        {"i := 1", "Main: GS1-N (2,1): ';' expected"},
        {"IF b THEN i := 1;", "Main: GS1-N (2,1): END_IF expected"},
        {"i := FOO(1);", "Main: GS1-N (1,6): unknown function FOO"},
        {"b := GS9.X;", "Main: GS1-N (1,6): unknown step GS9"},
        {"GS1 := TRUE;", "Main: GS1-N (1,1): step flag GS1 cannot be written"},
        {"b := tn;", "Main: GS1-N (1,6): function block instance TN needs a member such as .Q"},
        {"t := t + 1;", "Main: GS1-N (1,8): TIME cannot be used so with '+'"},
        {"s := 'open;", "Main: GS1-N (1,6): string not closed"},
        {"EXIT;", "Main: GS1-N (1,1): EXIT outside a loop"},
        {"i := 1; (* open", "Main: GS1-N (1,9): comment not closed"},
        {"i := i ** 2;", "Main: GS1-N (1,9): expression expected"},
    };
    // Every case loads on the same controller: a refused load must leave exactly one message and
    // no program, whatever was there before.
    for (const auto& k : cases)
    {
        const std::vector<std::string> errors = LoadAction(k.code);
        ASSERT_EQ(errors.size(), 1u) << k.code;
        EXPECT_EQ(errors[0], k.message) << k.code;
        EXPECT_EQ(c_.GetState(), CR8RunController::stateEmpty);
    }
}

TEST_F(StFixture, WatchdogEndsAnEndlessLoopWithAFault)
{
    // The loop never ends, so only the watchdog stops the first cycle.
    c_.SetWatchdog(10000);
    ASSERT_TRUE(LoadAction("i := 0;\r\nWHILE TRUE DO\r\n  i := i + 1;\r\nEND_WHILE;").empty());
    // No cycle completes, and the message names the WHILE's position, (2,1).
    EXPECT_EQ(c_.Run(5), 0u);
    EXPECT_EQ(c_.GetState(), CR8RunController::stateFault);
    EXPECT_EQ(c_.LastMessage(), "Main: GS1-N (2,1): watchdog: a loop did not end within the cycle");
    // Once in fault, Run executes nothing until Reset brings the controller back to stateReady.
    EXPECT_EQ(c_.Run(1), 0u); // stays stopped until reset
    c_.Reset();
    EXPECT_EQ(c_.GetState(), CR8RunController::stateReady);
}

TEST_F(StFixture, IntegerDivisionByZeroIsAFault)
{
    // i is 0 after SetUp, so the first cycle faults, and (1,9) is the column of '/'.
    ASSERT_TRUE(LoadAction("i := 10 / i;").empty());
    EXPECT_EQ(c_.Run(1), 0u);
    EXPECT_EQ(c_.LastMessage(), "Main: GS1-N (1,9): division by zero");
}

// A fault deep in nested statements still names its operator's position.
TEST_F(StFixture, DivisionByZeroInNestedStatementsNamesItsPosition)
{
    // (2,14) is the MOD in "  x := 1 + d MOD i;", and (2,11) is the '/' after "0: x := d ": the
    // operator's column, not the statement's.
    const StCase cases[] = {
        {"IF c THEN\r\n  x := 1 + d MOD i;\r\nEND_IF;", "", "Main: GS1-N (2,14): division by zero"},
        {"CASE i OF\r\n0: x := d / (i * 2);\r\nEND_CASE;", "",
         "Main: GS1-N (2,11): division by zero"},
        {"b := d / i > 0;", "", "Main: GS1-N (1,8): division by zero"},
    };
    for (const StCase& k : cases)
    {
        c_ = CR8RunController();
        SetUp();
        ASSERT_TRUE(LoadAction(k.code).empty()) << k.code;
        EXPECT_EQ(c_.Run(1), 0u) << k.code;
        EXPECT_EQ(c_.GetState(), CR8RunController::stateFault) << k.code;
        EXPECT_EQ(c_.LastMessage(), k.expected) << k.code;
    }
}

TEST_F(StFixture, ForcedBoolAndRealIgnoreWritesByCode)
{
    // Each cycle would invert b and add 1.0 to r if the writes were not held back by forcing.
    ASSERT_TRUE(LoadAction("b := NOT b; r := r + 1.0;").empty());
    std::string error;
    ASSERT_TRUE(c_.Write(c_.FindSymbol("b"), "TRUE", true, error)) << error;
    ASSERT_TRUE(c_.Write(c_.FindSymbol("r"), "7.5", true, error)) << error;
    // After three cycles, b is still TRUE and r is still 7.5, the forced values.
    c_.Run(3);
    EXPECT_EQ(Value("b"), "TRUE");
    EXPECT_EQ(Value("r"), "7.5");
    EXPECT_TRUE(c_.ReleaseForce(c_.FindSymbol("r")));
    c_.Run(1);
    // Once the force on r is released, one cycle adds 1.0 to its last value, 7.5.
    EXPECT_EQ(Value("r"), "8.5");
}

TEST_F(StFixture, ForcedVariablesIgnoreWritesByCode)
{
    // d := i reads the forced value, so d also shows 40.
    ASSERT_TRUE(LoadAction("i := i + 1; d := i;").empty());
    std::string error;
    const RunSymbol i = c_.FindSymbol("i");
    ASSERT_TRUE(c_.Write(i, "40", true, error));
    c_.Run(3);
    EXPECT_EQ(Value("i"), "40");
    EXPECT_EQ(Value("d"), "40");
    // Writing a forced variable without forcing is refused.
    EXPECT_FALSE(c_.Write(i, "3", false, error));
    EXPECT_TRUE(c_.ReleaseForce(i));
    c_.Run(1);
    EXPECT_EQ(Value("i"), "41");
}

// Names and type names ignore case, so "A" clashes with "a" and "real" is accepted. A name cannot
// start with a digit. An initial value must fit its type: 40000 is above the INT maximum of 32767,
// and BOOL does not take 2.
TEST(RunMemory, ValuesFromTextAreCheckedAgainstTheType)
{
    CR8RunController c;
    std::string error;
    ASSERT_TRUE(c.Declare("a", "INT", "", error));
    ASSERT_TRUE(c.Declare("f", "real", "-1.25", error));
    EXPECT_FALSE(c.Declare("A", "BOOL", "", error)); // names ignore case
    EXPECT_FALSE(c.Declare("z", "WORDY", "", error));
    EXPECT_FALSE(c.Declare("1x", "INT", "", error));
    EXPECT_FALSE(c.Declare("y", "INT", "40000", error));
    EXPECT_FALSE(c.Declare("w", "BOOL", "2", error));
    const RunSymbol a = c.FindSymbol("A");
    EXPECT_TRUE(c.Write(a, "-32768", false, error));
    // Write accepts only values within the INT range, a single number and no TIME literal: -32768
    // is taken, and 32768, "t#1s" and "1 2" are refused.
    EXPECT_FALSE(c.Write(a, "32768", false, error));
    EXPECT_FALSE(c.Write(a, "t#1s", false, error));
    EXPECT_FALSE(c.Write(a, "1 2", false, error));
    EXPECT_EQ(c.GetTextValue(c.FindSymbol("f")), "-1.25");
}

} // namespace
} // namespace r8
