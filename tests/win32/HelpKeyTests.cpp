// F1 in the chart window: the help library is loaded by name and called with
// the element's kind as topic. This program runs in a folder of its own
// beside a copy of the editor and a help library that records its calls.
#include "EditorHarness.h"

namespace
{

std::string LastHelpCall()
{
    char buffer[256] = {};
    if (GetEnvironmentVariableA("R8_HELP_CALL", buffer, sizeof buffer) == 0)
        return "(none)";
    return buffer;
}

} // namespace

TEST_F(EditorTest, F1AsksHelpForTheElementUnderTheCaret)
{
    Exec({"GotoXY", "0", "0"});
    Exec({"InsertStep"});
    Exec({"InsertTrans"});
    Exec({"GotoXY", "1", "0"});
    Exec({"InsertMacro"});
    Exec({"GotoXY", "2", "0"});
    Exec({"InsertJump"});
    Exec({"GotoXY", "3", "0"});
    Exec({"InsertComment"});
    struct Case
    {
        const char* column;
        const char* row;
        const char* call;
    };
    const Case cases[] = {{"0", "0", "SFC|Step"},
                          {"0", "1", "SFC|Transition"},
                          {"1", "0", "SFC|Macro"},
                          {"2", "0", "SFC|Jump"},
                          {"3", "0", "R8DlgProgramSFC|Topics"}, // a note names no topic
                          {"4", "4", "R8DlgProgramSFC|Topics"}};
    for (const Case& c : cases)
    {
        SetEnvironmentVariableA("R8_HELP_CALL", nullptr);
        Exec({"GotoXY", c.column, c.row});
        EXPECT_EQ(SendMessageA(editor, WM_KEYDOWN, VK_F1, 1), 0);
        EXPECT_EQ(LastHelpCall(), c.call) << c.column << "," << c.row;
    }
    // The library is freed after each call.
    EXPECT_EQ(GetModuleHandleA("Q2HLP.dll"), nullptr);
}
