/* A minimal workbench in plain C: loads the chart editor, creates an editor
 * window, loads a chart, inserts a step, saves, and prints every
 * notification the editor posts. Build against the kit:
 *   i686-w64-mingw32-gcc -I include host.c -L lib/mingw -lR8EditSFC -o host-c.exe
 * Run it beside R8EditSFC.dll:  host-c.exe CHART.sfc OUT.sfc */
#include <windows.h>
#include <stdio.h>
#include <string.h>

#include "R8EditSFC.h"

static HWND g_editor;

/* Runs one command; missing arguments are null pointers. */
static DWORD_PTR Run(const char* a0, const char* a1, const char* a2)
{
    const char* argv[3];
    argv[0] = a0;
    argv[1] = a1;
    argv[2] = a2;
    return Q2ExecuteCommand(g_editor, 3, argv);
}

static LRESULT CALLBACK FrameProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_COMMAND && (HWND)lParam == g_editor && g_editor != NULL)
    {
        const char* what = "?";
        switch (HIWORD(wParam))
        {
        case R8N_DBLCLK: what = "double click"; break;
        case R8N_CONTEXTMENU: what = "context menu"; break;
        case R8N_CARETMOVED: what = "caret moved"; break;
        case R8N_SETFOCUS: what = "focus"; break;
        case R8N_CHANGED: what = "changed"; break;
        default: break;
        }
        printf("notification %u (%s) from control %u\n", HIWORD(wParam), what, LOWORD(wParam));
        return 0;
    }
    return DefWindowProcA(hWnd, msg, wParam, lParam);
}

static void Pump(void)
{
    MSG msg;
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
    {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

int main(int argc, char** argv)
{
    WNDCLASSA wc;
    HWND frame;
    const char* text;
    int status = 0;

    if (argc != 3)
    {
        fprintf(stderr, "usage: host-c CHART.sfc OUT.sfc\n");
        return 2;
    }
    printf("editor class: %s\n", Q2GetClassName());

    memset(&wc, 0, sizeof wc);
    wc.lpfnWndProc = FrameProc;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.lpszClassName = "HostCFrame";
    RegisterClassA(&wc);
    frame = CreateWindowExA(0, "HostCFrame", "host-c", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, NULL, NULL,
                            wc.hInstance, NULL);
    g_editor = CreateWindowExA(0, R8EDITSFC_CLASSNAME, "", WS_CHILD | WS_VISIBLE, 0, 0, 800, 600, frame,
                               (HMENU)(INT_PTR)100, wc.hInstance, NULL);
    if (frame == NULL || g_editor == NULL)
    {
        fprintf(stderr, "host-c: cannot create the editor window\n");
        return 1;
    }

    Run("Load", argv[1], NULL);
    Pump();
    printf("loaded %s: %lu x %lu cells\n", argv[1], (unsigned long)Run("GetWidth", NULL, NULL),
           (unsigned long)Run("GetHeight", NULL, NULL));

    /* Below the last row, so the new step does not land on an element. */
    {
        char row[16];
        sprintf(row, "%lu", (unsigned long)Run("GetHeight", NULL, NULL));
        Run("GotoXY", "0", row);
    }
    Pump();
    Run("InsertStep", NULL, NULL);
    Pump();
    printf("modified: %lu\n", (unsigned long)SendMessageA(g_editor, R8M_ISMODIFIED, 0, 0));

    Run("Save", argv[2], NULL);
    text = (const char*)SendMessageA(g_editor, R8M_GETTEXT, 0, 0);
    printf("saved %s: %lu bytes of chart text\n", argv[2], (unsigned long)strlen(text != NULL ? text : ""));
    if (text == NULL || strstr(text, "_step") == NULL)
        status = 1;

    DestroyWindow(frame);
    Pump();
    printf("done\n");
    return status;
}
