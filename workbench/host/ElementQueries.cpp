/*
 * Answers questions about the element under the caret by sending commands through the runner:
 * whether the selection is a single element, its code target, its lock, and why it may only be
 * read.
 */
#include "workbench/host/ElementQueries.h"

namespace sfchost
{

namespace
{

constexpr DWORD_PTR kOneCell = 0x10001;

} // namespace

CodeTarget TargetAtCaret(const CommandRunner& runner, HWND editor, int block)
{
    if (!IsElementAtCaret(runner, editor))
        return CodeTarget{};
    return TargetFor(static_cast<unsigned long>(runner.Execute(editor, {"GetItemType"})),
                     static_cast<long>(runner.Execute(editor, {"GetSelRefNum"})), block);
}

std::string ReadOnlyReason(const CommandRunner& runner, HWND editor)
{
    // Checked in this order, so an online chart reports being online even when it is also
    // read-only.
    if (runner.Execute(editor, {"IsDebug"}) != 0)
        return "the chart is online";
    if (runner.Execute(editor, {"IsReadOnly"}) != 0)
        return "the chart is read-only";
    if (IsLockedAtCaret(runner, editor))
        return "the element is locked";
    return std::string();
}

bool IsLockedAtCaret(const CommandRunner& runner, HWND editor)
{
    if (!IsElementAtCaret(runner, editor))
        return false;
    // The reference number goes to the lock queries as a text argument.
    const std::string number = std::to_string(runner.Execute(editor, {"GetSelRefNum"}));
    switch (runner.Execute(editor, {"GetItemType"}))
    {
    case kKindStep:
        return runner.Execute(editor, {"IsStepLock", number}) != 0;
    case kKindTransition:
        return runner.Execute(editor, {"IsTransLock", number}) != 0;
    default:
        // Notes, macro steps and jumps have no lock query of their own: a
        // writable chart refuses to cut exactly the locked ones.
        return runner.Execute(editor, {"IsReadOnly"}) == 0 &&
               runner.Execute(editor, {"CanCut"}) == 0;
    }
}

bool IsElementAtCaret(const CommandRunner& runner, HWND editor)
{
    // The selection size is asked only when there is an item type at all.
    return runner.Execute(editor, {"GetItemType"}) != 0 &&
           runner.Execute(editor, {"GetSelSize"}) == kOneCell;
}

} // namespace sfchost
