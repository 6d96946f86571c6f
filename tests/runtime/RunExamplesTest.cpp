// The example charts run with their plant models: each goes through its
// steps in order and comes back to step 1 within a bounded number of cycles.
#include "runtime/R8RunController.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace r8
{
namespace
{

std::string ReadExample(const std::string& name)
{
    std::ifstream in(std::string(R8_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the example until the sequence of active step sets is as long as
// expected or the cycles run out; answers the sets as "1|2|3 4|...".
std::string RunExample(const std::string& name, std::size_t sets, std::uint64_t maxCycles,
                       const char* startVar = nullptr)
{
    CR8RunController c;
    std::vector<std::string> errors;
    EXPECT_TRUE(c.LoadPlant(ReadExample(name + ".plant"), name + ".plant", errors)) << errors[0];
    EXPECT_TRUE(c.Load(ReadExample(name + ".sfc"), name, errors)) << errors[0];
    std::string error;
    if (startVar != nullptr)
    {
        EXPECT_TRUE(c.Write(c.FindSymbol(startVar), "TRUE", false, error));
    }
    std::vector<std::string> seen;
    for (std::uint64_t n = 0; n < maxCycles && seen.size() < sets; ++n)
    {
        if (c.Run(1) != 1)
            return "fault: " + c.LastMessage();
        std::string active;
        for (unsigned s = 1; s <= 20; ++s)
            if (c.IsActive(s))
                active += (active.empty() ? "" : " ") + std::to_string(s);
        if (seen.empty() || seen.back() != active)
            seen.push_back(active);
        if (startVar != nullptr && active == "2")
        {
            EXPECT_TRUE(c.Write(c.FindSymbol(startVar), "FALSE", false, error));
        }
    }
    std::string out;
    for (const std::string& s : seen)
        out += (out.empty() ? "" : "|") + s;
    return out;
}

TEST(RunExamples, FillingMixingGoesThroughEveryStepAndBack)
{
    EXPECT_EQ(RunExample("filling-mixing", 6, 6000, "bStart"), "1|2|3 4|5|6|1");
}

TEST(RunExamples, SortingStationSortsEachMaterial)
{
    EXPECT_EQ(RunExample("sorting-station", 12, 5000), "1|2|3|1|2|4|1|2|5|2|3|1");
}

TEST(RunExamples, CleaningMacroRunsItsBodyAndReleasesTheLine)
{
    EXPECT_EQ(RunExample("cleaning-macro", 6, 60000), "1|10|11|12|2|1");
}

} // namespace
} // namespace r8
