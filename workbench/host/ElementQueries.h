// What the host asks the editor about the element under the caret before it
// opens a code window or toggles a lock.
#pragma once

#include "workbench/host/CodeTarget.h"
#include "workbench/host/CommandRunner.h"

#include <windows.h>

#include <string>

namespace sfchost
{

// The text (block) of the element under the caret; invalid when there is
// no element with such a text.
CodeTarget TargetAtCaret(const CommandRunner& runner, HWND editor, int block);

// Why the element under the caret can only be read: the chart is online or
// read-only, or the element is locked; empty when it can be edited.
std::string ReadOnlyReason(const CommandRunner& runner, HWND editor);

bool IsLockedAtCaret(const CommandRunner& runner, HWND editor);

// True when the selection is the one cell of an element.
bool IsElementAtCaret(const CommandRunner& runner, HWND editor);

} // namespace sfchost
