// The evaluators of compiled Structured Text: closures for the common
// operations and stores, and the tree evaluator (one function per static
// type, a switch per node) for loops, calls, strings and the rest. Loops
// draw on the cycle's budget.
#include "runtime/R8RunStCode.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <cstdio>
#include <cstdlib>

namespace r8
{

namespace
{

// Normal must stay first, with the value 0. TreeS hands a Flow to RunList as an int, and RunList
// stops a list on any nonzero value. Exit is absorbed by the nearest WHILE, REPEAT or FOR, while
// Return passes through loops and ends the whole run.
enum class Flow
{
    Normal,
    Exit,
    Return,
};

std::string RealText(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

// Rounds through nearbyint, so under the default rounding mode ties go to even: 2.5 gives 2 and
// 3.5 gives 4. NaN and the infinities give 0. Values beyond ±9.2e18 saturate to the int64 limits;
// that bound sits below 2^63 (about 9.223e18), so the final cast stays in range.
std::int64_t RoundToInt(double v)
{
    if (!std::isfinite(v))
        return 0;
    if (v > 9.2e18)
        return INT64_MAX;
    if (v < -9.2e18)
        return INT64_MIN;
    return static_cast<std::int64_t>(std::nearbyint(v));
}

// Arithmetic in 64 bits without undefined overflow: wraps like the target.
std::int64_t WrapAdd(std::int64_t a, std::int64_t b)
{
    // The sum is taken in uint64_t, where overflow is defined modulo 2^64, and then cast back;
    // INT64_MAX + 1 comes out as INT64_MIN.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}
std::int64_t WrapSub(std::int64_t a, std::int64_t b)
{
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}
std::int64_t WrapMul(std::int64_t a, std::int64_t b)
{
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}

// The upper 64 bits of the 128-bit product.
inline std::uint64_t MulHigh(std::uint64_t a, std::uint64_t b)
{
#if defined(__SIZEOF_INT128__)
    // Where a 128-bit type exists, the full product is formed and the shift keeps its high half.
    return static_cast<std::uint64_t>((static_cast<unsigned __int128>(a) * b) >> 64);
#else
    // Otherwise the product is built from the 32-bit halves. mid1 and mid2 gather the middle
    // partial products together with the carries from below, and each sum stays under 2^64. The
    // high word is aHi*bHi plus the upper halves of both.
    const std::uint64_t aLo = a & 0xFFFFFFFFu, aHi = a >> 32;
    const std::uint64_t bLo = b & 0xFFFFFFFFu, bHi = b >> 32;
    const std::uint64_t lo = aLo * bLo;
    const std::uint64_t mid1 = aHi * bLo + (lo >> 32);
    const std::uint64_t mid2 = aLo * bHi + (mid1 & 0xFFFFFFFFu);
    return aHi * bHi + (mid1 >> 32) + (mid2 >> 32);
#endif
}

// Narrows to REAL without the undefined conversion of an out-of-range value.
double ToFloat(double v)
{
    // A value beyond the largest float becomes ±infinity instead of going through an undefined
    // conversion. A value in range comes back rounded to single precision, so 0.1 is kept as about
    // 0.100000001490116.
    if (v > 3.4028234663852886e38)
        return HUGE_VAL;
    if (v < -3.4028234663852886e38)
        return -HUGE_VAL;
    return static_cast<float>(v);
}

} // namespace

// The tree evaluator over the compiled node array. Each evaluator takes a node index, switches on
// its op and recurses into the children a, b and c (and d for FOR). Statement lists are chained
// through next, and a negative index ends a list. The closures use it as their fallback through
// TreeB, TreeI, TreeR and TreeS, and through Fault.
class StMachine
{
public:
    // Nothing declares variables or adds nodes while code runs, so both
    // arrays stay where they are for the machine's life.
    StMachine(const CR8RunStCode& c, CR8RunMemory& m, StBudget& b)
        : code(c), memory(m), budget(b), nodes(c.m_nodes.data()), vars(m.vars.data())
    {
    }

    // Looks a node up by index without a bounds check; the indices come from the compiled code
    // itself.
    const StNode& N(std::int32_t i) const { return nodes[i]; }

    // Throwing StFault unwinds the whole evaluation out of Execute or Evaluate, carrying the
    // faulting node's line and column.
    [[noreturn]] void Fault(const StNode& n, const char* why)
    {
        throw StFault{n.line, n.column, why};
    }

    // Charged once per loop iteration of WHILE, REPEAT and FOR. The count is shared by the whole
    // cycle through budget, so nested and successive loops add up, and the iteration that takes
    // used past limit faults.
    void Tick(const StNode& n)
    {
        if (++budget.used > budget.limit)
            Fault(n, "watchdog: a loop did not end within the cycle");
    }

    // Indexes memory.vars through the raw pointer taken at construction.
    RunVar& Var(std::int64_t i) { return vars[i]; }

    // Leaves (variables and constants) are most nodes: read them without a
    // call, and a comparison or sum of two leaves too; the rest goes through
    // the evaluators.
    bool IsLeaf(const StNode& n) const
    {
        return n.op == StOp::LoadVar || n.op == StOp::ConstI || n.op == StOp::ConstR;
    }
    std::int64_t LeafI(const StNode& n) { return n.op == StOp::LoadVar ? Var(n.i).i : n.i; }
    double LeafR(const StNode& n) { return n.op == StOp::LoadVar ? Var(n.i).r : n.r; }

    // BOOL reads with fast paths. A variable, a ConstI, or a comparison of two leaves is answered
    // here without a call, and anything else goes to B. The inner default stands for NeI, which
    // relies on LtR..NeI being one contiguous range of StOp.
    bool BL(std::int32_t i)
    {
        const StNode& n = N(i);
        if (n.op == StOp::LoadVar)
            return Var(n.i).i != 0;
        if (n.op >= StOp::LtR && n.op <= StOp::NeI)
        {
            const StNode& a = N(n.a);
            const StNode& b = N(n.b);
            if (IsLeaf(a) && IsLeaf(b))
                switch (n.op)
                {
                case StOp::LtR: return LeafR(a) < LeafR(b);
                case StOp::LeR: return LeafR(a) <= LeafR(b);
                case StOp::GtR: return LeafR(a) > LeafR(b);
                case StOp::GeR: return LeafR(a) >= LeafR(b);
                case StOp::LtI: return LeafI(a) < LeafI(b);
                case StOp::LeI: return LeafI(a) <= LeafI(b);
                case StOp::GtI: return LeafI(a) > LeafI(b);
                case StOp::GeI: return LeafI(a) >= LeafI(b);
                case StOp::EqI: return LeafI(a) == LeafI(b);
                default: return LeafI(a) != LeafI(b);
                }
        }
        return n.op == StOp::ConstI ? n.i != 0 : B(i);
    }
    // The integer counterpart: a variable, a ConstI, or an Add or Sub of two leaves is computed in
    // place with wrapping; anything else goes to I.
    std::int64_t IL(std::int32_t i)
    {
        const StNode& n = N(i);
        if (n.op == StOp::LoadVar)
            return Var(n.i).i;
        if (n.op == StOp::ConstI)
            return n.i;
        if ((n.op == StOp::Add || n.op == StOp::Sub) && IsLeaf(N(n.a)) && IsLeaf(N(n.b)))
            return n.op == StOp::Add ? WrapAdd(LeafI(N(n.a)), LeafI(N(n.b))) : WrapSub(LeafI(N(n.a)), LeafI(N(n.b)));
        return I(i);
    }
    // The REAL counterpart, reading .r of the leaves; any other node goes to R.
    double RL(std::int32_t i)
    {
        const StNode& n = N(i);
        if (n.op == StOp::LoadVar)
            return Var(n.i).r;
        if (n.op == StOp::ConstR)
            return n.r;
        if ((n.op == StOp::Add || n.op == StOp::Sub) && IsLeaf(N(n.a)) && IsLeaf(N(n.b)))
            return n.op == StOp::Add ? LeafR(N(n.a)) + LeafR(N(n.b)) : LeafR(N(n.a)) - LeafR(N(n.b));
        return R(i);
    }

    bool B(std::int32_t i)
    {
        const StNode& n = N(i);
        switch (n.op)
        {
        case StOp::ConstI: return n.i != 0;
        case StOp::LoadVar: return Var(n.i).i != 0;
        case StOp::StepX: return memory.steps[static_cast<std::size_t>(n.i)].active;
        case StOp::FbMember: return n.j == 0 ? Var(n.i).fb.in : Var(n.i).fb.q;
        case StOp::Not: return !BL(n.a);
        case StOp::And: return BL(n.a) && BL(n.b);
        case StOp::Or: return BL(n.a) || BL(n.b);
        case StOp::Xor: return BL(n.a) != BL(n.b);
        case StOp::LtR: return RL(n.a) < RL(n.b);
        case StOp::LeR: return RL(n.a) <= RL(n.b);
        case StOp::GtR: return RL(n.a) > RL(n.b);
        case StOp::GeR: return RL(n.a) >= RL(n.b);
        case StOp::LtI: return IL(n.a) < IL(n.b);
        case StOp::LeI: return IL(n.a) <= IL(n.b);
        case StOp::GtI: return IL(n.a) > IL(n.b);
        case StOp::GeI: return IL(n.a) >= IL(n.b);
        case StOp::EqI: return IL(n.a) == IL(n.b);
        case StOp::NeI: return IL(n.a) != IL(n.b);
        case StOp::Lt:
        case StOp::Le:
        case StOp::Gt:
        case StOp::Ge:
        case StOp::Eq:
        case StOp::Ne:
            return Compare(n);
        // A REAL is TRUE when it is not 0.0, so NaN counts as TRUE. Every other kind tests the
        // integer value.
        case StOp::ToBool:
            return n.argKind == StKind::Real ? RL(n.a) != 0.0 : IL(n.a) != 0;
        // A TRUE selector takes c and a FALSE one takes b, as in SEL(G, IN0, IN1).
        case StOp::Sel: return BL(n.a) ? BL(n.c) : BL(n.b);
        default: return I(i) != 0;
        }
    }

    // Strings stay out of the hot evaluators: their temporaries would give
    // every call a heavier frame.
    [[gnu::noinline]] bool Compare(const StNode& n)
    {
        // First reduces any operand kind to a three-way result c of -1, 0 or 1, then maps the op
        // onto c. STRING compares byte-wise and lexicographically through std::string::compare, so
        // "B" < "a" and "ab" < "abc". For BOOL, FALSE is below TRUE.
        int c;
        switch (n.argKind)
        {
        case StKind::Real:
        {
            const double a = RL(n.a);
            const double b = RL(n.b);
            c = a < b ? -1 : (a > b ? 1 : 0);
            // c is 0 when either side is NaN and would read as Eq, so NaN makes every op FALSE
            // except Ne.
            if (std::isnan(a) || std::isnan(b))
                return n.op == StOp::Ne;
            break;
        }
        case StKind::String:
        {
            const int s = S(n.a).compare(S(n.b));
            c = s < 0 ? -1 : (s > 0 ? 1 : 0);
            break;
        }
        case StKind::Bool:
            c = static_cast<int>(BL(n.a)) - static_cast<int>(BL(n.b));
            break;
        default:
        {
            const std::int64_t a = IL(n.a);
            const std::int64_t b = IL(n.b);
            c = a < b ? -1 : (a > b ? 1 : 0);
            break;
        }
        }
        switch (n.op)
        {
        case StOp::Eq: return c == 0;
        case StOp::Ne: return c != 0;
        case StOp::Lt: return c < 0;
        case StOp::Le: return c <= 0;
        case StOp::Gt: return c > 0;
        default: return c >= 0;
        }
    }

    // Integer evaluator. Arithmetic wraps at 64 bits, and narrowing to a variable's own type
    // happens only at Wrap nodes and at stores. NOT is bitwise here, so NOT 5 is -6. StepT returns
    // the step's time through memory.StepTime, and FbMember gives PT when j is 1 and ET otherwise.
    std::int64_t I(std::int32_t i)
    {
        const StNode& n = N(i);
        switch (n.op)
        {
        case StOp::ConstI: return n.i;
        case StOp::LoadVar: return Var(n.i).i;
        case StOp::StepT: return memory.StepTime(memory.steps[static_cast<std::size_t>(n.i)]);
        case StOp::FbMember: return n.j == 1 ? Var(n.i).fb.pt : Var(n.i).fb.et;
        case StOp::Not: return ~IL(n.a);
        case StOp::Neg: return WrapSub(0, IL(n.a));
        case StOp::Add: return WrapAdd(IL(n.a), IL(n.b));
        case StOp::Sub: return WrapSub(IL(n.a), IL(n.b));
        case StOp::Mul: return WrapMul(IL(n.a), IL(n.b));
        // Division truncates toward zero, as C++ does, and the remainder takes the dividend's
        // sign: -7 / 2 is -3 and -7 MOD 2 is -1.
        case StOp::Div:
        case StOp::Mod:
        {
            const std::int64_t a = IL(n.a);
            const std::int64_t b = IL(n.b);
            if (b == 0)
                Fault(n, "division by zero");
            // A divisor of -1 is handled apart because INT64_MIN / -1 overflows. Negating through
            // WrapSub turns INT64_MIN into INT64_MIN, and the remainder by -1 is 0.
            if (b == -1)
                return n.op == StOp::Div ? WrapSub(0, a) : 0;
            return n.op == StOp::Div ? a / b : a % b;
        }
        case StOp::And: return IL(n.a) & IL(n.b);
        case StOp::Or: return IL(n.a) | IL(n.b);
        case StOp::Xor: return IL(n.a) ^ IL(n.b);
        // A nonzero j selects truncation toward zero, so -2.7 gives -2; otherwise RoundToInt
        // rounds, so -2.7 gives -3.
        case StOp::RealToInt:
        {
            const double v = RL(n.a);
            return n.j != 0 ? RoundToInt(std::trunc(v)) : RoundToInt(v);
        }
        case StOp::Wrap: return WrapInteger(n.varType, IL(n.a));
        case StOp::BoolToInt: return BL(n.a) ? 1 : 0;
        case StOp::StringToInt: return StringToInt(n.a);
        // ABS of INT64_MIN wraps back to INT64_MIN.
        case StOp::Abs:
        {
            const std::int64_t v = IL(n.a);
            return v < 0 ? WrapSub(0, v) : v;
        }
        case StOp::Min: return std::min(IL(n.a), IL(n.b));
        case StOp::Max: return std::max(IL(n.a), IL(n.b));
        // lo is tested first, so when lo > hi the result is lo for any v below lo and hi for every
        // other v: LIMIT(10, 5, 0) is 10 and LIMIT(10, 20, 0) is 0.
        case StOp::Limit:
        {
            const std::int64_t lo = IL(n.a);
            const std::int64_t v = IL(n.b);
            const std::int64_t hi = IL(n.c);
            return v < lo ? lo : (v > hi ? hi : v);
        }
        case StOp::Sel: return BL(n.a) ? IL(n.c) : IL(n.b);
        // Comparisons and the other BOOL nodes read as integers give 1 or 0.
        default: return B(i) ? 1 : 0;
        }
    }

    // REAL evaluator, working in double; narrowing to single precision happens only at a REAL
    // store. Division by zero does not fault here: 1.0 / 0.0 gives infinity and 0.0 / 0.0 gives
    // NaN. Ops not listed give 0.0.
    double R(std::int32_t i)
    {
        const StNode& n = N(i);
        switch (n.op)
        {
        case StOp::ConstR: return n.r;
        case StOp::LoadVar: return Var(n.i).r;
        case StOp::Neg: return -RL(n.a);
        case StOp::Add: return RL(n.a) + RL(n.b);
        case StOp::Sub: return RL(n.a) - RL(n.b);
        case StOp::Mul: return RL(n.a) * RL(n.b);
        case StOp::Div: return RL(n.a) / RL(n.b);
        case StOp::IntToReal: return static_cast<double>(IL(n.a));
        case StOp::StringToReal: return StringToReal(n.a);
        case StOp::Abs: return std::fabs(RL(n.a));
        // fmin and fmax ignore a NaN operand, so MIN(NaN, 3.0) is 3.0.
        case StOp::Min: return std::fmin(RL(n.a), RL(n.b));
        case StOp::Max: return std::fmax(RL(n.a), RL(n.b));
        case StOp::Limit:
        {
            const double lo = RL(n.a);
            const double v = RL(n.b);
            const double hi = RL(n.c);
            // Comparisons with NaN are false, so a NaN value passes through LIMIT unchanged.
            return v < lo ? lo : (v > hi ? hi : v);
        }
        case StOp::Sel: return BL(n.a) ? RL(n.c) : RL(n.b);
        default: return 0.0;
        }
    }

    // strtoll skips leading whitespace, takes a sign and stops at the first character that is not
    // a digit. So "12abc" gives 12 and "abc" gives 0, and out-of-range text saturates to the int64
    // limits.
    [[gnu::noinline]] std::int64_t StringToInt(std::int32_t i)
    {
        return std::strtoll(S(i).c_str(), nullptr, 10);
    }

    // strtod parses the same way, so "2.5x" gives 2.5 and "" gives 0.0; it also accepts exponent
    // forms such as "1e3".
    [[gnu::noinline]] double StringToReal(std::int32_t i)
    {
        return std::strtod(S(i).c_str(), nullptr);
    }

    // Builds a new string on each call, which is why string work stays out of the other
    // evaluators. ConstS indexes the code's string pool with n.i. ToString writes BOOL as TRUE or
    // FALSE, REAL through RealText, TIME through FormatTime and integers in decimal. Any other op
    // gives the empty string.
    std::string S(std::int32_t i)
    {
        const StNode& n = N(i);
        switch (n.op)
        {
        case StOp::ConstS: return code.m_strings[static_cast<std::size_t>(n.i)];
        case StOp::LoadVar: return Var(n.i).s;
        case StOp::Sel: return B(n.a) ? S(n.c) : S(n.b);
        case StOp::ToString:
            switch (n.argKind)
            {
            case StKind::Bool: return B(n.a) ? "TRUE" : "FALSE";
            case StKind::Real: return RealText(R(n.a));
            case StKind::Time: return FormatTime(I(n.a));
            case StKind::String: return S(n.a);
            default: return std::to_string(I(n.a));
            }
        default: return std::string();
        }
    }

    // Store for a generic Assign: n.i is the variable, e the expression, and the variable's type
    // picks the evaluator. REAL narrows through ToFloat, LREAL keeps the double and integer types
    // wrap through WrapInteger. The value is computed even for a forced variable, so its faults
    // still happen; only the write is skipped.
    [[gnu::noinline]] void Store(const StNode& n, std::int32_t e)
    {
        RunVar& v = Var(n.i);
        switch (n.varType)
        {
        case RunVarType::Real:
        {
            const double x = RL(e);
            if (!v.forced)
                v.r = ToFloat(x);
            return;
        }
        case RunVarType::LReal:
        {
            const double x = R(e);
            if (!v.forced)
                v.r = x;
            return;
        }
        case RunVarType::String:
        {
            std::string x = S(e);
            if (!v.forced)
                v.s = std::move(x);
            return;
        }
        case RunVarType::Bool:
        {
            const bool x = BL(e);
            if (!v.forced)
                v.i = x ? 1 : 0;
            return;
        }
        default:
        {
            const std::int64_t x = WrapInteger(n.varType, IL(e));
            if (!v.forced)
                v.i = x;
            return;
        }
        }
    }

    // The argument list first sets IN (arg.i 0) or PT (any other arg.i) from its expressions; an
    // argument left out keeps its last value. The block is then updated once at memory.now. prev
    // is set to IN at the end, so edge detection on the next call compares against this one.
    [[gnu::noinline]] void CallFb(const StNode& n)
    {
        RunVar& v = Var(n.i);
        RunFbState& fb = v.fb;
        for (std::int32_t a = n.a; a >= 0; a = N(a).next)
        {
            const StNode& arg = N(a);
            if (arg.i == 0)
                fb.in = B(arg.a);
            else
                fb.pt = I(arg.a);
        }
        const std::int64_t now = memory.now;
        switch (n.varType)
        {
        // TON raises Q once IN has been TRUE for PT. With PT 500 and IN going TRUE at now 1000: at
        // 1300 ET is 300 and Q is FALSE; at 1500 ET reaches 500 and Q turns TRUE, with ET capped
        // at PT from then on. IN FALSE clears Q, ET and the running flag.
        case RunVarType::Ton:
            if (!fb.in)
            {
                fb.running = false;
                fb.q = false;
                fb.et = 0;
            }
            else
            {
                if (!fb.running)
                {
                    fb.running = true;
                    fb.start = now;
                }
                fb.et = std::min(now - fb.start, fb.pt);
                fb.q = fb.et >= fb.pt;
            }
            break;
        // TOF sets Q as soon as IN is TRUE. On IN's falling edge (prev TRUE, IN FALSE) timing
        // starts, and Q drops when ET reaches PT. With PT 500 and IN falling at 2000, Q stays TRUE
        // until 2500, and IN turning TRUE before then cancels the timing.
        case RunVarType::Tof:
            if (fb.in)
            {
                fb.running = false;
                fb.q = true;
                fb.et = 0;
            }
            else
            {
                if (fb.prev)
                {
                    fb.running = true;
                    fb.start = now;
                }
                if (fb.running)
                {
                    fb.et = std::min(now - fb.start, fb.pt);
                    if (fb.et >= fb.pt)
                    {
                        fb.q = false;
                        fb.running = false;
                    }
                }
            }
            break;
        // TP starts a pulse of length PT on a rising edge of IN while no pulse is running, and
        // edges during a pulse are ignored. A PT of 0 or less gives no pulse. When a pulse ends
        // with IN still TRUE, ET holds PT until IN goes FALSE.
        case RunVarType::Tp:
            if (fb.running)
            {
                fb.et = std::min(now - fb.start, fb.pt);
                if (fb.et >= fb.pt)
                {
                    fb.running = false;
                    fb.q = false;
                }
            }
            else if (fb.in && !fb.prev)
            {
                fb.running = fb.pt > 0;
                fb.start = now;
                fb.q = fb.running;
                fb.et = 0;
            }
            if (!fb.running && !fb.in)
                fb.et = 0;
            break;
        // Q is TRUE only for the call that sees the edge, because prev is refreshed after every
        // call.
        case RunVarType::RTrig: fb.q = fb.in && !fb.prev; break;
        case RunVarType::FTrig: fb.q = !fb.in && fb.prev; break;
        default: break;
        }
        fb.prev = fb.in;
    }

    // Runs a statement list along next and stops at the first Exit or Return, which it passes up.
    Flow Exec(std::int32_t s)
    {
        for (; s >= 0; s = N(s).next)
        {
            const Flow f = Step(N(s));
            if (f != Flow::Normal)
                return f;
        }
        return Flow::Normal;
    }

    // One statement, without the ones after it.
    Flow Step(const StNode& n)
    {
        Flow f = Flow::Normal;
        switch (n.op)
        {
        case StOp::AssignBool:
        {
            const bool x = BL(n.a);
            RunVar& v = Var(n.i);
            if (!v.forced)
                v.i = x ? 1 : 0;
            break;
        }
        case StOp::AssignInt:
        {
            const std::int64_t x = WrapInteger(n.varType, IL(n.a));
            RunVar& v = Var(n.i);
            if (!v.forced)
                v.i = x;
            break;
        }
        case StOp::AssignReal:
        {
            const double x = RL(n.a);
            RunVar& v = Var(n.i);
            if (!v.forced)
                v.r = ToFloat(x);
            break;
        }
        case StOp::Assign: Store(n, n.a); break;
        case StOp::If: f = BL(n.a) ? Exec(n.b) : Exec(n.c); break;
        // Arms are tried in order, and each label is an inclusive range from i to j. The first arm
        // with a matching label runs, and the outer loop stops once body has moved off n.c; with
        // no match the ELSE list n.c runs. With arms 1..3 and 2..5, a selector of 2 runs the first
        // arm.
        case StOp::Case:
        {
            const std::int64_t v = IL(n.a);
            std::int32_t body = n.c;
            for (std::int32_t arm = n.b; arm >= 0 && body == n.c; arm = N(arm).next)
                for (std::int32_t l = N(arm).a; l >= 0; l = N(l).next)
                    if (v >= N(l).i && v <= N(l).j)
                    {
                        body = N(arm).b;
                        break;
                    }
            f = Exec(body);
            break;
        }
        case StOp::For: f = For(n); break;
        // The condition is tested before each iteration, and only iterations that run are ticked.
        // Exit ends just this loop by becoming Normal, while Return goes on upward.
        case StOp::While:
            while (B(n.a))
            {
                Tick(n);
                f = Exec(n.b);
                if (f != Flow::Normal)
                    break;
            }
            if (f == Flow::Exit)
                f = Flow::Normal;
            break;
        // The body runs at least once, and the UNTIL condition is tested after it; the loop ends
        // when that condition is TRUE.
        case StOp::Repeat:
            for (;;)
            {
                Tick(n);
                f = Exec(n.a);
                if (f != Flow::Normal || B(n.b))
                    break;
            }
            if (f == Flow::Exit)
                f = Flow::Normal;
            break;
        case StOp::Exit: return Flow::Exit;
        case StOp::Return: return Flow::Return;
        case StOp::FbCall: CallFb(n); break;
        default: break;
        }
        return f;
    }

    // Start, end and step (1 when c is absent) are each evaluated once, before the loop. The
    // variable is written before each test, so it ends on the first value past the end: 4 after
    // FOR i := 1 TO 3, when 4 fits the type. With start past end the body does not run, yet the
    // variable still takes the start value. A forced variable keeps its value while the loop
    // counts on its own copy i.
    [[gnu::noinline]] Flow For(const StNode& n)
    {
        RunVar& v = Var(n.i);
        std::int64_t i = I(n.a);
        const std::int64_t end = I(n.b);
        const std::int64_t by = n.c >= 0 ? I(n.c) : 1;
        if (by == 0)
            Fault(n, "FOR step is 0");
        for (;;)
        {
            if (!v.forced)
                v.i = WrapInteger(n.varType, i);
            if (by > 0 ? i > end : i < end)
                break;
            Tick(n);
            const Flow f = Exec(n.d);
            if (f == Flow::Exit)
                break;
            if (f == Flow::Return)
                return f;
            // The body may change the variable; the loop goes on from it.
            i = WrapAdd(v.forced ? i : v.i, by);
            // For a variable whose stored value is INT64_MAX and a step of 1, WrapAdd yields
            // INT64_MIN, which lies below it, so the loop stops instead of going on from the
            // bottom of the range.
            if (by > 0 ? i < v.i : i > v.i)
                break; // wrapped past the type's end
        }
        return Flow::Normal;
    }

private:
    const CR8RunStCode& code;
    CR8RunMemory& memory;
    StBudget& budget;
    const StNode* nodes;
    RunVar* vars;
};

// ---- the running form ----

struct StRun
{
    StMachine& tree; // the nodes the closures leave to it
    // Data pointers taken by Execute or Evaluate for one run. Closures reach variables, other
    // closures and fault nodes through them by index.
    const CR8RunMemory& memory;
    RunVar* vars;
    const StFn* fns;
    const StNode* nodes;
};

namespace
{

// Where an operand comes from; fixed when the code is lowered, so the
// evaluators below are instantiated per shape.
enum Mode
{
    // The values index the pick tables. kVar 0, kConst 1 and kSub 2 are the rows and columns of
    // Pick's 3x3 table. kNotVar 3 is the fourth slot of PickB's 4x4 table, and SlotI moves kStepT
    // 4 into that same slot.
    kVar,
    kConst,
    kSub,
    kNotVar, // NOT of a variable, read in place like a variable (BOOL operands only)
    kStepT,  // a step's time, read in place (operands of integer comparisons only)
};

// By mode, x is a variable index, a step index or a closure index, and k is the constant; the
// branch is fixed at compile time for each instantiation. A kSub operand calls the closure at
// fns[x] through the fn member of its result kind.
template <int M> inline bool GetB(StRun& r, std::int32_t x, std::int64_t k)
{
    if constexpr (M == kVar)
        return r.vars[x].i != 0;
    else if constexpr (M == kNotVar)
        return r.vars[x].i == 0;
    else if constexpr (M == kConst)
        return k != 0;
    else
        return r.fns[x].fn.b(r, r.fns[x]);
}

template <int M> inline std::int64_t GetI(StRun& r, std::int32_t x, std::int64_t k)
{
    if constexpr (M == kVar)
        return r.vars[x].i;
    else if constexpr (M == kStepT)
        return r.memory.StepTime(r.memory.steps[static_cast<std::size_t>(x)]);
    else if constexpr (M == kConst)
        return k;
    else
        return r.fns[x].fn.i(r, r.fns[x]);
}

template <int M> inline double GetR(StRun& r, std::int32_t x, double k)
{
    if constexpr (M == kVar)
        return r.vars[x].r;
    else if constexpr (M == kConst)
        return k;
    else
        return r.fns[x].fn.r(r, r.fns[x]);
}

// Operations of two operands, each a struct with one static function.
#define R8_ST_OP(NAME, T, EXPR)                                                                    \
    struct NAME                                                                                    \
    {                                                                                              \
        static auto Do(T x, T y) { return EXPR; }                                                  \
    };
// Each struct wraps one operator so the evaluator templates can take it as a type parameter. Do
// returns bool for comparisons and the operand type for arithmetic; DivROp gives infinity or NaN
// for a zero divisor rather than faulting.
R8_ST_OP(LtROp, double, x < y)
R8_ST_OP(LeROp, double, x <= y)
R8_ST_OP(GtROp, double, x > y)
R8_ST_OP(GeROp, double, x >= y)
R8_ST_OP(LtIOp, std::int64_t, x < y)
R8_ST_OP(LeIOp, std::int64_t, x <= y)
R8_ST_OP(GtIOp, std::int64_t, x > y)
R8_ST_OP(GeIOp, std::int64_t, x >= y)
R8_ST_OP(EqIOp, std::int64_t, x == y)
R8_ST_OP(NeIOp, std::int64_t, x != y)
R8_ST_OP(XorBOp, bool, x != y)
R8_ST_OP(AddIOp, std::int64_t, WrapAdd(x, y))
R8_ST_OP(SubIOp, std::int64_t, WrapSub(x, y))
R8_ST_OP(MulIOp, std::int64_t, WrapMul(x, y))
R8_ST_OP(AndIOp, std::int64_t, x& y)
R8_ST_OP(OrIOp, std::int64_t, x | y)
R8_ST_OP(XorIOp, std::int64_t, x ^ y)
R8_ST_OP(AddROp, double, x + y)
R8_ST_OP(SubROp, double, x - y)
R8_ST_OP(MulROp, double, x* y)
R8_ST_OP(DivROp, double, x / y)
#undef R8_ST_OP
struct NoOp
{
};
// mod chooses, at compile time, whether DivI returns the remainder or the quotient. NoOp only
// fills the Op parameter of AndB and OrB, which use none.
struct DivOp
{
    static constexpr bool mod = false;
};
struct ModOp
{
    static constexpr bool mod = true;
};

// Operand a comes from f.a with f.ka or f.ra, and operand b from f.b with f.kb or f.rb; A and B
// are the modes chosen at lowering.
template <class Op, int A, int B> bool CmpR(StRun& r, const StFn& f)
{
    return Op::Do(GetR<A>(r, f.a, f.ra), GetR<B>(r, f.b, f.rb));
}
template <class Op, int A, int B> bool CmpI(StRun& r, const StFn& f)
{
    return Op::Do(GetI<A>(r, f.a, f.ka), GetI<B>(r, f.b, f.kb));
}
template <class Op, int A, int B> bool LogicB(StRun& r, const StFn& f)
{
    return Op::Do(GetB<A>(r, f.a, f.ka), GetB<B>(r, f.b, f.kb));
}
// The && and || keep the tree's short-circuit, so a kSub right operand is not called when the left
// one decides. XOR goes through LogicB, which reads both operands.
template <class Op, int A, int B> bool AndB(StRun& r, const StFn& f)
{
    return GetB<A>(r, f.a, f.ka) && GetB<B>(r, f.b, f.kb);
}
template <class Op, int A, int B> bool OrB(StRun& r, const StFn& f)
{
    return GetB<A>(r, f.a, f.ka) || GetB<B>(r, f.b, f.kb);
}
template <int A> bool NotB(StRun& r, const StFn& f)
{
    return !GetB<A>(r, f.a, f.ka);
}
template <int A> bool LeafB(StRun& r, const StFn& f)
{
    return GetB<A>(r, f.a, f.ka);
}
bool StepXB(StRun& r, const StFn& f)
{
    return r.memory.steps[static_cast<std::size_t>(f.a)].active;
}
// The whole subtree at f.node is evaluated by the tree evaluator, with no closures below it.
bool TreeB(StRun& r, const StFn& f)
{
    return r.tree.B(f.node);
}

template <class Op, int A, int B> std::int64_t ArithI(StRun& r, const StFn& f)
{
    return Op::Do(GetI<A>(r, f.a, f.ka), GetI<B>(r, f.b, f.kb));
}
template <class Op, int A, int B> std::int64_t DivI(StRun& r, const StFn& f)
{
    constexpr bool Mod = Op::mod;
    const std::int64_t x = GetI<A>(r, f.a, f.ka);
    const std::int64_t y = GetI<B>(r, f.b, f.kb);
    if constexpr (B == kConst)
    {
        // A constant divisor of 2 to 2^32-1 carries its reciprocal (f.m):
        // a dividend of 0 to 2^32-1 is divided by two multiplications, as
        // exact as the division.
        if (f.m != 0 && static_cast<std::uint64_t>(x) <= 0xFFFFFFFFu)
        {
            // Negative dividends become huge as uint64_t, so they take the ordinary path below.
            // With divisor 3, m is 0x5555555555555556. For a dividend of 7, the high half of m*7
            // is 2, the quotient. For the remainder, the low half of m*7 is 0x555555555555555A,
            // and the high half of that value times 3 is 1.
            const auto ux = static_cast<std::uint64_t>(x);
            if constexpr (Mod)
                return static_cast<std::int64_t>(MulHigh(f.m * ux, static_cast<std::uint64_t>(y)));
            else
                return static_cast<std::int64_t>(MulHigh(f.m, ux));
        }
    }
    // A fault is reported at r.nodes[f.node], which for a fused store is the expression's node. A
    // divisor of -1 is handled as in the tree evaluator.
    if (y == 0)
        r.tree.Fault(r.nodes[f.node], "division by zero");
    if (y == -1)
        return Mod ? 0 : WrapSub(0, x);
    return Mod ? x % y : x / y;
}
template <int A> std::int64_t NotI(StRun& r, const StFn& f)
{
    return ~GetI<A>(r, f.a, f.ka);
}
template <int A> std::int64_t NegI(StRun& r, const StFn& f)
{
    return WrapSub(0, GetI<A>(r, f.a, f.ka));
}
// Wraps to f.varType, which Make copied from the Wrap node.
template <int A> std::int64_t WrapI(StRun& r, const StFn& f)
{
    return WrapInteger(f.varType, GetI<A>(r, f.a, f.ka));
}
std::int64_t StepTI(StRun& r, const StFn& f)
{
    return r.memory.StepTime(r.memory.steps[static_cast<std::size_t>(f.a)]);
}
std::int64_t TreeI(StRun& r, const StFn& f)
{
    return r.tree.I(f.node);
}

template <class Op, int A, int B> double ArithR(StRun& r, const StFn& f)
{
    return Op::Do(GetR<A>(r, f.a, f.ra), GetR<B>(r, f.b, f.rb));
}
template <int A> double NegR(StRun& r, const StFn& f)
{
    return -GetR<A>(r, f.a, f.ra);
}
template <int A> double IntToR(StRun& r, const StFn& f)
{
    return static_cast<double>(GetI<A>(r, f.a, f.ka));
}
double TreeR(StRun& r, const StFn& f)
{
    return r.tree.R(f.node);
}

int RunList(StRun& r, std::int32_t s);
// A statement closure returns 0 to go on, or the int value of Exit (1) or Return (2) to stop this
// list and pass that value up.
int RunList(StRun& r, std::int32_t s)
{
    for (; s >= 0; s = r.fns[s].next)
    {
        const StFn& f = r.fns[s];
        if (const int flow = f.fn.s(r, f))
            return flow;
    }
    return 0;
}

template <int A> int AssignB(StRun& r, const StFn& f)
{
    // f.c is the variable index. The value is computed before the forced test, so a forced
    // variable still evaluates its expression.
    const bool x = GetB<A>(r, f.a, f.ka);
    RunVar& v = r.vars[f.c];
    if (!v.forced)
        v.i = x ? 1 : 0;
    return 0;
}
template <int A> int AssignI(StRun& r, const StFn& f)
{
    const std::int64_t x = WrapInteger(f.varType, GetI<A>(r, f.a, f.ka));
    RunVar& v = r.vars[f.c];
    if (!v.forced)
        v.i = x;
    return 0;
}
template <int A> int AssignR(StRun& r, const StFn& f)
{
    const double x = GetR<A>(r, f.a, f.ra);
    RunVar& v = r.vars[f.c];
    if (!v.forced)
        v.r = ToFloat(x);
    return 0;
}
// A store whose expression is one two-operand operation: the operation's
// evaluator runs inline on the statement's own operands. The closure's node
// is the expression's, where a fault of the operation is reported.
template <auto Eval> int StoreB(StRun& r, const StFn& f)
{
    const bool x = Eval(r, f);
    RunVar& v = r.vars[f.c];
    if (!v.forced)
        v.i = x ? 1 : 0;
    return 0;
}
template <auto Eval> int StoreI(StRun& r, const StFn& f)
{
    // f.varType is the store's type, set by Fused over the expression's type, so the result wraps
    // to the variable.
    const std::int64_t x = WrapInteger(f.varType, Eval(r, f));
    RunVar& v = r.vars[f.c];
    if (!v.forced)
        v.i = x;
    return 0;
}
template <auto Eval> int StoreR(StRun& r, const StFn& f)
{
    const double x = Eval(r, f);
    RunVar& v = r.vars[f.c];
    if (!v.forced)
        v.r = ToFloat(x);
    return 0;
}
template <int A> int IfS(StRun& r, const StFn& f)
{
    // f.b and f.c are the THEN and ELSE lists; an absent ELSE is -1, which RunList treats as an
    // empty list.
    return RunList(r, GetB<A>(r, f.a, f.ka) ? f.b : f.c);
}
// An IF whose condition is one two-operand operation, run inline on the
// statement's own operands; c and d are the THEN and ELSE statements.
template <auto Cond> int IfF(StRun& r, const StFn& f)
{
    return RunList(r, Cond(r, f) ? f.c : f.d);
}
// b and kb are the first label record and the count; c the ELSE statements.
template <int A> int CaseS(StRun& r, const StFn& f)
{
    // The label records are closures used only as data: ka..kb is an inclusive range and c is the
    // arm's body. They are scanned in order and the first hit wins; with kb 0 (no labels) the ELSE
    // list runs.
    const std::int64_t v = GetI<A>(r, f.a, f.ka);
    const StFn* l = r.fns + f.b;
    const StFn* end = l + f.kb;
    for (; l != end; ++l)
        if (v >= l->ka && v <= l->kb)
            return RunList(r, l->c);
    return RunList(r, f.c);
}
int TreeS(StRun& r, const StFn& f)
{
    // Every loop lands here, so loop bodies are run by the tree evaluator and not by closures.
    return static_cast<int>(r.tree.Step(r.nodes[f.node]));
}

} // namespace

// Builds the closures of a compiled tree. Every closure computes exactly what
// the tree evaluator computes for its node; whatever is not lowered here is
// left to the tree evaluator whole.
class StLowering
{
public:
    explicit StLowering(CR8RunStCode& c) : code(c) {}

    // An operand: a variable, a constant or a closure.
    struct Operand
    {
        // mode says where the value comes from. x is a variable, step or closure index (-1 for a
        // constant), and k and r hold the constant as an integer and as a real.
        int mode = kSub;
        std::int32_t x = -1;
        std::int64_t k = 0;
        double r = 0.0;
    };

    const StNode& N(std::int32_t i) const { return code.m_nodes[static_cast<std::size_t>(i)]; }

    // Appends a closure for node, copying its varType. push_back can move m_fns, so this class
    // keeps closure indices and reaches closures through F each time instead of holding a
    // reference across a lowering call.
    std::int32_t Make(std::int32_t node)
    {
        StFn f;
        f.node = node;
        f.varType = N(node).varType;
        code.m_fns.push_back(f);
        return static_cast<std::int32_t>(code.m_fns.size()) - 1;
    }
    StFn& F(std::int32_t i) { return code.m_fns[static_cast<std::size_t>(i)]; }

    // Leaves are read in place by their user. What each evaluator reads of a
    // leaf is what the tree evaluator reads: .i for B and I, .r for R.
    static bool Leaf(const StNode& n)
    {
        return n.op == StOp::LoadVar || n.op == StOp::ConstI || n.op == StOp::ConstR;
    }
    Operand LeafOperand(const StNode& n)
    {
        Operand o;
        o.mode = n.op == StOp::LoadVar ? kVar : kConst;
        o.x = n.op == StOp::LoadVar ? static_cast<std::int32_t>(n.i) : -1;
        // Both constant fields are copied; each evaluator reads only the one of its own kind.
        o.k = n.i;
        o.r = n.r;
        return o;
    }

    // A ConstR read as BOOL or integer falls through the tree evaluator's
    // cases, so only LoadVar and ConstI are leaves there.
    Operand OperandB(std::int32_t i)
    {
        const StNode& n = N(i);
        if (n.op == StOp::LoadVar || n.op == StOp::ConstI)
            return LeafOperand(n);
        // NOT of a variable needs no closure: the kNotVar mode reads the variable in place as
        // "equal to 0".
        if (n.op == StOp::Not && N(n.a).op == StOp::LoadVar)
        {
            Operand o = LeafOperand(N(n.a));
            o.mode = kNotVar;
            return o;
        }
        // The sub-expression is lowered before the caller calls Make, so a child closure always
        // has a lower index than its parent.
        return Operand{kSub, LowerB(i), 0, 0.0};
    }
    Operand OperandI(std::int32_t i)
    {
        const StNode& n = N(i);
        if (n.op == StOp::LoadVar || n.op == StOp::ConstI)
            return LeafOperand(n);
        return Operand{kSub, LowerI(i), 0, 0.0};
    }
    // An operand of an integer comparison: a step's time is read in place.
    Operand OperandCmpI(std::int32_t i)
    {
        const StNode& n = N(i);
        // Only integer comparisons are built with kStepT operands, through the PICK2I tables;
        // other users of OperandI lower StepT to a StepTI closure.
        if (n.op == StOp::StepT)
            return Operand{kStepT, static_cast<std::int32_t>(n.i), 0, 0.0};
        return OperandI(i);
    }
    Operand OperandR(std::int32_t i)
    {
        const StNode& n = N(i);
        if (n.op == StOp::LoadVar || n.op == StOp::ConstR)
            return LeafOperand(n);
        return Operand{kSub, LowerR(i), 0, 0.0};
    }

    void SetA(std::int32_t f, const Operand& o)
    {
        // All three fields are copied whatever the mode, so a and b carry -1 for a constant
        // operand.
        F(f).a = o.x;
        F(f).ka = o.k;
        F(f).ra = o.r;
    }
    void SetB(std::int32_t f, const Operand& o)
    {
        F(f).b = o.x;
        F(f).kb = o.k;
        F(f).rb = o.r;
    }

    // A constant divisor of 2 to 2^32-1 gets ceil(2^64 / divisor), with
    // which DivI divides a dividend of 0 to 2^32-1 exactly.
    void SetReciprocal(std::int32_t f, const Operand& divisor)
    {
        // The divisor must be a constant from 2 to 2^32-1, and DivI uses m only for dividends from
        // 0 to 2^32-1. For a divisor of 10, m is 1844674407370955161 + 1 = 1844674407370955162.
        if (divisor.mode == kConst && divisor.k >= 2 && divisor.k <= 0xFFFFFFFFll)
            F(f).m = ~std::uint64_t{0} / static_cast<std::uint64_t>(divisor.k) + 1;
    }

    // Every one of the nine instantiations is compiled, and the pair of modes picks one. a and b
    // must be 0 to 2, so kNotVar and kStepT operands go through PickB.
    template <class Fn>
    static Fn Pick(int a, int b, Fn vv, Fn vk, Fn vs, Fn kv, Fn kk, Fn ks, Fn sv, Fn sk, Fn ss)
    {
        const Fn t[3][3] = {{vv, vk, vs}, {kv, kk, ks}, {sv, sk, ss}};
        return t[a][b];
    }

// The nine mode pairs of T<OP, A, B>, in the row order Pick expects.
#define R8_ST_PICK2(T, OP, A, B)                                                                   \
    Pick(A, B, &T<OP, kVar, kVar>, &T<OP, kVar, kConst>, &T<OP, kVar, kSub>, &T<OP, kConst, kVar>, \
         &T<OP, kConst, kConst>, &T<OP, kConst, kSub>, &T<OP, kSub, kVar>, &T<OP, kSub, kConst>,   \
         &T<OP, kSub, kSub>)
// Like R8_ST_PICK2, but each entry is wrapped in W, as in StoreI<&ArithI<AddIOp, kVar, kConst>>.
#define R8_ST_PICK2W(W, T, OP, A, B)                                                               \
    Pick(A, B, &W<&T<OP, kVar, kVar>>, &W<&T<OP, kVar, kConst>>, &W<&T<OP, kVar, kSub>>,           \
         &W<&T<OP, kConst, kVar>>, &W<&T<OP, kConst, kConst>>, &W<&T<OP, kConst, kSub>>,           \
         &W<&T<OP, kSub, kVar>>, &W<&T<OP, kSub, kConst>>, &W<&T<OP, kSub, kSub>>)
// kVar and kConst by name; every other mode takes the kSub form.
#define R8_ST_PICK1(T, A) (A == kVar ? &T<kVar> : (A == kConst ? &T<kConst> : &T<kSub>))

    // The same for BOOL operands, which may also be kNotVar.
    template <class Fn> static Fn PickB(int a, int b, std::initializer_list<Fn> t)
    {
        // The flat table is row-major by the left operand: a kNotVar left (3) with a kConst right
        // (1) picks entry 13, T<OP, kNotVar, kConst>.
        return t.begin()[a * 4 + b];
    }
    // Maps kStepT to 3 and leaves the other modes at their own values.
    static int SlotI(int mode) { return mode == kStepT ? 3 : mode; }
#define R8_ST_ROWB(T, OP, A) &T<OP, A, kVar>, &T<OP, A, kConst>, &T<OP, A, kSub>, &T<OP, A, kNotVar>
// The 16 entries for two BOOL operands; the rows follow the left mode and the columns the right
// mode, as in R8_ST_ROWB.
#define R8_ST_PICK2B(T, OP, A, B)                                                                  \
    PickB<decltype(&T<OP, kVar, kVar>)>(A, B,                                                                                    \
          {R8_ST_ROWB(T, OP, kVar), R8_ST_ROWB(T, OP, kConst), R8_ST_ROWB(T, OP, kSub),            \
           R8_ST_ROWB(T, OP, kNotVar)})
#define R8_ST_ROWBW(W, T, OP, A)                                                                   \
    &W<&T<OP, A, kVar>>, &W<&T<OP, A, kConst>>, &W<&T<OP, A, kSub>>, &W<&T<OP, A, kNotVar>>
#define R8_ST_PICK2BW(W, T, OP, A, B)                                                              \
    PickB<decltype(&W<&T<OP, kVar, kVar>>)>(A, B,                                                                                    \
          {R8_ST_ROWBW(W, T, OP, kVar), R8_ST_ROWBW(W, T, OP, kConst), R8_ST_ROWBW(W, T, OP, kSub), \
           R8_ST_ROWBW(W, T, OP, kNotVar)})
// Integer comparisons, whose operands may also be kStepT (in the place of kNotVar).
#define R8_ST_ROWI(T, OP, A) &T<OP, A, kVar>, &T<OP, A, kConst>, &T<OP, A, kSub>, &T<OP, A, kStepT>
// Like R8_ST_PICK2B, with kStepT in the fourth slot and both modes passed through SlotI.
#define R8_ST_PICK2I(T, OP, A, B)                                                                  \
    PickB<decltype(&T<OP, kVar, kVar>)>(SlotI(A), SlotI(B),                                       \
          {R8_ST_ROWI(T, OP, kVar), R8_ST_ROWI(T, OP, kConst), R8_ST_ROWI(T, OP, kSub),            \
           R8_ST_ROWI(T, OP, kStepT)})
#define R8_ST_ROWIW(W, T, OP, A)                                                                   \
    &W<&T<OP, A, kVar>>, &W<&T<OP, A, kConst>>, &W<&T<OP, A, kSub>>, &W<&T<OP, A, kStepT>>
#define R8_ST_PICK2IW(W, T, OP, A, B)                                                              \
    PickB<decltype(&W<&T<OP, kVar, kVar>>)>(SlotI(A), SlotI(B),                                   \
          {R8_ST_ROWIW(W, T, OP, kVar), R8_ST_ROWIW(W, T, OP, kConst), R8_ST_ROWIW(W, T, OP, kSub), \
           R8_ST_ROWIW(W, T, OP, kStepT)})
#define R8_ST_PICK1B(T, A)                                                                         \
    (A == kVar ? &T<kVar> : (A == kConst ? &T<kConst> : (A == kSub ? &T<kSub> : &T<kNotVar>)))

    // Lowers a BOOL expression and returns its closure index. The listed ops get closures
    // specialised by operand mode, and any other op gets TreeB over its whole subtree.
    std::int32_t LowerB(std::int32_t i)
    {
        const StNode& n = N(i);
        const StOp op = n.op;
        // A bare leaf still needs a closure when it is the root or an operand of a closure that
        // has no leaf modes.
        if (op == StOp::LoadVar || op == StOp::ConstI)
        {
            const Operand a = LeafOperand(n);
            const std::int32_t f = Make(i);
            SetA(f, a);
            F(f).fn.b = R8_ST_PICK1B(LeafB, a.mode);
            return f;
        }
        if (op == StOp::Not)
        {
            const Operand a = OperandB(n.a);
            const std::int32_t f = Make(i);
            SetA(f, a);
            F(f).fn.b = R8_ST_PICK1B(NotB, a.mode);
            return f;
        }
        if (op == StOp::StepX)
        {
            const std::int32_t f = Make(i);
            F(f).a = static_cast<std::int32_t>(n.i);
            F(f).fn.b = &StepXB;
            return f;
        }
        if (op == StOp::And || op == StOp::Or || op == StOp::Xor)
        {
            const Operand a = OperandB(n.a);
            const Operand b = OperandB(n.b);
            const std::int32_t f = Make(i);
            SetA(f, a);
            SetB(f, b);
            using Fn = bool (*)(StRun&, const StFn&);
            Fn fn = op == StOp::And
                        ? R8_ST_PICK2B(AndB, NoOp, a.mode, b.mode)
                        : (op == StOp::Or ? R8_ST_PICK2B(OrB, NoOp, a.mode, b.mode)
                                          : R8_ST_PICK2B(LogicB, XorBOp, a.mode, b.mode));
            F(f).fn.b = fn;
            return f;
        }
        // The REAL comparisons rely on LtR..GeR being one contiguous range of StOp.
        if (op >= StOp::LtR && op <= StOp::GeR)
        {
            const Operand a = OperandR(n.a);
            const Operand b = OperandR(n.b);
            const std::int32_t f = Make(i);
            SetA(f, a);
            SetB(f, b);
            switch (op)
            {
            case StOp::LtR:
                F(f).fn.b = R8_ST_PICK2(CmpR, LtROp, a.mode, b.mode);
                break;
            case StOp::LeR:
                F(f).fn.b = R8_ST_PICK2(CmpR, LeROp, a.mode, b.mode);
                break;
            case StOp::GtR:
                F(f).fn.b = R8_ST_PICK2(CmpR, GtROp, a.mode, b.mode);
                break;
            default:
                F(f).fn.b = R8_ST_PICK2(CmpR, GeROp, a.mode, b.mode);
                break;
            }
            return f;
        }
        // Operands of integer comparisons may also be step times read in place (kStepT).
        if (op >= StOp::LtI && op <= StOp::NeI)
        {
            const Operand a = OperandCmpI(n.a);
            const Operand b = OperandCmpI(n.b);
            const std::int32_t f = Make(i);
            SetA(f, a);
            SetB(f, b);
            switch (op)
            {
            case StOp::LtI:
                F(f).fn.b = R8_ST_PICK2I(CmpI, LtIOp, a.mode, b.mode);
                break;
            case StOp::LeI:
                F(f).fn.b = R8_ST_PICK2I(CmpI, LeIOp, a.mode, b.mode);
                break;
            case StOp::GtI:
                F(f).fn.b = R8_ST_PICK2I(CmpI, GtIOp, a.mode, b.mode);
                break;
            case StOp::GeI:
                F(f).fn.b = R8_ST_PICK2I(CmpI, GeIOp, a.mode, b.mode);
                break;
            case StOp::EqI:
                F(f).fn.b = R8_ST_PICK2I(CmpI, EqIOp, a.mode, b.mode);
                break;
            default:
                F(f).fn.b = R8_ST_PICK2I(CmpI, NeIOp, a.mode, b.mode);
                break;
            }
            return f;
        }
        const std::int32_t f = Make(i);
        F(f).fn.b = &TreeB;
        return f;
    }

    // Lowers an integer expression: StepT, NOT, negation, Wrap and the eight two-operand operators
    // get closures, and every other op goes to TreeI.
    std::int32_t LowerI(std::int32_t i)
    {
        const StNode& n = N(i);
        const StOp op = n.op;
        if (op == StOp::StepT)
        {
            const std::int32_t f = Make(i);
            F(f).a = static_cast<std::int32_t>(n.i);
            F(f).fn.i = &StepTI;
            return f;
        }
        if (op == StOp::Not || op == StOp::Neg || op == StOp::Wrap)
        {
            const Operand a = OperandI(n.a);
            const std::int32_t f = Make(i);
            SetA(f, a);
            F(f).fn.i = op == StOp::Not   ? R8_ST_PICK1(NotI, a.mode)
                        : op == StOp::Neg ? R8_ST_PICK1(NegI, a.mode)
                                          : R8_ST_PICK1(WrapI, a.mode);
            return f;
        }
        if (op == StOp::Add || op == StOp::Sub || op == StOp::Mul || op == StOp::Div ||
            op == StOp::Mod || op == StOp::And || op == StOp::Or || op == StOp::Xor)
        {
            const Operand a = OperandI(n.a);
            const Operand b = OperandI(n.b);
            const std::int32_t f = Make(i);
            SetA(f, a);
            SetB(f, b);
            switch (op)
            {
            case StOp::Add:
                F(f).fn.i = R8_ST_PICK2(ArithI, AddIOp, a.mode, b.mode);
                break;
            case StOp::Sub:
                F(f).fn.i = R8_ST_PICK2(ArithI, SubIOp, a.mode, b.mode);
                break;
            case StOp::Mul:
                F(f).fn.i = R8_ST_PICK2(ArithI, MulIOp, a.mode, b.mode);
                break;
            case StOp::Div:
                F(f).fn.i = R8_ST_PICK2(DivI, DivOp, a.mode, b.mode);
                // Only a constant divisor in range gets m; for every other divisor m stays 0 and
                // DivI divides normally.
                SetReciprocal(f, b);
                break;
            case StOp::Mod:
                F(f).fn.i = R8_ST_PICK2(DivI, ModOp, a.mode, b.mode);
                SetReciprocal(f, b);
                break;
            case StOp::And:
                F(f).fn.i = R8_ST_PICK2(ArithI, AndIOp, a.mode, b.mode);
                break;
            case StOp::Or:
                F(f).fn.i = R8_ST_PICK2(ArithI, OrIOp, a.mode, b.mode);
                break;
            default:
                F(f).fn.i = R8_ST_PICK2(ArithI, XorIOp, a.mode, b.mode);
                break;
            }
            return f;
        }
        const std::int32_t f = Make(i);
        F(f).fn.i = &TreeI;
        return f;
    }

    // Lowers a REAL expression; ops other than negation, IntToReal and the four arithmetic
    // operators go to TreeR.
    std::int32_t LowerR(std::int32_t i)
    {
        const StNode& n = N(i);
        const StOp op = n.op;
        if (op == StOp::Neg)
        {
            const Operand a = OperandR(n.a);
            const std::int32_t f = Make(i);
            SetA(f, a);
            F(f).fn.r = R8_ST_PICK1(NegR, a.mode);
            return f;
        }
        if (op == StOp::IntToReal)
        {
            // The operand of IntToReal is an integer expression, so it is lowered as one.
            const Operand a = OperandI(n.a);
            const std::int32_t f = Make(i);
            SetA(f, a);
            F(f).fn.r = R8_ST_PICK1(IntToR, a.mode);
            return f;
        }
        if (op == StOp::Add || op == StOp::Sub || op == StOp::Mul || op == StOp::Div)
        {
            const Operand a = OperandR(n.a);
            const Operand b = OperandR(n.b);
            const std::int32_t f = Make(i);
            SetA(f, a);
            SetB(f, b);
            switch (op)
            {
            case StOp::Add:
                F(f).fn.r = R8_ST_PICK2(ArithR, AddROp, a.mode, b.mode);
                break;
            case StOp::Sub:
                F(f).fn.r = R8_ST_PICK2(ArithR, SubROp, a.mode, b.mode);
                break;
            case StOp::Mul:
                F(f).fn.r = R8_ST_PICK2(ArithR, MulROp, a.mode, b.mode);
                break;
            default:
                F(f).fn.r = R8_ST_PICK2(ArithR, DivROp, a.mode, b.mode);
                break;
            }
            return f;
        }
        const std::int32_t f = Make(i);
        F(f).fn.r = &TreeR;
        return f;
    }

    // The closure of a store fused with its two-operand expression, or -1.
    // It carries the expression's node (faults) and the store's type.
    std::int32_t Fused(std::int32_t s, const Operand& a, const Operand& b)
    {
        // The closure carries the expression's node, so a division fault points at the expression.
        // c is the target variable, and varType is the store's, for wrapping.
        const std::int32_t f = Make(N(s).a);
        SetA(f, a);
        SetB(f, b);
        F(f).c = static_cast<std::int32_t>(N(s).i);
        F(f).varType = N(s).varType;
        return f;
    }

    // Fuses a BOOL store with an AND, OR or comparison expression. XOR and every other op return
    // -1, leaving the plain AssignB path.
    std::int32_t FusedStoreB(std::int32_t s)
    {
        const StNode& e = N(N(s).a);
        const StOp op = e.op;
        using Fn = int (*)(StRun&, const StFn&);
        if (op == StOp::And || op == StOp::Or)
        {
            const Operand a = OperandB(e.a);
            const Operand b = OperandB(e.b);
            const std::int32_t f = Fused(s, a, b);
            F(f).fn.s = op == StOp::And ? Fn(R8_ST_PICK2BW(StoreB, AndB, NoOp, a.mode, b.mode))
                                        : Fn(R8_ST_PICK2BW(StoreB, OrB, NoOp, a.mode, b.mode));
            return f;
        }
        if (op >= StOp::LtR && op <= StOp::GeR)
        {
            const Operand a = OperandR(e.a);
            const Operand b = OperandR(e.b);
            const std::int32_t f = Fused(s, a, b);
            switch (op)
            {
            case StOp::LtR:
                F(f).fn.s = R8_ST_PICK2W(StoreB, CmpR, LtROp, a.mode, b.mode);
                break;
            case StOp::LeR:
                F(f).fn.s = R8_ST_PICK2W(StoreB, CmpR, LeROp, a.mode, b.mode);
                break;
            case StOp::GtR:
                F(f).fn.s = R8_ST_PICK2W(StoreB, CmpR, GtROp, a.mode, b.mode);
                break;
            default:
                F(f).fn.s = R8_ST_PICK2W(StoreB, CmpR, GeROp, a.mode, b.mode);
                break;
            }
            return f;
        }
        if (op >= StOp::LtI && op <= StOp::NeI)
        {
            const Operand a = OperandCmpI(e.a);
            const Operand b = OperandCmpI(e.b);
            const std::int32_t f = Fused(s, a, b);
            switch (op)
            {
            case StOp::LtI:
                F(f).fn.s = R8_ST_PICK2IW(StoreB, CmpI, LtIOp, a.mode, b.mode);
                break;
            case StOp::LeI:
                F(f).fn.s = R8_ST_PICK2IW(StoreB, CmpI, LeIOp, a.mode, b.mode);
                break;
            case StOp::GtI:
                F(f).fn.s = R8_ST_PICK2IW(StoreB, CmpI, GtIOp, a.mode, b.mode);
                break;
            case StOp::GeI:
                F(f).fn.s = R8_ST_PICK2IW(StoreB, CmpI, GeIOp, a.mode, b.mode);
                break;
            case StOp::EqI:
                F(f).fn.s = R8_ST_PICK2IW(StoreB, CmpI, EqIOp, a.mode, b.mode);
                break;
            default:
                F(f).fn.s = R8_ST_PICK2IW(StoreB, CmpI, NeIOp, a.mode, b.mode);
                break;
            }
            return f;
        }
        return -1;
    }

    // Fuses an integer store with one of the eight two-operand operators, or returns -1.
    std::int32_t FusedStoreI(std::int32_t s)
    {
        const StNode& e = N(N(s).a);
        const StOp op = e.op;
        if (op != StOp::Add && op != StOp::Sub && op != StOp::Mul && op != StOp::Div &&
            op != StOp::Mod && op != StOp::And && op != StOp::Or && op != StOp::Xor)
            return -1;
        const Operand a = OperandI(e.a);
        const Operand b = OperandI(e.b);
        const std::int32_t f = Fused(s, a, b);
        switch (op)
        {
        case StOp::Add:
            F(f).fn.s = R8_ST_PICK2W(StoreI, ArithI, AddIOp, a.mode, b.mode);
            break;
        case StOp::Sub:
            F(f).fn.s = R8_ST_PICK2W(StoreI, ArithI, SubIOp, a.mode, b.mode);
            break;
        case StOp::Mul:
            F(f).fn.s = R8_ST_PICK2W(StoreI, ArithI, MulIOp, a.mode, b.mode);
            break;
        case StOp::Div:
            F(f).fn.s = R8_ST_PICK2W(StoreI, DivI, DivOp, a.mode, b.mode);
            SetReciprocal(f, b);
            break;
        case StOp::Mod:
            F(f).fn.s = R8_ST_PICK2W(StoreI, DivI, ModOp, a.mode, b.mode);
            SetReciprocal(f, b);
            break;
        case StOp::And:
            F(f).fn.s = R8_ST_PICK2W(StoreI, ArithI, AndIOp, a.mode, b.mode);
            break;
        case StOp::Or:
            F(f).fn.s = R8_ST_PICK2W(StoreI, ArithI, OrIOp, a.mode, b.mode);
            break;
        default:
            F(f).fn.s = R8_ST_PICK2W(StoreI, ArithI, XorIOp, a.mode, b.mode);
            break;
        }
        return f;
    }

    // Fuses a REAL store with one of the four arithmetic operators, or returns -1. StoreR narrows
    // the result through ToFloat, as AssignR does.
    std::int32_t FusedStoreR(std::int32_t s)
    {
        const StNode& e = N(N(s).a);
        const StOp op = e.op;
        if (op != StOp::Add && op != StOp::Sub && op != StOp::Mul && op != StOp::Div)
            return -1;
        const Operand a = OperandR(e.a);
        const Operand b = OperandR(e.b);
        const std::int32_t f = Fused(s, a, b);
        switch (op)
        {
        case StOp::Add:
            F(f).fn.s = R8_ST_PICK2W(StoreR, ArithR, AddROp, a.mode, b.mode);
            break;
        case StOp::Sub:
            F(f).fn.s = R8_ST_PICK2W(StoreR, ArithR, SubROp, a.mode, b.mode);
            break;
        case StOp::Mul:
            F(f).fn.s = R8_ST_PICK2W(StoreR, ArithR, MulROp, a.mode, b.mode);
            break;
        default:
            F(f).fn.s = R8_ST_PICK2W(StoreR, ArithR, DivROp, a.mode, b.mode);
            break;
        }
        return f;
    }

    // The closure of an IF fused with its two-operand condition, or -1. It
    // carries the condition's node; c and d are the THEN and ELSE lists.
    std::int32_t FusedIf(std::int32_t s)
    {
        // Handles a condition that is AND, OR, XOR or a REAL or integer comparison. Any other
        // condition returns -1 and takes the generic IfS path.
        const StNode& n = N(s);
        const StNode& e = N(n.a);
        const StOp op = e.op;
        using Fn = int (*)(StRun&, const StFn&);
        Fn fn = nullptr;
        Operand a;
        Operand b;
        if (op == StOp::And || op == StOp::Or || op == StOp::Xor)
        {
            a = OperandB(e.a);
            b = OperandB(e.b);
            fn = op == StOp::And  ? Fn(R8_ST_PICK2BW(IfF, AndB, NoOp, a.mode, b.mode))
                 : op == StOp::Or ? Fn(R8_ST_PICK2BW(IfF, OrB, NoOp, a.mode, b.mode))
                                  : Fn(R8_ST_PICK2BW(IfF, LogicB, XorBOp, a.mode, b.mode));
        }
        else if (op >= StOp::LtR && op <= StOp::GeR)
        {
            a = OperandR(e.a);
            b = OperandR(e.b);
            switch (op)
            {
            case StOp::LtR: fn = R8_ST_PICK2W(IfF, CmpR, LtROp, a.mode, b.mode); break;
            case StOp::LeR: fn = R8_ST_PICK2W(IfF, CmpR, LeROp, a.mode, b.mode); break;
            case StOp::GtR: fn = R8_ST_PICK2W(IfF, CmpR, GtROp, a.mode, b.mode); break;
            default: fn = R8_ST_PICK2W(IfF, CmpR, GeROp, a.mode, b.mode); break;
            }
        }
        else if (op >= StOp::LtI && op <= StOp::NeI)
        {
            a = OperandCmpI(e.a);
            b = OperandCmpI(e.b);
            switch (op)
            {
            case StOp::LtI: fn = R8_ST_PICK2IW(IfF, CmpI, LtIOp, a.mode, b.mode); break;
            case StOp::LeI: fn = R8_ST_PICK2IW(IfF, CmpI, LeIOp, a.mode, b.mode); break;
            case StOp::GtI: fn = R8_ST_PICK2IW(IfF, CmpI, GtIOp, a.mode, b.mode); break;
            case StOp::GeI: fn = R8_ST_PICK2IW(IfF, CmpI, GeIOp, a.mode, b.mode); break;
            case StOp::EqI: fn = R8_ST_PICK2IW(IfF, CmpI, EqIOp, a.mode, b.mode); break;
            default: fn = R8_ST_PICK2IW(IfF, CmpI, NeIOp, a.mode, b.mode); break;
            }
        }
        else
            return -1;
        // Both lists are lowered before Make, so the IF closure follows every closure of its
        // branches.
        const std::int32_t then = LowerList(n.b);
        const std::int32_t otherwise = LowerList(n.c);
        const std::int32_t f = Make(n.a);
        SetA(f, a);
        SetB(f, b);
        F(f).c = then;
        F(f).d = otherwise;
        F(f).fn.s = fn;
        return f;
    }

    // A statement list: the closures of its statements, linked in order.
    std::int32_t LowerList(std::int32_t s)
    {
        // An empty list gives -1. The closures are linked through next in statement order.
        std::int32_t head = -1;
        std::int32_t tail = -1;
        for (; s >= 0; s = N(s).next)
        {
            const std::int32_t f = LowerStatement(s);
            if (head < 0)
                head = f;
            else
                F(tail).next = f;
            tail = f;
        }
        return head;
    }

    std::int32_t LowerStatement(std::int32_t s)
    {
        const StNode& n = N(s);
        switch (n.op)
        {
        // Each store tries its fused form first and falls back to a plain store closure over one
        // operand.
        case StOp::AssignBool:
            if (const std::int32_t f = FusedStoreB(s); f >= 0)
                return f;
            {
                const Operand a = OperandB(n.a);
                const std::int32_t f = Make(s);
                SetA(f, a);
                F(f).c = static_cast<std::int32_t>(n.i);
                F(f).fn.s = R8_ST_PICK1B(AssignB, a.mode);
                return f;
            }
        case StOp::AssignInt:
            if (const std::int32_t f = FusedStoreI(s); f >= 0)
                return f;
            {
                const Operand a = OperandI(n.a);
                const std::int32_t f = Make(s);
                SetA(f, a);
                F(f).c = static_cast<std::int32_t>(n.i);
                F(f).fn.s = R8_ST_PICK1(AssignI, a.mode);
                return f;
            }
        case StOp::AssignReal:
            if (const std::int32_t f = FusedStoreR(s); f >= 0)
                return f;
            {
                const Operand a = OperandR(n.a);
                const std::int32_t f = Make(s);
                SetA(f, a);
                F(f).c = static_cast<std::int32_t>(n.i);
                F(f).fn.s = R8_ST_PICK1(AssignR, a.mode);
                return f;
            }
        case StOp::If:
            if (const std::int32_t f = FusedIf(s); f >= 0)
                return f;
            {
            // Unlike the fused form, the generic IF keeps its lists in b and c, because IfS reads
            // them there.
            const Operand a = OperandB(n.a);
            const std::int32_t then = LowerList(n.b);
            const std::int32_t otherwise = LowerList(n.c);
            const std::int32_t f = Make(s);
            SetA(f, a);
            F(f).b = then;
            F(f).c = otherwise;
            F(f).fn.s = R8_ST_PICK1B(IfS, a.mode);
            return f;
            }
        case StOp::Case:
        {
            const Operand a = OperandI(n.a);
            // Labels are gathered here first because lowering the bodies appends closures to
            // m_fns.
            std::vector<StFn> labels;
            for (std::int32_t arm = n.b; arm >= 0; arm = N(arm).next)
            {
                const std::int32_t body = LowerList(N(arm).b);
                for (std::int32_t l = N(arm).a; l >= 0; l = N(l).next)
                {
                    StFn label;
                    label.ka = N(l).i;
                    label.kb = N(l).j;
                    label.c = body;
                    labels.push_back(label);
                }
            }
            const std::int32_t otherwise = LowerList(n.c);
            const std::int32_t f = Make(s);
            SetA(f, a);
            // The labels are appended after Make and after all the body and ELSE lowering, so they
            // sit together at indices b to b+kb-1, where CaseS scans them.
            F(f).b = static_cast<std::int32_t>(code.m_fns.size());
            F(f).kb = static_cast<std::int64_t>(labels.size());
            F(f).c = otherwise;
            F(f).fn.s = R8_ST_PICK1(CaseS, a.mode);
            code.m_fns.insert(code.m_fns.end(), labels.begin(), labels.end());
            return f;
        }
        default:
        {
            // Loops, calls and the rarer stores run in the tree evaluator.
            const std::int32_t f = Make(s);
            F(f).fn.s = &TreeS;
            return f;
        }
        }
    }

#undef R8_ST_PICK1
#undef R8_ST_PICK2
#undef R8_ST_PICK2W
#undef R8_ST_ROWB
#undef R8_ST_PICK2B
#undef R8_ST_ROWBW
#undef R8_ST_PICK2BW
#undef R8_ST_PICK1B
#undef R8_ST_ROWI
#undef R8_ST_PICK2I
#undef R8_ST_ROWIW
#undef R8_ST_PICK2IW

private:
    CR8RunStCode& code;
};

void CR8RunStCode::Lower()
{
    // Earlier closures are dropped, so lowering again starts afresh.
    m_fns.clear();
    m_fnRoot = -1;
    if (m_root < 0)
        return;
    StLowering l(*this);
    // A root whose kind is not Void is a single expression, used as a condition and lowered with
    // LowerB; otherwise the root is a statement list.
    m_fnCondition = m_nodes[static_cast<std::size_t>(m_root)].kind != StKind::Void;
    m_fnRoot = m_fnCondition ? l.LowerB(m_root) : l.LowerList(m_root);
}

void CR8RunStCode::Execute(CR8RunMemory& memory, StBudget& budget) const
{
    if (m_root < 0)
        return;
    StMachine tree(*this, memory, budget);
    // Condition code, and code with no closures, runs in the tree. The Flow returned at the top
    // level is discarded, so Exit and Return just end the run.
    if (m_fnRoot < 0 || m_fnCondition)
    {
        tree.Exec(m_root);
        return;
    }
    StRun run{tree, memory, memory.vars.data(), m_fns.data(), m_nodes.data()};
    RunList(run, m_fnRoot);
}

bool CR8RunStCode::Evaluate(CR8RunMemory& memory, StBudget& budget) const
{
    // With no code the result is FALSE.
    if (m_root < 0)
        return false;
    StMachine tree(*this, memory, budget);
    // Unlowered code and statement code are evaluated by the tree's B; a lowered condition calls
    // its root BOOL closure.
    if (m_fnRoot < 0 || !m_fnCondition)
        return tree.B(m_root);
    StRun run{tree, memory, memory.vars.data(), m_fns.data(), m_nodes.data()};
    return run.fns[m_fnRoot].fn.b(run, run.fns[m_fnRoot]);
}

} // namespace r8
