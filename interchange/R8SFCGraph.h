// The chart graph between the exchange formats and our grid: steps,
// transitions and macro steps with their successors, the actions of each
// step with their qualifiers, conditions and notes. Divergences and
// convergences are not nodes: a step with several successor transitions
// diverges alternatively, a transition with several successor steps
// simultaneously, and so on. Jumps are simply edges back to a step.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

enum class R8SFCNodeKind
{
    Step,
    Transition,
    Macro,
};

// One action association of a step. The qualifier is "" for our main
// action, else the IEC qualifier as written (N, P1, P0, S, R, L, D, P, SD,
// DS, SL); duration is the time of a timed qualifier.
struct R8SFCAction
{
    std::string qualifier;
    std::string duration;
    std::string name;
    std::string body;
};

struct R8SFCNode
{
    R8SFCNodeKind kind = R8SFCNodeKind::Step;
    std::string name; // name in the source (a PLCopen step name, "GS3")
    int number = 0;   // our number: GSn, GTn; a macro step the number of its body's first step
    bool initial = false;
    std::string condition; // of a transition
    std::vector<R8SFCAction> actions;
    std::string note;
    std::vector<int> next;  // successors, in the order branches are laid out
    std::vector<int> jumps; // those of next that the chart reaches by a jump
    int owner = -1;         // the macro step whose body holds this node
    int bodyEntry = -1;     // of a macro step: the first step of its body
    bool hasPosition = false;
    double x = 0;
    double y = 0;
};

// What an empty condition is written as where a format needs an
// expression: a transition that never clears, which is what our controller
// makes of one without a condition. Reading it gives the empty condition.
extern const char* const kSFCNoCondition;

// Findings of an import or a check, one message line each in the
// workbench's output syntax ("Object: GS3: text").
struct R8SFCReport
{
    std::vector<std::string> lines;
    void Add(const std::string& object, const std::string& element, const std::string& text);
};

// The object part of a message line: the name as it is when it has no blank
// or colon, else in double quotes.
std::string SFCMessageObject(const std::string& name);

class CR8SFCGraph
{
public:
    std::string name;
    std::vector<R8SFCNode> nodes;
    std::vector<std::string> comments; // free notes of the chart

    int AddNode(R8SFCNodeKind kind, const std::string& nodeName);
    // "GS3", "GT4", "GM10" (macro steps); "" for an out-of-range index.
    std::string NodeLabel(int index) const;
    // Gives every node without a valid number one: steps share a number
    // space (first the initial steps, then in node order), transitions have
    // their own; a macro step takes its body's first step's number.
    // Numbers already given and unique are kept.
    void AssignNumbers();
    // Successor names as the program section of the chart text writes them
    // for each step and transition ("GS3" -> {"GT4", "GT6"}): a macro step is
    // named by its body's first step, the end of a macro body has the macro
    // step's successors. Sorted, for comparison with a chart's program.
    std::map<std::string, std::vector<std::string>> ExpectedSuccessors() const;
    // The predecessors of each node (indexes), from next.
    std::vector<std::vector<int>> Predecessors() const;
    // Dead-end steps of a macro step's body (they become its end steps).
    bool IsBodyEnd(int index) const;
};

// Our step texts to actions and back. The main action, P1, N and P0 map to
// the qualifiers "", P1, N, P0; an action with any other qualifier lives in
// the main action as a marked comment block, so it is kept, is not executed
// by our controller as if it were N, and comes back out with its qualifier.
struct R8SFCStepTexts
{
    std::string main;
    std::string p1;
    std::string n;
    std::string p0;
};
R8SFCStepTexts SFCTextsFromActions(const std::vector<R8SFCAction>& actions);
std::vector<R8SFCAction> SFCActionsFromTexts(const R8SFCStepTexts& texts, int stepNumber);
// Whether a qualifier has a place of its own in a step (P1, N, P0, P, main).
bool SFCQualifierIsNative(std::string_view qualifier);

// Text helpers shared by the readers and writers.
std::string SFCTrim(std::string_view text);
// Lines joined with CR LF, each line ended by CR LF, as the chart text reads
// code back; leading empty lines dropped where the reader drops them.
std::string SFCCodeText(std::string_view text, bool dropLeadingEmpty);
// LF-only line ends, no trailing line end: how exchange formats carry code.
std::string SFCPlainText(std::string_view text);
// Every occurrence of what replaced by with.
std::string SFCReplaceAll(std::string text, std::string_view what, std::string_view with);
// Text inside a (* comment *): "*" and ")" (and "(" and "*") with blanks
// between them get one blank more, so the comment cannot end early; the
// reverse takes exactly that blank away again.
std::string SFCCommentEscape(std::string_view text);
std::string SFCCommentUnescape(std::string_view text);
// Step flags and times of the source's step names ("Fill.X", "fill.t") as
// ours ("GS3.X"); names maps upper-case source names to ours.
std::string SFCRenameSteps(const std::string& text,
                           const std::map<std::string, std::string>& names);
