// The actions of a PLCopen step: its action blocks, and the entry, active
// and exit actions that tools keep as named actions of the POU and name in
// the step's vendor data. Each becomes an action of the graph's step, in
// one of the blocks the step has (main, P1, N, P0); an action of a Boolean
// variable with a qualifier the step has no block for is written out in ST
// where the standard's meaning allows it. Everything else is kept as a
// marked comment, and every change of form is a report line.
#pragma once

#include "interchange/R8SFCGraph.h"
#include "interchange/R8XmlDocument.h"

#include <string>
#include <unordered_map>

// Stands for the step's own name ("GS3") in translated code until numbers
// are given.
extern const char* const kSFCStepToken;

// Adds what one association of a step stands for to actions: the action
// itself, or for a Boolean variable (boolean) the ST its qualifier means on
// the step's blocks; a qualifier without a block of its own stays a marked
// comment. Each change of form is a report line about element of chart.
void SFCAssociate(R8SFCAction action, bool boolean, const std::string& chart,
                  const std::string& element, R8SFCReport& report,
                  std::vector<R8SFCAction>& actions);

class CR8PLCopenActions
{
public:
    // pou: the POU whose actions are named; chart: the chart's name in the
    // report; element: how a report line names the step ("#4" until the
    // numbers are given).
    CR8PLCopenActions(const R8XmlNode& pou, const std::string& chart, R8SFCReport& report);

    // The actions of one actionBlock.
    void Block(const R8XmlNode& block, const std::string& element,
               std::vector<R8SFCAction>& actions);
    // The actions a step's addData names; those already in actions are
    // not added again.
    void Vendor(const R8XmlNode& step, const std::string& element,
                std::vector<R8SFCAction>& actions);

private:
    const R8XmlNode* Find(std::string_view name) const;
    // The body of a named action as text; false (with a comment as text and
    // a report line) when it has none we can keep as code.
    bool Body(const R8XmlNode& action, const std::string& element, std::string& text);
    void Add(R8SFCAction action, bool boolean, const std::string& element,
             std::vector<R8SFCAction>& actions);

    const R8XmlNode& m_pou;
    std::string m_chart;
    R8SFCReport& m_report;
    std::unordered_map<std::string, const R8XmlNode*> m_byName; // upper-case name -> action
};
