// Re-subscribing a chart's steps and transitions after a scroll, when
// nothing changed: it must cost what a walk over the chart costs, not a
// search per element. Measured under Wine, each ratio from interleaved
// rounds: the 100,000-element chart against the 10,000-element one, and
// against the chart's own save.
#include "bench/BenchSummary.h"
#include "bench/ChartGenerator.h"
#include "chart/R8EditSFCDoc.h"
#include "online/R8EditSFCDbg.h"

#include <cstdio>
#include <memory>
#include <string>

namespace
{

struct SubscribedChart
{
    explicit SubscribedChart(std::size_t elements)
    {
        ChartGeneratorOptions options;
        options.elements = elements;
        GenerateChart(doc, options);
        client.SetDocument(&doc);
        client.SubscribeChart(); // the first time every element is new
    }
    CR8EditSFCDoc doc;
    CR8EditSFCDbg client;
    std::string text;
};

} // namespace

int main(int argc, char** argv)
{
    BenchSummary summary(argc, argv);
    const auto small = std::make_unique<SubscribedChart>(10000);
    const auto huge = std::make_unique<SubscribedChart>(100000);
    std::printf("%-44s %12s\n", "chart", "identifiers");
    std::printf("%-44s %12zu\n", "10000 elements", small->client.Subscribed().size());
    std::printf("%-44s %12zu\n\n", "100000 elements", huge->client.Subscribed().size());
    const bool subscribed = !small->client.Subscribed().empty() && !huge->client.Subscribed().empty();

    const BenchSide hugeSide{"SubscribeChart/100000", [&] { huge->client.SubscribeChart(); }};
    if (summary.Wanted({"SubscribeChart 100000 / 10000"}))
    {
        const BenchRounds r =
            summary.Interleave(hugeSide, {"SubscribeChart/10000", [&] { small->client.SubscribeChart(); }});
        summary.AtMost("SubscribeChart 100000 / 10000", subscribed ? BenchSummary::Ratios(r) : std::vector<double>{},
                       11);
    }
    if (summary.Wanted({"SubscribeChart 100000 / SaveToString 100000"}))
    {
        const BenchRounds r = summary.Interleave(hugeSide, {"SaveToString/100000", [&] {
                                                                huge->text.clear();
                                                                huge->doc.SaveToString(nullptr, huge->text);
                                                            }});
        summary.AtMost("SubscribeChart 100000 / SaveToString 100000",
                       subscribed ? BenchSummary::Ratios(r) : std::vector<double>{}, 2);
    }
    return summary.Print();
}
