/*
 * Maps an element kind and a text block to the editor commands that read and write that text, plus
 * a window title, all through one table. Each lookup scans kCommands for the exact kind and block
 * pair; a pair with no row has no commands, and its target is invalid.
 */
#include "workbench/host/CodeTarget.h"

namespace sfchost
{

namespace
{

struct Commands
{
    unsigned long kind;
    int block;
    const char* get;
    const char* set;
    const char* name;
};

// Steps have five blocks, transitions two, and macro steps and notes only their note. kKindJump
// has no row, so a jump is never valid. The note row has an empty name, so its title is just "Note
// 15".
const Commands kCommands[] = {
    {kKindStep, kBlockMain, "GetStepCode_Def", "SetStepCode_Def", "action (Act.)"},
    {kKindStep, kBlockP1, "GetStepCode_P1", "SetStepCode_P1", "P1 action"},
    {kKindStep, kBlockN, "GetStepCode_N", "SetStepCode_N", "N action"},
    {kKindStep, kBlockP0, "GetStepCode_P0", "SetStepCode_P0", "P0 action"},
    {kKindStep, kBlockNote, "GetStepNote", "SetStepNote", "note"},
    {kKindTransition, kBlockMain, "GetTransCode", "SetTransCode", "condition"},
    {kKindTransition, kBlockNote, "GetTransNote", "SetTransNote", "note"},
    {kKindMacro, kBlockNote, "GetMacroNote", "SetMacroNote", "note"},
    {kKindNote, kBlockNote, "GetCommentNote", "SetCommentNote", ""},
};

const Commands* Find(const CodeTarget& target)
{
    for (const Commands& c : kCommands)
        if (c.kind == target.kind && c.block == target.block)
            return &c;
    return nullptr;
}

} // namespace

bool CodeTarget::IsValid() const
{
    // The number must also be positive, so a default CodeTarget (number 0) is invalid.
    return number > 0 && Find(*this) != nullptr;
}

const char* CodeTarget::GetCommand() const
{
    const Commands* c = Find(*this);
    return c != nullptr ? c->get : nullptr;
}

const char* CodeTarget::SetCommand() const
{
    const Commands* c = Find(*this);
    return c != nullptr ? c->set : nullptr;
}

std::string CodeTarget::Title() const
{
    const Commands* c = Find(*this);
    if (c == nullptr)
        return std::string();
    // Any kind other than step, transition or macro is titled "Note"; only kKindNote reaches here,
    // because Find succeeded.
    const char* element = kind == kKindStep         ? "Step "
                          : kind == kKindTransition ? "Transition "
                          : kind == kKindMacro      ? "Macro step "
                                                    : "Note ";
    std::string title = element + std::to_string(number);
    if (c->name[0] != '\0')
        title += std::string(" - ") + c->name;
    return title;
}

CodeTarget TargetFor(unsigned long kind, long number, int block)
{
    CodeTarget target{kind, number, block};
    // Macro steps and notes are moved to their note block before the check, so any requested block
    // opens it. An invalid request comes back as a default CodeTarget.
    if (kind == kKindMacro || kind == kKindNote)
        target.block = kBlockNote;
    if (!target.IsValid())
        return CodeTarget{};
    return target;
}

} // namespace sfchost
