// The editor library's start: the module's state and its window classes, with
// the chart window's procedure. The library's entry calls it on load; tests
// that link the window layer call it once for their own module.
#pragma once

#include "win32/Win32.h"

void StartEditorModule(HINSTANCE instance);

LRESULT CALLBACK EditorWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
