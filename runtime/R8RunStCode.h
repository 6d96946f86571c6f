// Structured Text compiled once to a compact tree (nodes in one array,
// children by index), then lowered to closures with resolved operands for the
// common operations; the rest runs in a small typed evaluator of the tree. A
// cycle never looks at names or text again.
#pragma once

#include "runtime/R8RunMemory.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace r8
{

// Static type of an expression. TIME and the integers share 64-bit storage.
enum class StKind : std::uint8_t
{
    Void,
    Bool,
    Int,
    Real,
    Time,
    String,
};

enum class StOp : std::uint8_t
{
    ConstI, ConstR, ConstS, LoadVar, StepX, StepT, FbMember,
    Not, Neg, Add, Sub, Mul, Div, Mod, And, Or, Xor,
    Eq, Ne, Lt, Le, Gt, Ge,
    LtR, LeR, GtR, GeR, LtI, LeI, GtI, GeI, EqI, NeI, // the comparisons by operand type
    IntToReal, RealToInt, Wrap, BoolToInt, ToBool, ToString, StringToInt, StringToReal,
    Abs, Min, Max, Limit, Sel,
    Assign, AssignBool, AssignInt, AssignReal, If, Case, CaseArm, CaseLabel, For, While, Repeat, Exit, Return, FbCall, FbArg,
};

struct StNode
{
    StOp op = StOp::ConstI;
    StKind kind = StKind::Void;    // result type
    StKind argKind = StKind::Void; // operand type of comparisons and conversions
    RunVarType varType = RunVarType::Bool;
    std::int32_t a = -1, b = -1, c = -1, d = -1;
    std::int32_t next = -1; // next statement, argument or label in a list
    std::int64_t i = 0;     // constant, variable or step index, member, label low
    std::int64_t j = 0;     // label high
    double r = 0.0;
    std::int32_t line = 0;
    std::int32_t column = 0;
};

struct StRun;
struct StFn;

// The running form of compiled code: one closure per node that the hot
// evaluators handle, with its operands resolved to a variable, a constant or
// another closure, so a cycle neither dispatches on an operation nor tests an
// operand's shape. Nodes outside that set run through the tree evaluator.
struct StFn
{
    union
    {
        bool (*b)(StRun&, const StFn&) = nullptr;
        std::int64_t (*i)(StRun&, const StFn&);
        double (*r)(StRun&, const StFn&);
        int (*s)(StRun&, const StFn&); // a statement: 0 normal, 1 EXIT, 2 RETURN
    } fn;
    // A CASE label is a record of its own (never called): ka to kb, body c.
    std::int32_t a = -1, b = -1, c = -1, d = -1; // variable or closure of each operand, lists
    std::int32_t node = -1;                      // the tree node: position of faults, fallback
    std::int32_t next = -1;                      // next statement
    RunVarType varType = RunVarType::Bool;
    std::int64_t ka = 0, kb = 0; // integer constants of the operands
    double ra = 0.0, rb = 0.0;   // REAL constants of the operands
    std::uint64_t m = 0;         // reciprocal of a constant divisor (0: none)
};

struct StError
{
    int line = 0;
    int column = 0;
    std::string message;
};

// A fault while running: the watchdog or an integer division by zero.
struct StFault
{
    int line = 0;
    int column = 0;
    std::string message;
};

// Counts loop iterations within a cycle; past the limit the code is ended
// with a fault instead of hanging the controller.
struct StBudget
{
    std::uint64_t used = 0;
    std::uint64_t limit = 1000000;
};

// Aligned so that what a run reads of the object itself (the first members)
// is one cache line: in a large chart each step's code is a miss of its own.
class alignas(64) CR8RunStCode
{
public:
    // Compiles a statement list (an action) or a BOOL expression (a
    // condition, a trailing ";" allowed). Steps are found by number in
    // stepIndex. False with the first error's position and reason.
    bool CompileStatements(const std::string& text, const CR8RunMemory& memory,
                           const std::map<unsigned, int>& stepIndex, StError& error);
    bool CompileCondition(const std::string& text, const CR8RunMemory& memory,
                          const std::map<unsigned, int>& stepIndex, StError& error);

    bool IsEmpty() const { return m_root < 0; }

    // Run on memory; throw StFault. Writes to forced variables are dropped.
    void Execute(CR8RunMemory& memory, StBudget& budget) const;
    bool Evaluate(CR8RunMemory& memory, StBudget& budget) const;

    std::size_t NodeCount() const { return m_nodes.size(); }

    // Asks for the first cache lines of what a run reads beyond this object,
    // without waiting for them; for code that will run some cycles later.
    void PrefetchRun() const
    {
        const char* const p = reinterpret_cast<const char*>(m_fns.data());
        const std::size_t bytes = std::min<std::size_t>(m_fns.size() * sizeof(StFn), 256);
        for (std::size_t at = 0; at < bytes; at += 64)
            __builtin_prefetch(p + at);
    }

private:
    friend class StCompiler;
    friend class StMachine;
    friend class StLowering;
    // Builds the running form from the tree; called once a compile succeeds.
    void Lower();

    std::vector<StFn> m_fns;
    std::vector<StNode> m_nodes;
    std::int32_t m_root = -1;
    std::int32_t m_fnRoot = -1;
    bool m_fnCondition = false; // the running form is a condition, not statements
    std::vector<std::string> m_strings;
};

} // namespace r8
