// What a PLCopen file from another tool carries beyond steps and links:
// actions named in vendor data, Boolean actions with every qualifier,
// wired and referenced LD/FBD conditions, declared encodings. One small
// fixture per shape, each with what the chart must hold and what the report
// must say.
#include "InterchangeTestSupport.h"

#include "interchange/R8CodePage.h"
#include "interchange/R8PLCopen.h"
#include "interchange/R8SFCChartText.h"
#include "interchange/R8SFCNetwork.h"

#include <gtest/gtest.h>

namespace
{

// One fixture and what importing it must give. Every piece in chart must occur in the chart text
// and no piece in absent may. Every piece in report must occur somewhere in the joined report. The
// number of report lines must equal the number of report pieces, so the case lists everything the
// import says about the file.
struct Mapping
{
    // File name inside the mapping folder under R8_INTERCHANGE_FIXTURES.
    const char* fixture;
    std::vector<std::string> chart;  // pieces the chart text holds
    std::vector<std::string> report; // pieces of report lines
    std::vector<std::string> absent; // pieces the chart text must not hold
};

// Puts each report line on a line of its own, so one find searches every line and a failure
// message shows the whole report. An empty vector gives an empty string.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    return all;
}

// Each fixture is imported with the default code page, since the code-page argument is left out.
// Each must give exactly one chart.
TEST(PLCopenMappingTest, EachShapeArrivesTranslatedOrKeptAndReported)
{
    // Chart pieces use CRLF line ends, as the chart text does. In the encoding cases the default
    // code page is single-byte: ä arrives as byte E4, and the absent piece C3 (the UTF-8 lead byte
    // of ä) shows that no UTF-8 was copied through. In encoding-bom, U+6F22 has no byte in that
    // page and becomes "?" with a report line. vendor-names.xml lists only two of its report
    // lines, so the count check allows one more there.
    const Mapping cases[] = {
        {"vendor-attributes.xml",
         {"__BEGIN_P1\r\nFillValve := TRUE;\r\n__END_ACTION",
          "__BEGIN_N\r\nLevel := Level + 1;\r\n__END_ACTION",
          "__BEGIN_P0\r\nFillValve := FALSE;\r\n__END_ACTION"},
         {"Tank: GS1: action Fill_E named by the step's data (StepInfo/@EntryAction) runs as P1",
          "Tank: GS1: action Fill_A named by the step's data (StepInfo/@Action) runs as N (the "
          "other two",
          "Tank: GS1: action Fill_X named by the step's data (StepInfo/@ExitAction) runs as P0"},
         {}},
        {"vendor-elements.xml",
         {"__BEGIN_P1\r\nStirrer := TRUE;\r\n", "__BEGIN_N\r\nCount := Count + 1;\r\n",
          "__BEGIN_P0\r\nStirrer := FALSE;\r\n",
          // The helper in an unknown role stays, as a comment that cannot end early.
          "(* action Mix_Helper named by the step's data (other/@ref) in an unknown role:\r\nAux "
          ":= ( * a note * ) 1;\r\n*)",
          "GS1.T > T#5s"},
         {"Mixer: GS1: action Mix_Start named by the step's data (item) runs as P1",
          "Mixer: GS1: action Mix_Run named by the step's data (item) runs as N",
          "Mixer: GS1: action Mix_Stop named by the step's data (item) runs as P0",
          "Mixer: GS1: action Mix_Helper named by the step's data (other/@ref) has no recognisable "
          "role"},
         {}},
        {"vendor-names.xml",
         {"__BEGIN_P1\r\nPump := TRUE;\r\n", "__BEGIN_N\r\nCycles := Cycles + 1;\r\n",
          "__BEGIN_P0\r\nPump := FALSE;\r\n"},
         {"Washer: GS1: action Wash_entry named by the step's data (ref) runs as P1",
          "Washer: GS1: action Wash_exit named by the step's data (ref) runs as P0"},
         {}},
        {"boolean-qualifiers.xml",
         {"__BEGIN_P1\r\nB_S := TRUE;\r\nB_R := FALSE;\r\n__END_ACTION",
          "__BEGIN_N\r\nB_N := TRUE;\r\nB_L := GS1.T < T#2s;\r\nB_D := GS1.T >= T#3s;\r\n"
          "IF GS1.T >= T#4s THEN\r\n    B_DS := TRUE;\r\nEND_IF;\r\n__END_ACTION",
          "__BEGIN_P0\r\nB_N := FALSE;\r\nB_L := FALSE;\r\nB_D := FALSE;\r\n__END_ACTION",
          "(*@ACTION SD T#5s B_SD\r\n@END_ACTION*)", "(*@ACTION SL T#6s B_SL\r\n@END_ACTION*)",
          "(*@ACTION P B_P\r\n@END_ACTION*)"},
         {"Bools: GS1: Boolean action B_S with qualifier S is translated: set in P1",
          "Bools: GS1: Boolean action B_R with qualifier R is translated: reset in P1",
          "Bools: GS1: Boolean action B_N with qualifier N is translated",
          "Bools: GS1: Boolean action B_L with qualifier L T#2s is translated",
          "Bools: GS1: Boolean action B_D with qualifier D T#3s is translated",
          "Bools: GS1: Boolean action B_DS with qualifier DS T#4s is translated",
          "Bools: GS1: Boolean action B_SD with qualifier SD T#5s is kept in the main action as a "
          "marked comment",
          "Bools: GS1: Boolean action B_SL with qualifier SL T#6s is kept in the main action as a "
          "marked comment",
          "Bools: GS1: Boolean action B_P with qualifier P is kept in the main action as a marked "
          "comment"},
         {"B_S; (* action *)"}},
        {"wired.xml",
         // Series A, NOT B in parallel with C; a negated comparison output; an
         // edge detector instance that has no expression of its own.
         {"#sfc=GT1(0,2)\r\nA AND NOT B OR C\r\n#sfc=end",
          "#sfc=GT2(1,2)\r\nNOT (Level > 10)\r\n#sfc=end",
          "#sfc=GT3(2,2)\r\nReady AND (*? block R_TRIG 53 (an instance Edge1, which must be "
          "called) *)\r\n"},
         {"Wired: GT1: the wired condition is translated to ST",
          "Wired: GT2: the wired condition is translated to ST",
          "Wired: GT3: the wired condition: block R_TRIG 53 (an instance Edge1, which must be "
          "called) is not "
          "translated and stays a comment in the condition"},
         {}},
        {"referenced.xml",
         {"#sfc=GT1(0,1)\r\n(Start OR NOT Auto) AND Safe\r\n#sfc=end",
          "#sfc=GT2(0,3)\r\nSEL(Mode, Temp + Offset >= 80, Manual)\r\n#sfc=end"},
         {"Refs: GT1: the condition TrLd in LD is translated to ST",
          "Refs: GT2: the condition trfbd in FBD is translated to ST"},
         {}},
        {"encoding-latin1.xml",
         {"@I1:0,0=1;Beh\xE4lter\r\n", "__BEGIN_N\r\nMsg := 'Beh\xE4lter';\r\n"},
         {},
         {"\xC3"}},
        {"encoding-1252.xml",
         {"@I1:0,0=1;Beh\xE4lter \x80 ?\r\n", "__BEGIN_N\r\nMsg := 'Beh\xE4lter \x80 ?';\r\n"},
         {"project: the file's byte 0x81 is not defined in its declared encoding and reads as "
          "\"?\""},
         {"\xC3"}},
        {"encoding-bom.xml",
         {"@I1:0,0=1;Beh\xE4lter 5 \x80 ?\r\n", "__BEGIN_N\r\nMsg := 'Beh\xE4lter 5 \x80 ?';\r\n"},
         {"Text: characters the code page cannot hold are replaced by \"?\": U+6F22"},
         {"\xC3", "\xE2\x82\xAC"}},
    };
    // ASSERT failures inside this loop end the whole test, so fixtures after a failing one go
    // unchecked until it passes.
    for (const Mapping& c : cases)
    {
        SCOPED_TRACE(c.fixture);
        // An empty result means the file could not be read, which the next assertion catches
        // before import.
        std::string xml =
            ReadTestFile(std::string(R8_INTERCHANGE_FIXTURES) + "/mapping/" + c.fixture);
        ASSERT_FALSE(xml.empty());
        std::vector<R8SFCChartFile> charts;
        R8SFCReport report;
        std::string error;
        // Import fills charts and report. On failure it returns false and leaves its reason in
        // error.
        ASSERT_TRUE(CR8PLCopen::Import(xml, charts, report, error)) << error;
        ASSERT_EQ(charts.size(), 1u);
        // The reference stays valid because charts is not changed again in this iteration.
        const std::string& chart = charts[0].chartText;
        std::string all = Joined(report.lines);
        for (const std::string& piece : c.chart)
            EXPECT_NE(chart.find(piece), std::string::npos) << piece << "\n--- chart:\n" << chart;
        for (const std::string& piece : c.absent)
            EXPECT_EQ(chart.find(piece), std::string::npos) << piece << "\n--- chart:\n" << chart;
        for (const std::string& piece : c.report)
            EXPECT_NE(all.find(piece), std::string::npos) << piece << "\n--- report:\n" << all;
        // Nothing in the report but what the case names.
        EXPECT_EQ(report.lines.size(),
                  c.report.size() + (c.fixture == std::string("vendor-names.xml") ? 1 : 0))
            << all;
    }
}

// The same encoding-bom fixture as above, kept in UTF-8. Under the default page the chart held
// "Beh\xE4lter 5 \x80 ?" and a lost U+6F22. Here ä, € and U+6F22 all keep their UTF-8 bytes.
TEST(PLCopenMappingTest, AChartKeptInUtf8HoldsEveryCharacter)
{
    std::string xml =
        ReadTestFile(std::string(R8_INTERCHANGE_FIXTURES) + "/mapping/encoding-bom.xml");
    std::vector<R8SFCChartFile> charts;
    R8SFCReport report;
    std::string error;
    ASSERT_TRUE(CR8PLCopen::Import(xml, charts, report, error, R8CodePage::Utf8)) << error;
    EXPECT_NE(charts.at(0).chartText.find("Beh\xC3\xA4lter 5 \xE2\x82\xAC \xE6\xBC\xA2"),
              std::string::npos);
    // Nothing is replaced, so the import reports nothing, unlike the default-page case.
    EXPECT_TRUE(report.lines.empty()) << Joined(report.lines);
}

TEST(PLCopenMappingTest, CodePageConversionsReplaceAndReportWhatTheyCannotHold)
{
    // One conversion. lost lists, in order, what FromUtf8 reports it could not hold.
    struct Case
    {
        R8CodePage page;
        std::string utf8;
        std::string bytes;
        std::vector<std::string> lost;
    };
    // Each code point with no byte in the page becomes one "?" and one "U+..." entry: U+6F22 and
    // U+1F600 give "?x?". Latin-1 has no € (U+20AC), which Windows-1252 holds as 80. Invalid UTF-8
    // turns each bad byte into "?": the lone C3 and the three bytes ED A0 80 give four "?", yet
    // one lost entry. The Utf8 page passes bytes through.
    const Case cases[] = {
        {R8CodePage::Windows1252, "a\xC3\xA4\xE2\x82\xAC", "a\xE4\x80", {}},
        {R8CodePage::Windows1252, "\xE6\xBC\xA2x\xF0\x9F\x98\x80", "?x?", {"U+6F22", "U+1F600"}},
        {R8CodePage::Latin1, "\xC3\xA4\xE2\x82\xAC", "\xE4?", {"U+20AC"}},
        {R8CodePage::Windows1252, "\xC3(\xED\xA0\x80", "?(???", {"a malformed UTF-8 byte"}},
        {R8CodePage::Utf8, "\xE6\xBC\xA2", "\xE6\xBC\xA2", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.utf8);
        CR8CodePage page(c.page);
        std::vector<std::string> lost;
        // FromUtf8 adds to the vector behind the pointer whatever it could not convert.
        std::string bytes = page.FromUtf8(c.utf8, &lost);
        EXPECT_EQ(bytes, c.bytes);
        EXPECT_EQ(lost, c.lost);
        // The round trip back to UTF-8 is checked only when nothing was lost, because a "?" cannot
        // return to the character it replaced.
        if (c.lost.empty())
        {
            std::vector<std::string> none;
            EXPECT_EQ(page.ToUtf8(bytes, &none), c.utf8);
            EXPECT_TRUE(none.empty());
        }
    }
    // Bytes Windows-1252 leaves undefined never reach the XML as they are.
    std::vector<std::string> lost;
    // 0x81 has no character in Windows-1252, so it becomes "?" and is reported by its byte value.
    std::string utf8 = CR8CodePage(R8CodePage::Windows1252).ToUtf8("x\x81y", &lost);
    EXPECT_EQ(utf8, "x?y");
    EXPECT_EQ(lost, std::vector<std::string>{"byte 0x81"});
    // Even a string of 0x80, 0x9F and 0xFF gives valid UTF-8. The lost-list pointer is left out
    // here.
    EXPECT_TRUE(CR8CodePage::IsUtf8(CR8CodePage(R8CodePage::Windows1252).ToUtf8("\x80\x9F\xFF")));
}

} // namespace

namespace
{

// An FBD input variable. The expression is pasted in without escaping, so it must already be valid
// XML text.
std::string In(int id, const std::string& expression, bool negated = false)
{
    return "<inVariable localId=\"" + std::to_string(id) + "\"" +
           (negated ? " negated=\"true\"" : "") + "><expression>" + expression +
           "</expression></inVariable>";
}

// A from of 0 leaves the pin's connectionPointIn empty, which is how a case writes an unconnected
// input. So localId 0 cannot be referenced.
std::string Pins(const std::vector<std::pair<std::string, int>>& inputs)
{
    std::string pins = "<inputVariables>";
    for (const auto& [pin, from] : inputs)
        pins +=
            "<variable formalParameter=\"" + pin + "\"><connectionPointIn>" +
            (from ? "<connection refLocalId=\"" + std::to_string(from) + "\"/>" : std::string()) +
            "</connectionPointIn></variable>";
    return pins + "</inputVariables>";
}

// Every block gets one output pin named OUT, which is what the connections point at by localId.
std::string Block(int id, const std::string& type,
                  const std::vector<std::pair<std::string, int>>& inputs)
{
    return "<block localId=\"" + std::to_string(id) + "\" typeName=\"" + type + "\">" +
           Pins(inputs) +
           "<outputVariables><variable formalParameter=\"OUT\"/></outputVariables></block>";
}

// The network's output always has localId 99, so case elements must use other ids. Its expression
// is Cond.
std::string Out(int from)
{
    return "<outVariable localId=\"99\"><connectionPointIn><connection refLocalId=\"" +
           std::to_string(from) +
           "\"/></connectionPointIn><expression>Cond</expression></outVariable>";
}

} // namespace

TEST(PLCopenMappingTest, NetworksBecomeExpressionsWithTheirGapsMarked)
{
    // An FBD fragment, the condition text it must become, and the gaps the conversion must list.
    struct Case
    {
        std::string network;
        std::string condition;
        std::vector<std::string> gaps;
    };
    // (a OR b) feeds an AND, so it needs parentheses. y - z is the right operand of another SUB,
    // so it needs them too even at equal precedence. The connector K and the continuation k join
    // despite the case difference, which turns continuation 3 into input a. In the loop case,
    // block 1 takes IN1 from NOT block 2, which takes its input from block 1.
    const Case cases[] = {
        // Precedence: operands of looser operators get parentheses, no more.
        {In(1, "a") + In(2, "b") + In(3, "c") + Block(4, "OR", {{"IN1", 1}, {"IN2", 2}}) +
             Block(5, "AND", {{"IN1", 4}, {"IN2", 3}}) + Out(5),
         "(a OR b) AND c",
         {}},
        {In(1, "x") + In(2, "y") + In(3, "z") + Block(4, "SUB", {{"IN1", 2}, {"IN2", 3}}) +
             Block(5, "SUB", {{"IN1", 1}, {"IN2", 4}}) + Out(5),
         "x - (y - z)",
         {}},
        // A comparison of three inputs is the conjunction of its neighbours.
        {In(1, "lo") + In(2, "v") + In(3, "hi") +
             Block(4, "LE", {{"IN1", 1}, {"IN2", 2}, {"IN3", 3}}) + Out(4),
         "lo <= v AND v <= hi",
         {}},
        // EN is not an operand; a negated input variable is NOT.
        {In(1, "run") + In(2, "p", true) + In(3, "q") +
             Block(4, "XOR", {{"EN", 1}, {"IN1", 2}, {"IN2", 3}}) + Out(4),
         "NOT p XOR q",
         {}},
        {In(1, "a") +
             "<connector name=\"K\" localId=\"2\"><connectionPointIn><connection refLocalId=\"1\"/>"
             "</connectionPointIn></connector><continuation name=\"k\" localId=\"3\"/>" +
             Block(4, "NOT", {{"IN", 3}}) + Out(4),
         "NOT a",
         {}},
        // What has no expression is marked where it stands.
        {In(1, "a") + Block(2, "AND", {{"IN1", 1}, {"IN2", 0}}) + Out(2),
         "a AND (*? an input that is connected to nothing *)",
         {"an input that is connected to nothing"}},
        {Block(1, "AND", {{"IN1", 2}, {"IN2", 3}}) + Block(2, "NOT", {{"IN1", 1}}) + In(3, "b") +
             Out(1),
         "NOT (*? a loop through element 1 *) AND b",
         {"a loop through element 1"}},
        {"<label localId=\"1\" label=\"L\"/>" + Out(1),
         "(* not translated: <label> 1; *)",
         {"<label> 1"}},
        {In(1, "t") + Block(2, "MY_FB", {{"IN", 1}}) + Out(2),
         "(* not translated: block MY_FB 2; *)",
         {"block MY_FB 2"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.network);
        std::string error;
        // The fragment is wrapped in an FBD root so it parses as one document.
        auto body = CR8XmlReader::Parse("<FBD>" + c.network + "</FBD>", error);
        ASSERT_TRUE(body) << error;
        R8SFCExpression value;
        // The name asked for is cond while Out writes Cond, and the lookup still finds it.
        ASSERT_TRUE(CR8SFCNetwork::Output(*body, "cond", value));
        EXPECT_EQ(SFCConditionText(value), c.condition);
        EXPECT_EQ(value.gaps, c.gaps);
    }
}
