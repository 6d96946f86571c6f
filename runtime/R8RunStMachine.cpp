// The evaluator of compiled Structured Text: one function per static type,
// a switch per node. Loops draw on the cycle's budget.
#include "runtime/R8RunStCode.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace r8
{

namespace
{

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

// Narrows to REAL without the undefined conversion of an out-of-range value.
double ToFloat(double v)
{
    if (v > 3.4028234663852886e38)
        return HUGE_VAL;
    if (v < -3.4028234663852886e38)
        return -HUGE_VAL;
    return static_cast<float>(v);
}

} // namespace

class StMachine
{
public:
    // Nothing declares variables or adds nodes while code runs, so both
    // arrays stay where they are for the machine's life.
    StMachine(const CR8RunStCode& c, CR8RunMemory& m, StBudget& b)
        : code(c), memory(m), budget(b), nodes(c.m_nodes.data()), vars(m.vars.data())
    {
    }

    const StNode& N(std::int32_t i) const { return nodes[i]; }

    [[noreturn]] void Fault(const StNode& n, const char* why)
    {
        throw StFault{n.line, n.column, why};
    }

    void Tick(const StNode& n)
    {
        if (++budget.used > budget.limit)
            Fault(n, "watchdog: a loop did not end within the cycle");
    }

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
        case StOp::ToBool:
            return n.argKind == StKind::Real ? RL(n.a) != 0.0 : IL(n.a) != 0;
        case StOp::Sel: return BL(n.a) ? BL(n.c) : BL(n.b);
        default: return I(i) != 0;
        }
    }

    // Strings stay out of the hot evaluators: their temporaries would give
    // every call a heavier frame.
    [[gnu::noinline]] bool Compare(const StNode& n)
    {
        int c;
        switch (n.argKind)
        {
        case StKind::Real:
        {
            const double a = RL(n.a);
            const double b = RL(n.b);
            c = a < b ? -1 : (a > b ? 1 : 0);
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
        case StOp::Div:
        case StOp::Mod:
        {
            const std::int64_t a = IL(n.a);
            const std::int64_t b = IL(n.b);
            if (b == 0)
                Fault(n, "division by zero");
            if (b == -1)
                return n.op == StOp::Div ? WrapSub(0, a) : 0;
            return n.op == StOp::Div ? a / b : a % b;
        }
        case StOp::And: return IL(n.a) & IL(n.b);
        case StOp::Or: return IL(n.a) | IL(n.b);
        case StOp::Xor: return IL(n.a) ^ IL(n.b);
        case StOp::RealToInt:
        {
            const double v = RL(n.a);
            return n.j != 0 ? RoundToInt(std::trunc(v)) : RoundToInt(v);
        }
        case StOp::Wrap: return WrapInteger(n.varType, IL(n.a));
        case StOp::BoolToInt: return BL(n.a) ? 1 : 0;
        case StOp::StringToInt: return StringToInt(n.a);
        case StOp::Abs:
        {
            const std::int64_t v = IL(n.a);
            return v < 0 ? WrapSub(0, v) : v;
        }
        case StOp::Min: return std::min(IL(n.a), IL(n.b));
        case StOp::Max: return std::max(IL(n.a), IL(n.b));
        case StOp::Limit:
        {
            const std::int64_t lo = IL(n.a);
            const std::int64_t v = IL(n.b);
            const std::int64_t hi = IL(n.c);
            return v < lo ? lo : (v > hi ? hi : v);
        }
        case StOp::Sel: return BL(n.a) ? IL(n.c) : IL(n.b);
        default: return B(i) ? 1 : 0;
        }
    }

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
        case StOp::Min: return std::fmin(RL(n.a), RL(n.b));
        case StOp::Max: return std::fmax(RL(n.a), RL(n.b));
        case StOp::Limit:
        {
            const double lo = RL(n.a);
            const double v = RL(n.b);
            const double hi = RL(n.c);
            return v < lo ? lo : (v > hi ? hi : v);
        }
        case StOp::Sel: return BL(n.a) ? RL(n.c) : RL(n.b);
        default: return 0.0;
        }
    }

    [[gnu::noinline]] std::int64_t StringToInt(std::int32_t i)
    {
        return std::strtoll(S(i).c_str(), nullptr, 10);
    }

    [[gnu::noinline]] double StringToReal(std::int32_t i)
    {
        return std::strtod(S(i).c_str(), nullptr);
    }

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
        case RunVarType::RTrig: fb.q = fb.in && !fb.prev; break;
        case RunVarType::FTrig: fb.q = !fb.in && fb.prev; break;
        default: break;
        }
        fb.prev = fb.in;
    }

    Flow Exec(std::int32_t s)
    {
        for (; s >= 0; s = N(s).next)
        {
            const StNode& n = N(s);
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
            if (f != Flow::Normal)
                return f;
        }
        return Flow::Normal;
    }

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

void CR8RunStCode::Execute(CR8RunMemory& memory, StBudget& budget) const
{
    if (m_root >= 0)
        StMachine(*this, memory, budget).Exec(m_root);
}

bool CR8RunStCode::Evaluate(CR8RunMemory& memory, StBudget& budget) const
{
    return m_root >= 0 && StMachine(*this, memory, budget).B(m_root);
}

} // namespace r8
