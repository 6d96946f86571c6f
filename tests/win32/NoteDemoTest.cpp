// The notes example through the real DLL: its text file, bitmap and graphic
// objects are drawn, and its picture is kept in the build folder
// (bin/notes-demo.png) to be looked at.
#include "EditorHarness.h"
#include "RenderSupport.h"

#include <cstdint>
#include <fstream>
#include <sstream>

namespace
{

class NoteDemo : public EditorTest
{
protected:
    // The notes name their files relative to the repository folder.
    std::string LoadExample()
    {
        char previous[MAX_PATH];
        GetCurrentDirectoryA(MAX_PATH, previous);
        SetCurrentDirectoryA(R8_SOURCE_DIR);
        std::ifstream in("examples/notes.sfc", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        Exec({"SetText", text.str().c_str()});
        SetCurrentDirectoryA(previous);
        return text.str();
    }

    // Cell (column, row) less the 3 pixels around a note, at 200 x 110 cells.
    static RECT NoteRect(int column, int row)
    {
        const int left = 8 + column * 200;
        const int top = 8 + row * 110;
        return RECT{left + 3, top + 3, left + 197, top + 107};
    }
};

} // namespace

TEST_F(NoteDemo, TheExampleShowsItsTextFileBitmapAndObjects)
{
    ASSERT_FALSE(LoadExample().empty());
    Exec({"SetCellWidth", "200"});
    Exec({"SetCellHeight", "110"});
    MoveWindow(editor, 0, 0, 640, 920, FALSE);
    Surface s(640, 920);
    const std::string dc = std::to_string(reinterpret_cast<std::uintptr_t>(s.dc()));
    Exec({"PaintToDC", dc.c_str(), "0", "0", "640", "920"});
    s.SavePng("notes-demo.png");

    // The recipe's lines in the text-file note (row 0, column 1).
    const RECT recipe = NoteRect(1, 0);
    EXPECT_GT(s.Count(RECT{recipe.left + 3, recipe.top + 3, recipe.right - 3, recipe.bottom - 3},
                      RGB(255, 255, 255)),
              1000);
    int ink = 0;
    for (int y = recipe.top + 3; y < recipe.bottom - 3; ++y)
        for (int x = recipe.left + 3; x < recipe.right - 3; ++x)
            ink += GetRValue(s.Pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(ink, 200);
    // The tank bitmap's liquid (row 2, column 1).
    EXPECT_GT(s.Count(NoteRect(1, 2), RGB(40, 110, 200)), 3000);
    // The meter's needle and the bar graph's bar (row 4).
    EXPECT_GT(s.Count(NoteRect(1, 4), RGB(192, 0, 0)), 50);
    EXPECT_GT(s.Count(NoteRect(2, 4), RGB(208, 80, 0)), 3000);
    // The gauge's ring and the digital meter's segments.
    EXPECT_GT(s.Count(NoteRect(2, 0), RGB(0, 96, 192)), 500);
    EXPECT_GT(s.Count(NoteRect(2, 2), RGB(0, 224, 0)), 300);
}
