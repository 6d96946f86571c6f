// The kit's header and reference are read from the command table: every
// command must appear in both, and every description must name a command.
#include "commands/CommandTable.h"
#include "commands/R8MapCommand.h"
#include "workbench/kit/KitDescriptions.h"
#include "workbench/kit/KitHeader.h"
#include "workbench/kit/KitReference.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{

TEST(KitHeader, EveryCommandHasItsEnumeratorWithItsIdentifier)
{
    // The version passed in must reappear verbatim in the header's version define.
    const std::string header = r8::BuildHostHeader("9.8.7");
    EXPECT_NE(header.find("#define R8EDITSFC_VERSION \"9.8.7\""), std::string::npos);
    EXPECT_NE(header.find("Q2ExecuteCommand(HWND hWnd, int argc, const char** argv);"), std::string::npos);
    EXPECT_NE(header.find("#define R8EDITSFC_CLASSNAME \"R8EditSFC\""), std::string::npos);
    int rows = 0;
    for (const r8::CommandRow& row : r8::CommandRows())
    {
        if (row.name == nullptr)
            continue;
        ++rows;
        // Matches the exact enumerator line: four spaces of indent, " = ", the id, a comma and a
        // newline. A change in the generator's spacing fails here.
        const std::string line = "    " + r8::CommandEnumerator(row.name) + " = " + std::to_string(row.id) + ",\n";
        EXPECT_NE(header.find(line), std::string::npos) << row.name;
    }
    // Rows with a null name are skipped and not counted.
    EXPECT_EQ(rows, r8::kCommandCount - 2); // 107 and 225 have no command
}

TEST(KitHeader, NotificationsAndMessagesAreDistinct)
{
    int n = 0;
    const r8::HostConstant* notes = r8::HostNotifications(n);
    std::set<unsigned> codes;
    for (int i = 0; i < n; ++i)
        EXPECT_TRUE(codes.insert(notes[i].value).second) << notes[i].name;
    EXPECT_EQ(codes, (std::set<unsigned>{1, 2, 3, 8, 20, 30, 31, 32, 33, 34}));
    // n is reused as the count output. Message offsets are checked only for being distinct, not
    // for their values.
    const r8::HostConstant* msgs = r8::HostMessages(n);
    std::set<unsigned> offsets;
    for (int i = 0; i < n; ++i)
        EXPECT_TRUE(offsets.insert(msgs[i].value).second) << msgs[i].name;
}

TEST(KitReference, EveryCommandHasAPageLinkedFromTheIndex)
{
    const r8::ReferencePages pages = r8::BuildReference("1.0.0");
    // at throws if the index page is missing, which fails the test.
    const std::string& index = pages.at("index.html");
    for (const r8::CommandRow& row : r8::CommandRows())
    {
        if (row.name == nullptr)
            continue;
        const std::string page = r8::CommandPageName(row.name);
        // Stops at the first missing page, since at below would throw.
        ASSERT_EQ(pages.count(page), 1u) << row.name;
        EXPECT_NE(index.find("<a href=\"" + page + "\">" + row.name + "</a>"), std::string::npos) << row.name;
        const std::string& text = pages.at(page);
        // The trailing space keeps, for example, id 12 from matching inside 123.
        EXPECT_NE(text.find("Identifier " + std::to_string(row.id) + " "), std::string::npos) << row.name;
        // A command either has its description or says what the base answers.
        const r8::CommandDescription* d = r8::FindDescription(row.name);
        // The expected text is escaped the same way the pages are.
        const std::string expected = d != nullptr ? r8::HtmlEscape(d->text) : "it answers " + r8::HtmlEscape(r8::DefaultAnswer(row));
        EXPECT_NE(text.find(expected), std::string::npos) << row.name;
    }
}

TEST(KitReference, EveryDescriptionNamesACommandOnce)
{
    r8::CR8MapCommand map;
    int count = 0;
    const r8::CommandDescription* all = r8::Descriptions(count);
    std::set<std::string> seen;
    for (int i = 0; i < count; ++i)
    {
        // A name the map does not know gives a negative id, and the ASSERT stops before
        // FindCommandRow is dereferenced.
        const int id = map.Lookup(all[i].name);
        ASSERT_GE(id, 0) << all[i].name;
        // The row found must carry the description's name byte for byte.
        EXPECT_STREQ(r8::FindCommandRow(id)->name, all[i].name) << "spelled as in the table";
        EXPECT_TRUE(seen.insert(all[i].name).second) << all[i].name;
    }
}

TEST(KitReference, DefaultsFollowTheReturnType)
{
    // Each case covers a different kind of default answer.
    struct Case
    {
        const char* name;
        const char* answer;
    } cases[] = {{"FocusGroup", "FALSE"}, {"GetSelText", "an empty text"}, {"InsertSymbol", "no effect"},
                 {"GetGroupID", "0"},     {"SetTab", "-1"},                 {"CanSetZoom", "TRUE"}};
    r8::CR8MapCommand map;
    for (const Case& c : cases)
        EXPECT_EQ(r8::DefaultAnswer(*r8::FindCommandRow(map.Lookup(c.name))), c.answer) << c.name;
}

TEST(KitReference, TextIsEscaped)
{
    // Each of the characters < > & " is replaced. The & of an inserted entity is not escaped
    // again, so the result holds &lt;, not &amp;lt;.
    EXPECT_EQ(r8::HtmlEscape("a<b & \"c\">"), "a&lt;b &amp; &quot;c&quot;&gt;");
}

} // namespace
