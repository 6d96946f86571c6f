// The help viewer through its library: the topic asked for, or the book's
// contents when the topic is missing.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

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
        call = reinterpret_cast<HelpFn>(reinterpret_cast<void*>(GetProcAddress(library, "Q2HLP_Call")));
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

TEST_F(HelpViewer, ShowsTheTopicOfEachElementKind)
{
    for (const char* topic : {"Step", "Macro", "Transition", "Jump", "EditRef"})
    {
        const auto shown = Open("SFC", topic);
        EXPECT_NE(shown.first.find(std::string("- ") + topic), std::string::npos) << shown.first;
        EXPECT_EQ(shown.second.rfind(topic, 0), 0u) << shown.second;
        EXPECT_GT(shown.second.size(), 200u) << topic;
    }
    const auto contents = Open("R8DlgProgramSFC", "Topics");
    EXPECT_NE(contents.second.find("Ctrl+Enter"), std::string::npos) << contents.second;
    // One viewer, reused.
    int viewers = 0;
    for (HWND w = FindWindowA("Q2HLPViewer", nullptr); w != nullptr;
         w = FindWindowExA(nullptr, w, "Q2HLPViewer", nullptr))
        ++viewers;
    EXPECT_EQ(viewers, 1);
}

TEST_F(HelpViewer, AMissingTopicShowsTheContents)
{
    const auto shown = Open("SFC", "NoSuchTopic");
    EXPECT_NE(shown.second.find("Topics of this book"), std::string::npos) << shown.second;
    EXPECT_NE(shown.second.find("  Transition"), std::string::npos) << shown.second;
    const auto noBook = Open("..\\secret", "x");
    EXPECT_NE(noBook.second.find("There is no help book"), std::string::npos) << noBook.second;
    EXPECT_EQ(call(nullptr, nullptr, nullptr), 1);
}
