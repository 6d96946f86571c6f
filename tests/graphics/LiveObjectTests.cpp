// The seven types drawn for the spy connection, the trend chart, the link,
// the knob, the multi-line text, the combo box and the panel (a table of
// property texts and the pixels they must give), what objects show and ask
// for while online, and property texts meant to hurt.
#include "graphics/Y4Button.h"
#include "graphics/Y4Chart.h"
#include "graphics/Y4Combo.h"
#include "graphics/Y4Link.h"
#include "graphics/Y4Panel.h"
#include "graphics/Y4SpyConnection.h"
#include "tests/graphics/GraphicsTestSupport.h"

#include <cmath>
#include <vector>

namespace
{

// Draws seven more object types and exercises their online behaviour through table cases, direct
// calls and pointer events. Each DrawCase names a type, a property text and a rect, then lists
// pixels that must match exactly and areas that must hold a minimum count of a colour. One loop
// draws every case with the Graphics fixture and also requires the canvas right of the rect to
// stay white. The other tests set properties, then feed live values through SetLiveValue, a
// controlled clock and OnPointer, reading back samples, shown texts, bindings and the CY4Use
// requests. The last test floods every keyword type with oversized, malformed texts and checks
// limits and drawing bounds.
struct Probe
{
    int x;
    int y;
    COLORREF color;
    // Names the probe in a failure message.
    const char* what;
};

// At least `least` pixels of the colour in the area.
struct Area
{
    RECT area;
    COLORREF color;
    int least;
    const char* what;
};

// One drawing case: the probes must match exactly, and each area needs at least its count.
struct DrawCase
{
    const char* type;
    std::string properties;
    RECT rect;
    std::vector<Probe> probes;
    std::vector<Area> areas;
};

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kBlue = RGB(0, 96, 192);
const COLORREF kOrange = RGB(208, 80, 0);
const COLORREF kFace = RGB(212, 208, 200);
const COLORREF kPanel = RGB(240, 240, 240);

// Builds a live value as the controller reports it: number, text and type byte; TypeName below
// names 0x50 REAL and 0x30 BOOL.
CY4LiveValue Value(double number, const std::string& text, BYTE type)
{
    CY4LiveValue v;
    v.number = number;
    v.text = text;
    v.type = type;
    return v;
}

} // namespace

TEST_F(Graphics, TheSevenTypesDrawTheirProperties)
{
    // Probe and area coordinates are canvas coordinates, and each rect starts at 0,0.
    const std::vector<DrawCase> cases = {
        // A watch line: the blue mark, the name, the value in a pale field,
        // the type in grey.
        {"Y4SPYCONNECTION",
         "VAR=rLevel VALUE=42.5 TYPE=REAL",
         {0, 0, 200, 30},
         {{0, 15, RGB(160, 160, 160), "frame"},
          {9, 15, kBlue, "mark"},
          {2, 2, kWhite, "back"},
          {85, 15, RGB(255, 255, 224), "value field"}},
         {{{14, 5, 78, 25}, kBlack, 10, "name"},
          {{100, 7, 145, 23}, kBlack, 10, "value"},
          {{149, 5, 198, 25}, RGB(128, 128, 128), 5, "type"}}},
        // Two curves over two samples: one rising across the plot, one flat
        // at a quarter; the legend's squares below, the grid behind.
        {"Y4CHART",
         "VAR1=a VAR2=b DATA1=0,100 DATA2=25,25 SAMPLES=2 MIN=0 MAX=100",
         {0, 0, 200, 160},
         {{150, 105, kOrange, "flat curve"},
          {9, 149, kBlue, "legend 1"},
          {104, 149, kOrange, "legend 2"},
          {100, 38, RGB(224, 224, 224), "grid"},
          {43, 100, kBlack, "value axis"},
          {120, 140, kBlack, "time axis"}},
         {{{148, 40, 153, 47}, kBlue, 3, "rising curve"},
          {{4, 0, 42, 20}, kBlack, 3, "MAX label"}}},
        // An underlined blue text.
        {"Y4LINK",
         "TEXT=Heating TARGET=GS5",
         {0, 0, 160, 30},
         {{2, 2, kWhite, "back"}},
         {{{0, 0, 160, 30}, RGB(0, 0, 192), 40, "text and underline"}}},
        // The knob's pointer: lower left at MIN, up at the middle, lower
        // right at MAX; the face around it.
        {"Y4ROTATEBUTTON",
         "VALUE=0",
         {0, 0, 120, 120},
         {{95, 52, kFace, "face"}},
         {{{20, 55, 55, 90}, RGB(192, 0, 0), 20, "pointer lower left"},
          {{0, 0, 120, 120}, kBlack, 20, "ticks"}}},
        {"Y4ROTATEBUTTON",
         "MIN=-10 MAX=10 VALUE=0",
         {0, 0, 120, 120},
         {},
         {{{55, 10, 66, 45}, RGB(192, 0, 0), 20, "pointer up"}}},
        {"Y4ROTATEBUTTON",
         "VALUE=100 COLOR=#0000FF",
         {0, 0, 120, 120},
         {},
         {{{65, 55, 100, 90}, RGB(0, 0, 255), 20, "pointer lower right"}}},
        // Two lines of text under the label's bar, nothing further down.
        {"Y4EDITOR",
         "LABEL=Recipe TEXT=\"line one\nline two\"",
         {0, 0, 160, 80},
         {{150, 3, kPanel, "label bar"}, {150, 60, kWhite, "field"}},
         {{{4, 17, 156, 29}, kBlack, 5, "line one"}, {{4, 30, 156, 44}, kBlack, 5, "line two"}}},
        // The chosen item in the field, the raised button with its arrow.
        {"Y4COMBO",
         "ITEMS=Water|Milk|Juice VALUE=2",
         {0, 0, 160, 30},
         {{145, 20, kFace, "button"}, {150, 14, kBlack, "arrow"}, {130, 15, kWhite, "field"}},
         {{{4, 7, 140, 23}, kBlack, 5, "item"}}},
        // Title in the etched frame; a bar graph and a button side by side.
        {"Y4PANEL",
         "TITLE=Mixer COLUMNS=2\nCREATEACTIVEX Y4BARGRAPH\nVALUE=50\nCREATEACTIVEX "
         "Y4BUTTON\nLABEL=Start",
         {0, 0, 200, 160},
         {{1, 100, RGB(128, 128, 128), "frame"},
          {2, 100, kWhite, "frame's light edge"},
          {150, 8, RGB(128, 128, 128), "frame's top"},
          {9, 8, kPanel, "gap for the title"},
          {50, 140, RGB(0, 160, 0), "bar"},
          {50, 60, kWhite, "bar's empty part"},
          {110, 30, kFace, "button"}},
         {{{10, 0, 80, 16}, kBlack, 5, "title"}}},
    };
    for (const DrawCase& c : cases)
    {
        // SCOPED_TRACE adds the type and property text to every failure in the loop, since a probe
        // alone does not say which case failed.
        SCOPED_TRACE(std::string(c.type) + " " + c.properties);
        auto canvas = Draw(c.type, c.properties, c.rect);
        for (const Probe& p : c.probes)
            EXPECT_EQ(Hex(canvas->Pixel(p.x, p.y)), Hex(p.color))
                << p.what << " at " << p.x << "," << p.y;
        for (const Area& a : c.areas)
            EXPECT_GE(canvas->Count(a.area, a.color), a.least) << a.what;
        // Every pixel right of the rect, over the canvas's full height, must still be white.
        EXPECT_EQ(canvas->Count(RECT{c.rect.right, 0, canvas->w, canvas->h}, kWhite),
                  (canvas->w - c.rect.right) * canvas->h)
            << "nothing outside the rectangle";
    }
}

TEST(Y4Objects, WhatTheyReadFromTheirProperties)
{
    CY4Chart chart;
    // DATA1 has eight values, but SAMPLES=5 keeps the last five; in DATA2, "x", the empty item,
    // 1e999 (beyond a double's range) and nan are dropped.
    chart.SetProperties("SAMPLES=5 DATA1=1,2,3,4,5,6,7,8 DATA2=1,x,3,,1e999,nan,-2",
                        CY4Properties::kReplace);
    EXPECT_EQ(chart.Samples(1), (std::deque<double>{4, 5, 6, 7, 8})) << "the last SAMPLES";
    EXPECT_EQ(chart.Samples(2), (std::deque<double>{1, 3, -2})) << "no numbers skipped";
    // Curve 9 has no DATA, so it has no samples.
    EXPECT_TRUE(chart.Samples(9).empty());

    CY4Link link;
    struct Target
    {
        const char* text;
        int step;
    };
    // TargetStep reads "GS" plus digits in either case, or bare digits; 0 means no step, as for
    // GS0, an oversized number, trailing letters, an empty text or "GS" alone.
    for (const Target& t :
         {Target{"GS5", 5}, Target{"gs12", 12}, Target{"7", 7}, Target{"GS0", 0},
          Target{"GS99999999", 0}, Target{"GS3a", 0}, Target{"", 0}, Target{"GS", 0}})
    {
        link.SetProperties(std::string("TARGET=") + t.text, CY4Properties::kReplace);
        EXPECT_EQ(link.TargetStep(), t.step) << t.text;
    }

    CY4Combo combo;
    struct Choice
    {
        const char* properties;
        const char* shown;
    };
    // VALUE is a zero-based item index, and without it the first item shows; past the end,
    // fractional or negative shows nothing, "a||c" keeps its empty item so 2 is "c", and no ITEMS
    // shows nothing.
    for (const Choice& c : {Choice{"ITEMS=a|b|c VALUE=1", "b"}, Choice{"ITEMS=a|b|c", "a"},
                            Choice{"ITEMS=a|b|c VALUE=3", ""}, Choice{"ITEMS=a|b|c VALUE=1.5", ""},
                            Choice{"ITEMS=a|b|c VALUE=-1", ""}, Choice{"ITEMS=a||c VALUE=2", "c"},
                            Choice{"VALUE=0", ""}})
    {
        combo.SetProperties(c.properties, CY4Properties::kReplace);
        EXPECT_EQ(combo.Shown(), c.shown) << c.properties;
    }

    CY4Panel panel;
    // A line starting with CREATEACTIVEX begins a member of that type, and the lines up to the
    // next such line are that member's properties.
    panel.SetProperties(
        "TITLE=P\nCREATEACTIVEX Y4SHAPE\nPLACE=50,50,50,50 SHAPE=RECT\nCREATEACTIVEX Y4METER\n"
        "PLACE=10,x,5,5",
        CY4Properties::kReplace);
    ASSERT_EQ(panel.MemberCount(), 2u);
    EXPECT_EQ(panel.Member(0)->GetType(), "Y4SHAPE");
    // SHAPE=RECT went to the shape member, so the panel itself has no SHAPE.
    EXPECT_EQ(panel.GetProperties().Text("SHAPE"), "") << "a member's pairs are its own";
    // PLACE=50,50,50,50 in a 200 by 160 area gives a rect from x 100 to 195, ending at y 155.
    const RECT at = panel.MemberRect(0, RECT{0, 0, 200, 160});
    EXPECT_EQ(at.left, 100);
    EXPECT_EQ(at.right, 195);
    EXPECT_EQ(at.bottom, 155);
    // "PLACE=10,x,5,5" holds a non-number, so the meter keeps its grid cell: the second column
    // from x 101, below the title from y 17.
    const RECT grid = panel.MemberRect(1, RECT{0, 0, 200, 160});
    EXPECT_EQ(grid.left, 101) << "a malformed PLACE leaves the member in its column of the grid";
    EXPECT_EQ(grid.top, 17);
    // TypeName maps a type byte to its name, and an unknown byte gives an empty text.
    EXPECT_EQ(CY4SpyConnection::TypeName(0x50), "REAL");
    EXPECT_EQ(CY4SpyConnection::TypeName(0x30), "BOOL");
    EXPECT_EQ(CY4SpyConnection::TypeName(0x99), "");
}

TEST(Y4Objects, BindingsNameTheirVariables)
{
    auto bar = y4::CreateObject("Y4BARGRAPH");
    bar->SetProperties("VAR=rLevel MAX=100", CY4Properties::kReplace);
    std::vector<CY4Binding> found;
    // CollectBindings appends one entry per named variable with its object, slot and name, and VAR
    // uses slot 0.
    bar->CollectBindings(found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].object, bar.get());
    EXPECT_EQ(found[0].slot, 0);
    EXPECT_EQ(found[0].name, "rLevel");

    CY4Panel panel;
    // The chart binds VAR1 and VAR3 as slots 1 and 3 and ignores plain VAR; the meter's quoted
    // name holds a blank and is dropped; the gauge binds GS3.X; the shape names none.
    panel.SetProperties(
        "TITLE=T\nCREATEACTIVEX Y4CHART\nVAR1=a VAR3=c VAR=ignored\nCREATEACTIVEX Y4METER\n"
        "VAR=\"two words\"\nCREATEACTIVEX Y4GAUGE\nVAR=GS3.X\nCREATEACTIVEX Y4SHAPE",
        CY4Properties::kReplace);
    found.clear();
    panel.CollectBindings(found);
    ASSERT_EQ(found.size(), 3u) << "a name with a blank cannot be a variable";
    EXPECT_EQ(found[0].name, "a");
    EXPECT_EQ(found[0].slot, 1);
    EXPECT_EQ(found[1].name, "c");
    EXPECT_EQ(found[1].slot, 3);
    EXPECT_EQ(found[2].name, "GS3.X");
    // A binding found through a panel points at the member object.
    EXPECT_EQ(found[2].object, panel.Member(2));
}

TEST_F(Graphics, LiveValuesReplaceThePropertiesUntilOffline)
{
    const RECT rect = {10, 10, 60, 150};
    const COLORREF bar = RGB(0, 160, 0);
    Canvas canvas(200, 160);
    auto object = y4::CreateObject("Y4BARGRAPH");
    object->SetProperties("VAR=x MIN=0 MAX=200 VALUE=50", CY4Properties::kReplace);
    // A live value in slot 0, where VAR binds, overrides VALUE=50: 100 of 0 to 200 fills half the
    // bar.
    object->SetLiveValue(0, Value(100, "100.0", 0x50));
    EXPECT_TRUE(object->IsShowingLive());
    object->Draw(canvas.dc, rect, gdi);
    EXPECT_NEAR(canvas.Count(RECT{35, 0, 36, 160}, bar), 118 / 2.0, 1);
    // LeaveLive drops the live value, and the next draw shows VALUE=50 again.
    object->LeaveLive();
    EXPECT_FALSE(object->IsShowingLive());
    object->Draw(canvas.dc, rect, gdi);
    EXPECT_NEAR(canvas.Count(RECT{35, 0, 36, 160}, bar), 118 / 4.0, 1);

    // Texts: a text input and a combo box show the controller's text.
    auto combo = y4::CreateObject("Y4COMBO");
    combo->SetProperties("ITEMS=Water|Milk|Juice VALUE=0", CY4Properties::kReplace);
    // The factory made a CY4Combo for Y4COMBO, and Shown and WriteValueFor belong to it.
    auto* c = static_cast<CY4Combo*>(combo.get());
    // With type 0x40, the live number 1 picks item 1, and WriteValueFor(2) answers the index as
    // text.
    combo->SetLiveValue(0, Value(1, "1", 0x40));
    EXPECT_EQ(c->Shown(), "Milk");
    EXPECT_EQ(c->WriteValueFor(2), "2");
    // With type 0x70, the live text shows as it is even when no item matches, and a write sends
    // the chosen item's text.
    combo->SetLiveValue(0, Value(3, "Tea", 0x70));
    EXPECT_EQ(c->Shown(), "Tea");
    EXPECT_EQ(c->WriteValueFor(2), "Juice") << "a STRING variable takes the item's text";
    // Offline again, VALUE=0 from the properties shows the first item.
    combo->LeaveLive();
    EXPECT_EQ(c->Shown(), "Water");

    // A refused write: a red frame until offline.
    Canvas refused(200, 160);
    object->SetRefused(true);
    object->Draw(refused.dc, rect, gdi);
    // The red frame covers the rect's left edge two pixels wide, at x 10 and 11.
    EXPECT_EQ(Hex(refused.Pixel(10, 80)), Hex(RGB(255, 0, 0)));
    EXPECT_EQ(Hex(refused.Pixel(11, 80)), Hex(RGB(255, 0, 0)));
    // LeaveLive also clears the refused state.
    object->LeaveLive();
    EXPECT_FALSE(object->IsRefused());
}

namespace
{

// The time that FakeClock reports; each step sets it before a live value, so the chart's timing is
// fully controlled.
unsigned long long g_now = 0;
unsigned long long FakeClock()
{
    return g_now;
}

} // namespace

TEST(Y4Objects, TrendChartSamplesWhatArrives)
{
    CY4Chart chart;
    // The chart reads the time through this function, not the system clock.
    chart.SetClock(&FakeClock);
    chart.SetProperties("VAR1=a VAR2=b DATA1=1,2,3 SAMPLES=3", CY4Properties::kReplace);
    g_now = 1000;
    // The first live value drops the offline DATA samples and starts each curve afresh.
    chart.SetLiveValue(1, Value(10, "10", 0x50));
    ASSERT_EQ(chart.Samples(1).size(), 1u) << "the offline samples go";
    EXPECT_EQ(chart.Samples(1).back(), 10);
    // Each arrival appends a sample to every curve; b has no value yet, so it gets NaN.
    EXPECT_TRUE(std::isnan(chart.Samples(2).back())) << "b is not known yet";
    // When b arrives, a repeats its last value, 10.
    chart.SetLiveValue(2, Value(20, "20", 0x50));
    EXPECT_EQ(chart.Samples(1), (std::deque<double>{10, 10})) << "a keeps its last value";
    EXPECT_EQ(chart.Samples(2).back(), 20);
    // Ten more values for a: both curves stay capped at SAMPLES=3, and a holds 7, 8, 9.
    for (int i = 0; i < 10; ++i)
        chart.SetLiveValue(1, Value(i, "", 0x50));
    EXPECT_EQ(chart.Samples(1), (std::deque<double>{7, 8, 9})) << "at most SAMPLES";
    EXPECT_EQ(chart.Samples(2).size(), 3u);

    // Within PERIOD a value replaces the last sample.
    chart.SetProperties("VAR1=a SAMPLES=10 PERIOD=100", CY4Properties::kReplace);
    chart.LeaveLive();
    g_now = 5000;
    chart.SetLiveValue(1, Value(1, "", 0x50));
    g_now = 5050;
    // 5050 is 50 after 5000, within PERIOD=100, so 2 replaces 1.
    chart.SetLiveValue(1, Value(2, "", 0x50));
    EXPECT_EQ(chart.Samples(1), (std::deque<double>{2}));
    g_now = 5100;
    // 5100 is 100 after 5000, when the sample began, so a new sample starts although it is only 50
    // after 5050.
    chart.SetLiveValue(1, Value(3, "", 0x50));
    EXPECT_EQ(chart.Samples(1), (std::deque<double>{2, 3}));
    chart.LeaveLive();
    EXPECT_TRUE(chart.Samples(1).empty()) << "no DATA: nothing offline";
}

TEST(Y4Objects, UsingAnObjectAsksForAWrite)
{
    const RECT rect = {0, 0, 200, 40};
    auto button = y4::CreateObject("Y4BUTTON");
    button->SetProperties("VAR=bStart", CY4Properties::kReplace);
    // A press on a button bound to a variable asks to write "1", a move asks for nothing, and the
    // release writes "0".
    CY4Use use = button->OnPointer(Y4Pointer::down, POINT{5, 5}, rect);
    EXPECT_EQ(use.kind, CY4Use::write);
    EXPECT_EQ(use.value, "1");
    EXPECT_EQ(button->OnPointer(Y4Pointer::move, POINT{5, 5}, rect).kind, CY4Use::none);
    EXPECT_EQ(button->OnPointer(Y4Pointer::up, POINT{5, 5}, rect).value, "0");
    // In TOGGLE mode, the press writes the inverse of the live value, TRUE giving "0", and the
    // release asks for nothing.
    button->SetProperties("VAR=bPump MODE=TOGGLE", CY4Properties::kReplace);
    button->SetLiveValue(0, Value(1, "TRUE", 0x30));
    EXPECT_EQ(button->OnPointer(Y4Pointer::down, POINT{5, 5}, rect).value, "0");
    EXPECT_EQ(button->OnPointer(Y4Pointer::up, POINT{5, 5}, rect).kind, CY4Use::none);

    // The slider's thumb is 13 pixels long: the track runs from 6 to 193.
    auto slider = y4::CreateObject("Y4SLIDER");
    // x 6 is the track's start, 0.0; x 100 gives (100 - 6) / 187 × 10 ≈ 5.03, shown with one
    // decimal as 5.0; x 500 clamps to 10.0.
    slider->SetProperties("MIN=0 MAX=10 DECIMALS=1", CY4Properties::kReplace);
    EXPECT_EQ(slider->OnPointer(Y4Pointer::down, POINT{6, 20}, rect).value, "0.0");
    EXPECT_EQ(slider->OnPointer(Y4Pointer::up, POINT{100, 20}, rect).value, "5.0");
    EXPECT_EQ(slider->OnPointer(Y4Pointer::up, POINT{500, 20}, rect).value, "10.0");

    // The knob (centre 60,52 in 120 x 120): up is the middle, right is five
    // sixths, just right of straight down the end.
    auto knob = y4::CreateObject("Y4ROTATEBUTTON");
    const RECT square = {0, 0, 120, 120};
    knob->SetProperties("MIN=0 MAX=120", CY4Properties::kReplace);
    EXPECT_EQ(knob->OnPointer(Y4Pointer::down, POINT{60, 10}, square).value, "60");
    EXPECT_EQ(knob->OnPointer(Y4Pointer::up, POINT{110, 52}, square).value, "100");
    EXPECT_EQ(knob->OnPointer(Y4Pointer::up, POINT{61, 110}, square).value, "120");
    EXPECT_EQ(knob->OnPointer(Y4Pointer::up, POINT{59, 110}, square).value, "0");

    auto text = y4::CreateObject("Y4TEXTIN");
    text->SetProperties("VAR=sRecipe TEXT=Juice", CY4Properties::kReplace);
    // A text input's release asks for new text and offers the current TEXT.
    use = text->OnPointer(Y4Pointer::up, POINT{5, 5}, rect);
    EXPECT_EQ(use.kind, CY4Use::askText);
    EXPECT_EQ(use.value, "Juice");
    auto combo = y4::CreateObject("Y4COMBO");
    combo->SetProperties("ITEMS=a|b", CY4Properties::kReplace);
    // A combo's release asks for a choice among its items.
    EXPECT_EQ(combo->OnPointer(Y4Pointer::up, POINT{5, 5}, rect).kind, CY4Use::chooseItem);
    auto link = y4::CreateObject("Y4LINK");
    link->SetProperties("TARGET=GS4", CY4Properties::kReplace);
    // A link's release asks to go to the step its TARGET names, here 4.
    use = link->OnPointer(Y4Pointer::up, POINT{5, 5}, rect);
    EXPECT_EQ(use.kind, CY4Use::gotoStep);
    EXPECT_EQ(use.number, 4);
    EXPECT_EQ(y4::CreateObject("Y4METER")->OnPointer(Y4Pointer::down, POINT{5, 5}, rect).kind,
              CY4Use::none);

    // Only what writes a variable, or a link to a step, takes the press.
    struct Takes
    {
        const char* type;
        const char* properties;
        bool takes;
    };
    // Types that write need a VAR, and a link needs a valid step; display types take no press even
    // when bound.
    for (const Takes& t :
         {Takes{"Y4BUTTON", "VAR=b", true}, Takes{"Y4BUTTON", "LABEL=b", false},
          Takes{"Y4SLIDER", "VAR=s", true}, Takes{"Y4ROTATEBUTTON", "VAR=k", true},
          Takes{"Y4TEXTIN", "VAR=t", true}, Takes{"Y4COMBO", "VAR=c ITEMS=a|b", true},
          Takes{"Y4LINK", "TARGET=GS2", true}, Takes{"Y4LINK", "TARGET=x", false},
          Takes{"Y4METER", "VAR=m", false}, Takes{"Y4CHART", "VAR1=m", false},
          Takes{"Y4SPYCONNECTION", "VAR=m", false}, Takes{"Y4EDITOR", "VAR=m", false}})
    {
        auto object = y4::CreateObject(t.type);
        object->SetProperties(t.properties, CY4Properties::kReplace);
        EXPECT_EQ(object->TakesPointer(POINT{5, 5}, rect), t.takes)
            << t.type << " " << t.properties;
    }

    // A panel passes the pointer to the member it was pressed on, until the
    // release, wherever the pointer goes meanwhile.
    CY4Panel panel;
    // With COLUMNS=2, the meter fills the left cell and the button the right.
    panel.SetProperties("COLUMNS=2\nCREATEACTIVEX Y4METER\nVAR=a\nCREATEACTIVEX Y4BUTTON\nVAR=b",
                        CY4Properties::kReplace);
    const RECT area = {0, 0, 200, 160};
    // The press at (150,80) falls on the button, and the returned use names that member.
    use = panel.OnPointer(Y4Pointer::down, POINT{150, 80}, area);
    EXPECT_EQ(use.object, panel.Member(1));
    EXPECT_EQ(use.value, "1");
    // The release lands over the meter but still goes to the button that took the press.
    use = panel.OnPointer(Y4Pointer::up, POINT{20, 80}, area);
    EXPECT_EQ(use.object, panel.Member(1));
    EXPECT_EQ(use.value, "0");
    EXPECT_EQ(panel.OnPointer(Y4Pointer::down, POINT{20, 80}, area).kind, CY4Use::none)
        << "the meter";
    RECT where;
    // FindPartRect gives the member's rect within the area, and the button's starts at x 101.
    EXPECT_TRUE(panel.FindPartRect(panel.Member(1), area, where));
    EXPECT_FALSE(panel.TakesPointer(POINT{20, 80}, area)) << "a meter shows, it takes no press";
    EXPECT_TRUE(panel.TakesPointer(POINT{150, 80}, area));
    EXPECT_EQ(where.left, 101);
    // An object that is not a member is not found.
    EXPECT_FALSE(panel.FindPartRect(button.get(), area, where));
}

TEST_F(Graphics, HostilePropertyTextsStayBoundedAndHarmless)
{
    // Thousands of variables, huge counts, numbers that are no numbers.
    std::string many =
        "SAMPLES=1e12 MIN=abc MAX=1e999 VALUE=nan DECIMALS=-3 TICKS=1e9 COLUMNS=-1 BITS=1e9 "
        "DIGITS=1e6 PERIOD=-5 ITEMS=";
    for (int i = 0; i < 1000; ++i)
        many += "x|";
    for (int i = 1; i <= 3000; ++i)
        many += " VAR" + std::to_string(i) + "=v" + std::to_string(i) + " DATA" +
                std::to_string(i) + "=1,2";
    many += " DATA1=";
    for (int i = 0; i < 20000; ++i)
        many += "1e3,";
    // 500 chart members, each given the first 2000 characters of many, which cut off in the middle
    // of a pair.
    std::string members = "TITLE=many\n";
    for (int i = 0; i < 500; ++i)
        members += "CREATEACTIVEX Y4CHART\n" + many.substr(0, 2000) + "\n";

    // A normal rect, a 3 by 3 rect and an empty one.
    const RECT rects[] = {{0, 0, 200, 160}, {5, 5, 8, 8}, {10, 10, 10, 10}};
    for (const char* type : y4::kKeywords)
        for (const std::string* text : {&many, &members})
            for (const RECT& r : rects)
            {
                SCOPED_TRACE(type);
                auto object = y4::CreateObject(type);
                object->SetProperties(*text, CY4Properties::kReplace);
                std::vector<CY4Binding> bindings;
                object->CollectBindings(bindings);
                // Bindings stay within the slots per object times the members per panel.
                EXPECT_LE(bindings.size(),
                          std::size_t(CY4Object::kMaxSlots) * CY4Panel::kMaxMembers);
                // Slot 1 gets a huge number and a 5000-character text.
                object->SetLiveValue(1, Value(1e300, std::string(5000, 'x'), 0x50));
                Canvas canvas(200, 160);
                object->Draw(canvas.dc, r, gdi);
                object->OnPointer(Y4Pointer::down, POINT{r.left, r.top}, r);
                object->OnPointer(Y4Pointer::up, POINT{r.right, r.bottom}, r);
                // The empty rect has zero area, and max keeps a reversed rect from giving a
                // negative size.
                const int inside =
                    std::max<int>(0, r.right - r.left) * std::max<int>(0, r.bottom - r.top);
                // White outside r must cover every pixel outside it, so nothing was drawn beyond
                // r.
                EXPECT_EQ(canvas.Count(RECT{0, 0, 200, 160}, kWhite) - canvas.Count(r, kWhite),
                          200 * 160 - inside)
                    << "drawing stays in its rectangle";
            }

    CY4Chart chart;
    chart.SetProperties(many, CY4Properties::kReplace);
    // SAMPLES=1e12 is held to kMaxSamples, and the 20000 DATA1 values fill exactly that many.
    EXPECT_EQ(chart.SampleLimit(), CY4Chart::kMaxSamples);
    EXPECT_EQ(chart.Samples(1).size(), std::size_t(CY4Chart::kMaxSamples));
    std::vector<CY4Binding> bindings;
    chart.CollectBindings(bindings);
    // The 3000 numbered VAR pairs give only kMaxSlots bindings.
    EXPECT_EQ(bindings.size(), std::size_t(CY4Object::kMaxSlots));
    CY4Combo combo;
    combo.SetProperties(many, CY4Properties::kReplace);
    // The 1000 items are capped at kMaxItems.
    EXPECT_EQ(combo.Items().size(), CY4Combo::kMaxItems);
    CY4Panel panel;
    panel.SetProperties(members, CY4Properties::kReplace);
    // 500 members are capped at kMaxMembers.
    EXPECT_EQ(panel.MemberCount(), CY4Panel::kMaxMembers);
}
