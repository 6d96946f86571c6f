// Recursive descent over the token list, building typed nodes. Operator
// precedence, from loosest: OR, XOR, AND/&, = <>, < <= > >=, + -, * / MOD,
// unary NOT and -, primaries.
#include "runtime/R8RunStCode.h"
#include "runtime/R8RunStLexer.h"

#include <cstdlib>
#include <iterator>

namespace r8
{

namespace
{

// Thrown by Fail and FailAt after error has been set, to unwind the whole descent at the first
// error; Run catches it, so it needs no content.
struct CompileStop
{
};

// Words for messages; Int reads "an integer" because it stands for all four integer types.
const char* KindName(StKind k)
{
    switch (k)
    {
    case StKind::Bool: return "BOOL";
    case StKind::Int: return "an integer";
    case StKind::Real: return "REAL";
    case StKind::Time: return "TIME";
    case StKind::String: return "STRING";
    default: return "no value";
    }
}

// Function block types map to Void, which turns any attempt to read or store an instance as a
// value into a type error in Coerce.
StKind KindOfVar(RunVarType t)
{
    switch (t)
    {
    case RunVarType::Bool: return StKind::Bool;
    case RunVarType::Real:
    case RunVarType::LReal: return StKind::Real;
    case RunVarType::Time: return StKind::Time;
    case RunVarType::String: return StKind::String;
    default: return IsIntegerType(t) ? StKind::Int : StKind::Void;
    }
}

bool IsNumeric(StKind k)
{
    return k == StKind::Int || k == StKind::Real;
}

// Members of function block instances: 0 IN/CLK, 1 PT, 2 Q, 3 ET.
int MemberCode(RunVarType fb, const std::string& name)
{
    // Timers take IN and PT and have ET; R_TRIG and F_TRIG take CLK and have only Q; names are
    // compared exactly as given.
    const bool timer = fb == RunVarType::Ton || fb == RunVarType::Tof || fb == RunVarType::Tp;
    if ((timer && name == "IN") || (!timer && name == "CLK"))
        return 0;
    if (timer && name == "PT")
        return 1;
    if (name == "Q")
        return 2;
    if (timer && name == "ET")
        return 3;
    return -1;
}

} // namespace

// The binary levels below AND, loosest first: each level's operators with
// the operation they build, and how the operands are checked.
enum class Operands
{
    Equality, // any two of one kind
    Ordering, // two of one kind that is not BOOL
    Numbers,  // arithmetic, with TIME's own rules
};
// word marks operators written as words, like MOD, which are matched as identifiers rather than
// operator tokens.
struct BinaryOperator
{
    const char* text = nullptr;
    bool word = false;
    StOp op = StOp::Add;
};
struct BinaryLevel
{
    BinaryOperator ops[4];
    Operands operands;
};
// Binary walks this table from level 0 (equality, loosest) to 3 (multiplication); each level reads
// its operands at the next level and the last one reads them with Unary; unused slots in ops have
// a null text and are skipped.
constexpr BinaryLevel kBinaryLevels[] = {
    {{{"=", false, StOp::Eq}, {"<>", false, StOp::Ne}}, Operands::Equality},
    {{{"<", false, StOp::Lt}, {"<=", false, StOp::Le}, {">", false, StOp::Gt}, {">=", false, StOp::Ge}},
     Operands::Ordering},
    {{{"+", false, StOp::Add}, {"-", false, StOp::Sub}}, Operands::Numbers},
    {{{"*", false, StOp::Mul}, {"/", false, StOp::Div}, {"MOD", true, StOp::Mod}}, Operands::Numbers},
};

// One compile of one text: nodes and string constants go straight into code, variables are looked
// up in memory and steps by number in steps; at is the cursor into toks, depth bounds recursion
// and loops counts the loops around the current statement for EXIT.
class StCompiler
{
public:
    StCompiler(CR8RunStCode& c, const CR8RunMemory& m, const std::map<unsigned, int>& s, StError& e)
        : code(c), memory(m), steps(s), error(e)
    {
    }

    // Every output of code is cleared first, so nothing from an earlier compile survives; a lexing
    // error arrives as a final token of kind Error and is reported without parsing.
    bool Run(const std::string& text, bool condition)
    {
        code.m_nodes.clear();
        code.m_strings.clear();
        code.m_root = -1;
        code.m_fns.clear();
        code.m_fnRoot = -1;
        toks = LexSt(text);
        if (!toks.empty() && toks.back().kind == StTok::Error)
        {
            const StToken& t = toks.back();
            error = {t.line, t.column, t.text};
            return false;
        }
        try
        {
            if (condition)
            {
                // An empty condition builds no tree and skips Lower; m_root stays -1, so IsEmpty
                // reports true.
                if (Peek().kind == StTok::End)
                    return true;
                std::int32_t e = Expression();
                Coerce(e, StKind::Bool);
                // One trailing ';' is allowed after a condition; anything further is an error.
                if (IsOp(";"))
                    ++at;
                if (Peek().kind != StTok::End)
                    Fail(Peek(), "end of condition expected");
                code.m_root = e;
            }
            else
                code.m_root = StatementList({});
            // Lower runs only after a successful parse, building m_fns from the finished tree.
            code.Lower();
            return true;
        }
        catch (const CompileStop&)
        {
            // On failure the tree is dropped and m_root reset, so the object reads as empty.
            code.m_nodes.clear();
            code.m_root = -1;
            return false;
        }
    }

private:
    const StToken& Peek(std::size_t ahead = 0) const
    {
        const std::size_t p = at + ahead;
        // Lookahead past the end repeats the last token instead of indexing beyond toks.
        return p < toks.size() ? toks[p] : toks.back();
    }

    bool IsOp(const char* op, std::size_t ahead = 0) const
    {
        const StToken& t = Peek(ahead);
        return t.kind == StTok::Op && t.text == op;
    }

    bool IsWord(const char* w, std::size_t ahead = 0) const
    {
        const StToken& t = Peek(ahead);
        return t.kind == StTok::Ident && t.text == w;
    }

    // Being [[noreturn]] lets Fail end value-returning functions such as Primary and Function
    // without a return.
    [[noreturn]] void Fail(const StToken& t, const std::string& why)
    {
        error = {t.line, t.column, why};
        throw CompileStop();
    }

    // Reports at a node's recorded position, for errors found only after its operand was parsed.
    [[noreturn]] void FailAt(std::int32_t node, const std::string& why)
    {
        const StNode& n = code.m_nodes[static_cast<std::size_t>(node)];
        error = {n.line, n.column, why};
        throw CompileStop();
    }

    void ExpectOp(const char* op)
    {
        if (!IsOp(op))
            Fail(Peek(), std::string("'") + op + "' expected");
        ++at;
    }

    void ExpectWord(const char* w)
    {
        if (!IsWord(w))
            Fail(Peek(), std::string(w) + " expected");
        ++at;
    }

    // Each node records its token's line and column for later errors and faults; beyond 2000000
    // nodes compilation stops, keeping indexes well inside int32.
    std::int32_t Add(StOp op, StKind kind, const StToken& where)
    {
        if (code.m_nodes.size() > 2000000)
            Fail(where, "code too large");
        StNode n;
        n.op = op;
        n.kind = kind;
        n.line = where.line;
        n.column = where.column;
        code.m_nodes.push_back(n);
        return static_cast<std::int32_t>(code.m_nodes.size()) - 1;
    }

    // Returns a reference into m_nodes, which any Add may reallocate, so such a reference must not
    // be held across an Add.
    StNode& N(std::int32_t i) { return code.m_nodes[static_cast<std::size_t>(i)]; }

    // Converts node e to kind k where the language allows it (integer to
    // REAL); anything else is a type error.
    void Coerce(std::int32_t& e, StKind k)
    {
        const StKind have = N(e).kind;
        if (have == k)
            return;
        // An integer constant is rewritten in place to a REAL constant, so 2 used as REAL costs no
        // conversion node.
        if (have == StKind::Int && k == StKind::Real && N(e).op == StOp::ConstI)
        {
            // A constant converts once, here.
            N(e).r = static_cast<double>(N(e).i);
            N(e).op = StOp::ConstR;
            N(e).kind = StKind::Real;
            return;
        }
        if (have == StKind::Int && k == StKind::Real)
        {
            // The operand's position is copied out before Add because Add may move m_nodes; the
            // conversion node then reports at the operand rather than at the current token.
            StNode copy = N(e);
            std::int32_t c = Add(StOp::IntToReal, StKind::Real, Peek());
            N(c).line = copy.line;
            N(c).column = copy.column;
            N(c).a = e;
            e = c;
            return;
        }
        // Every other pair fails, including REAL to integer and integer to TIME; these need an
        // explicit conversion function.
        FailAt(e, std::string("type mismatch: ") + KindName(k) + " expected, " + KindName(have) +
                      " found");
    }

    // ---- statements ----

    // Statements up to one of the given end words (not consumed).
    std::int32_t StatementList(std::initializer_list<const char*> ends)
    {
        std::int32_t head = -1;
        std::int32_t tail = -1;
        // depth is shared with Expression and Unary, so nested statements and expressions count
        // against the same limit of 200.
        if (++depth > 200)
            Fail(Peek(), "statements nested too deeply");
        for (;;)
        {
            const StToken& t = Peek();
            if (t.kind == StTok::End)
            {
                // Running out of tokens inside a nested list reports its last end word, e.g.
                // END_IF for {"ELSIF", "ELSE", "END_IF"}.
                if (ends.size() != 0)
                    Fail(t, std::string(*(ends.end() - 1)) + " expected");
                break;
            }
            bool atEnd = false;
            for (const char* e : ends)
                atEnd = atEnd || IsWord(e);
            if (atEnd)
                break;
            const std::int32_t s = Statement();
            // A lone ';' adds no node; statements are chained through next.
            if (s < 0)
                continue;
            if (head < 0)
                head = s;
            else
                N(tail).next = s;
            tail = s;
        }
        --depth;
        return head;
    }

    std::int32_t Statement()
    {
        const StToken t = Peek();
        if (IsOp(";"))
        {
            ++at;
            return -1;
        }
        if (t.kind != StTok::Ident)
            Fail(t, "statement expected");
        if (t.text == "IF")
            return IfStatement();
        if (t.text == "CASE")
            return CaseStatement();
        if (t.text == "FOR")
            return ForStatement();
        // a is the condition and b the body list (-1 when empty); StatementList stops on END_WHILE
        // without taking it, hence the ++at.
        if (t.text == "WHILE")
        {
            ++at;
            std::int32_t s = Add(StOp::While, StKind::Void, t);
            std::int32_t c = Expression();
            Coerce(c, StKind::Bool);
            ExpectWord("DO");
            // loops is raised only around loop bodies, so EXIT inside an IF within a loop is still
            // accepted.
            ++loops;
            std::int32_t body = StatementList({"END_WHILE"});
            --loops;
            ++at;
            EndStatement();
            N(s).a = c;
            N(s).b = body;
            return s;
        }
        // The body comes before the condition in the text, so a holds the body and b the
        // condition, the reverse of WHILE.
        if (t.text == "REPEAT")
        {
            ++at;
            std::int32_t s = Add(StOp::Repeat, StKind::Void, t);
            ++loops;
            std::int32_t body = StatementList({"UNTIL"});
            --loops;
            ++at;
            std::int32_t c = Expression();
            Coerce(c, StKind::Bool);
            ExpectWord("END_REPEAT");
            EndStatement();
            N(s).a = body;
            N(s).b = c;
            return s;
        }
        if (t.text == "EXIT")
        {
            if (loops == 0)
                Fail(t, "EXIT outside a loop");
            ++at;
            EndStatement();
            return Add(StOp::Exit, StKind::Void, t);
        }
        if (t.text == "RETURN")
        {
            ++at;
            EndStatement();
            return Add(StOp::Return, StKind::Void, t);
        }
        return AssignOrCall();
    }

    void EndStatement()
    {
        ExpectOp(";");
    }

    // ELSIF is parsed as a nested If in c that takes the shared END_IF: IF a THEN x ELSIF b THEN y
    // END_IF; gives If(a, x, If(b, y)), with END_IF and ';' read by the innermost call.
    std::int32_t IfStatement()
    {
        const StToken t = Peek();
        ++at; // IF or ELSIF
        std::int32_t s = Add(StOp::If, StKind::Void, t);
        std::int32_t c = Expression();
        Coerce(c, StKind::Bool);
        ExpectWord("THEN");
        std::int32_t then = StatementList({"ELSIF", "ELSE", "END_IF"});
        N(s).a = c;
        N(s).b = then;
        if (IsWord("ELSIF"))
        {
            N(s).c = IfStatement();
            return s;
        }
        if (IsWord("ELSE"))
        {
            ++at;
            N(s).c = StatementList({"END_IF"});
        }
        ExpectWord("END_IF");
        EndStatement();
        return s;
    }

    // A label is an integer literal with an optional leading '-'; named constants and expressions
    // are not accepted.
    std::int64_t CaseValue()
    {
        bool negative = false;
        if (IsOp("-"))
        {
            negative = true;
            ++at;
        }
        const StToken& t = Peek();
        if (t.kind != StTok::Int)
            Fail(t, "integer case label expected");
        ++at;
        // The sign is applied to the literal's value, so "-5" gives -5.
        return negative ? -t.i : t.i;
    }

    std::int32_t CaseStatement()
    {
        const StToken t = Peek();
        ++at;
        std::int32_t s = Add(StOp::Case, StKind::Void, t);
        std::int32_t sel = Expression();
        // Only integer selectors are accepted; BOOL and TIME are refused.
        if (N(sel).kind != StKind::Int)
            FailAt(sel, "CASE selector must be an integer");
        ExpectWord("OF");
        std::int32_t armTail = -1;
        N(s).a = sel;
        // Each arm's labels are chained from the arm's a through next, arms from the CASE node's
        // b, and ELSE statements go in c.
        while (!IsWord("ELSE") && !IsWord("END_CASE"))
        {
            std::int32_t arm = Add(StOp::CaseArm, StKind::Void, Peek());
            std::int32_t labelTail = -1;
            for (;;)
            {
                std::int32_t label = Add(StOp::CaseLabel, StKind::Void, Peek());
                std::int64_t low = CaseValue();
                std::int64_t high = low;
                if (IsOp(".."))
                {
                    ++at;
                    high = CaseValue();
                }
                // A single value is stored as the range low..low, e.g. 5 gives i = 5 and j = 5.
                N(label).i = low;
                N(label).j = high;
                if (labelTail < 0)
                    N(arm).a = label;
                else
                    N(labelTail).next = label;
                labelTail = label;
                if (!IsOp(","))
                    break;
                ++at;
            }
            ExpectOp(":");
            // CaseBody stops before the next label without taking it, so the loop goes on with a
            // new arm.
            N(arm).b = CaseBody();
            if (armTail < 0)
                N(s).b = arm;
            else
                N(armTail).next = arm;
            armTail = arm;
        }
        if (IsWord("ELSE"))
        {
            ++at;
            N(s).c = StatementList({"END_CASE"});
        }
        ExpectWord("END_CASE");
        EndStatement();
        return s;
    }

    // Statements of one CASE arm: up to the next label, ELSE or END_CASE.
    std::int32_t CaseBody()
    {
        std::int32_t head = -1;
        std::int32_t tail = -1;
        for (;;)
        {
            if (IsWord("ELSE") || IsWord("END_CASE"))
                break;
            const StToken& t = Peek();
            if (t.kind == StTok::End)
                Fail(t, "END_CASE expected");
            // The statements of an arm end where the next tokens form a label: an integer, or '-'
            // and an integer, followed by ':', ',' or '..', e.g. "3:" or "-1..5"; a statement
            // never starts with an integer, so no statement is cut short.
            const bool label = (t.kind == StTok::Int && (IsOp(":", 1) || IsOp(",", 1) || IsOp("..", 1))) ||
                               (IsOp("-") && Peek(1).kind == StTok::Int &&
                                (IsOp(":", 2) || IsOp(",", 2) || IsOp("..", 2)));
            if (label)
                break;
            const std::int32_t s = Statement();
            if (s < 0)
                continue;
            if (head < 0)
                head = s;
            else
                N(tail).next = s;
            tail = s;
        }
        return head;
    }

    // An undeclared name shaped like GSn is reported as a step flag that cannot be written; a
    // declared variable named like a step is an ordinary variable.
    int AssignableVar(const StToken& t)
    {
        const int v = memory.FindVar(t.text);
        if (v < 0)
        {
            if (StepNumber(t.text) > 0)
                Fail(t, "step flag " + t.text + " cannot be written");
            Fail(t, "undeclared variable " + t.text);
        }
        if (IsFunctionBlock(memory.vars[static_cast<std::size_t>(v)].type))
            Fail(t, "function block instance " + t.text + " cannot be assigned");
        return v;
    }

    // i holds the loop variable's index and varType its type; a is the start, b the limit, c the
    // step (-1 without BY) and d the body.
    std::int32_t ForStatement()
    {
        const StToken t = Peek();
        ++at;
        std::int32_t s = Add(StOp::For, StKind::Void, t);
        const StToken name = Peek();
        if (name.kind != StTok::Ident)
            Fail(name, "loop variable expected");
        ++at;
        const int v = AssignableVar(name);
        // Only INT, DINT, UINT and UDINT may count a loop; TIME is refused.
        if (!IsIntegerType(memory.vars[static_cast<std::size_t>(v)].type))
            Fail(name, "loop variable must be an integer");
        ExpectOp(":=");
        std::int32_t from = Expression();
        Coerce(from, StKind::Int);
        ExpectWord("TO");
        std::int32_t to = Expression();
        Coerce(to, StKind::Int);
        std::int32_t by = -1;
        if (IsWord("BY"))
        {
            ++at;
            by = Expression();
            Coerce(by, StKind::Int);
        }
        ExpectWord("DO");
        ++loops;
        std::int32_t body = StatementList({"END_FOR"});
        --loops;
        ++at;
        EndStatement();
        StNode& n = N(s);
        n.i = v;
        n.varType = memory.vars[static_cast<std::size_t>(v)].type;
        n.a = from;
        n.b = to;
        n.c = by;
        n.d = body;
        return s;
    }

    // Statement has already checked that the first token is an identifier.
    std::int32_t AssignOrCall()
    {
        const StToken t = Peek();
        ++at;
        const int v = memory.FindVar(t.text);
        // A function block name followed by '(' is a call; any other name must be followed by
        // ':='.
        if (v >= 0 && IsFunctionBlock(memory.vars[static_cast<std::size_t>(v)].type) && IsOp("("))
            return FbCall(t, v);
        if (!IsOp(":="))
        {
            if (IsOp("("))
                Fail(t, "unknown function block " + t.text);
            Fail(Peek(), "':=' expected");
        }
        const int target = AssignableVar(t);
        ++at;
        std::int32_t s = Add(StOp::Assign, StKind::Void, t);
        std::int32_t e = Expression();
        const RunVarType type = memory.vars[static_cast<std::size_t>(target)].type;
        // The value is converted to the target's kind: an integer expression stored into REAL gets
        // IntToReal, while a REAL value stored into an integer is refused.
        Coerce(e, KindOfVar(type));
        EndStatement();
        N(s).i = target;
        N(s).varType = type;
        N(s).a = e;
        // The common stores get an operation each, so running them takes
        // one dispatch.
        if (type == RunVarType::Bool)
            N(s).op = StOp::AssignBool;
        else if (type == RunVarType::DInt || type == RunVarType::Int || type == RunVarType::UInt ||
                 type == RunVarType::UDInt || type == RunVarType::Time)
            N(s).op = StOp::AssignInt;
        else if (type == RunVarType::Real)
            N(s).op = StOp::AssignReal;
        // STRING and LREAL stores keep the generic Assign operation.
        return s;
    }

    // Arguments are chained from the call's a through next; each FbArg holds member code 0 (IN or
    // CLK, BOOL) or 1 (PT, TIME) in i and its expression in a; an empty list such as T1(); is
    // accepted.
    std::int32_t FbCall(const StToken& t, int v)
    {
        const RunVarType type = memory.vars[static_cast<std::size_t>(v)].type;
        std::int32_t s = Add(StOp::FbCall, StKind::Void, t);
        N(s).i = v;
        N(s).varType = type;
        ++at; // (
        std::int32_t tail = -1;
        while (!IsOp(")"))
        {
            const StToken name = Peek();
            if (name.kind != StTok::Ident)
                Fail(name, "parameter name expected");
            const int member = MemberCode(type, name.text);
            // Q and ET are outputs and PT gives -1 for an edge detector, so only inputs pass.
            if (member != 0 && member != 1)
                Fail(name, "unknown input " + name.text + " of " + RunVarTypeName(type));
            ++at;
            ExpectOp(":=");
            std::int32_t e = Expression();
            Coerce(e, member == 0 ? StKind::Bool : StKind::Time);
            std::int32_t arg = Add(StOp::FbArg, StKind::Void, name);
            N(arg).i = member;
            N(arg).a = e;
            if (tail < 0)
                N(s).a = arg;
            else
                N(tail).next = arg;
            tail = arg;
            if (!IsOp(","))
                break;
            ++at;
        }
        ExpectOp(")");
        EndStatement();
        return s;
    }

    // ---- expressions ----

    std::int32_t Expression()
    {
        // Expression depth shares the counter with statements, bounding recursion of the descent.
        if (++depth > 200)
            Fail(Peek(), "expression nested too deeply");
        std::int32_t e = Logical(0);
        --depth;
        return e;
    }

    // Levels 0 OR, 1 XOR, 2 AND.
    std::int32_t Logical(int level)
    {
        static const char* const words[] = {"OR", "XOR", "AND"};
        static const StOp ops[] = {StOp::Or, StOp::Xor, StOp::And};
        // The levels recurse so that OR binds loosest: a OR b AND c parses as a OR (b AND c).
        std::int32_t left = level < 2 ? Logical(level + 1) : Binary(0);
        for (;;)
        {
            const StToken t = Peek();
            const bool match = IsWord(words[level]) || (level == 2 && IsOp("&"));
            if (!match)
                return left;
            ++at;
            std::int32_t right = level < 2 ? Logical(level + 1) : Binary(0);
            StKind k = N(left).kind;
            // Both operands must be BOOL, or both integers for bitwise use, and the result keeps
            // that kind; no conversion between the two is tried.
            if (!(k == StKind::Bool || k == StKind::Int) || N(right).kind != k)
                FailAt(left, std::string(words[level]) + " needs two BOOL or two integer operands");
            std::int32_t n = Add(ops[level], k, t);
            N(n).a = left;
            N(n).b = right;
            left = n;
        }
    }

    // Brings both operands to one kind for arithmetic or comparison.
    StKind Unify(std::int32_t& l, std::int32_t& r, const StToken& op)
    {
        // Equal kinds pass unchanged; an integer mixed with REAL converts the integer side, e.g. 1
        // + 2.5 turns the constant 1 into ConstR 1.0 and gives REAL; any other mix, such as TIME
        // with an integer, is an error.
        StKind lk = N(l).kind;
        StKind rk = N(r).kind;
        if (lk == rk)
            return lk;
        if (IsNumeric(lk) && IsNumeric(rk))
        {
            Coerce(lk == StKind::Int ? l : r, StKind::Real);
            return StKind::Real;
        }
        Fail(op, std::string("operands of '") + op.text + "' do not match: " + KindName(lk) + " and " +
                     KindName(rk));
    }

    // Typed orderings rely on LtR..GeR and LtI..GeI following Lt, Le, Gt, Ge in the same order in
    // StOp: Gt on REAL becomes LtR + (Gt - Lt) = GtR; equality on REAL, BOOL or STRING and
    // ordering on STRING keep the generic Eq, Ne or Lt..Ge.
    std::int32_t Compare(StOp op, std::int32_t l, std::int32_t r, const StToken& t, bool ordering)
    {
        const StKind k = Unify(l, r, t);
        if (k == StKind::Void || (ordering && k == StKind::Bool))
            Fail(t, "these operands cannot be compared with '" + t.text + "'");
        // Numbers and times compare through an operation of their own.
        if (k == StKind::Real && op != StOp::Eq && op != StOp::Ne)
            op = static_cast<StOp>(static_cast<int>(StOp::LtR) + (static_cast<int>(op) - static_cast<int>(StOp::Lt)));
        else if ((k == StKind::Int || k == StKind::Time) && op != StOp::Eq && op != StOp::Ne)
            op = static_cast<StOp>(static_cast<int>(StOp::LtI) + (static_cast<int>(op) - static_cast<int>(StOp::Lt)));
        else if (k == StKind::Int || k == StKind::Time)
            op = op == StOp::Eq ? StOp::EqI : StOp::NeI;
        std::int32_t n = Add(op, StKind::Bool, t);
        // argKind keeps the operand kind, since the result kind is always BOOL.
        N(n).argKind = k;
        N(n).a = l;
        N(n).b = r;
        return n;
    }

    std::int32_t Arith(StOp op, std::int32_t l, std::int32_t r, const StToken& t)
    {
        StKind lk = N(l).kind;
        StKind rk = N(r).kind;
        StKind k;
        // T#2s + T#1s, T#2s * 3, 3 * T#2s and T#2s / 2 all give TIME, and so does T#2s - T#1s; 6 /
        // T#2s and T#2s + 1 are errors.
        if (lk == StKind::Time || rk == StKind::Time)
        {
            // TIME +- TIME, TIME */ integer, integer * TIME.
            const bool ok = ((op == StOp::Add || op == StOp::Sub) && lk == rk) ||
                            ((op == StOp::Mul || op == StOp::Div) && lk == StKind::Time &&
                             rk == StKind::Int) ||
                            (op == StOp::Mul && lk == StKind::Int && rk == StKind::Time);
            if (!ok)
                Fail(t, "TIME cannot be used so with '" + t.text + "'");
            k = StKind::Time;
        }
        else
        {
            k = Unify(l, r, t);
            // MOD is accepted only on integers, so 7.5 MOD 2 is refused.
            if (!IsNumeric(k) || (op == StOp::Mod && k != StKind::Int))
                Fail(t, "'" + t.text + "' needs numbers");
        }
        std::int32_t n = Add(op, k, t);
        N(n).a = l;
        N(n).b = r;
        return n;
    }

    // Left-associative: a - b - c builds Sub(Sub(a, b), c) because each new right operand is
    // folded into left.
    std::int32_t Binary(std::size_t level)
    {
        // The deepest level reads its operands with Unary, so unary operators bind tighter than
        // any binary one.
        const auto operand = [this, level]
        { return level + 1 < std::size(kBinaryLevels) ? Binary(level + 1) : Unary(); };
        const BinaryLevel& here = kBinaryLevels[level];
        std::int32_t left = operand();
        for (;;)
        {
            const StToken t = Peek();
            const BinaryOperator* found = nullptr;
            for (const BinaryOperator& o : here.ops)
            {
                if (o.text != nullptr && (o.word ? IsWord(o.text) : IsOp(o.text)))
                {
                    found = &o;
                    break;
                }
            }
            if (found == nullptr)
                return left;
            ++at;
            const std::int32_t right = operand();
            left = here.operands == Operands::Numbers
                       ? Arith(found->op, left, right, t)
                       : Compare(found->op, left, right, t, here.operands == Operands::Ordering);
        }
    }

    std::int32_t Unary()
    {
        const StToken t = Peek();
        // '+' adds no node and only checks its operand, while '-' and NOT build Neg or Not of the
        // operand's kind; -a * b parses as (-a) * b and NOT a = b as (NOT a) = b.
        if (IsWord("NOT") || IsOp("-") || IsOp("+"))
        {
            ++at;
            // Chains such as NOT NOT NOT x count against the same depth limit as nested
            // parentheses.
            if (++depth > 200)
                Fail(t, "expression nested too deeply");
            std::int32_t e = Unary();
            --depth;
            if (t.text == "+")
            {
                if (!IsNumeric(N(e).kind) && N(e).kind != StKind::Time)
                    Fail(t, "'+' needs a number");
                return e;
            }
            const bool isNot = t.text == "NOT";
            const StKind k = N(e).kind;
            if (isNot ? !(k == StKind::Bool || k == StKind::Int)
                      : !(IsNumeric(k) || k == StKind::Time))
                Fail(t, isNot ? "NOT needs BOOL or an integer" : "'-' needs a number");
            std::int32_t n = Add(isNot ? StOp::Not : StOp::Neg, k, t);
            N(n).a = e;
            return n;
        }
        return Primary();
    }

    // Accepts only upper-case "GS" followed by 1 to 9 digits; "GS0", "gs3" or any other character
    // give 0.
    static unsigned StepNumber(const std::string& name)
    {
        if (name.size() < 3 || name[0] != 'G' || name[1] != 'S' || name.size() > 11)
            return 0;
        unsigned long n = 0;
        for (std::size_t k = 2; k < name.size(); ++k)
        {
            if (name[k] < '0' || name[k] > '9')
                return 0;
            n = n * 10 + static_cast<unsigned>(name[k] - '0');
        }
        return n > 0 && n <= 0xFFFFFFFFul ? static_cast<unsigned>(n) : 0;
    }

    std::int32_t Primary()
    {
        const StToken t = Peek();
        switch (t.kind)
        {
        // Integer, BOOL and TIME literals all become ConstI with the token's integer value in i.
        case StTok::Int:
        case StTok::Bool:
        case StTok::Time:
        {
            ++at;
            std::int32_t n = Add(StOp::ConstI, t.kind == StTok::Int    ? StKind::Int
                                               : t.kind == StTok::Bool ? StKind::Bool
                                                                       : StKind::Time,
                                 t);
            N(n).i = t.i;
            return n;
        }
        case StTok::Real:
        {
            ++at;
            std::int32_t n = Add(StOp::ConstR, StKind::Real, t);
            N(n).r = t.r;
            return n;
        }
        case StTok::String:
        {
            ++at;
            std::int32_t n = Add(StOp::ConstS, StKind::String, t);
            // A string constant is stored by its index into m_strings.
            N(n).i = static_cast<std::int64_t>(code.m_strings.size());
            code.m_strings.push_back(t.text);
            return n;
        }
        case StTok::Ident: return Name();
        default: break;
        }
        // Parentheses add no node; they only steer the parse.
        if (IsOp("("))
        {
            ++at;
            std::int32_t e = Expression();
            ExpectOp(")");
            return e;
        }
        Fail(t, t.kind == StTok::End ? "expression expected, end found" : "expression expected");
    }

    std::int32_t Name()
    {
        const StToken t = Peek();
        ++at;
        // A name followed by '(' in an expression is always a function; function block calls are
        // statements only.
        if (IsOp("("))
            return Function(t);
        // A declared variable shadows a step of the same name; otherwise GS3 and GS3.X give StepX
        // (BOOL) and GS3.T gives StepT (TIME), with i the step's index found in steps.
        if (const unsigned number = StepNumber(t.text); number != 0 && memory.FindVar(t.text) < 0)
        {
            const auto it = steps.find(number);
            if (it == steps.end())
                Fail(t, "unknown step " + t.text);
            StOp op = StOp::StepX;
            if (IsOp("."))
            {
                const StToken& m = Peek(1);
                if (m.kind == StTok::Ident && (m.text == "X" || m.text == "T"))
                    op = m.text == "X" ? StOp::StepX : StOp::StepT;
                else
                    Fail(m, "a step has only the flags .X and .T");
                at += 2;
            }
            std::int32_t n = Add(op, op == StOp::StepX ? StKind::Bool : StKind::Time, t);
            N(n).i = it->second;
            return n;
        }
        const int v = memory.FindVar(t.text);
        if (v < 0)
            Fail(t, "undeclared variable " + t.text);
        const RunVarType type = memory.vars[static_cast<std::size_t>(v)].type;
        // An instance is readable only through a member: IN, CLK and Q (codes 0 and 2) are BOOL,
        // and PT and ET are TIME.
        if (IsFunctionBlock(type))
        {
            if (!IsOp(".") || Peek(1).kind != StTok::Ident)
                Fail(t, "function block instance " + t.text + " needs a member such as .Q");
            const StToken m = Peek(1);
            const int member = MemberCode(type, m.text);
            if (member < 0)
                Fail(m, "unknown member " + m.text + " of " + RunVarTypeName(type));
            // Takes both the '.' and the member name.
            at += 2;
            std::int32_t n = Add(StOp::FbMember, member == 0 || member == 2 ? StKind::Bool : StKind::Time, t);
            N(n).i = v;
            N(n).j = member;
            return n;
        }
        if (IsOp("."))
            Fail(Peek(), "variable " + t.text + " has no members");
        // The node's kind comes from the declared type, and varType keeps the exact type for the
        // evaluator.
        std::int32_t n = Add(StOp::LoadVar, KindOfVar(type), t);
        N(n).i = v;
        N(n).varType = type;
        return n;
    }

    // count 0 accepts any number of arguments, leaving the check to the caller.
    std::vector<std::int32_t> Arguments(const StToken& fn, std::size_t count)
    {
        ++at; // (
        std::vector<std::int32_t> args;
        if (!IsOp(")"))
            for (;;)
            {
                args.push_back(Expression());
                if (!IsOp(","))
                    break;
                ++at;
            }
        ExpectOp(")");
        if (count != 0 && args.size() != count)
            Fail(fn, fn.text + " takes " + std::to_string(count) + " arguments");
        return args;
    }

    // The target is the text after _TO_ or TO_, so INT_TO_REAL and TO_REAL both convert to REAL;
    // the source type in the name is not compared with the argument's kind.
    std::int32_t Conversion(const StToken& t, const std::string& target)
    {
        RunVarType to;
        if (!RunVarTypeFromName(target, to) || IsFunctionBlock(to))
            Fail(t, "unknown function " + t.text);
        std::vector<std::int32_t> args = Arguments(t, 1);
        std::int32_t e = args[0];
        const StKind from = N(e).kind;
        const StKind k = KindOfVar(to);
        StOp op = StOp::Wrap;
        // Conversions into an integer type or TIME end in Wrap to the target's range, e.g.
        // DINT_TO_INT of 70000 gives 4464.
        if (k == StKind::String)
            op = StOp::ToString;
        else if (from == StKind::String)
            op = k == StKind::Real ? StOp::StringToReal : StOp::StringToInt;
        else if (k == StKind::Bool)
            op = StOp::ToBool;
        else if (k == StKind::Real)
        {
            // REAL into REAL returns the operand itself; BOOL into REAL passes through BoolToInt
            // first.
            if (from == StKind::Real)
                return e;
            if (from == StKind::Bool)
            {
                std::int32_t b = Add(StOp::BoolToInt, StKind::Int, t);
                N(b).a = e;
                e = b;
            }
            op = StOp::IntToReal;
        }
        else if (from == StKind::Real)
            op = StOp::RealToInt;
        else if (from == StKind::Bool)
            op = StOp::BoolToInt;
        // Only sources of no value and STRING into BOOL are refused; TIME_TO_BOOL, for one,
        // becomes ToBool.
        if (from == StKind::Void || (k == StKind::Bool && from == StKind::String))
            FailAt(e, "cannot convert " + std::string(KindName(from)) + " to " + target);
        std::int32_t n = Add(op, k, t);
        // argKind is the kind of the operand as finally built, INT after an inserted BoolToInt.
        N(n).argKind = N(e).kind;
        N(n).varType = to;
        N(n).a = e;
        if (op == StOp::BoolToInt || op == StOp::RealToInt || op == StOp::StringToInt)
        {
            // Then wrap to the target's range.
            std::int32_t w = Add(StOp::Wrap, k, t);
            N(w).varType = to;
            N(w).a = n;
            return w;
        }
        return n;
    }

    std::int32_t Function(const StToken& t)
    {
        const std::string& f = t.text;
        const std::size_t to = f.find("_TO_");
        if (to != std::string::npos)
            return Conversion(t, f.substr(to + 4));
        if (f.rfind("TO_", 0) == 0)
            return Conversion(t, f.substr(3));
        // j = 1 makes RealToInt truncate, and the result is wrapped to the DINT range.
        if (f == "TRUNC")
        {
            std::vector<std::int32_t> args = Arguments(t, 1);
            Coerce(args[0], StKind::Real);
            std::int32_t n = Add(StOp::RealToInt, StKind::Int, t);
            N(n).a = args[0];
            N(n).j = 1; // truncate instead of rounding
            std::int32_t w = Add(StOp::Wrap, StKind::Int, t);
            N(w).varType = RunVarType::DInt;
            N(w).a = n;
            return w;
        }
        if (f == "ABS")
        {
            std::vector<std::int32_t> args = Arguments(t, 1);
            const StKind k = N(args[0]).kind;
            if (!IsNumeric(k) && k != StKind::Time)
                Fail(t, "ABS needs a number");
            std::int32_t n = Add(StOp::Abs, k, t);
            N(n).a = args[0];
            return n;
        }
        // The arguments fold left into two-operand nodes, MAX(a, b, c) becoming Max(Max(a, b), c);
        // Unify may convert an earlier integer accumulator to REAL when a later argument is REAL.
        if (f == "MIN" || f == "MAX")
        {
            std::vector<std::int32_t> args = Arguments(t, 0);
            if (args.size() < 2)
                Fail(t, f + " takes at least 2 arguments");
            std::int32_t acc = args[0];
            for (std::size_t k = 1; k < args.size(); ++k)
            {
                std::int32_t r = args[k];
                const StKind kind = Unify(acc, r, t);
                if (!IsNumeric(kind) && kind != StKind::Time)
                    Fail(t, f + " needs numbers");
                std::int32_t n = Add(f == "MIN" ? StOp::Min : StOp::Max, kind, t);
                N(n).a = acc;
                N(n).b = r;
                acc = n;
            }
            return acc;
        }
        if (f == "LIMIT")
        {
            std::vector<std::int32_t> args = Arguments(t, 3);
            StKind k = N(args[1]).kind;
            // The kind is that of the middle argument, raised to REAL when a bound is REAL; every
            // argument is then coerced to it, so an integer value with TIME bounds fails.
            if (N(args[0]).kind == StKind::Real || N(args[2]).kind == StKind::Real)
                k = k == StKind::Int ? StKind::Real : k;
            if (!IsNumeric(k) && k != StKind::Time)
                Fail(t, "LIMIT needs numbers");
            for (std::int32_t& a : args)
                Coerce(a, k);
            std::int32_t n = Add(StOp::Limit, k, t);
            N(n).a = args[0];
            N(n).b = args[1];
            N(n).c = args[2];
            return n;
        }
        if (f == "SEL")
        {
            std::vector<std::int32_t> args = Arguments(t, 3);
            Coerce(args[0], StKind::Bool);
            // The selector is coerced to BOOL, and the two choices only need to unify, so SEL may
            // yield any kind, STRING and BOOL included.
            const StKind k = Unify(args[1], args[2], t);
            std::int32_t n = Add(StOp::Sel, k, t);
            N(n).a = args[0];
            N(n).b = args[1];
            N(n).c = args[2];
            return n;
        }
        Fail(t, "unknown function " + f);
    }

    CR8RunStCode& code;
    const CR8RunMemory& memory;
    const std::map<unsigned, int>& steps;
    StError& error;
    std::vector<StToken> toks;
    std::size_t at = 0;
    int depth = 0;
    int loops = 0;
};

// Each compile builds a fresh StCompiler on the stack, so only what Run writes into this object
// carries over.
bool CR8RunStCode::CompileStatements(const std::string& text, const CR8RunMemory& memory,
                                     const std::map<unsigned, int>& stepIndex, StError& error)
{
    return StCompiler(*this, memory, stepIndex, error).Run(text, false);
}

bool CR8RunStCode::CompileCondition(const std::string& text, const CR8RunMemory& memory,
                                    const std::map<unsigned, int>& stepIndex, StError& error)
{
    return StCompiler(*this, memory, stepIndex, error).Run(text, true);
}

} // namespace r8
