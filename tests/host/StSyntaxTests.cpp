// How the code window reads Structured Text: the stretches it colours, the
// names it asks the symbol engine about, the prefix completion starts from,
// and which text of which element a request opens.
#include "workbench/host/CodeTarget.h"
#include "workbench/host/StSyntax.h"
#include "workbench/host/TextHistory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using sfchost::StKind;

// The spans of code as "kind:text" words, names included.
std::vector<std::string> Spans(const std::string& code)
{
    // The array is indexed by the integer value of span.kind, so its order is read as that of
    // StKind's values; a kind past the fifth would index beyond it.
    static const char* const kNames[] = {"key", "comment", "string", "number", "name"};
    std::vector<std::string> words;
    // Each word's text is cut from the code by the span's start and length, so the list shows
    // exactly what ScanSt marked, in the order it returned the spans.
    for (const sfchost::StSpan& span : sfchost::ScanSt(code))
        words.push_back(std::string(kNames[static_cast<int>(span.kind)]) + ":" +
                        code.substr(span.start, span.length));
    return words;
}

// Keeps only the symbol of each name, in the order UsedNames found them, so a name used twice is
// listed twice.
std::vector<std::string> Symbols(const std::string& code)
{
    std::vector<std::string> symbols;
    for (const sfchost::StName& name : sfchost::UsedNames(code))
        symbols.push_back(name.symbol);
    return symbols;
}

using Words = std::vector<std::string>;

// Each case lists the spans ScanSt returns, in order. Keywords match in any case (END_if), and a
// comment does not nest: "(* a (* b *)" ends at the first closer. A lone \r ends a line comment. A
// quote written as $' stays inside its string, and comment marks inside a string are string text.
// An unclosed string or comment runs to the end of the code. Operators, commas, semicolons and the
// ".." of a range get no span.
TEST(StSyntax, ScanFindsKeywordsCommentsStringsNumbersAndNames)
{
    struct Case
    {
        const char* code;
        Words spans;
    };
    // A dotted name such as GS3.T or Tank.Level is one name span. A radix, underscore, decimal,
    // exponent or time literal is one number span, while 4..6 gives two numbers.
    const Case cases[] = {
        {"IF bStart AND NOT bStop THEN x := 1; END_if",
         {"key:IF", "name:bStart", "key:AND", "key:NOT", "name:bStop", "key:THEN", "name:x",
          "number:1", "key:END_if"}},
        {"(* a (* b *) c", {"comment:(* a (* b *)", "name:c"}},
        {"a // rest := 1\rb", {"name:a", "comment:// rest := 1", "name:b"}},
        {"/* x\r\ny */z", {"comment:/* x\r\ny */", "name:z"}},
        {"s := 'it$'s (* no comment *)'; t",
         {"name:s", "string:'it$'s (* no comment *)'", "name:t"}},
        {"'open", {"string:'open"}},
        {"(* open", {"comment:(* open"}},
        {"16#FF + 2#1010 + 1_000 + 3.5 + 1.5E3 + 2e-2",
         {"number:16#FF", "number:2#1010", "number:1_000", "number:3.5", "number:1.5E3",
          "number:2e-2"}},
        {"GS3.T > t#1s500ms OR T > TIME#1.5m",
         {"name:GS3.T", "number:t#1s500ms", "key:OR", "name:T", "number:TIME#1.5m"}},
        {"CASE n OF 2, 4..6: y := Tank.Level; END_CASE",
         {"key:CASE", "name:n", "key:OF", "number:2", "number:4", "number:6", "name:y",
          "name:Tank.Level", "key:END_CASE"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Spans(c.code), c.spans) << c.code;
}

// As the cases show, MAX, INT_TO_REAL, TO_DINT and Abs are called with plain arguments and are
// left out, even with a space before the parenthesis. T1 and Fb are called with formal parameters
// and are asked for; the formal names IN, PT and x are not asked for, but y, the target of =>, is.
TEST(StSyntax, UsedNamesLeaveOutFunctionsAndFormalParametersAndAskVariablesWithoutMembers)
{
    struct Case
    {
        const char* code;
        Words symbols;
    };
    // T1.Q and Valve.Open ask for T1 and Valve, while GS2.X and gs4.t are asked for whole. Names
    // inside comments and strings, keywords and TRUE give nothing.
    const Case cases[] = {
        {"T1(IN := bRun AND GS2.X, PT := t#2s); bDone := T1.Q;",
         {"T1", "bRun", "GS2.X", "bDone", "T1"}},
        {"r := MAX(a, b) + INT_TO_REAL(i) + TO_DINT(j) + Abs (k);", {"r", "a", "b", "i", "j", "k"}},
        {"Max := 1; x := Max;", {"Max", "x", "Max"}},
        {"(* bHidden *) s := 'bQuoted'; GT3 OR GM10 OR gs4.t", {"s", "GT3", "GM10", "gs4.t"}},
        {"Valve.Open := Fb(x => y);", {"Valve", "Fb", "y"}},
        {"IF TRUE THEN END_IF", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Symbols(c.code), c.symbols) << c.code;
    const std::string code = "a := 1;\rTank.Level := 2;";
    const std::vector<sfchost::StName> names = sfchost::UsedNames(code);
    // Only a and Tank.Level are names here, so index 1 is the dotted one; the \r between the
    // statements must not shift its start.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(code.substr(names[1].start, names[1].length), "Tank.Level")
        << "the whole dotted name is marked";
}

// NameStartBefore walks back from the caret over name characters and returns where that run
// starts.
TEST(StSyntax, CompletionStartsAtTheNameBeforeTheCaret)
{
    struct Case
    {
        const char* code;
        std::size_t caret;
        std::size_t start;
    };
    // "x := GS1." at 9 gives 5, so a trailing dot keeps the dotted prefix. Right after a space the
    // start is the caret itself. A caret of 99 past "abc" acts as the end and gives 0. "12ab"
    // gives 2, so leading digits are not part of the name, and "a+_b1" stops at the '+' and gives
    // 2.
    const Case cases[] = {
        {"x := GS1.", 9, 5}, {"x := rLev", 9, 5}, {"x := rLev", 7, 5}, {"x := ", 5, 5},
        {"", 0, 0},          {"abc", 99, 0},      {"12ab", 4, 2},      {"a+_b1", 5, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sfchost::NameStartBefore(c.code, c.caret), c.start)
            << c.code << " at " << c.caret;
}

// TargetFor takes the element kind, its number and the block asked for. The number 4 appears in
// every title, and a step's main block is its default action.
TEST(CodeTarget, EachElementOpensTheTextsItHasWithTheirCommands)
{
    using namespace sfchost;
    struct Case
    {
        unsigned long kind;
        int block;
        const char* get;
        const char* set;
        const char* title;
    };
    const Case cases[] = {
        {kKindStep, kBlockMain, "GetStepCode_Def", "SetStepCode_Def", "Step 4 - action (Act.)"},
        {kKindStep, kBlockP1, "GetStepCode_P1", "SetStepCode_P1", "Step 4 - P1 action"},
        {kKindStep, kBlockN, "GetStepCode_N", "SetStepCode_N", "Step 4 - N action"},
        {kKindStep, kBlockP0, "GetStepCode_P0", "SetStepCode_P0", "Step 4 - P0 action"},
        {kKindStep, kBlockNote, "GetStepNote", "SetStepNote", "Step 4 - note"},
        {kKindTransition, kBlockMain, "GetTransCode", "SetTransCode", "Transition 4 - condition"},
        {kKindTransition, kBlockNote, "GetTransNote", "SetTransNote", "Transition 4 - note"},
        // A macro step and a note have their note only, whatever is asked.
        {kKindMacro, kBlockMain, "GetMacroNote", "SetMacroNote", "Macro step 4 - note"},
        {kKindMacro, kBlockP1, "GetMacroNote", "SetMacroNote", "Macro step 4 - note"},
        {kKindNote, kBlockMain, "GetCommentNote", "SetCommentNote", "Note 4"},
    };
    for (const Case& c : cases)
    {
        const CodeTarget target = TargetFor(c.kind, 4, c.block);
        ASSERT_TRUE(target.IsValid()) << c.title;
        EXPECT_STREQ(target.GetCommand(), c.get);
        EXPECT_STREQ(target.SetCommand(), c.set);
        EXPECT_EQ(target.Title(), c.title);
        // target.block is the block the target settled on, not c.block. For the macro and note
        // rows it is the note block, so those targets count as text, not code.
        EXPECT_EQ(target.IsCode(), target.block != kBlockNote) << c.title;
    }
    // A transition has no action blocks, a jump and an empty cell no text,
    // and a note the file left without a number cannot be addressed.
    EXPECT_FALSE(TargetFor(kKindTransition, 4, kBlockP1).IsValid());
    EXPECT_FALSE(TargetFor(kKindJump, 4, kBlockMain).IsValid());
    EXPECT_FALSE(TargetFor(0, 0, kBlockMain).IsValid());
    EXPECT_FALSE(TargetFor(kKindNote, 0, kBlockNote).IsValid());
    // An invalid target gives a null command, not an empty string.
    EXPECT_EQ(TargetFor(kKindJump, 4, kBlockMain).GetCommand(), nullptr);
}

// Edited takes the new text and caret, a time in milliseconds and a flag for a new line. Undo
// returns the state from before each step.
TEST(TextHistory, TypingWithinAPauseIsOneStepAndANewLineStartsOne)
{
    using sfchost::TextHistory;
    // The starting state is what the last Undo falls back to; nothing can be undone before the
    // first edit.
    TextHistory history({"", 0});
    EXPECT_FALSE(history.CanUndo());
    history.Edited({"a", 1}, 1000);
    // The 500 ms gap here and the 100 ms gap after it stay within the pause, but the 2400 ms gap
    // before "abc" does not.
    history.Edited({"ab", 2}, 1500);
    // The caret move still updates the open step, which is why the second Undo below comes back
    // with caret 1, not 2.
    history.Edited({"ab", 1}, 1600);          // the caret moved, nothing else: no step
    history.Edited({"abc", 3}, 4000);         // after a pause
    history.Edited({"abc\r", 4}, 4100, true); // a new line
    // This edit joins the step the new line began, so the first Undo skips straight back to "abc".
    history.Edited({"abc\rd", 5}, 4200);
    EXPECT_EQ(history.Undo(), (TextHistory::State{"abc", 3}));
    EXPECT_EQ(history.Undo(), (TextHistory::State{"ab", 1}));
    EXPECT_EQ(history.Undo(), (TextHistory::State{"", 0}));
    EXPECT_EQ(history.Undo(), std::nullopt);
    // After three undos, Redo replays the first step and returns its end state.
    EXPECT_EQ(history.Redo(), (TextHistory::State{"ab", 1}));
    history.Edited({"abX", 3}, 9000);
    EXPECT_FALSE(history.CanRedo()) << "an edit after an undo drops the redo";
    EXPECT_EQ(history.Redo(), std::nullopt);
    EXPECT_EQ(history.Undo(), (TextHistory::State{"ab", 1}))
        << "the edit after an undo is a step of its own";
}

// Each edit is its own step. Of the kLimit + 20 steps, only the newest kLimit can be undone, so
// undoing step 21 returns the state after edit 20: twenty x's.
TEST(TextHistory, KeepsTheNewestStepsUpToItsLimit)
{
    using sfchost::TextHistory;
    TextHistory history;
    // Edit times ten pauses apart keep any two edits from joining one step.
    for (std::size_t i = 1; i <= TextHistory::kLimit + 20; ++i)
        history.Edited({std::string(i, 'x'), i}, i * 10 * TextHistory::kPauseMs);
    std::size_t steps = 0;
    std::optional<TextHistory::State> last;
    while (auto state = history.Undo())
    {
        last = state;
        ++steps;
    }
    EXPECT_EQ(steps, TextHistory::kLimit);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->text, std::string(20, 'x')) << "the oldest steps went first";
}

} // namespace
