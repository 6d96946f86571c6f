// File > Print Preview: the pages Print makes, one at a time in a window of
// their own, drawn the way the pages to PDF are (PrintFolioEx onto a sheet at
// the screen's resolution). Page Down and Page Up turn the pages, Escape
// closes the window.
#pragma once

#include "workbench/host/CommandRunner.h"
#include "workbench/host/PageGeometry.h"

#include <windows.h>

#include <functional>

namespace sfchost
{

// Opens the preview of the chart in editor laid out on page, owned by owner;
// done runs when the preview closes, to give the editor back the page it
// had. Returns the preview window, null when it could not be made.
HWND ShowPrintPreview(HWND owner, const CommandRunner& runner, HWND editor, const PageLayout& page,
                      std::function<void()> done);

} // namespace sfchost
