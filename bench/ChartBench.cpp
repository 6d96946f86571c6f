// Benchmarks of the chart model. Every goal is a ratio of two sides measured
// in interleaved rounds (or a throughput taken from those rounds), so it
// holds on a busy machine; the table at the end prints each figure beside
// its goal and the exit status counts the goals missed.
#include "AllocationCounter.h"
#include "BenchSummary.h"
#include "ChartGenerator.h"
#include "EditBench.h"

#include "chart/R8EditSFCItem.h"

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace
{

// One generated chart and its text per size, made once. The chart is then
// loaded from its text, as the editor holds a chart it opened: elements lie
// in memory in reading order, not in the generator's order.
struct Fixture
{
    std::unique_ptr<CR8EditSFCDocData> doc = std::make_unique<CR8EditSFCDocData>();
    std::string text;
};

Fixture& ChartOfSize(std::size_t elements)
{
    static std::map<std::size_t, Fixture> fixtures;
    Fixture& f = fixtures[elements];
    if (f.text.empty())
    {
        ChartGeneratorOptions options;
        options.elements = elements;
        GenerateChart(*f.doc, options);
        f.doc->SaveToString(nullptr, f.text);
        f.doc->LoadFromText(f.text);
    }
    return f;
}

// The floor a reader cannot beat: find every line end and keep the lines.
void SplitLines(const std::string& text, std::vector<std::string_view>& lines)
{
    lines.clear();
    std::size_t from = 0;
    while (from < text.size())
    {
        const char* end =
            static_cast<const char*>(std::memchr(text.data() + from, '\n', text.size() - from));
        const std::size_t to =
            end != nullptr ? static_cast<std::size_t>(end - text.data()) : text.size();
        lines.emplace_back(text.data() + from, to - from);
        from = to + 1;
    }
}

// Loading against the bare line split, and its throughput.
void MeasureLoad(BenchSummary& s, std::size_t elements)
{
    const std::string n = std::to_string(elements);
    const std::string mbs = "LoadFromText/" + n + " MB/s";
    const std::string ratio = "LoadFromText/" + n + " / LineSplit";
    if (!s.Wanted({mbs, ratio}))
        return;
    const std::string& text = ChartOfSize(elements).text;
    auto doc = std::make_shared<CR8EditSFCDocData>();
    auto lines = std::make_shared<std::vector<std::string_view>>();
    const BenchRounds r = s.Interleave({"LoadFromText/" + n,
                                        [&text, doc]
                                        {
                                            doc->LoadFromText(text);
                                            BenchKeep(doc->GetWidth());
                                        }},
                                       {"LineSplit/" + n, [&text, lines]
                                        {
                                            SplitLines(text, *lines);
                                            BenchKeep(lines->data());
                                        }});
    s.AtLeast(mbs, BenchSummary::MegabytesPerSecond(r.a, static_cast<double>(text.size())), 300);
    s.AtMost(ratio, BenchSummary::Ratios(r), 8);
}

// Saving against the same bytes appended line by line, and its throughput.
void MeasureSave(BenchSummary& s, std::size_t elements)
{
    const std::string n = std::to_string(elements);
    const std::string mbs = "SaveToString/" + n + " MB/s";
    const std::string ratio = "SaveToString/" + n + " / CopyLines";
    if (!s.Wanted({mbs, ratio}))
        return;
    Fixture& f = ChartOfSize(elements);
    auto lines = std::make_shared<std::vector<std::string>>();
    for (std::size_t from = 0; from < f.text.size();)
    {
        std::size_t to = f.text.find("\r\n", from);
        if (to == std::string::npos)
            to = f.text.size();
        lines->emplace_back(f.text.substr(from, to - from));
        from = to + 2;
    }
    auto out = std::make_shared<std::string>();
    auto copy = std::make_shared<std::string>();
    const BenchRounds r = s.Interleave({"SaveToString/" + n,
                                        [&f, out]
                                        {
                                            out->clear();
                                            f.doc->SaveToString(nullptr, *out);
                                            BenchKeep(out->data());
                                        }},
                                       {"CopyLines/" + n, [lines, copy]
                                        {
                                            copy->clear();
                                            for (const std::string& line : *lines)
                                            {
                                                *copy += line;
                                                *copy += "\r\n";
                                            }
                                            BenchKeep(copy->data());
                                        }});
    s.AtLeast(mbs, BenchSummary::MegabytesPerSecond(r.a, static_cast<double>(f.text.size())), 500);
    s.AtMost(ratio, BenchSummary::Ratios(r), 5);
}

// An operation on the 100,000-element chart against the same on the
// 10,000-element one: linear is 10.
void MeasureGrowth(BenchSummary& s, const std::string& name, double goal,
                   const std::function<void(CR8EditSFCDocData&)>& operation)
{
    const std::string what = name + " 100000 / 10000";
    if (!s.Wanted({what}))
        return;
    Fixture& huge = ChartOfSize(100000);
    Fixture& small = ChartOfSize(10000);
    const BenchRounds r = s.Interleave({name + "/100000", [&] { operation(*huge.doc); }},
                                       {name + "/10000", [&] { operation(*small.doc); }});
    s.AtMost(what, BenchSummary::Ratios(r), goal);
}

// Bytes a loaded chart keeps per element (elements, indexes, matrix), for
// elements without texts.
void MeasureMemory(BenchSummary& s)
{
    const std::string what = "bytes per element (no texts)";
    if (!s.Wanted({what}))
        return;
    std::string text;
    {
        CR8EditSFCDocData generated;
        ChartGeneratorOptions options;
        options.elements = 100000;
        options.texts = false;
        GenerateChart(generated, options);
        generated.SaveToString(nullptr, text);
    }
    const std::size_t before = LiveHeapBytes();
    CountAllocations(true);
    auto doc = std::make_unique<CR8EditSFCDocData>();
    doc->LoadFromText(text);
    CountAllocations(false);
    const std::size_t held = LiveHeapBytes() - before;
    const double perElement =
        static_cast<double>(held) / static_cast<double>(doc->GetItems().size());
    std::printf("%-34s %12.1f bytes per element, %zu elements\n", "MemoryPerElement/100000",
                perElement, doc->GetItems().size());
    s.AtMost(what, perElement, 200);
}

} // namespace

int main(int argc, char** argv)
{
    BenchSummary s(argc, argv);
    for (std::size_t n : {1000, 10000, 100000})
        MeasureLoad(s, n);
    for (std::size_t n : {1000, 10000, 100000})
        MeasureSave(s, n);
    MeasureGrowth(s, "RebuildMatrix", 11,
                  [](CR8EditSFCDocData& doc)
                  {
                      doc.RebuildMatrix();
                      BenchKeep(doc.GetLink(0, 0));
                  });
    // A search for a name no element carries visits the whole chart.
    MeasureGrowth(s, "Find", 11,
                  [](CR8EditSFCDocData& doc)
                  {
                      R8SFCFindRecord record;
                      record.findText = "bMissing";
                      record.command = 1;
                      BenchKeep(doc.Find(record, R8Rect{0, 0, 0, 0}, R8Point{0, 0}));
                  });
    MeasureEdits(s);
    MeasureMemory(s);
    return s.Print() == 0 ? 0 : 1;
}
