// What the controller's code reads and writes: the variables with their
// declared types and forces, function block instances, step flags and the
// clock. Plain data shared by the ST machine and the chart evolution.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace r8
{

// Declared types of variables.
enum class RunVarType : std::uint8_t
{
    Bool,
    Int,
    DInt,
    UInt,
    UDInt,
    Real,
    LReal,
    Time,
    String,
    Ton,
    Tof,
    Tp,
    RTrig,
    FTrig,
};

// The type by its IEC name (any case); false for an unknown name.
bool RunVarTypeFromName(const std::string& name, RunVarType& type);
const char* RunVarTypeName(RunVarType type);
bool IsFunctionBlock(RunVarType type);
bool IsIntegerType(RunVarType type);

// Wraps an integer to the range of the declared type (two's complement, as
// the target stores it).
inline std::int64_t WrapInteger(RunVarType type, std::int64_t value)
{
    switch (type)
    {
    case RunVarType::Bool: return value != 0 ? 1 : 0;
    case RunVarType::Int: return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
    case RunVarType::UInt: return static_cast<std::uint16_t>(value);
    case RunVarType::DInt: return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    case RunVarType::UDInt: return static_cast<std::uint32_t>(value);
    default: return value;
    }
}

// State of a timer or edge detector instance.
struct RunFbState
{
    bool in = false;
    bool q = false;
    bool prev = false;
    bool running = false;
    std::int64_t pt = 0;
    std::int64_t et = 0;
    std::int64_t start = 0;
};

struct RunVar
{
    std::string name;
    RunVarType type = RunVarType::Bool;
    std::int64_t i = 0; // BOOL, integers, TIME (ms)
    double r = 0.0;     // REAL, LREAL
    std::string s;      // STRING
    RunFbState fb;
    bool forced = false;
};

struct RunStepState
{
    unsigned number = 0;
    bool active = false;
    std::int64_t activatedAt = 0; // clock when it became active
    std::int64_t frozenT = 0;     // its time when it was last deactivated
};

class CR8RunMemory
{
public:
    // Declares a variable; the initial value is ST literal text (empty for
    // the type's zero). False with a reason when the name is taken or the
    // type or value is wrong.
    bool Declare(const std::string& name, RunVarType type, const std::string& init,
                 std::string& error);
    int FindVar(const std::string& name) const; // -1 when undeclared

    // Sets a variable from text as a literal of its type (TRUE, 12, 1.5,
    // t#2s, 'text' or plain text for STRING). Writes to a forced variable
    // are refused unless force is set (which forces it).
    bool SetFromText(int index, const std::string& text, bool force, std::string& error);
    std::string FormatValue(int index) const;

    std::int64_t StepTime(const RunStepState& step) const
    {
        return step.active ? now - step.activatedAt : step.frozenT;
    }

    std::vector<RunVar> vars;
    std::vector<RunStepState> steps;
    std::vector<std::uint8_t> transValues; // each transition's last condition value
    std::int64_t now = 0;                  // ms on the controller's clock

private:
    std::map<std::string, int> m_byName; // upper-cased
};

// Text of a TIME value as T#...: days to milliseconds, parts that are 0 left out.
std::string FormatTime(std::int64_t ms);

} // namespace r8
