// Every command the reference lists as left to the editor base answers the
// default the reference prints, and changes nothing, through the real DLL.
#include "../../win32/EditorHarness.h"

#include "commands/CommandTable.h"
#include "workbench/kit/KitDescriptions.h"

#include <string>
#include <vector>

namespace
{

class KitDefaults : public EditorTest
{
};

TEST_F(KitDefaults, CommandsLeftToTheBaseAnswerWhatTheReferenceSays)
{
    Exec({"InsertStep"});
    const std::string before = Text({"GetText"});
    ASSERT_NE(before.find("_step"), std::string::npos);
    parent.Notifications();
    const size_t codesBefore = parent.codes.size();
    int checked = 0;
    for (const r8::CommandRow& row : r8::CommandRows())
    {
        if (row.name == nullptr || r8::FindDescription(row.name) != nullptr)
            continue;
        int params = 0;
        while (params < r8::kMaxCommandParams && row.params[params] != nullptr)
            ++params;
        // Every argument missing, as a null pointer: the answer must not
        // depend on it.
        std::vector<const char*> argv(static_cast<size_t>(params) + 1, nullptr);
        argv[0] = row.name;
        const DWORD_PTR result = lib.execute(editor, static_cast<int>(argv.size()), argv.data());
        const std::string expected = r8::DefaultAnswer(row);
        const DWORD low = static_cast<DWORD>(result);
        if (expected == "TRUE")
            EXPECT_EQ(low, 1u) << row.name;
        else if (expected == "-1")
            EXPECT_EQ(low, 0xFFFFFFFFu) << row.name;
        else if (expected == "an empty text")
        {
            const char* text = reinterpret_cast<const char*>(result);
            ASSERT_NE(text, nullptr) << row.name;
            EXPECT_STREQ(text, "") << row.name;
        }
        else
            EXPECT_EQ(low, 0u) << row.name << " answers " << expected;
        ++checked;
    }
    EXPECT_GT(checked, 300);
    EXPECT_EQ(Text({"GetText"}), before) << "a command left to the base changed the chart";
    EXPECT_EQ(parent.Notifications().size(), codesBefore) << "a command left to the base notified the host";
}

} // namespace
