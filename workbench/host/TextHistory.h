// The code window's own undo and redo: the text and caret before each step
// of typing. Edits that follow each other within a short pause are one step,
// as a person types a word; a new line or a completion starts a new one.
// The window keeps its own history because colouring the text is itself a
// change to the control, which the control would otherwise undo first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sfchost
{

class TextHistory
{
public:
    struct State
    {
        std::string text;
        std::size_t caret = 0;
        bool operator==(const State&) const = default;
    };

    static constexpr std::uint64_t kPauseMs = 1000;
    static constexpr std::size_t kLimit = 500;

    TextHistory() = default;
    explicit TextHistory(State initial);

    // The text after an edit at time ms; newStep keeps it out of the step
    // before. A text that did not change (only colours did) is no edit.
    void Edited(State now, std::uint64_t ms, bool newStep = false);
    bool CanUndo() const { return !undo.empty(); }
    bool CanRedo() const { return !redo.empty(); }
    // The state to show; none when there is nothing to take back or redo.
    std::optional<State> Undo();
    std::optional<State> Redo();

private:
    std::vector<State> undo;
    std::vector<State> redo;
    State current;
    std::uint64_t lastEdit = 0;
    bool stepOpen = false;
};

} // namespace sfchost
