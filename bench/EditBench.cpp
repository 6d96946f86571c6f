// Benchmarks of the editing operations, each with its full change frame
// (text before, change, rebuild, undo record).
#include "EditBench.h"

#include "BenchSummary.h"
#include "ChartGenerator.h"

#include "chart/R8EditSFCDoc.h"

#include <functional>
#include <memory>
#include <string>

namespace
{

// The caret the operations work at; nothing is drawn.
class BenchView : public CR8EditSFCDocView
{
public:
    R8Point caret{0, 0};
    R8Point GetCaret() const override { return caret; }
    R8Point GetAnchor() const override { return caret; }
    void SetCaret(int column, int row) override { caret = {column, row}; }
    void ScrollCaretIntoView() override {}
    void RepaintCell(int, int) override {}
    void RepaintAll() override {}
    std::intptr_t GetWindowHandle() const override { return 0; }
    const CR8EditSFCItemView* GetGeometry() const override { return nullptr; }
};

struct EditFixture
{
    BenchView view;
    CR8EditSFCDoc doc;
    // Generated, then loaded from its text as an opened chart is.
    explicit EditFixture(std::size_t elements)
    {
        CR8EditSFCDocData generated;
        ChartGeneratorOptions options;
        options.elements = elements;
        GenerateChart(generated, options);
        std::string text;
        generated.SaveToString(nullptr, text);
        doc.LoadFromText(text);
        doc.EmptyUndoStack();
        doc.SetView(&view);
    }
};

std::string FragmentOf(std::size_t elements)
{
    CR8EditSFCDocData data;
    ChartGeneratorOptions options;
    options.elements = elements;
    options.tilesPerRow = 4;
    GenerateChart(data, options);
    std::string text;
    data.SaveToString(nullptr, text);
    return text;
}

// A step inserted above a step takes a transition after it as follow-up:
// two change frames, two undo records. After each run the chart is undone
// whole, untimed, so the chart and the undo stack stay as they were.
void UndoAll(CR8EditSFCDoc& doc)
{
    while (doc.UndoRedoStep(true))
    {
    }
}

CR8EditSFCItem* InsertInTheMiddle(EditFixture& f)
{
    f.view.caret = R8Point{0, f.doc.GetHeight() / 2};
    return f.doc.InsertStep();
}

BenchSide SaveSide(EditFixture& f, std::size_t elements)
{
    auto out = std::make_shared<std::string>();
    return {"SaveToString/" + std::to_string(elements), [&f, out]
            {
                out->clear();
                f.doc.SaveToString(nullptr, *out);
                BenchKeep(out->data());
            }};
}

// One edit of a 10,000-element chart against one save of it.
void MeasureAgainstSave(BenchSummary& s, const std::string& what, const BenchSide& edit,
                        EditFixture& f)
{
    if (!s.Wanted({what}))
        return;
    s.AtMost(what, BenchSummary::Ratios(s.Interleave(edit, SaveSide(f, 10000))), 2);
}

// A large chart against a small one, the chart put back after each run.
void MeasureGrowth(BenchSummary& s, const std::string& name,
                   const std::function<void(EditFixture&)>& edit)
{
    const std::string what = name + " 100000 / 10000";
    if (!s.Wanted({what}))
        return;
    EditFixture huge(100000);
    EditFixture small(10000);
    const BenchRounds r =
        s.Interleave({name + "/100000", [&] { edit(huge); }, [&] { UndoAll(huge.doc); }},
                     {name + "/10000", [&] { edit(small); }, [&] { UndoAll(small.doc); }});
    s.AtMost(what, BenchSummary::Ratios(r), 11);
}

} // namespace

void MeasureEdits(BenchSummary& s)
{
    if (s.Wanted({"InsertStep 10000 / SaveToString", "Undo 10000 / SaveToString",
                  "Redo 10000 / SaveToString"}))
    {
        EditFixture f(10000);
        MeasureAgainstSave(s, "InsertStep 10000 / SaveToString",
                           {"InsertStepInTheMiddle/10000", [&] { BenchKeep(InsertInTheMiddle(f)); },
                            [&] { UndoAll(f.doc); }},
                           f);
        // One undo or one redo command, as a key press gives it: the insert's
        // follow-up record (the transition), restored from its snapshot. Each
        // run finds the chart prepared by the one before.
        InsertInTheMiddle(f);
        MeasureAgainstSave(s, "Undo 10000 / SaveToString",
                           {"UndoInsert/10000", [&] { BenchKeep(f.doc.UndoRedoStep(true)); },
                            [&]
                            {
                                UndoAll(f.doc);
                                InsertInTheMiddle(f);
                            }},
                           f);
        f.doc.UndoRedoStep(true);
        MeasureAgainstSave(s, "Redo 10000 / SaveToString",
                           {"RedoInsert/10000", [&] { BenchKeep(f.doc.UndoRedoStep(false)); },
                            [&]
                            {
                                UndoAll(f.doc);
                                InsertInTheMiddle(f);
                                f.doc.UndoRedoStep(true);
                            }},
                           f);
        UndoAll(f.doc);
    }
    MeasureGrowth(s, "Renumber", [](EditFixture& f) { BenchKeep(f.doc.Renumber()); });
    // A 1,000-element fragment pasted beside the chart.
    const std::string fragment = FragmentOf(1000);
    const R8Rect extent = CR8EditSFCDocData::ScanExtent(fragment);
    MeasureGrowth(s, "PasteFragment",
                  [&](EditFixture& f)
                  { BenchKeep(f.doc.PasteFragment(fragment, f.doc.GetWidth() + 1, 0, extent)); });
}
