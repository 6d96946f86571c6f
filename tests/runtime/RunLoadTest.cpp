// The program loader: what the chart writer produces loads; a program that
// is not a chart is refused with message lines that the workbench's parser
// reads back to the element they name.
#include "runtime/R8RunController.h"
#include "support/Q2RTLOutParser.h"

#include <gtest/gtest.h>

namespace r8
{
namespace
{

// Loads a chart whose first step holds a main action and P1 and P0 blocks, and whose two
// transitions are named as that step's successors. Successor lists come back as numbers: here they
// match the numbers in the names GT1, GT2 and GS2, GS3, while previous of GT2 is 0, the position
// of GS1 in steps.
TEST(RunLoad, ReadsStepsTransitionsCodeAndSuccessors)
{
    CR8RunProgram p;
    std::vector<std::string> errors;
    // The #info header comes before any declaration. In each #sfc=NAME(x,y) to #sfc=end block,
    // text before the first __BEGIN_ marker is the main action. GT2 has no code block, and GS2 and
    // GS3 have no _next line, and the load still succeeds.
    ASSERT_TRUE(p.Load("#info=SFCCHART\r\n@I1:0,0=1;x\r\n#endinfo\r\n"
                       "_step _init GS1;\r\n#sfc=GS1(0,0)\r\n\r\nmain1;\r\n__BEGIN_P1\r\np1;\r\n__END_ACTION\r\n"
                       "__BEGIN_P0\r\n\r\np0;\r\n__END_ACTION\r\n#sfc=end\r\n_next GT1, GT2;\r\n"
                       "_trans GT1;\r\n#sfc=GT1(0,1)\r\n\r\ncond\r\n#sfc=end\r\n_next GS2, GS3;\r\n"
                       "_trans GT2;\r\n_next GS3;\r\n_step GS2;\r\n_step GS3;\r\n",
                       "Main", errors));
    ASSERT_EQ(p.steps.size(), 3u);
    EXPECT_TRUE(p.steps[0].initial);
    // As the editor reads the blocks: leading empty lines of actions dropped,
    // a condition kept as it is.
    EXPECT_EQ(p.steps[0].code[actionMain], "main1;\r\n");
    EXPECT_EQ(p.steps[0].code[actionP1], "p1;\r\n");
    EXPECT_EQ(p.steps[0].code[actionP0], "p0;\r\n");
    // No __BEGIN_N block appears in the text, so the N action stays empty.
    EXPECT_EQ(p.steps[0].code[actionN], "");
    EXPECT_EQ(p.steps[0].next, (std::vector<unsigned>{1, 2}));
    // The condition keeps its leading blank line and its trailing CRLF, unlike the action code
    // above.
    EXPECT_EQ(p.transitions[0].condition, "\r\ncond\r\n");
    EXPECT_EQ(p.transitions[0].next, (std::vector<unsigned>{2, 3}));
    EXPECT_EQ(p.transitions[1].previous, (std::vector<int>{0}));
}

// Each refused text must give, as its first message, a line that the workbench parser reads back
// to object Main, the element kind (as a number), the element name and the line.
TEST(RunLoad, RefusesWhatIsNotAChartNamingTheElement)
{
    // line is 0 where the message carries no position; for the unexpected line it is the text line
    // in parentheses, (2).
    struct Case
    {
        const char* text;
        const char* message;
        int elementKind;
        const char* element;
        int line;
    } cases[] = {
        {"_step GS1;\n_next GT1;\n_trans GT1;\n_next GS1;\n", "Main: no initial step", 0, "", 0},
        {"_step _init GS1;\n_trans GT3;\n_next GS1;\n", "Main: GT3: transition has no preceding step", 8, "GT3", 0},
        {"_step _init GS1;\n_next GT3;\n_trans GT3;\n", "Main: GT3: transition has no successor", 8, "GT3", 0},
        {"_step _init GS1;\n_next GT1;\n_trans GT1;\n_next GS9;\n", "Main: GT1: successor GS9 is not declared", 8,
         "GT1", 0},
        {"_step _init GS7;\n_next GT2;\n", "Main: GS7: successor GT2 is not declared", 9, "GS7", 0},
        {"_step _init GS1;\n_next GS2;\n_step GS2;\n", "Main: GS1: a step must be followed by transitions", 9,
         "GS1", 0},
        {"_step _init GS1;\n_step GS1;\n", "Main: GS1: step declared twice", 9, "GS1", 0},
        {"_step _init GS1;\nbogus line\n", "Main: (2): unexpected line \"bogus line\"", 0, "", 2},
        {"_step _init GS1;\n#sfc=GS4(0,0)\nx := 1;\n#sfc=end\n", "Main: GS4: code for an undeclared step", 9,
         "GS4", 0},
        {"_step _init GS1;\n#sfc=GS1(0,0)\nx := 1;\n", "Main: GS1: code block without #sfc=end", 9, "GS1", 0},
        {"_step _init GS1;\n#sfc=GS1(0,0)\n\n__BEGIN_P1\nx := 1;\n__END_ACTION\n#sfc=end\n",
         "Main: GS1-P1 (1,1): undeclared variable X", 10, "GS1", 1},
        {"_step _init GS1;\n#sfc=GS1(0,0)\n\n__BEGIN_P0\n\n\nGS1 := 2;\n__END_ACTION\n#sfc=end\n",
         "Main: GS1-P0 (1,1): step flag GS1 cannot be written", 12, "GS1", 1},
        {"_step _init GS1;\n_next GT1;\n_trans GT1;\n#sfc=GT1(0,0)\n\nGS1.X AND\n#sfc=end\n_next GS1;\n",
         "Main: GT1 (3,1): expression expected, end found", 8, "GT1", 3},
    };
    // Each case gets a fresh controller, so no program from an earlier case can be what GetState
    // reports.
    for (const Case& k : cases)
    {
        CR8RunController c;
        std::vector<std::string> errors;
        EXPECT_FALSE(c.Load(k.text, "Main", errors)) << k.text;
        ASSERT_FALSE(errors.empty()) << k.text;
        EXPECT_EQ(errors[0], k.message);
        EXPECT_EQ(c.GetState(), CR8RunController::stateEmpty);
        CQ2RTLOutParser parser;
        // ParseLine answers 1 only for a line it recognizes as a message, so the message format is
        // checked before its parts are.
        ASSERT_EQ(parser.ParseLine(errors[0].c_str()), 1) << errors[0];
        std::string object;
        std::string element;
        EXPECT_EQ(parser.GetObjectPart(&object), CQ2RTLOutParser::objectName);
        EXPECT_EQ(object, "Main");
        EXPECT_EQ(parser.GetElementPart(&element), k.elementKind) << errors[0];
        EXPECT_EQ(element, k.element) << errors[0];
        EXPECT_EQ(parser.GetLine(), k.line) << errors[0];
    }
}

// The plant text declares variables between VAR and END_VAR, with initial values, and the
// statements after END_VAR compile against them. Error positions are (line,column) in the plant
// text, and names appear upper-cased in messages.
TEST(RunLoad, PlantDeclaresVariablesAndReportsItsErrors)
{
    CR8RunController c;
    std::vector<std::string> errors;
    ASSERT_TRUE(c.LoadPlant("(* model *)\nVAR\n  a, b : BOOL;\n  r : REAL := -2.5;\n  t : TIME := t#2s;\n"
                            "  s : STRING := 'x';\nEND_VAR\nIF a THEN r := r + 1.0; END_IF;\n",
                            "plant", errors))
        << errors[0];
    EXPECT_EQ(c.GetTextValue(c.FindSymbol("r")), "-2.5");
    // The time literal is printed back with an upper-case T# prefix, whatever case it was written
    // in.
    EXPECT_EQ(c.GetTextValue(c.FindSymbol("t")), "T#2s");
    CR8RunController d;
    EXPECT_FALSE(d.LoadPlant("VAR\n  a : BOOL;\nEND_VAR\n  a := q;\n", "plant", errors));
    ASSERT_EQ(errors.size(), 1u);
    // (4,8) is the q in "  a := q;": two blanks, a, a blank, :=, a blank, then q at column 8.
    EXPECT_EQ(errors[0], "plant: (4,8): undeclared variable Q");
    CR8RunController e;
    EXPECT_FALSE(e.LoadPlant("VAR\n  a : WORDY;\nEND_VAR\n", "plant", errors));
    // (2,3) points at the variable a on "  a : WORDY;", not at the type name.
    EXPECT_EQ(errors[0], "plant: (2,3): unknown type WORDY");
}

} // namespace
} // namespace r8
