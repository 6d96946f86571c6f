// The example charts belong to the example project: every name their code
// uses is a variable their program sees, declared with a type and a comment.
#include "projectdb/R8EditDB.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

namespace
{

// The identifiers of a chart's program section that are not keywords,
// literals or the chart's own step and transition names.
std::set<std::string> NamesInCode(const std::string& chartFile)
{
    // The file is read in binary, so each line keeps its trailing '\r' after getline. The scan
    // below steps over that '\r' as a non-letter.
    std::ifstream in(chartFile, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    std::set<std::string> names;
    // Only text from the first "#endinfo" on is scanned. A chart without it yields an empty set,
    // which then fails the size check in the test.
    const size_t end = text.find("#endinfo");
    if (end == std::string::npos)
        return names;
    std::istringstream lines(text.substr(end));
    static const std::set<std::string> kKeywords = {"AND", "OR", "NOT", "XOR", "TRUE", "FALSE"};
    for (std::string line; std::getline(lines, line);)
    {
        // rfind with position 0 only compares at the start of the line, so this is a prefix test.
        if (line.rfind("#", 0) == 0 || line.rfind("_", 0) == 0)
            continue; // markers, declarations and action brackets
        for (size_t i = 0; i < line.size();)
        {
            // A run that starts with a digit is swallowed here together with the letters after it.
            // For example, 500ms never reaches the word branch below.
            if (!std::isalpha(static_cast<unsigned char>(line[i])) && line[i] != '_')
            {
                // Skip numbers and literals such as t#500ms whole.
                while (i < line.size() && (std::isalnum(static_cast<unsigned char>(line[i])) ||
                                           line[i] == '#' || line[i] == '.' || line[i] == '_'))
                    ++i;
                // The character that ended the run cannot start an identifier, so stepping past it
                // loses no name. When the run is empty, this step is what moves past spaces,
                // operators and '\r'.
                ++i;
                continue;
            }
            size_t j = i;
            while (j < line.size() &&
                   (std::isalnum(static_cast<unsigned char>(line[j])) || line[j] == '_'))
                ++j;
            const std::string word = line.substr(i, j - i);
            // A word followed directly by '#' is a literal's prefix, like the t in t#100ms, and is
            // not a variable.
            const bool literal = j < line.size() && line[j] == '#';
            // Only "GS" or "GT" followed by a digit, such as GS12 or GT7, is excluded. A name like
            // GSpeed is still collected.
            const bool stepName = (word.rfind("GS", 0) == 0 || word.rfind("GT", 0) == 0) &&
                                  word.size() > 2 &&
                                  std::isdigit(static_cast<unsigned char>(word[2]));
            if (!literal && !stepName && kKeywords.count(word) == 0)
                names.insert(word);
            i = j;
            // Each dot and the letters and digits after it are skipped. So in GS1.T only GS1 is
            // looked at, and a member after any other name is never collected as a name of its
            // own.
            while (i < line.size() && line[i] == '.') // a step's .T or .X
                for (++i; i < line.size() && std::isalnum(static_cast<unsigned char>(line[i]));)
                    ++i;
        }
    }
    return names;
}

} // namespace

TEST(ExampleProject, DeclaresEveryNameTheExampleChartsUse)
{
    const std::string examples = R8_EXAMPLES;
    CR8EditDB db;
    // The project is opened read only, and the final CreateVar check depends on that.
    ASSERT_TRUE(db.ConnectAndOpen(nullptr, 0, (examples + "/project").c_str(), "reader",
                                  Q2DB_CONNECT_READONLY));
    const struct
    {
        const char* chart;
        const char* program;
    } charts[] = {{"filling-mixing.sfc", "FillingMixing"},
                  {"sorting-station.sfc", "SortingStation"},
                  {"cleaning-macro.sfc", "CleaningMacro"}};
    for (const auto& c : charts)
    {
        const DWORD program = db.FindProgram(c.program);
        ASSERT_NE(program, 0u) << c.program;
        const std::set<std::string> names = NamesInCode(examples + "/" + c.chart);
        // More than four names guards against a scan that silently finds nothing, for example when
        // "#endinfo" is absent.
        EXPECT_GT(names.size(), 4u) << c.chart;
        for (const std::string& name : names)
        {
            // Lookup goes through the program, so a name passes whether it is the program's own
            // variable or one the program can see.
            const DWORD var = db.FindProgramVar(program, name.c_str());
            EXPECT_NE(var, 0u) << name << " in " << c.chart;
            std::string comment, typeName;
            DWORD type = 0;
            EXPECT_TRUE(db.GetComment(var, comment)) << name;
            // GetVarDesc writes the variable's type handle into type, and GetTypeDesc must then
            // resolve it. A variable whose type is gone fails, and the && skips the second call
            // when the first fails.
            EXPECT_TRUE(db.GetVarDesc(var, typeName, &type) && db.GetTypeDesc(type, typeName))
                << name;
        }
        // Setting each program as the edited one checks that the name read back by handle matches
        // the name it was found by.
        db.SetEditedProgramID(program);
        EXPECT_EQ(db.GetEditedProgramName(), c.program);
    }
    db.SetEditedProgramID(db.FindProgram("FillingMixing"));
    // GetVarDescription takes only a name, so it relies on the edited program set on the line
    // before.
    EXPECT_EQ(db.GetVarDescription("rLevel"), "rLevel : REAL - MixerIO (*Tank level in %*)");
    EXPECT_FALSE(db.CreateVar(db.FindGroup("Globals"), "Extra", db.FindType("BOOL"), 0))
        << "read only: the example stays as shipped";
}
