/*
 * Tests the undo history: commands carrying a kind and a text, a stack that keeps the newest at
 * its head and drops the oldest past its limit, and a history of undo and redo stacks. Commands
 * are recorded by copy or by move, and popped by copying into the caller's command. A fresh edit
 * empties the redo stack. A snapshot's string room is kept as spare when the snapshot leaves the
 * history.
 */
#include "undo/R8EditUndoRedo.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

// Builds a heap-owned snapshot command, the form Push takes over.
std::unique_ptr<CR8EditUndoCommand> Snapshot(const std::string& text)
{
    auto command = std::make_unique<CR8EditUndoCommand>();
    command->SetSnapshot(text);
    return command;
}

// Texts from head (newest) to tail.
std::vector<std::string> Texts(const CR8EditUndoStack& stack)
{
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < stack.GetCount(); ++i)
        texts.push_back(stack.GetAt(i)->GetText());
    return texts;
}

} // namespace

TEST(UndoCommand, CopyFromCopiesOrEmpties)
{
    // Kind 2 is not one of the named kinds, and CopyFrom still carries it over unchanged.
    CR8EditUndoCommand source(2, "chart");
    CR8EditUndoCommand target;
    target.CopyFrom(&source);
    EXPECT_EQ(target.GetKind(), 2);
    EXPECT_EQ(target.GetText(), "chart");
    // Copying from itself keeps the text; copying from null resets the kind to empty and the text
    // to "".
    target.CopyFrom(&target);
    EXPECT_EQ(target.GetText(), "chart");
    target.CopyFrom(nullptr);
    EXPECT_EQ(target.GetKind(), UNDO_KIND_EMPTY);
    EXPECT_EQ(target.GetText(), "");
    target.SetSnapshot("again");
    EXPECT_EQ(target.GetKind(), UNDO_KIND_SNAPSHOT);
    EXPECT_TRUE(target.IsApplicable());
    // Only the snapshot kind counts as applicable: kind 4 with text is not, and neither is a
    // default command.
    EXPECT_FALSE(CR8EditUndoCommand(4, "x").IsApplicable());
    EXPECT_FALSE(CR8EditUndoCommand().IsApplicable());
}

TEST(UndoStack, NewestAtTheHeadAndTheOldestDroppedPastTheLimit)
{
    CR8EditUndoStack stack;
    // The default limit is 16; popping an empty stack answers null, and pushing null adds nothing.
    EXPECT_EQ(stack.GetLimit(), 16);
    EXPECT_FALSE(stack.HasCommands());
    EXPECT_EQ(stack.Pop(), nullptr);
    stack.Push(nullptr);
    EXPECT_FALSE(stack.HasCommands());

    // Seventeen pushes against a limit of 16 drop "1", so index 0 holds "17", index 15 holds "2"
    // and index 16 answers null.
    for (int i = 1; i <= 17; ++i)
        stack.Push(Snapshot(std::to_string(i)));
    ASSERT_EQ(stack.GetCount(), 16u);
    EXPECT_EQ(stack.GetAt(0)->GetText(), "17");
    EXPECT_EQ(stack.GetAt(15)->GetText(), "2");
    EXPECT_EQ(stack.GetAt(16), nullptr);

    // Pop hands back the head and takes it off, so the count goes from 16 to 15.
    auto head = stack.Pop();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->GetText(), "17");
    EXPECT_EQ(stack.GetCount(), 15u);
    stack.ClearHistory();
    EXPECT_FALSE(stack.HasCommands());
}

TEST(UndoStack, LimitOfZeroOrLessKeepsNothing)
{
    // Any limit of zero or below keeps no command at all.
    for (int limit : {0, -1, -100})
    {
        CR8EditUndoStack stack;
        stack.SetLimit(limit);
        stack.Push(Snapshot("a"));
        stack.Push(Snapshot("b"));
        EXPECT_FALSE(stack.HasCommands()) << limit;
    }
}

TEST(UndoRedo, RecordingCopiesAndAnEditEmptiesRedo)
{
    CR8EditUndoRedo history;
    CR8EditUndoCommand command;
    command.SetSnapshot("one");
    // RecordUndo stores a copy, so changing the command afterwards leaves "one" on the stack.
    history.RecordUndo(&command, false);
    command.SetText("changed afterwards");
    ASSERT_TRUE(history.CanUndo());
    EXPECT_EQ(history.GetUndoStack().GetAt(0)->GetText(), "one");

    command.SetText("redo step");
    // RecordRedo touches only the redo stack; the undo count stays at 1.
    history.RecordRedo(&command);
    EXPECT_EQ(history.GetUndoStack().GetCount(), 1u);
    ASSERT_TRUE(history.CanRedo());

    command.SetText("kept");
    // The second argument true keeps the redo steps; false empties them, as an edit does. The undo
    // stack then reads "kept", "kept", "one".
    history.RecordUndo(&command, true);
    EXPECT_TRUE(history.CanRedo());
    history.RecordUndo(&command, false);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(Texts(history.GetUndoStack()), (std::vector<std::string>{"kept", "kept", "one"}));

    // Null arguments record nothing and leave both stacks as they were.
    history.RecordUndo(nullptr, false);
    history.RecordRedo(nullptr);
    EXPECT_EQ(history.GetUndoStack().GetCount(), 3u);
    EXPECT_FALSE(history.CanRedo());
}

TEST(UndoRedo, PopCopiesIntoTheCallersCommand)
{
    CR8EditUndoRedo history;
    CR8EditUndoCommand command;
    EXPECT_FALSE(history.PopUndo(&command));
    EXPECT_FALSE(history.PopRedo(&command));

    command.SetSnapshot("a");
    history.RecordUndo(&command, false);
    // Popping into null answers false and leaves the step on the stack.
    EXPECT_FALSE(history.PopUndo(nullptr));
    EXPECT_TRUE(history.CanUndo());

    CR8EditUndoCommand target;
    // PopUndo copies kind and text into the caller's command, then removes the step.
    EXPECT_TRUE(history.PopUndo(&target));
    EXPECT_EQ(target.GetKind(), UNDO_KIND_SNAPSHOT);
    EXPECT_EQ(target.GetText(), "a");
    EXPECT_FALSE(history.CanUndo());

    history.RecordRedo(&target);
    CR8EditUndoCommand redone;
    EXPECT_TRUE(history.PopRedo(&redone));
    EXPECT_EQ(redone.GetText(), "a");
}

// A command given up is taken over whole (kind and text) and left empty; the
// stacks and their rules are the same as for the copying forms.
TEST(UndoRedo, RecordingAMovedCommandTakesItOver)
{
    CR8EditUndoRedo history;
    CR8EditUndoCommand redo(UNDO_KIND_SNAPSHOT, "redo");
    history.RecordRedo(std::move(redo));
    EXPECT_EQ(redo.GetKind(), UNDO_KIND_EMPTY);
    EXPECT_EQ(redo.GetText(), "");
    ASSERT_TRUE(history.CanRedo());

    CR8EditUndoCommand kept(UNDO_KIND_SNAPSHOT, "kept");
    history.RecordUndo(std::move(kept), true);
    EXPECT_TRUE(history.CanRedo());
    CR8EditUndoCommand dropped(2, "drops redo");
    history.RecordUndo(std::move(dropped), false);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(Texts(history.GetUndoStack()), (std::vector<std::string>{"drops redo", "kept"}));
    EXPECT_EQ(history.GetUndoStack().GetAt(0)->GetKind(), 2);

    CR8EditUndoCommand self(UNDO_KIND_SNAPSHOT, "self");
    // Taking over from itself must leave the text in place.
    self.TakeFrom(self);
    EXPECT_EQ(self.GetText(), "self");
}

// A snapshot that leaves the history (past the limit, or a redo step an edit
// discards) lends its room to the next one; clearing the history frees it.
TEST(UndoRedo, ASnapshotLeavingTheHistoryLeavesItsRoomAsSpare)
{
    // At 100000 characters, a capacity check can tell this string's room apart from that of a
    // short string.
    const std::string big(100000, 'x');
    CR8EditUndoRedo history;
    EXPECT_EQ(history.TakeSpareText().capacity(), std::string().capacity());
    // With a limit of 1, the second snapshot pushes out the first, and the first's room becomes
    // the spare; the first recording alone leaves none.
    history.SetLimit(1);
    history.RecordUndo(CR8EditUndoCommand(UNDO_KIND_SNAPSHOT, big), false);
    EXPECT_EQ(history.TakeSpareText().capacity(), std::string().capacity());
    history.RecordUndo(CR8EditUndoCommand(UNDO_KIND_SNAPSHOT, "small"), false);
    std::string spare = history.TakeSpareText();
    EXPECT_TRUE(spare.empty());
    // The spare string is handed back empty but keeps at least the big snapshot's capacity.
    EXPECT_GE(spare.capacity(), big.size());
    EXPECT_EQ(Texts(history.GetUndoStack()), (std::vector<std::string>{"small"}));
    // Taken once only.
    EXPECT_LT(history.TakeSpareText().capacity(), big.size());

    history.RecordRedo(CR8EditUndoCommand(UNDO_KIND_SNAPSHOT, big));
    // Recording with false discards the big redo step, and its room becomes the spare.
    history.RecordUndo(CR8EditUndoCommand(UNDO_KIND_SNAPSHOT, "edit"), false);
    EXPECT_FALSE(history.CanRedo());
    // A spare smaller than the one already held is not kept.
    history.KeepSpareText(std::string("tiny")); // smaller room is not kept
    EXPECT_GE(history.TakeSpareText().capacity(), big.size());

    history.KeepSpareText(std::string(big));
    // ClearHistory drops the spare room along with both stacks.
    history.ClearHistory();
    EXPECT_LT(history.TakeSpareText().capacity(), big.size());
}

TEST(UndoRedo, SetLimitEmptiesBothAndAnswersTheSize)
{
    CR8EditUndoRedo history;
    CR8EditUndoCommand command;
    command.SetSnapshot("x");
    // SetLimit empties both stacks each time and answers the size it was given, 0 and -2 included.
    for (int size : {3, 3, 0, -2})
    {
        history.RecordUndo(&command, false);
        history.RecordRedo(&command);
        EXPECT_EQ(history.SetLimit(size), size);
        EXPECT_FALSE(history.CanUndo());
        EXPECT_FALSE(history.CanRedo());
    }
    // After limit 3, five records leave three steps; the redo stack gets the same limit.
    history.SetLimit(3);
    for (int i = 0; i < 5; ++i)
        history.RecordUndo(&command, false);
    EXPECT_EQ(history.GetUndoStack().GetCount(), 3u);
    EXPECT_EQ(history.GetRedoStack().GetLimit(), 3);
    history.ClearHistory();
    EXPECT_FALSE(history.CanUndo());
}
