/*
 * Shows a modal value dialog built from an in-memory dialog template, with no resource. Run writes
 * a header and three controls into a Template: an edit box or a drop-down combo with kValueId, OK
 * and Cancel. It then runs DialogProc with a DialogData. DialogProc keeps that data in DWLP_USER
 * from WM_INITDIALOG on and fills the title, items and text. On OK it reads the text back and
 * looks for the item it names, ignoring case. Run copies the results to its caller only when the
 * dialog ends with IDOK.
 */
#include "sfcview/R8EditValueDlg.h"

#include "support/TextCase.h"

#include <cstring>

namespace
{

constexpr WORD kValueId = 1001;

struct DialogData
{
    // Title and items are borrowed from Run's arguments and live only while Run runs.
    const std::string* title;
    const std::vector<std::string>* items;
    std::string text;
    int index = -1;
};

// A dialog template in memory: words, with strings in UTF-16 and each item
// on a DWORD boundary.
class Template
{
public:
    void Word(WORD w) { words.push_back(w); }
    void Dword(DWORD d)
    {
        // Low word first, as the template format stores a DWORD.
        Word(LOWORD(d));
        Word(HIWORD(d));
    }
    void Text(const char* s)
    {
        // Each byte becomes one UTF-16 code unit with the same value.
        while (*s != '\0')
            Word(static_cast<unsigned char>(*s++));
        Word(0);
    }
    void Align()
    {
        // An odd word count gets one padding word, so the next item starts on a DWORD boundary of
        // the buffer.
        if (words.size() % 2 != 0)
            Word(0);
    }
    void Item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD atom,
              const char* text)
    {
        Align();
        Dword(style | WS_CHILD | WS_VISIBLE);
        Dword(0);
        Word(static_cast<WORD>(x));
        Word(static_cast<WORD>(y));
        Word(static_cast<WORD>(cx));
        Word(static_cast<WORD>(cy));
        Word(id);
        // 0xFFFF tells the dialog manager that the next word is a predefined class atom rather
        // than a class name.
        Word(0xFFFF);
        Word(atom);
        Text(text);
        // No creation data follows the title.
        Word(0);
    }
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words.data()); }

    std::vector<WORD> words;
};

INT_PTR CALLBACK DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Messages before WM_INITDIALOG find no data yet; only OK needs it.
    auto* data = reinterpret_cast<DialogData*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (msg)
    {
    case WM_INITDIALOG:
    {
        data = reinterpret_cast<DialogData*>(lParam);
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        SetWindowTextA(dialog, data->title->c_str());
        HWND value = GetDlgItem(dialog, kValueId);
        if (data->items != nullptr)
            for (const std::string& item : *data->items)
                SendMessageA(value, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
        SetWindowTextA(value, data->text.c_str());
        SetFocus(value);
        // FALSE because the focus was already set to the value control.
        return FALSE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK && data != nullptr)
        {
            char buffer[1024] = {};
            // The text read back is cut at 1023 characters.
            GetDlgItemTextA(dialog, kValueId, buffer, sizeof buffer);
            data->text = buffer;
            data->index = -1;
            if (data->items != nullptr)
                for (std::size_t i = 0; i < data->items->size(); ++i)
                    if (r8::EqualsNoCase((*data->items)[i], data->text))
                    {
                        data->index = static_cast<int>(i);
                        break;
                    }
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL)
        {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        break;
    default:
        break;
    }
    return FALSE;
}

} // namespace

bool CR8EditValueDlg::Run(HWND owner, const std::string& title,
                          const std::vector<std::string>* items, std::string& text, int& index)
{
    Template t;
    t.Dword(DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    t.Dword(0);
    // Three controls follow this header, which places the dialog at 0,0 with a size of 180 by 48
    // dialog units; DS_CENTER centres it on the owner.
    t.Word(3);
    t.Word(0);
    t.Word(0);
    t.Word(180);
    t.Word(48);
    t.Word(0); // no menu
    t.Word(0); // the standard class
    // The title is empty here; WM_INITDIALOG sets it from the data.
    t.Text("");
    // DS_SETFONT requires the point size and face name right after the title.
    t.Word(8);
    t.Text("MS Shell Dlg");
    if (items != nullptr)
        t.Item(CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 7, 7, 166, 120, kValueId,
               0x0085, "");
    else
        t.Item(ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 7, 166, 14, kValueId, 0x0081, "");
    t.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, 69, 28, 50, 14, IDOK, 0x0080, "OK");
    t.Item(BS_PUSHBUTTON | WS_TABSTOP, 123, 28, 50, 14, IDCANCEL, 0x0080, "Cancel");
    DialogData data;
    data.title = &title;
    data.items = items;
    data.text = text;
    const INT_PTR answer = DialogBoxIndirectParamA(
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE)), t.Get(), owner,
        &DialogProc, reinterpret_cast<LPARAM>(&data));
    // Cancel or a failure to create the dialog leaves text and index untouched.
    if (answer != IDOK)
        return false;
    text = data.text;
    index = data.index;
    return true;
}
