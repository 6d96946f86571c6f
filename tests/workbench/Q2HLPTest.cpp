// The help viewer through its library: the topic asked for, or the book's
// contents when the topic is missing.
#include "workbench/q2hlp/HelpBook.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using HelpFn = int(__cdecl*)(HWND, LPCSTR, LPCSTR);

std::string WindowText(HWND w)
{
    char text[8192] = "";
    GetWindowTextA(w, text, sizeof text);
    return text;
}

class HelpViewer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        library = LoadLibraryA("Q2HLP.dll");
        ASSERT_NE(library, nullptr);
        call = reinterpret_cast<HelpFn>(
            reinterpret_cast<void*>(GetProcAddress(library, "Q2HLP_Call")));
        ASSERT_NE(call, nullptr);
    }
    void TearDown() override
    {
        if (HWND v = FindWindowA("Q2HLPViewer", nullptr))
            DestroyWindow(v);
        FreeLibrary(library);
    }
    // Opens help and answers the viewer's title and topic text.
    std::pair<std::string, std::string> Open(const char* group, const char* topic)
    {
        EXPECT_EQ(call(nullptr, group, topic), 1);
        HWND viewer = FindWindowA("Q2HLPViewer", nullptr);
        if (viewer == nullptr)
            return {"(no viewer)", ""};
        return {WindowText(viewer), WindowText(GetDlgItem(viewer, 101))};
    }

    HMODULE library = nullptr;
    HelpFn call = nullptr;
};

} // namespace

// Every request the editor makes (F1 on each kind of element, the number
// dialog's Help button, F1 where no element names a topic) opens a topic
// that exists; the list shows titles, never the names requests use.
TEST_F(HelpViewer, EveryRequestOfTheEditorOpensATopic)
{
    const std::string book = "Help - Sequential Function Chart editor";
    struct Case
    {
        const char* group;
        const char* topic;
        const char* title; // null: the book's contents
    };
    const Case cases[] = {
        {"SFC", "Step", "Steps"},
        {"SFC", "Macro", "Macro steps"},
        {"SFC", "Transition", "Transitions"},
        {"SFC", "Jump", "Jumps"},
        {"SFC", "EditRef", "The number dialog"},
        {"R8DlgProgramSFC", "Topics", nullptr}, // a note, a node, an empty cell
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.group) + "/" + c.topic);
        const auto shown = Open(c.group, c.topic);
        HWND list = GetDlgItem(FindWindowA("Q2HLPViewer", nullptr), 100);
        if (c.title != nullptr)
        {
            EXPECT_EQ(shown.first, book + " - " + c.title);
            EXPECT_EQ(shown.second.rfind(c.title, 0), 0u) << shown.second;
            EXPECT_GT(shown.second.size(), 400u);
            EXPECT_GE(SendMessageA(list, LB_GETCURSEL, 0, 0), 0);
        }
        else
        {
            EXPECT_EQ(shown.first, book);
            EXPECT_NE(shown.second.find("Topics of this book"), std::string::npos) << shown.second;
        }
        const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
        EXPECT_GT(count, 20);
        for (LRESULT i = 0; i < count; ++i)
        {
            char item[256] = "";
            SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(item));
            for (const char* internal :
                 {"EditRef", "Step", "Macro", "Transition", "Jump", "Topics"})
                EXPECT_STRNE(item, internal);
        }
    }
    // One viewer, reused.
    int viewers = 0;
    for (HWND w = FindWindowA("Q2HLPViewer", nullptr); w != nullptr;
         w = FindWindowExA(nullptr, w, "Q2HLPViewer", nullptr))
        ++viewers;
    EXPECT_EQ(viewers, 1);
}

// The books beside the library: every reference "{Title}" names a topic of
// its book, no name is given to two topics, and a book standing for another
// names one that exists.
TEST(HelpBooks, EveryReferenceResolves)
{
    WIN32_FIND_DATAA found = {};
    HANDLE search = FindFirstFileA("help\\*.txt", &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE) << "no help books beside the library";
    int books = 0, references = 0;
    do
    {
        const std::string file = found.cFileName;
        SCOPED_TRACE(file);
        std::ifstream in("help\\" + file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const q2hlp::HelpBook book = q2hlp::ParseBook(text.str());
        ++books;
        if (!book.redirect.empty())
        {
            EXPECT_EQ(GetFileAttributesA(("help\\" + book.redirect + ".txt").c_str()) !=
                          INVALID_FILE_ATTRIBUTES,
                      true)
                << book.redirect;
            continue;
        }
        EXPECT_NE(book.Find("Contents"), nullptr);
        std::set<std::string> names;
        for (const q2hlp::Topic& t : book.topics)
        {
            std::vector<std::string> all = t.aliases;
            all.push_back(t.name);
            for (std::string name : all)
            {
                for (char& ch : name)
                    ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
                EXPECT_TRUE(names.insert(name).second) << "two topics are named " << name;
            }
            for (const std::string& ref : t.references)
            {
                ++references;
                EXPECT_NE(book.Find(ref), nullptr)
                    << t.name << " refers to a missing topic \"" << ref << "\"";
            }
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
    EXPECT_GE(books, 2);
    EXPECT_GT(references, 20);
}

// The book format: titles, further names, references and a book standing
// for another.
TEST(HelpBooks, TheFormatReadsTitlesNamesReferencesAndRedirects)
{
    const q2hlp::HelpBook book =
        q2hlp::ParseBook("# Book\r\n=> Other\r\n== The number dialog ==\r\n"
                         "@names EditRef, Number\r\nSee {Jumps} and {Steps }, not {x.\r\n"
                         "  code {kept}\r\n== Jumps ==\r\n@names\r\n");
    EXPECT_EQ(book.title, "Book");
    EXPECT_EQ(book.redirect, "Other");
    ASSERT_EQ(book.topics.size(), 2u);
    const q2hlp::Topic& dialog = book.topics[0];
    EXPECT_EQ(dialog.name, "The number dialog");
    EXPECT_EQ(dialog.aliases, (std::vector<std::string>{"EditRef", "Number"}));
    EXPECT_EQ(dialog.text, "See \"Jumps\" and \"Steps\", not {x.\r\n  code \"kept\"\r\n");
    EXPECT_EQ(dialog.references, (std::vector<std::string>{"Jumps", "Steps", "kept"}));
    EXPECT_EQ(book.Find("editref"), &dialog);
    EXPECT_EQ(book.Find("THE NUMBER DIALOG"), &dialog);
    EXPECT_EQ(book.Find("Jumps"), &book.topics[1]);
    EXPECT_EQ(book.Find("Dialog"), nullptr);
    // A bare "@names" names nothing: it is text.
    EXPECT_TRUE(book.topics[1].aliases.empty());
    EXPECT_EQ(book.topics[1].text, "@names\r\n");
}

TEST_F(HelpViewer, AMissingTopicShowsTheContents)
{
    const auto shown = Open("SFC", "NoSuchTopic");
    EXPECT_NE(shown.second.find("Topics of this book"), std::string::npos) << shown.second;
    EXPECT_NE(shown.second.find("  Transitions"), std::string::npos) << shown.second;
    const auto noBook = Open("..\\secret", "x");
    EXPECT_NE(noBook.second.find("There is no help book"), std::string::npos) << noBook.second;
    EXPECT_EQ(call(nullptr, nullptr, nullptr), 1);
}
