/* F1 in an editor window made from the unpacked kit: built against the kit's
 * header and import library and run from the kit's bin folder, so the help
 * library and its books are the kit's own. For each cell it prints the help
 * viewer's title and the first line of the text it shows:
 *   <cell>: <title> | <first line> */
#include <windows.h>
#include <stdio.h>
#include <string.h>

#include "R8EditSFC.h"

static HWND g_editor;

static DWORD_PTR Run(const char* a0, const char* a1, const char* a2)
{
    const char* argv[3];
    argv[0] = a0;
    argv[1] = a1;
    argv[2] = a2;
    return Q2ExecuteCommand(g_editor, 3, argv);
}

static void Report(const char* what)
{
    char title[256] = "";
    char text[8192] = "";
    char* end;
    HWND viewer = FindWindowA("Q2HLPViewer", NULL);
    if (viewer == NULL)
    {
        printf("%s: (no viewer)\n", what);
        return;
    }
    GetWindowTextA(viewer, title, sizeof title);
    GetWindowTextA(GetDlgItem(viewer, 101), text, sizeof text);
    end = strpbrk(text, "\r\n");
    if (end != NULL)
        *end = '\0';
    printf("%s: %s | %s\n", what, title, text);
}

int main(void)
{
    static const char chart[] = "#info=SFCCHART\n@I1:0,0=1;\n@T2:1,0=1;\n@N3:0,2=0;A note\n#endinfo\n";
    static const struct
    {
        const char* what;
        const char* column;
        const char* row;
    } cells[] = {{"step", "0", "0"}, {"transition", "0", "1"}, {"note", "2", "0"}, {"empty", "3", "3"}};
    WNDCLASSA wc;
    HWND frame;
    size_t i;

    memset(&wc, 0, sizeof wc);
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.lpszClassName = "HelpFromKitFrame";
    RegisterClassA(&wc);
    frame = CreateWindowExA(0, "HelpFromKitFrame", "help", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, NULL, NULL,
                            wc.hInstance, NULL);
    g_editor = CreateWindowExA(0, R8EDITSFC_CLASSNAME, "", WS_CHILD | WS_VISIBLE, 0, 0, 800, 600, frame,
                               (HMENU)(INT_PTR)100, wc.hInstance, NULL);
    if (frame == NULL || g_editor == NULL)
    {
        fprintf(stderr, "help-from-kit: cannot create the editor window\n");
        return 1;
    }
    Run("SetText", chart, NULL);
    for (i = 0; i < sizeof cells / sizeof cells[0]; ++i)
    {
        Run("GotoXY", cells[i].column, cells[i].row);
        SendMessageA(g_editor, WM_KEYDOWN, VK_F1, 1);
        Report(cells[i].what);
    }
    DestroyWindow(frame);
    return 0;
}
