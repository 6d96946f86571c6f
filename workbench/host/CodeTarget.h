// Which text of which element a code window edits, and the editor commands
// that read and write it. The element kinds are those GetItemType answers;
// the blocks are the editor's text indexes.
#pragma once

#include <string>

namespace sfchost
{

enum CodeBlock : int
{
    kBlockMain = 0, // a step's action (Act.), a transition's condition
    kBlockNote = 1,
    kBlockP1 = 2,
    kBlockN = 3,
    kBlockP0 = 4,
};

enum ItemKind : unsigned long
{
    kKindNote = 8,
    kKindJump = 16,
    kKindStep = 29,
    kKindMacro = 30,
    kKindTransition = 31,
};

struct CodeTarget
{
    unsigned long kind = 0;
    long number = 0;
    int block = kBlockMain;

    // False for a jump, an empty cell or a block the element does not have.
    bool IsValid() const;
    // Structured Text (coloured, completed, checked) rather than a note.
    bool IsCode() const { return block != kBlockNote; }
    const char* GetCommand() const;
    const char* SetCommand() const;
    // "Step 3 - N action", "Transition 2 - condition", "Note 15".
    std::string Title() const;
    bool operator==(const CodeTarget&) const = default;
};

// The text a request opens for the element under the caret: block is the
// text index asked for (a step zone's, or kBlockMain for a double click or
// Enter). Macro steps and notes have their note only, so any block opens it.
CodeTarget TargetFor(unsigned long kind, long number, int block);

} // namespace sfchost
