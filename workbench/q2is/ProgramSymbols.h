// What the code-completion engine knows of one chart program, read from its
// chart text: the steps, macro steps and transitions its chart block and
// program section declare ("GS5", "GM2", "GT3"), the symbols its successor
// lists and code name, and the identifiers its code uses and assigns. Names
// compare without regard to case; they are kept upper-cased, and each used
// identifier also as its code first spells it.
#pragma once

#include <map>
#include <set>
#include <string>

namespace q2is
{

class ProgramSymbols
{
public:
    // Replaces what is known by what text holds.
    void Read(const std::string& text);

    // A chart symbol ("GS5", "GT3", "GM2", optionally with ".X" or ".T")
    // naming an element the program does not declare.
    bool IsUnknownChartSymbol(const std::string& symbol) const;
    // True for a name of the chart symbol form, declared or not.
    static bool IsChartSymbol(const std::string& symbol);
    bool IsDeclared(const std::string& symbol) const;
    // Identifiers the code uses that are neither chart symbols nor words of
    // the language.
    const std::set<std::string>& UsedIdentifiers() const { return used; }
    // The same, upper-cased, each with its first spelling in the code.
    const std::map<std::string, std::string>& UsedSpellings() const { return spelling; }
    // Words of the language a completion offers (upper-cased, sorted).
    static const std::set<std::string>& Keywords();
    // A word of the language (any case): those, type conversions ("INT_TO_REAL").
    static bool IsLanguageWord(const std::string& name);
    // How many code blocks assign the identifier (":=").
    int AssignmentBlocks(const std::string& name) const;
    // Chart symbols named in successor lists or code.
    const std::set<std::string>& ReferencedChartSymbols() const { return referenced; }
    const std::set<std::string>& DeclaredChartSymbols() const { return declared; }

    static std::string Upper(const std::string& s);

private:
    void ReadCode(const std::string& code, int block);
    void ReadElementLine(const std::string& line);

    std::set<std::string> declared;
    std::set<std::string> referenced;
    std::set<std::string> used;
    std::map<std::string, std::string> spelling;
    std::map<std::string, std::set<int>> assignedIn;
};

} // namespace q2is
