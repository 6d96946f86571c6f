// Re-subscribing a chart's steps and transitions after a scroll, when
// nothing changed: it must cost what a walk over the chart costs, not a
// search per element. Measured under Wine against the chart's own save.
#include "bench/ChartGenerator.h"
#include "chart/R8EditSFCDoc.h"
#include "online/R8EditSFCDbg.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace
{

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The median of repeated runs, at least 15 and about a second's worth.
double Median(const std::function<void()>& run)
{
    for (int warm = 0; warm < 2; ++warm)
        run();
    std::vector<double> runs;
    LARGE_INTEGER begin;
    QueryPerformanceCounter(&begin);
    for (;;)
    {
        LARGE_INTEGER from, to;
        QueryPerformanceCounter(&from);
        run();
        QueryPerformanceCounter(&to);
        runs.push_back(Seconds(from, to));
        if (runs.size() >= 200 || (runs.size() >= 15 && Seconds(begin, to) > 1.0))
            break;
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

struct Figure
{
    double subscribe = -1;
    double save = -1;
    std::size_t identifiers = 0;
};

Figure Measure(std::size_t elements)
{
    Figure figure;
    ChartGeneratorOptions options;
    options.elements = elements;
    CR8EditSFCDoc doc;
    GenerateChart(doc, options);
    CR8EditSFCDbg client;
    client.SetDocument(&doc);
    client.SubscribeChart(); // the first time every element is new
    figure.identifiers = client.Subscribed().size();
    figure.subscribe = Median([&] { client.SubscribeChart(); });
    std::string text;
    figure.save = Median([&] {
        text.clear();
        doc.SaveToString(nullptr, text);
    });
    return figure;
}

} // namespace

int main()
{
    const Figure small = Measure(10000);
    const Figure huge = Measure(100000);
    std::printf("%-44s %12s %12s %12s\n", "re-subscription (nothing changed)", "ms", "save ms", "identifiers");
    std::printf("%-44s %12.3f %12.3f %12zu\n", "SubscribeChart/10000", small.subscribe * 1e3, small.save * 1e3,
                small.identifiers);
    std::printf("%-44s %12.3f %12.3f %12zu\n", "SubscribeChart/100000", huge.subscribe * 1e3, huge.save * 1e3,
                huge.identifiers);
    const bool measured = small.subscribe > 0 && huge.subscribe > 0 && huge.save > 0 && huge.identifiers > 0;
    const double growth = measured ? huge.subscribe / small.subscribe : -1;
    const double toSave = measured ? huge.subscribe / huge.save : -1;
    std::printf("\n%-44s %12s %12s  %s\n", "figure", "measured", "goal", "verdict");
    std::printf("%-44s %12.2f <=%11.2f  %s\n", "SubscribeChart 100000 / 10000", growth, 12.0,
                !measured ? "not run" : growth <= 12.0 ? "met" : "MISSED");
    std::printf("%-44s %12.2f <=%11.2f  %s\n", "SubscribeChart 100000 / SaveToString 100000", toSave, 2.0,
                !measured ? "not run" : toSave <= 2.0 ? "met" : "MISSED");
    return measured ? 0 : 1;
}
