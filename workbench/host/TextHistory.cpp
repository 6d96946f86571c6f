/*
 * Keeps whole snapshots of text and caret on undo and redo stacks around the current state. Edited
 * groups typing into steps, and Undo and Redo swap current with a stack top.
 */
#include "workbench/host/TextHistory.h"

#include <utility>

namespace sfchost
{

TextHistory::TextHistory(State initial) : current(std::move(initial)) {}

void TextHistory::Edited(State now, std::uint64_t ms, bool newStep)
{
    // A change of caret or colour alone moves the caret and records nothing.
    if (now.text == current.text)
    {
        current.caret = now.caret;
        return;
    }
    // Starts a new step when no step is open, the caller forces one, or the clock went back or
    // paused beyond kPauseMs. For edits at 0, 500 and 1600 ms, the first two merge and the third
    // starts a new step.
    if (!stepOpen || newStep || ms < lastEdit || ms - lastEdit > kPauseMs)
    {
        undo.push_back(current);
        // Past kLimit, the oldest snapshot is dropped.
        if (undo.size() > kLimit)
            undo.erase(undo.begin());
    }
    redo.clear();
    current = std::move(now);
    lastEdit = ms;
    stepOpen = true;
}

std::optional<TextHistory::State> TextHistory::Undo()
{
    if (undo.empty())
        return std::nullopt;
    redo.push_back(std::move(current));
    current = std::move(undo.back());
    undo.pop_back();
    // Closing the step makes typing after an undo start a fresh step.
    stepOpen = false;
    return current;
}

std::optional<TextHistory::State> TextHistory::Redo()
{
    if (redo.empty())
        return std::nullopt;
    undo.push_back(std::move(current));
    current = std::move(redo.back());
    redo.pop_back();
    stepOpen = false;
    return current;
}

} // namespace sfchost
