// The target configuration text: written and read back, refused when it is
// not one, and asked which blocks and types the active one supports.
#include "workbench/q2rtc/TargetConfig.h"

#include <gtest/gtest.h>

using namespace q2rtc;

TEST(TargetConfig, TheDefaultSurvivesAWriteAndARead)
{
    const TargetConfig config = TargetConfig::MakeDefault();
    TargetConfig read;
    std::string error;
    ASSERT_TRUE(ParseConfig(FormatConfig(config), read, error)) << error;
    EXPECT_EQ(FormatConfig(read), FormatConfig(config));
    EXPECT_EQ(read.active, "Soft controller");
    EXPECT_TRUE(read.IsBlockSupported("CTUD")) << "everything on the soft controller";
    read.active = "compact CONTROLLER";
    EXPECT_FALSE(read.IsBlockSupported("CTUD"));
    EXPECT_TRUE(read.IsBlockSupported("ton"));
    EXPECT_FALSE(read.IsTypeSupported("LREAL"));
    EXPECT_TRUE(read.IsTypeSupported(" int "));
    EXPECT_FALSE(read.IsTypeSupported(""));
}

TEST(TargetConfig, TextsThatAreNotConfigurationsAreRefused)
{
    const char* const cases[] = {
        "",
        "active = Soft\n",                             // no such configuration
        "active = A\n[A]\nblocks = *\ncolour = red\n", // unknown key
        "active = A\n[A]\n[a]\n",                      // named twice
        "active = A\n[]\n",                            // no name
        "blocks = *\n[A]\n",                           // blocks outside a configuration
    };
    for (const char* text : cases)
    {
        TargetConfig config;
        std::string error;
        EXPECT_FALSE(ParseConfig(text, config, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    EXPECT_TRUE(IsIECBlock("r_trig"));
    EXPECT_FALSE(IsIECBlock("Counter"));
}

// The languages a configuration offers: all without the key, else the
// listed program language numbers; the list survives a write and a read.
TEST(TargetConfig, LanguagesAreThoseTheActiveConfigurationLists)
{
    TargetConfig config;
    std::string error;
    ASSERT_TRUE(ParseConfig("active = Small\n[Big]\n[Small]\nlanguages = 1, 16\n", config, error))
        << error;
    EXPECT_TRUE(config.IsLanguageSupported(1));
    EXPECT_TRUE(config.IsLanguageSupported(16));
    EXPECT_FALSE(config.IsLanguageSupported(2));
    EXPECT_FALSE(config.IsLanguageSupported(0));
    TargetConfig read;
    ASSERT_TRUE(ParseConfig(FormatConfig(config), read, error)) << error;
    EXPECT_EQ(FormatConfig(read), FormatConfig(config));
    EXPECT_FALSE(read.IsLanguageSupported(2));
    read.active = "big";
    EXPECT_TRUE(read.IsLanguageSupported(2)) << "no list: every language";
    EXPECT_EQ(FormatConfig(read).find("languages = *"), std::string::npos);
}
