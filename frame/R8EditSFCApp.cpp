/*
 * Holds the module's single application object, command map, capture flags and drawing library as
 * file-level objects, reached through accessor functions. InitInstance registers the two window
 * classes and ExitInstance unregisters them. The drawing library is made on first use and freed by
 * ReleaseModuleGDI.
 */
#include "frame/R8EditSFCApp.h"

#include "win32/Q2GDIWrapApi.h"

#include <memory>

namespace
{

CR8EditSFCApp theApp;
const r8::CR8MapCommand theCommandMap;
MouseCaptureFlags theCapture;
// Loaded with the library and freed when it unloads.
std::unique_ptr<CQ2GDIWrapApi> theGDI;

} // namespace

void ReleaseModuleGDI()
{
    theGDI.reset();
}

CR8EditSFCApp& ModuleApp()
{
    return theApp;
}

HINSTANCE ModuleInstance()
{
    return theApp.GetInstance();
}

const r8::CR8MapCommand& ModuleCommandMap()
{
    return theCommandMap;
}

CQ2GDIWrapApi& ModuleGDI()
{
    // Created on first request; after ReleaseModuleGDI the next call makes a new one.
    if (!theGDI)
        theGDI = std::make_unique<CQ2GDIWrapApi>();
    return *theGDI;
}

MouseCaptureFlags& ModuleCapture()
{
    return theCapture;
}

void CR8EditSFCApp::InitInstance(HINSTANCE module, WNDPROC editorProc)
{
    instance = module;
    // The flags are reset so no window starts out holding a button.
    theCapture = MouseCaptureFlags{};

    WNDCLASSA editor = {};
    editor.style = CS_DBLCLKS | CS_GLOBALCLASS;
    editor.lpfnWndProc = editorProc;
    // One object pointer per window: four bytes in the 32-bit DLL.
    editor.cbWndExtra = sizeof(void*);
    editor.hInstance = module;
    editor.lpszClassName = kEditorClassName;
    // The atom is kept so IsEditorWindow can compare classes; the tooltip class's atom is not
    // kept, since ExitInstance unregisters both classes by name.
    editorAtom = RegisterClassA(&editor);

    WNDCLASSA tooltip = {};
    tooltip.style = CS_GLOBALCLASS;
    tooltip.lpfnWndProc = TooltipWindowProc;
    tooltip.cbWndExtra = sizeof(void*);
    tooltip.hInstance = module;
    tooltip.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    tooltip.lpszClassName = kTooltipClassName;
    RegisterClassA(&tooltip);
}

bool CR8EditSFCApp::IsEditorWindow(HWND hWnd) const
{
    // When registration failed the atom is 0, and no window counts as an editor.
    return editorAtom != 0 && GetClassWord(hWnd, GCW_ATOM) == editorAtom;
}

void CR8EditSFCApp::ExitInstance()
{
    UnregisterClassA(kTooltipClassName, instance);
    UnregisterClassA(kEditorClassName, instance);
}
