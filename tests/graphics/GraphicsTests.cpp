// Graphic objects: which object the factory makes for a type, how property
// text reads, what each object type draws (pixel probes), and the life of
// an object's window.
#include "graphics/Y4Bitmap.h"
#include "graphics/Y4Factory.h"
#include "graphics/Y4Properties.h"
#include "win32/Q2GDIWrapApi.h"
#include "tests/graphics/GraphicsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// Checks the graphic objects through their public calls, and through pixels that the Graphics
// fixture's Draw helper paints on a canvas that the probes expect to stay white wherever nothing
// is drawn. The factory tests pin which object y4::CreateObject makes for a type text: built-in
// keywords first, then registered makers, then a generic object. The property test pins how
// CY4Properties::Apply splits, unquotes and converts text. Each drawing test probes colours at
// points or counts them in areas. The last test follows an object's window from creation through
// setup, commands and moves, to its end with the object or with its parent.
TEST(Y4Factory, KeywordsAreTestedInOrderByContainment)
{
    // Each case pairs a type text with the type the made object must report; an unknown type keeps
    // its own text as its type.
    struct Case
    {
        const char* type;
        const char* made;
    };
    // For a text holding two keywords, the one earlier in this list wins wherever it stands in the
    // text: "Y4GAUGE Y4METER" gives Y4METER because Y4METER is tested before Y4GAUGE.
    const Case cases[] = {
        {"Y4METER", "Y4METER"},
        {"Y4BITMAP", "Y4BITMAP"},
        {"Y4TEXTIN", "Y4TEXTIN"},
        {"Y4BARGRAPH", "Y4BARGRAPH"},
        {"Y4SCALE", "Y4SCALE"},
        {"Y4DIGITALMETER", "Y4DIGITALMETER"},
        {"Y4BUTTON", "Y4BUTTON"},
        {"Y4SPYCONNECTION", "Y4SPYCONNECTION"},
        {"Y4CHART", "Y4CHART"},
        {"Y4SHAPE", "Y4SHAPE"},
        {"Y4LINK", "Y4LINK"},
        {"Y4SLIDER", "Y4SLIDER"},
        {"Y4ROTATEBUTTON", "Y4ROTATEBUTTON"},
        {"Y4EDITOR", "Y4EDITOR"},
        {"Y4BITS", "Y4BITS"},
        {"Y4COMBO", "Y4COMBO"},
        {"Y4PANEL", "Y4PANEL"},
        {"Y4GAUGE", "Y4GAUGE"},
        // Containment, and the earlier keyword wins.
        {"ACME.Y4GAUGE.2", "Y4GAUGE"},
        {"Y4GAUGE Y4METER", "Y4METER"},
        {"Y4BITS Y4BITMAP", "Y4BITMAP"},
        {"Y4PANEL Y4BUTTON", "Y4BUTTON"},
        {"Y4COMBO Y4SLIDER", "Y4SLIDER"},
        // Lower case is not a keyword: the comment box upper-cases the type.
        {"y4meter", "y4meter"},
        {"MSCAL.CALENDAR", "MSCAL.CALENDAR"},
        {"", ""},
    };
    // Streaming the type text names the failing case in the gtest message.
    for (const Case& c : cases)
        EXPECT_EQ(y4::CreateObject(c.type)->GetType(), c.made) << c.type;
    // A type without a keyword gets the shared R8Y4.GENERIC window class, while a keyword type
    // gets R8Y4 followed by its keyword.
    EXPECT_EQ(y4::CreateObject("MSCAL.CALENDAR")->GetWindowClassName(), "R8Y4.GENERIC");
    EXPECT_EQ(y4::CreateObject("Y4METER")->GetWindowClassName(), "R8Y4.Y4METER");
}

namespace
{

// Object whose type text is prefixed with "VALVE:", so a made object shows it came from the
// registered maker and not from the keyword path; it draws nothing.
class Valve : public CY4Object
{
public:
    explicit Valve(const std::string& type) : CY4Object("VALVE:" + type) {}

protected:
    void DrawObject(CY4Paint&, const RECT&) override {}
};

// Maker handed to y4::RegisterType; it wraps the full type text it receives in a new Valve.
std::unique_ptr<CY4Object> MakeValve(const std::string& type)
{
    return std::make_unique<Valve>(type);
}

} // namespace

TEST(Y4Factory, RegisteredTypesComeAfterTheKeywords)
{
    // Both refusals return false, so an empty name or a null maker is never registered.
    EXPECT_FALSE(y4::RegisterType("", MakeValve));
    EXPECT_FALSE(y4::RegisterType("X", nullptr));
    ASSERT_TRUE(y4::RegisterType("acme.valve", MakeValve));
    // The maker receives the whole type text, so the object reports VALVE:ACME.VALVE.1 and not
    // just the registered name; the name was given in lower case and still matched this upper-case
    // type.
    EXPECT_EQ(y4::CreateObject("ACME.VALVE.1")->GetType(), "VALVE:ACME.VALVE.1");
    // A keyword in the type still decides.
    EXPECT_EQ(y4::CreateObject("ACME.VALVE Y4SHAPE")->GetType(), "Y4SHAPE");
    // Unregistering by the upper-case name removes the lower-case registration, and the type falls
    // back to a generic object that keeps its text; removing it also keeps the registration from
    // reaching later tests.
    y4::UnregisterType("ACME.VALVE");
    EXPECT_EQ(y4::CreateObject("ACME.VALVE.1")->GetType(), "ACME.VALVE.1");
}

// The text mixes separators (blank, tab, semicolon, CR LF), key case, a repeated key, a doubled
// quote inside quotes and malformed pairs.
TEST(Y4Properties, PairsQuotesColoursAndNumbers)
{
    CY4Properties p;
    p.Apply("min=-5 MAX=2.5e2\tLABEL=\"Tank \"\"A\"\" level\";UNIT=%\r\nCOLOR=#00A0FF lone =9 BACK=10,20,30 "
            "FRAME=255 BAD=#12345G EMPTY= MIN=-10",
            CY4Properties::kReplace);
    // MIN appears as "min=-5" and later as "MIN=-10": keys ignore case, and the later pair
    // replaces the earlier one.
    EXPECT_EQ(p.Number("MIN", 0), -10);
    // 2.5e2 reads as 250, so exponent notation is accepted.
    EXPECT_EQ(p.Number("max", 0), 250);
    // Inside quotes, a doubled quote stands for one quote character.
    EXPECT_EQ(p.Text("LABEL"), "Tank \"A\" level");
    EXPECT_EQ(p.Text("UNIT"), "%");
    // Three colour forms: #RRGGBB hex, r,g,b decimals, and a bare number taken as a COLORREF,
    // where 255 is pure red.
    EXPECT_EQ(p.Color("COLOR", 0), RGB(0, 0xA0, 0xFF));
    EXPECT_EQ(p.Color("BACK", 0), RGB(10, 20, 30));
    EXPECT_EQ(p.Color("FRAME", 0), RGB(255, 0, 0));
    // "#12345G" is not hex, so the default 7 comes back.
    EXPECT_EQ(p.Color("BAD", 7), 7u);
    // "EMPTY=" is stored with an empty value, and Number falls back to its default for it.
    EXPECT_TRUE(p.Has("EMPTY"));
    EXPECT_EQ(p.Number("EMPTY", 3), 3);
    // "lone" has no "=", and "=9" has no key, so neither becomes a pair.
    EXPECT_FALSE(p.Has("LONE"));
    EXPECT_EQ(p.Number("LABEL", 4), 4) << "not a number";
    // The nine pairs are MIN (once), MAX, LABEL, UNIT, COLOR, BACK, FRAME, BAD and EMPTY.
    EXPECT_EQ(p.Count(), 9u) << "a word without a value and an empty key are skipped";

    // Merging keeps the pairs it does not name; replacing drops them.
    p.Apply("VALUE=3", CY4Properties::kMerge);
    EXPECT_EQ(p.Text("UNIT"), "%");
    // kReplace drops UNIT, and an unterminated quote takes the rest of the text as its value.
    p.Apply("VALUE=4 LABEL=\"unterminated", CY4Properties::kReplace);
    EXPECT_FALSE(p.Has("UNIT"));
    EXPECT_EQ(p.Text("LABEL"), "unterminated");
    // Flag values compare without case; below, "2" is false even with a true default, and a
    // missing key gives the default.
    for (const char* on : {"1", "on", "True", "YES"})
    {
        p.Apply(std::string("STATE=") + on, CY4Properties::kReplace);
        EXPECT_TRUE(p.Flag("STATE", false)) << on;
    }
    p.Apply("STATE=2", CY4Properties::kReplace);
    EXPECT_FALSE(p.Flag("STATE", true));
    EXPECT_TRUE(p.Flag("OTHER", true));
}

TEST_F(Graphics, MeterNeedlePointsAlongItsScale)
{
    // The dial's centre is at the middle of the width, above the text line.
    const RECT rect = {0, 0, 200, 160};
    const COLORREF needle = RGB(192, 0, 0);
    // The halves leave out column 100, where a needle pointing straight up lies, and stop at y
    // 150, above the text line.
    const RECT left = {0, 0, 100, 150};
    const RECT right = {101, 0, 200, 150};
    const RECT up = {90, 0, 110, 100};
    auto atMin = Draw("Y4METER", "MIN=0 MAX=100 VALUE=0", rect);
    auto atMax = Draw("Y4METER", "MIN=0 MAX=100 VALUE=100", rect);
    // MIN=-50 MAX=50 puts VALUE=0 at the middle of the range, so the needle points up.
    auto atMiddle = Draw("Y4METER", "MIN=-50 MAX=50 VALUE=0 LABEL=Level", rect);
    EXPECT_GT(atMin->Count(left, needle), 100);
    EXPECT_EQ(atMin->Count(right, needle), 0);
    EXPECT_GT(atMax->Count(right, needle), 100);
    EXPECT_EQ(atMax->Count(left, needle), 0);
    EXPECT_GT(atMiddle->Count(up, needle), 100);
    // The face and its frame; the scale's ticks in black.
    EXPECT_EQ(Hex(atMin->Pixel(0, 80)), Hex(RGB(64, 64, 64)));
    EXPECT_EQ(Hex(atMin->Pixel(30, 30)), Hex(kWhite));
    // More than 150 black pixels in the top 130 rows are taken as the ticks.
    EXPECT_GT(atMin->Count(RECT{0, 0, 200, 130}, RGB(0, 0, 0)), 150);
    // A value outside the range stops the needle at the end of the scale.
    auto beyond = Draw("Y4METER", "MIN=0 MAX=100 VALUE=250 COLOR=#0000FF", rect);
    EXPECT_GT(beyond->Count(right, RGB(0, 0, 255)), 100);
}

TEST_F(Graphics, BarGraphFillsItsShareFromTheBottomOrTheLeft)
{
    const RECT rect = {10, 10, 60, 150};
    const COLORREF bar = RGB(0, 160, 0);
    // VALUE=50 of 0 to 200 is a quarter, so the one-pixel column at x 35 holds about 118 / 4 =
    // 29.5 bar pixels.
    auto quarter = Draw("Y4BARGRAPH", "MIN=0 MAX=200 VALUE=50", rect);
    // The value's caption takes the top 12 pixels of the area inset by 4:
    // the bar's inside runs from y 27 to 145, 118 pixels.
    EXPECT_EQ(Hex(quarter->Pixel(35, 143)), Hex(bar));
    EXPECT_EQ(Hex(quarter->Pixel(35, 60)), Hex(kWhite));
    EXPECT_NEAR(quarter->Count(RECT{35, 0, 36, 160}, bar), 118 / 4.0, 1);
    // A value given from outside replaces VALUE while it is not zero.
    Canvas given(200, 160);
    auto object = y4::CreateObject("Y4BARGRAPH");
    object->SetProperties("MIN=0 MAX=200 VALUE=50", CY4Properties::kReplace);
    // 100 is half of 0 to 200, about 59 pixels.
    object->SetValue(100);
    object->Draw(given.dc, rect, gdi);
    EXPECT_NEAR(given.Count(RECT{35, 0, 36, 160}, bar), 118 / 2.0, 1);
    // Zero counts as no outside value, so VALUE=50 from the properties applies again.
    object->SetValue(0);
    object->Draw(given.dc, rect, gdi);
    EXPECT_NEAR(given.Count(RECT{35, 0, 36, 160}, bar), 118 / 4.0, 1);
    // With MIN and MAX absent, these pixels hold for a range of 0 to 100: 75 fills to 5 + 0.75 ×
    // 190 = 147.5, so x 140 is filled and x 180 is not.
    auto across = Draw("Y4BARGRAPH", "VALUE=75 ORIENT=H COLOR=#FF8000", RECT{0, 0, 200, 40});
    EXPECT_EQ(Hex(across->Pixel(10, 20)), Hex(RGB(255, 128, 0)));
    EXPECT_EQ(Hex(across->Pixel(180, 20)), Hex(kWhite));
    EXPECT_EQ(Hex(across->Pixel(140, 20)), Hex(RGB(255, 128, 0))) << "three quarters of 5 to 195";
}

TEST_F(Graphics, DigitalMeterLightsTheSegmentsOfItsDigits)
{
    const RECT rect = {0, 0, 120, 60};
    const COLORREF on = RGB(0, 224, 0);
    auto eight = Draw("Y4DIGITALMETER", "VALUE=8", rect);
    auto one = Draw("Y4DIGITALMETER", "VALUE=1", rect);
    auto eightyEight = Draw("Y4DIGITALMETER", "VALUE=88", rect);
    // The display's background is black, and lit segments are counted in their green.
    EXPECT_EQ(Hex(eight->Pixel(2, 2)), Hex(RGB(0, 0, 0)));
    const int lit8 = eight->Count(rect, on);
    const int lit1 = one->Count(rect, on);
    // A 1 lights two segments and an 8 all seven; two eights must light more than one and a half
    // times a single 8, which allows for narrower digits.
    EXPECT_GT(lit1, 20);
    EXPECT_GT(lit8, 2 * lit1) << "seven segments against two";
    EXPECT_GT(eightyEight->Count(rect, on), lit8 * 3 / 2);
    // Decimals and a sign are shown; at least DIGITS places.
    auto fraction = Draw("Y4DIGITALMETER", "VALUE=-1.5 DECIMALS=1 DIGITS=4", rect);
    EXPECT_GT(fraction->Count(rect, on), lit8);
}

TEST_F(Graphics, ButtonIsRaisedAndSunkenWhenPressed)
{
    const RECT rect = {0, 0, 100, 40};
    const COLORREF face = RGB(212, 208, 200);
    // STATE=1 draws the pressed look; the corner pixel is the black frame in both looks.
    auto up = Draw("Y4BUTTON", "LABEL=Start", rect);
    auto down = Draw("Y4BUTTON", "LABEL=Start STATE=1", rect);
    EXPECT_EQ(Hex(up->Pixel(0, 0)), Hex(RGB(0, 0, 0)));
    EXPECT_EQ(Hex(up->Pixel(6, 20)), Hex(face));
    // When pressed, the face turns pale green instead of grey.
    EXPECT_EQ(Hex(down->Pixel(6, 20)), Hex(RGB(160, 216, 160)));
    // The top edge is lighter than the face when raised, darker when pressed.
    const COLORREF upEdge = up->Pixel(20, 1);
    const COLORREF downEdge = down->Pixel(20, 1);
    EXPECT_GT(GetRValue(upEdge), GetRValue(face));
    EXPECT_LT(GetGValue(downEdge), 216);
    // The label is drawn in black in the middle of the button.
    EXPECT_GT(up->Count(RECT{20, 8, 80, 32}, RGB(0, 0, 0)), 10) << "the label";
}

TEST_F(Graphics, GaugeRingFillsClockwiseFromTheLowerLeft)
{
    const RECT rect = {0, 0, 120, 120};
    const COLORREF fill = RGB(0, 96, 192);
    const COLORREF track = RGB(220, 220, 220);
    // VALUE=30 of 0 to 90 fills a third of the sweep.
    auto third = Draw("Y4GAUGE", "MIN=0 MAX=90 VALUE=30", rect);
    // Ring points (radius 54 around 60,60): lower left is the start, the top
    // is at half, the lower right is the end.
    EXPECT_EQ(Hex(third->Pixel(60 - 38, 60 + 30)), Hex(fill)) << "start";
    // The start and the left point (a sixth) lie in the filled third; the top (half) and the lower
    // right (end) still show the grey track, and (60,100) falls in the ring's opening below the
    // centre.
    EXPECT_EQ(Hex(third->Pixel(60 - 52, 60)), Hex(fill)) << "a sixth of the sweep";
    EXPECT_EQ(Hex(third->Pixel(60, 60 - 52)), Hex(track)) << "half";
    EXPECT_EQ(Hex(third->Pixel(60 + 38, 60 + 30)), Hex(track)) << "end";
    EXPECT_EQ(Hex(third->Pixel(60, 100)), Hex(kWhite)) << "open at the bottom";
    // VALUE=100, with MIN and MAX unset, reaches the end of the sweep, so the lower right point is
    // filled.
    auto full = Draw("Y4GAUGE", "VALUE=100", rect);
    EXPECT_EQ(Hex(full->Pixel(60 + 38, 60 + 30)), Hex(fill));
}

TEST_F(Graphics, TextInShowsItsTextInASunkenField)
{
    const RECT rect = {0, 0, 160, 30};
    // BACK sets the field's colour; (150,15) lies inside the field.
    auto field = Draw("Y4TEXTIN", "TEXT=Batch BACK=#FFFFE0", rect);
    EXPECT_EQ(Hex(field->Pixel(150, 15)), Hex(RGB(255, 255, 224)));
    // Sunken: the top left edge darker than the bottom right one.
    // The field is 20 pixels high (text of 10 and its margins), centred.
    EXPECT_LT(GetRValue(field->Pixel(40, 5)), GetRValue(field->Pixel(40, 24)));
    EXPECT_GT(field->Count(RECT{4, 4, 120, 26}, RGB(0, 0, 0)), 10);
    // With LABEL, dark grey text sits in the left third, and the field keeps its white back.
    auto labelled = Draw("Y4TEXTIN", "LABEL=Batch VALUE=7", rect);
    EXPECT_EQ(Hex(labelled->Pixel(150, 15)), Hex(kWhite));
    EXPECT_GT(labelled->Count(RECT{0, 0, 53, 30}, RGB(64, 64, 64)), 5) << "the label at the left";
}

TEST_F(Graphics, ShapesFillTheirOutline)
{
    const RECT rect = {0, 0, 100, 80};
    const COLORREF fill = RGB(192, 192, 255);
    const COLORREF outline = RGB(0, 0, 128);
    struct Case
    {
        const char* shape;
        // Only a plain rectangle reaches (3,3); the ellipse, the triangle and the rounded corner
        // leave it white.
        bool corner; // the top left corner inside the shape
    };
    for (const Case& c : {Case{"RECT", true}, Case{"ELLIPSE", false}, Case{"TRIANGLE", false},
                          Case{"ROUNDRECT", false}})
    {
        // SHAPE picks the outline; the fill and outline colours are the object's defaults.
        auto s = Draw("Y4SHAPE", std::string("SHAPE=") + c.shape, rect);
        EXPECT_EQ(Hex(s->Pixel(50, 50)), Hex(fill)) << c.shape;
        EXPECT_EQ(Hex(s->Pixel(3, 3)), Hex(c.corner ? fill : kWhite)) << c.shape;
        EXPECT_GT(s->Count(rect, outline), 100) << c.shape;
    }
    // A line has no inside: it crosses (50,40) in the middle of the rect and paints no fill
    // colour.
    auto line = Draw("Y4SHAPE", "SHAPE=LINE", rect);
    EXPECT_EQ(Hex(line->Pixel(50, 40)), Hex(outline));
    EXPECT_EQ(line->Count(rect, fill), 0);
}

TEST_F(Graphics, BitmapObjectStretchesItsFile)
{
    // A 2 x 2 bitmap file: red on top, blue below.
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // GetTempPathA's folder ends in a separator, so the file name is appended directly.
    const std::string folder = temp;
    const std::string path = folder + "r8y4-picture.bmp";
    {
        BITMAPFILEHEADER file = {};
        BITMAPINFOHEADER info = {};
        info.biSize = sizeof info;
        info.biWidth = 2;
        info.biHeight = 2;
        info.biPlanes = 1;
        info.biBitCount = 32;
        // Rows are stored bottom-up, and each 32-bit value lies in memory as B, G, R, A bytes:
        // 0x0000FF is blue on the bottom row, 0xFF0000 red on the top row.
        const std::uint32_t pixels[4] = {0x0000FF, 0x0000FF, 0xFF0000, 0xFF0000}; // bottom-up BGRA
        file.bfType = 0x4D42;
        // The pixels start right after the two headers, and the file size counts both headers and
        // the pixels.
        file.bfOffBits = sizeof file + sizeof info;
        file.bfSize = file.bfOffBits + sizeof pixels;
        // The stream closes at the end of the block, so the file is complete before any object
        // reads it.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(&file), sizeof file);
        out.write(reinterpret_cast<const char*>(&info), sizeof info);
        out.write(reinterpret_cast<const char*>(pixels), sizeof pixels);
    }
    const RECT rect = {10, 10, 110, 110};
    // The path is quoted because a temp folder may contain blanks.
    auto picture = Draw("Y4BITMAP", "FILE=\"" + path + "\"", rect);
    // Stretched to 100 by 100 at (10,10), the top half is red and the bottom half blue.
    EXPECT_EQ(Hex(picture->Pixel(60, 20)), Hex(RGB(255, 0, 0)));
    EXPECT_EQ(Hex(picture->Pixel(60, 100)), Hex(RGB(0, 0, 255)));
    EXPECT_EQ(Hex(picture->Pixel(5, 5)), Hex(kWhite)) << "nothing outside the rectangle";

    // A bare name is found in the picture folder.
    Canvas canvas(200, 160);
    // CY4Bitmap is used directly because SetPictureFolder and HasPicture belong to it.
    CY4Bitmap inFolder;
    // The folder goes in without its trailing separator, so the object must add one when it joins
    // the folder to a bare FILE name.
    inFolder.SetPictureFolder(folder.substr(0, folder.size() - 1));
    inFolder.SetProperties("FILE=r8y4-picture.bmp", CY4Properties::kReplace);
    inFolder.Draw(canvas.dc, rect, gdi);
    EXPECT_TRUE(inFolder.HasPicture());
    EXPECT_EQ(Hex(canvas.Pixel(60, 20)), Hex(RGB(255, 0, 0)));

    // A missing file: a grey crossed box.
    auto missing = Draw("Y4BITMAP", "FILE=no-such-picture.bmp", rect);
    // (10,60) lies on the grey box's left edge, (60,60) where the diagonals cross at the centre,
    // and (30,60) on the light box between them.
    EXPECT_EQ(Hex(missing->Pixel(10, 60)), Hex(RGB(128, 128, 128)));
    EXPECT_EQ(Hex(missing->Pixel(60, 60)), Hex(RGB(128, 128, 128)));
    EXPECT_EQ(Hex(missing->Pixel(30, 60)), Hex(RGB(240, 240, 240)));
    // The file is deleted only after the draws that read it.
    DeleteFileA(path.c_str());
}

TEST_F(Graphics, ScaleMarksItsValue)
{
    // The line runs at y 22 from x 6 to 193; the marker points down at it.
    const RECT rect = {0, 0, 200, 60};
    const COLORREF marker = RGB(192, 0, 0);
    // VALUE=50 puts the marker at 6 + 0.5 × 187 ≈ 99.5, so x 100, five rows above the line, is
    // marker red and x 6 is white.
    auto middle = Draw("Y4SCALE", "MIN=0 MAX=100 VALUE=50", rect);
    // VALUE=-5 is below MIN, so the marker stops at the line's start, x 6.
    auto start = Draw("Y4SCALE", "MIN=0 MAX=100 VALUE=-5", rect);
    EXPECT_EQ(Hex(middle->Pixel(50, 22)), Hex(RGB(0, 0, 0)));
    EXPECT_EQ(Hex(middle->Pixel(100, 17)), Hex(marker));
    EXPECT_EQ(Hex(middle->Pixel(6, 17)), Hex(kWhite));
    EXPECT_EQ(Hex(start->Pixel(6, 17)), Hex(marker));
    EXPECT_EQ(Hex(start->Pixel(100, 17)), Hex(kWhite));
}

TEST_F(Graphics, SliderThumbFollowsItsValue)
{
    // A 13-pixel thumb on a groove from x 6 to 194.
    const RECT rect = {0, 0, 200, 40};
    // The thumb uses the button face colour, and the groove shows white.
    const COLORREF face = RGB(212, 208, 200);
    // With the range unset, 0 puts the thumb at the left end and 100 at the right end, reaching x
    // 193.
    auto low = Draw("Y4SLIDER", "VALUE=0", rect);
    auto high = Draw("Y4SLIDER", "VALUE=100", rect);
    EXPECT_EQ(Hex(low->Pixel(6, 20)), Hex(face));
    EXPECT_EQ(Hex(low->Pixel(100, 20)), Hex(kWhite)) << "the groove";
    EXPECT_EQ(Hex(high->Pixel(193, 20)), Hex(face));
    EXPECT_EQ(Hex(high->Pixel(10, 20)), Hex(kWhite)) << "the groove";
    // ORIENT=V lays the groove upright in a tall rect, and VALUE=100 puts the thumb at the top.
    auto up = Draw("Y4SLIDER", "VALUE=100 ORIENT=V", RECT{0, 0, 40, 200});
    EXPECT_EQ(Hex(up->Pixel(20, 6)), Hex(face));
}

TEST_F(Graphics, BitsLightTheLampsOfTheSetBits)
{
    // Eight lamps of 20 pixels, the lowest bit at the right.
    const RECT rect = {0, 0, 160, 20};
    // 5 is binary 101: bits 0 and 2 light the lamps at x 150 and 110, while bit 1 at x 130 and bit
    // 7 at x 10 stay off.
    auto five = Draw("Y4BITS", "VALUE=5", rect);
    const COLORREF on = RGB(0, 192, 0);
    const COLORREF off = RGB(64, 64, 64);
    EXPECT_EQ(Hex(five->Pixel(150, 10)), Hex(on));
    EXPECT_EQ(Hex(five->Pixel(130, 10)), Hex(off));
    EXPECT_EQ(Hex(five->Pixel(110, 10)), Hex(on));
    EXPECT_EQ(Hex(five->Pixel(10, 10)), Hex(off));
    // All 32 bits are set, but BITS=4 shows four lamps in 80 pixels, none off and each lighting
    // more than 150 of its 400 pixels.
    auto top = Draw("Y4BITS", "VALUE=4294967295 BITS=4", RECT{0, 0, 80, 20});
    EXPECT_EQ(top->Count(RECT{0, 0, 80, 20}, off), 0);
    EXPECT_GT(top->Count(RECT{0, 0, 80, 20}, on), 4 * 150);
}

TEST_F(Graphics, UnknownTypesAreADashedGenericControl)
{
    const RECT rect = {0, 0, 120, 60};
    // An empty property text is allowed.
    auto generic = Draw("MSCAL.CALENDAR", "", rect);
    // Along the top edge, pixel 1 lies on a dash and pixel 5 in a gap.
    EXPECT_EQ(Hex(generic->Pixel(1, 0)), Hex(RGB(128, 128, 128)));
    EXPECT_EQ(Hex(generic->Pixel(5, 0)), Hex(kWhite)) << "dashed";
}

TEST_F(Graphics, ObjectWindowLivesWithTheObject)
{
    // A plain parent class with the default procedure, so the object's window has a parent to be
    // created under.
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "Y4TestParent";
    RegisterClassA(&wc);
    HWND parent = CreateWindowExA(0, "Y4TestParent", "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                                  nullptr, wc.hInstance, nullptr);
    ASSERT_NE(parent, nullptr);

    auto meter = y4::CreateObject("Y4METER");
    // Create needs a parent window and fails without one.
    EXPECT_FALSE(meter->Create(nullptr, WS_CHILD, RECT{0, 0, 0, 0}, -1));
    meter->BeginSetup();
    ASSERT_TRUE(meter->Create(parent, WS_CHILD | WS_CLIPSIBLINGS, RECT{0, 0, 0, 0}, -1));
    // A second Create on an object that has a window fails and keeps the first window.
    EXPECT_FALSE(meter->Create(parent, WS_CHILD, RECT{0, 0, 0, 0}, -1)) << "one window";
    HWND hWnd = meter->GetHwnd();
    EXPECT_EQ(GetParent(hWnd), parent);
    // The style has no WS_VISIBLE, so the window stays hidden.
    EXPECT_FALSE(IsWindowVisible(hWnd));
    char name[64] = {};
    GetClassNameA(hWnd, name, sizeof name);
    EXPECT_STREQ(name, "R8Y4.Y4METER");
    // Commands compare without case, so "disable" works in lower case; an unknown command returns
    // false.
    EXPECT_TRUE(meter->ExecuteCommand("disable"));
    EXPECT_FALSE(meter->IsEnabled());
    EXPECT_FALSE(meter->ExecuteCommand("BLINK"));
    meter->EndSetup();
    EXPECT_FALSE(meter->IsInSetup());
    // Passive: the pointer goes through it, and it takes no input.
    EXPECT_EQ(SendMessageA(hWnd, WM_NCHITTEST, 0, 0), HTTRANSPARENT);
    // ENABLE is accepted, yet the meter's window stays disabled.
    EXPECT_TRUE(meter->ExecuteCommand("ENABLE"));
    EXPECT_FALSE(IsWindowEnabled(hWnd));
    // MoveObjectWindow takes coordinates in the parent's client area; MapWindowPoints turns the
    // screen rect from GetWindowRect back into them.
    meter->MoveObjectWindow(RECT{10, 20, 110, 90}, TRUE);
    RECT where;
    GetWindowRect(hWnd, &where);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&where), 2);
    EXPECT_EQ(where.left, 10);
    EXPECT_EQ(where.bottom, 90);

    // The object destroys its window; the class goes with the last one.
    auto gauge = y4::CreateObject("Y4GAUGE");
    ASSERT_TRUE(gauge->Create(parent, WS_CHILD, RECT{0, 0, 10, 10}, -1));
    meter.reset();
    EXPECT_FALSE(IsWindow(hWnd));
    WNDCLASSA info;
    HMODULE module = nullptr;
    // The classes belong to the module that holds y4::CreateObject, and UNCHANGED_REFCOUNT means
    // the handle needs no release.
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&y4::CreateObject), &module);
    // The meter's window was the last R8Y4.Y4METER window, so that class is unregistered while the
    // gauge's remains.
    EXPECT_FALSE(GetClassInfoA(module, "R8Y4.Y4METER", &info));
    EXPECT_TRUE(GetClassInfoA(module, "R8Y4.Y4GAUGE", &info));

    // A window destroyed with its parent leaves the object without one.
    DestroyWindow(parent);
    EXPECT_EQ(gauge->GetHwnd(), nullptr);
    // Destroying the gauge still unregisters its class, though it had no window left.
    gauge.reset();
    EXPECT_FALSE(GetClassInfoA(module, "R8Y4.Y4GAUGE", &info));
}
