// The help call: the workbench's help library is loaded by name for each
// request and freed right after; without it a request does nothing.
#pragma once

#include "frame/Win32.h"

// Asks Q2HLP.dll to show the topic of the topic group; owner may be null.
void R8EditCallHelp(HWND owner, LPCSTR group, LPCSTR topic);
