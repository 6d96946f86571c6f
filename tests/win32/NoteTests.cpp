// Notes through the real editor library: what a note shows for the text it
// holds (a text file, a bitmap, a metafile, a graphic object, its own text),
// probed in the pictures PaintToDC draws into memory bitmaps.
#include "EditorHarness.h"
#include "RenderSupport.h"
#include "tests/workbench/IsolatedRun.h"

#include <cstdint>
#include <fstream>

namespace
{

std::string TempFolder()
{
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    return dir;
}

void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// An 8 x 8 bitmap file of one colour.
void WriteBitmap(const std::string& path, COLORREF color)
{
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = 8;
    info.biHeight = 8;
    info.biPlanes = 1;
    info.biBitCount = 32;
    std::uint32_t pixels[64];
    for (auto& p : pixels)
        p = (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + sizeof pixels;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&info), sizeof info);
    out.write(reinterpret_cast<const char*>(pixels), sizeof pixels);
}

// An enhanced metafile filled with one colour.
void WriteMetafile(const std::string& path, COLORREF color)
{
    const RECT frame = {0, 0, 1000, 1000}; // 0.01 mm units
    HDC dc = CreateEnhMetaFileA(nullptr, path.c_str(), &frame, nullptr);
    ASSERT_NE(dc, nullptr) << path;
    HBRUSH brush = CreateSolidBrush(color);
    const RECT all = {0, 0, 40, 40};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    DeleteEnhMetaFile(CloseEnhMetaFile(dc));
}

COLORREF LibraryColor(int entry)
{
    HMODULE gdi = LoadLibraryA("Q2GDI.dll");
    if (gdi == nullptr)
        return RGB(0, 0, 0);
    auto getColor = reinterpret_cast<COLORREF(WINAPI*)(int)>(
        reinterpret_cast<void*>(GetProcAddress(gdi, "Q2GDI_GetColor")));
    const COLORREF c = getColor != nullptr ? getColor(entry) : RGB(0, 0, 0);
    FreeLibrary(gdi);
    return c;
}

class Notes : public EditorTest
{
protected:
    // Cell (0, 0) spans 8..208 x 8..108 past the rulers; the note is drawn
    // in it less 3 pixels, its content 3 and 2 pixels further in.
    static constexpr RECT kNote = {11, 11, 205, 105};
    static constexpr RECT kContent = {14, 13, 202, 103};

    void SetUp() override
    {
        EditorTest::SetUp();
        Exec({"SetCellWidth", "200"});
        Exec({"SetCellHeight", "100"});
        Exec({"GotoXY", "0", "0"});
        Exec({"InsertComment"});
        number = std::to_string(Exec({"IsComment", "0", "0"}));
        ASSERT_NE(number, "0");
    }

    void SetNote(const std::string& text) { Exec({"SetCommentNote", number.c_str(), text.c_str()}); }

    std::unique_ptr<Surface> Render()
    {
        auto s = std::make_unique<Surface>(640, 480);
        const std::string dc = std::to_string(reinterpret_cast<std::uintptr_t>(s->dc()));
        Exec({"PaintToDC", dc.c_str(), "0", "0", "640", "480"});
        return s;
    }

    // Pixels of the rectangle that are neither white nor the cell background.
    static int Ink(const Surface& s, const RECT& r)
    {
        const COLORREF paper = s.Pixel(300, 300);
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
            {
                const COLORREF c = s.Pixel(x, y);
                n += c != RGB(255, 255, 255) && c != paper ? 1 : 0;
            }
        return n;
    }

    static bool SamePixels(const Surface& a, const Surface& b, const RECT& r)
    {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (a.Pixel(x, y) != b.Pixel(x, y))
                    return false;
        return true;
    }

    std::string number;
};

constexpr RECT Notes::kNote;
constexpr RECT Notes::kContent;

HWND ObjectWindow(HWND editor, const char* className)
{
    return FindWindowExA(editor, nullptr, className, nullptr);
}

// Any graphic object's window among the editor's children (the ruler
// marker is a child too).
BOOL CALLBACK NoteObjectChild(HWND child, LPARAM found)
{
    char name[64] = {};
    GetClassNameA(child, name, sizeof name);
    if (strncmp(name, "R8Y4.", 5) == 0)
        *reinterpret_cast<bool*>(found) = true;
    return TRUE;
}

bool HasObjectWindow(HWND editor)
{
    bool found = false;
    EnumChildWindows(editor, NoteObjectChild, reinterpret_cast<LPARAM>(&found));
    return found;
}

} // namespace

TEST_F(Notes, TextFileShowsItsLinesWithTabsAsFourSpaces)
{
    const std::string path = TempFolder() + "r8note-lines.TXT";
    WriteText(path, "Tank\tA\r\nsecond line\nthird\r\n");
    SetNote(path);
    auto file = Render();
    SetNote("Tank    A\r\nsecond line\r\nthird");
    auto typed = Render();
    EXPECT_GT(Ink(*file, kContent), 50);
    EXPECT_TRUE(SamePixels(*file, *typed, kNote));
    SetNote("Tank A\r\nsecond line\r\nthird");
    EXPECT_FALSE(SamePixels(*file, *Render(), kNote)) << "one space is not four";
    DeleteFileA(path.c_str());
}

TEST_F(Notes, TextFileNameWithoutAFileShowsNothing)
{
    const COLORREF ink = LibraryColor(9);
    SetNote(TempFolder() + "r8note-no-such-file.txt");
    auto s = Render();
    EXPECT_EQ(Ink(*s, RECT{kNote.left + 2, kNote.top + 2, kNote.right - 2, kNote.bottom - 2}), 0);
    EXPECT_COLOR(ink, s->Pixel(kNote.left, 50)) << "the frame is still drawn";
}

TEST_F(Notes, BitmapIsStretchedOverTheNote)
{
    const std::string path = TempFolder() + "r8note-green.bmp";
    WriteBitmap(path, RGB(10, 200, 30));
    SetNote(path);
    auto s = Render();
    EXPECT_COLOR(RGB(10, 200, 30), s->Pixel(100, 60));
    EXPECT_COLOR(RGB(10, 200, 30), s->Pixel(kContent.left, kContent.top));
    EXPECT_COLOR(RGB(10, 200, 30), s->Pixel(kContent.right - 1, kContent.bottom - 1));
    EXPECT_NE(ColorText(RGB(10, 200, 30)), ColorText(s->Pixel(kContent.left - 1, 60)));
    EXPECT_NE(ColorText(LibraryColor(9)), ColorText(s->Pixel(kNote.left, 60)))
        << "no frame around a picture";
    DeleteFileA(path.c_str());
}

namespace
{

// The installation root (and with it the data folder) in a folder of the
// test's own, through Q2MAIN, for the life of the object.
class DataFolder
{
public:
    DataFolder() : path(TempFolder() + "r8notes-data" + std::to_string(GetCurrentProcessId()) + "\\")
    {
        CreateDirectoryA(path.c_str(), nullptr);
        CreateDirectoryA((path + "BITMAP").c_str(), nullptr);
        SetEnvironmentVariableA("Q2MAIN", path.c_str());
    }
    ~DataFolder()
    {
        SetEnvironmentVariableA("Q2MAIN", nullptr);
        for (const std::string& f : files)
            DeleteFileA(f.c_str());
        RemoveDirectoryA((path + "BITMAP").c_str());
        RemoveDirectoryA(path.c_str());
    }
    std::string Add(const std::string& name)
    {
        files.push_back(path + name);
        return files.back();
    }

    std::string path;
    std::vector<std::string> files;
};

} // namespace

TEST_F(Notes, MetafilesAreFoundInTheDataFolderAndWithoutTheirBitmapPrefix)
{
    DataFolder data;
    // Only the data folder's BITMAP folder holds it.
    WriteMetafile(data.Add("BITMAP\\r8note-only-here.emf"), RGB(200, 30, 120));
    SetNote("r8note-only-here.EMF");
    EXPECT_COLOR(RGB(200, 30, 120), Render()->Pixel(100, 60));

    // "BITMAP\name" is looked for as BITMAP\BITMAP\name in the data folder,
    // which does not exist; the retry without the prefix finds it.
    WriteMetafile(data.Add("BITMAP\\r8note-retry.emf"), RGB(30, 120, 200));
    SetNote("BITMAP\\r8note-retry.emf");
    EXPECT_COLOR(RGB(30, 120, 200), Render()->Pixel(100, 60));
    SetNote("BITMAP\\\\\\r8note-retry.emf");
    EXPECT_COLOR(RGB(30, 120, 200), Render()->Pixel(100, 60)) << "every leading backslash goes";

    // Only ".emf" and ".wmf" names are metafiles.
    const std::string other = data.Add("BITMAP\\r8note-retry.pic");
    CopyFileA(data.files[1].c_str(), other.c_str(), FALSE);
    SetNote("r8note-retry.pic");
    EXPECT_GT(Ink(*Render(), kContent), 20) << "shows its name";
}

TEST_F(Notes, NamesOf260CharactersLoadNoPicture)
{
    // The same file named through enough ".\" to make the name 259 and 260
    // characters long.
    const std::string folder = TempFolder();
    const std::string file = "r8note-long.bmp";
    WriteBitmap(folder + file, RGB(250, 100, 0));
    const auto named = [&](std::size_t length)
    {
        std::string name = folder;
        while (name.size() + file.size() + 2 <= length)
            name += ".\\";
        if (name.size() + file.size() < length)
            name.insert(folder.size() - 1, "\\");
        return name + file;
    };
    const std::string under = named(259);
    const std::string at = named(260);
    ASSERT_EQ(under.size(), 259u);
    ASSERT_EQ(at.size(), 260u);
    SetNote(under);
    EXPECT_COLOR(RGB(250, 100, 0), Render()->Pixel(100, 60));
    SetNote(at);
    auto s = Render();
    EXPECT_NE(ColorText(RGB(250, 100, 0)), ColorText(s->Pixel(100, 60)));
    EXPECT_GT(Ink(*s, kContent), 20) << "the name is shown instead";
    DeleteFileA((folder + file).c_str());
}

TEST_F(Notes, ObjectNoteKeepsItsWindowWhileItsTextStays)
{
    const std::string meter = "[ACTIVEX]\r\nCREATEACTIVEX Y4METER\r\nMIN=0 MAX=100 VALUE=0 LABEL=Level";
    SetNote(meter);
    auto first = Render();
    HWND window = ObjectWindow(editor, "R8Y4.Y4METER");
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(IsWindowVisible(window));
    // Drawn by the object into the picture: the needle at the left.
    const COLORREF needle = RGB(192, 0, 0);
    EXPECT_GT(first->Count(RECT{kNote.left, kNote.top, 108, kNote.bottom}, needle), 50);
    EXPECT_EQ(first->Count(RECT{109, kNote.top, kNote.right, kNote.bottom}, needle), 0);
    // Its window lies on the note.
    RECT where;
    GetWindowRect(window, &where);
    MapWindowPoints(nullptr, editor, reinterpret_cast<POINT*>(&where), 2);
    EXPECT_EQ(where.left, kNote.left);
    EXPECT_EQ(where.top, kNote.top);
    EXPECT_EQ(where.right, kNote.right);
    EXPECT_EQ(where.bottom, kNote.bottom);

    SetNote(meter + "\r\n\r\n  "); // the same text once trimmed
    Render();
    EXPECT_EQ(ObjectWindow(editor, "R8Y4.Y4METER"), window);
    EXPECT_TRUE(IsWindow(window));

    SetNote("[activex] createactivex y4bargraph\r\nVALUE=50");
    auto bar = Render();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_NE(ObjectWindow(editor, "R8Y4.Y4BARGRAPH"), nullptr);
    EXPECT_GT(bar->Count(kNote, RGB(0, 160, 0)), 500);

    SetNote("[ACTIVEX]\r\nCREATEACTIVEX ACME.VALVE\r\n");
    Render();
    EXPECT_NE(ObjectWindow(editor, "R8Y4.GENERIC"), nullptr) << "an unknown type is a generic control";

    // Without the word, no object: the note shows its text.
    SetNote("[ACTIVEX]\r\nY4METER");
    auto plain = Render();
    EXPECT_FALSE(HasObjectWindow(editor));
    EXPECT_GT(Ink(*plain, kContent), 20);
}

TEST_F(Notes, ObjectWindowsGoWithTheEditor)
{
    SetNote("[ACTIVEX]\r\nCREATEACTIVEX Y4GAUGE\r\nVALUE=30");
    Render();
    HWND window = ObjectWindow(editor, "R8Y4.Y4GAUGE");
    ASSERT_NE(window, nullptr);
    // Undo brings back the note without an object: its window goes.
    Exec({"Undo"});
    Render();
    EXPECT_FALSE(IsWindow(window));
    Exec({"Redo"});
    Render();
    window = ObjectWindow(editor, "R8Y4.Y4GAUGE");
    ASSERT_NE(window, nullptr);
    DestroyWindow(editor);
    editor = nullptr;
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(Notes, ReloadBitmapPicksUpAChangedFile)
{
    const std::string path = TempFolder() + "r8note-reload.bmp";
    WriteBitmap(path, RGB(255, 0, 0));
    SetNote(path);
    EXPECT_COLOR(RGB(255, 0, 0), Render()->Pixel(100, 60));
    WriteBitmap(path, RGB(0, 0, 255));
    EXPECT_COLOR(RGB(255, 0, 0), Render()->Pixel(100, 60)) << "kept until reloaded";
    EXPECT_EQ(Exec({"ReloadBitmap"}), 1u);
    EXPECT_COLOR(RGB(0, 0, 255), Render()->Pixel(100, 60));
    DeleteFileA(path.c_str());
}

// Run by the next case in a folder without the drawing library.
TEST_F(Notes, DISABLED_WithoutTheDrawingLibraryNotesDrawInBlack)
{
    ASSERT_EQ(GetModuleHandleA("Q2GDI.dll"), nullptr);
    ASSERT_EQ(LoadLibraryA("Q2GDI.dll"), nullptr);
    SetNote("Without the library\r\nthe note is black");
    auto s = Render();
    EXPECT_COLOR(RGB(0, 0, 0), s->Pixel(kNote.left, 50));
    EXPECT_GT(s->Count(kContent, RGB(0, 0, 0)), 50);
    // Smoothed text has grey edges, but no colour anywhere.
    for (int y = kNote.top; y < kNote.bottom; ++y)
        for (int x = kNote.left; x < kNote.right; ++x)
        {
            const COLORREF c = s->Pixel(x, y);
            ASSERT_TRUE(GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c)) << x << "," << y;
        }
    // Bitmaps still load, from the file.
    const std::string path = TempFolder() + "r8note-nolib.bmp";
    WriteBitmap(path, RGB(10, 200, 30));
    SetNote(path);
    EXPECT_COLOR(RGB(10, 200, 30), Render()->Pixel(100, 60));
    DeleteFileA(path.c_str());
}

TEST(NotesIsolated, WithoutTheDrawingLibraryNotesStillDraw)
{
    const IsolatedResult r =
        RunIsolated("Notes.DISABLED_WithoutTheDrawingLibraryNotesDrawInBlack", {"R8EditSFC.dll"});
    EXPECT_EQ(r.exitCode, 0u) << r.report;
    EXPECT_EQ(r.tests, 1) << r.report;
    EXPECT_NE(r.report.find("failures=\"0\""), std::string::npos) << r.report;
}
