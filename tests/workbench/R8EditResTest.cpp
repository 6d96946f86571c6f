// The shared-dialog library: its entries, and its two dialogs over a
// project of the database stand-in, answered by a second thread.
#include "ServiceFixture.h"

#include <thread>

namespace
{

struct BlockRecord
{
    char name[256];
    DWORD id, nbIn, nbOut, instanciable, dbObject, reserved;
};
// The callee writes into this record, so its layout must match exactly: 256 name bytes plus six
// 4-byte DWORDs make 280. Any change to a field or to padding fails to compile instead of letting
// the dialog write past the fields.
static_assert(sizeof(BlockRecord) == 280);

using SelBlockFn = int(__cdecl*)(HWND, LPCSTR, BlockRecord*);
using EditVarPropsFn = int(__cdecl*)(HWND, LPCSTR, int, DWORD*);

// Polls up to 500 times, 10 ms apart, which is about five seconds, for a window with exactly this
// title. A window that exists but is not yet visible is not taken. The function returns nullptr on
// timeout, so the answering thread can give up.
HWND WaitForWindow(const char* title)
{
    for (int i = 0; i < 500; ++i)
    {
        HWND w = FindWindowA(nullptr, title);
        if (w != nullptr && IsWindowVisible(w))
            return w;
        Sleep(10);
    }
    return nullptr;
}

// Returns every entry in list order. Each entry is read into a 256-byte buffer, so entries are
// assumed to fit. A count of 0, or LB_ERR, which is negative, leaves the loop unrun and gives an
// empty vector.
std::vector<std::string> ListItems(HWND list)
{
    std::vector<std::string> items;
    const LRESULT n = SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i)
    {
        char text[256] = "";
        SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        items.push_back(text);
    }
    return items;
}

class SharedDialogs : public ServiceTest
{
protected:
    // The base fixture first picks a fresh folder, and only then is the library loaded and a
    // project created and opened there. A failed ASSERT_NE returns from SetUp before the project
    // exists.
    void SetUp() override
    {
        ServiceTest::SetUp();
        library = LoadLibraryA("R8EditRes.dll");
        ASSERT_NE(library, nullptr);
        CreateAndOpen();
    }
    void TearDown() override
    {
        // The library is released before the base fixture disconnects and deletes the project
        // files.
        FreeLibrary(library);
        ServiceTest::TearDown();
    }
    // Looks up an export and casts it to the signature the caller names. A missing export gives a
    // null pointer, so callers rely on the names checked in EveryEntryIsExported.
    template <class F> F Entry(const char* name)
    {
        return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(library, name)));
    }

    HMODULE library = nullptr;
};

} // namespace

TEST_F(SharedDialogs, EveryEntryIsExported)
{
    // Each name is checked separately, and the streamed name tells which export is missing.
    for (const char* name :
         {"R8RES_SelBlock", "R8RES_SelBlockEx", "R8RES_EditSpy", "R8RES_EditVarProps", "R8RES_EditComment",
          "R8RES_EditStructure", "R8RES_SetString", "R8RES_SetLangString", "R8RES_GetLangString",
          "R8RES_SelectLang", "R8RES_GetLang", "R8RES_LoadString", "R8RES_EditInitArray",
          "R8RES_EditGraProps", "R8RES_EditInPlace", "R8RES_EditValue", "R8RES_MessageBox",
          "R8RES_DisplayQuestion", "R8RES_DisplayQuestionAll", "R8RES_DisplayError",
          "R8RES_DisplayRangeError", "R8RES_DisplayWarning", "R8RES_DisplayInformation",
          "R8RES_EditIterate", "R8RES_EditVarPrefix", "R8RES_EditCreateFile"})
        EXPECT_NE(GetProcAddress(library, name), nullptr) << name;
    // These calls get null or zero arguments and no thread answers a dialog. Each call must
    // therefore return 0 without showing a window, or the test would block here.
    EXPECT_EQ(Entry<int(__cdecl*)()>("R8RES_EditSpy")(), 0);
    EXPECT_EQ(Entry<SelBlockFn>("R8RES_SelBlock")(nullptr, folder.c_str(), nullptr), 0);
    EXPECT_EQ(Entry<EditVarPropsFn>("R8RES_EditVarProps")(nullptr, folder.c_str(), 0, nullptr), 0);
}

TEST_F(SharedDialogs, SelectBlockListsTheRegistryAndTheProjectsBlocks)
{
    // Adds a user block to the project, so the list holds the project's block after the registry's
    // blocks.
    NewProgram("Dosing", Q2DB_PROG_USERBLOCK);
    BlockRecord record = {};
    lstrcpyA(record.name, "c"); // typed: the first block starting with C is chosen
    std::vector<std::string> items;
    std::string preselected;
    // The dialog call blocks this thread until the dialog closes, so a second thread finds the
    // window, reads and drives it, and closes it. The locals are captured by reference and are
    // read only after join.
    std::thread answer([&]
                       {
                           HWND dlg = WaitForWindow("Select a block");
                           if (dlg == nullptr)
                               return;
                           HWND list = GetDlgItem(dlg, 101);
                           items = ListItems(list);
                           char text[256] = "";
                           // The current selection's index is passed straight to LB_GETTEXT. With
                           // no selection it is LB_ERR, the read fails, and preselected stays
                           // empty.
                           SendMessageA(list, LB_GETTEXT, SendMessageA(list, LB_GETCURSEL, 0, 0),
                                        reinterpret_cast<LPARAM>(text));
                           preselected = text;
                           // A start index of -1 searches the whole list. LB_SELECTSTRING selects
                           // the first entry that begins with the given text, ignoring case.
                           SendMessageA(list, LB_SELECTSTRING, static_cast<WPARAM>(-1),
                                        reinterpret_cast<LPARAM>("Dosing"));
                           // Posting returns at once, so the thread can finish while the dialog
                           // handles OK and returns from the call below.
                           PostMessageA(dlg, WM_COMMAND, IDOK, 0);
                       });
    const int chosen = Entry<SelBlockFn>("R8RES_SelBlock")(nullptr, folder.c_str(), &record);
    // Joined before any check, so items and preselected are complete when read.
    answer.join();
    EXPECT_EQ(chosen, 1);
    // The list holds at least 25 entries. "&" comes first, "TON" appears somewhere and the
    // project's "Dosing" comes last. The typed "c" preselected "CTU".
    ASSERT_GE(items.size(), 25u);
    EXPECT_EQ(items.front(), "&");
    EXPECT_NE(std::find(items.begin(), items.end(), "TON"), items.end());
    EXPECT_EQ(items.back(), "Dosing");
    EXPECT_EQ(preselected, "CTU");
    EXPECT_STREQ(record.name, "Dosing");
    // The chosen block's id must be the one the service reports for the same name.
    EXPECT_EQ(record.id, api.Q2DB_FindType(conn, prj, "Dosing"));
    EXPECT_EQ(record.instanciable, 1u);
    EXPECT_EQ(record.dbObject, 1u);
    EXPECT_EQ(record.reserved, 0u);
}

TEST_F(SharedDialogs, SelectBlockCancelledLeavesTheRecord)
{
    BlockRecord record = {};
    lstrcpyA(record.name, "TON");
    record.id = 77;
    // If the window never appears, the thread ends without answering.
    std::thread answer([&]
                       {
                           if (HWND dlg = WaitForWindow("Select a block"))
                               PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
                       });
    // Cancelling returns 0 and must not touch the record, even with an empty folder.
    EXPECT_EQ(Entry<SelBlockFn>("R8RES_SelBlock")(nullptr, "", &record), 0);
    answer.join();
    EXPECT_STREQ(record.name, "TON");
    EXPECT_EQ(record.id, 77u);
}

TEST_F(SharedDialogs, VariablePropertiesAreWrittenBack)
{
    const DWORD level = NewVar(globals, "bLevel");
    const DWORD pump = NewVar(globals, "bPump");
    // The order of the ids matters: the answering thread edits the entry at index 1, which is
    // pump.
    DWORD ids[2] = {level, pump};
    std::thread answer([&]
                       {
                           HWND dlg = WaitForWindow("Variable properties");
                           if (dlg == nullptr)
                               return;
                           // The second variable: a comment and the input flag.
                           SendDlgItemMessageA(dlg, 201, CB_SETCURSEL, 1, 0);
                           // Setting a combo box selection programmatically sends no
                           // CBN_SELCHANGE, so the notification is sent by hand. It is sent, not
                           // posted, so the dialog has switched to the second variable before the
                           // fields below are filled.
                           SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(201, CBN_SELCHANGE),
                                        reinterpret_cast<LPARAM>(GetDlgItem(dlg, 201)));
                           SetDlgItemTextA(dlg, 205, "Feed pump running");
                           CheckDlgButton(dlg, 203, BST_CHECKED);
                           PostMessageA(dlg, WM_COMMAND, IDOK, 0);
                       });
    // OK returns 1, and the edits are written to the project before the call returns.
    EXPECT_EQ(Entry<EditVarPropsFn>("R8RES_EditVarProps")(nullptr, folder.c_str(), 2, ids), 1);
    answer.join();
    EXPECT_EQ(Text(api.Q2DB_GetComment(conn, prj, pump)), "Feed pump running");
    DWORD flags = 0;
    // Null pointers skip the outputs not needed here.
    api.Q2DB_GetVarDesc(conn, prj, pump, nullptr, &flags, nullptr);
    EXPECT_EQ(flags & Q2DB_VAR_INPUT, static_cast<DWORD>(Q2DB_VAR_INPUT));
    EXPECT_EQ(Text(api.Q2DB_GetComment(conn, prj, level)), "") << "the first variable was not changed";
}
