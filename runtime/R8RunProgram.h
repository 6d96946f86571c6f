// The program section of a chart text as the workbench's compiler reads it:
// step and transition declarations, their code blocks and successor lists.
// The chart block before it (#info= ... #endinfo) is skipped. Checks that
// the declarations form a chart; errors are message lines naming the
// element ("Main: GT3: transition has no successor").
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace r8
{

// Code texts of a step, in the order main, P1, N, P0.
enum RunAction
{
    actionMain = 0,
    actionP1 = 1,
    actionN = 2,
    actionP0 = 3,
};

struct RunStepDecl
{
    unsigned number = 0;
    bool initial = false;
    std::string code[4];
    std::vector<unsigned> next; // transition numbers, in priority order
};

struct RunTransDecl
{
    unsigned number = 0;
    std::string condition;
    std::vector<unsigned> next; // step numbers
    std::vector<int> previous;  // indexes of the steps before it, filled by the check
};

class CR8RunProgram
{
public:
    // Reads text; false with the errors (message lines with object name)
    // when it is not a valid chart. At most maxErrors are kept.
    bool Load(const std::string& text, const std::string& object, std::vector<std::string>& errors);

    std::vector<RunStepDecl> steps;
    std::vector<RunTransDecl> transitions;

    int FindStep(unsigned number) const;
    int FindTransition(unsigned number) const;

    static constexpr std::size_t maxErrors = 50;

private:
    std::unordered_map<unsigned, int> m_stepAt;  // number -> index in steps
    std::unordered_map<unsigned, int> m_transAt; // number -> index in transitions
};

// A message line in the workbench's syntax: "object: element (line,column):
// message"; the element and the position are left out when empty or 0.
std::string RunMessage(const std::string& object, const std::string& element, int line, int column,
                       const std::string& message);

} // namespace r8
