/*
 * Draws a trend chart of up to kMaxSlots curves, each held as a deque of samples. Offline, the
 * deques are parsed from the DATAn properties by OnPropertiesChanged. The first live value clears
 * them and sets m_sampling; each later value appends one sample to every curve, or replaces the
 * last one within PERIOD. LeaveLive clears the live state and reloads the DATA samples. DrawObject
 * lays out the title, legend, value labels and grid, then draws each curve from the right edge
 * leftwards.
 */
#include "graphics/Y4Chart.h"

#include "graphics/Y4Paint.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace
{

// The default curve colours, indexed by curve number from 0; COLORn overrides them.
const COLORREF kPalette[CY4Object::kMaxSlots] = {
    RGB(0, 96, 192),  RGB(208, 80, 0),  RGB(0, 128, 0), RGB(192, 0, 192),
    RGB(128, 128, 0), RGB(0, 128, 128), RGB(128, 0, 0), RGB(64, 64, 64)};

// Property names are numbered from 1, so Key("VAR", 0) gives "VAR1".
std::string Key(const char* stem, int curve)
{
    return stem + std::to_string(curve + 1);
}

unsigned long long TickClock()
{
    return GetTickCount64();
}

// The last `limit` numbers of a comma-separated list; words that are no
// number are skipped.
std::deque<double> ParseSamples(const std::string& text, std::size_t limit)
{
    std::deque<double> out;
    std::size_t i = 0;
    // The loop runs while i <= size, so the word after a trailing comma is seen as empty and
    // skipped. An empty text yields one empty word and no samples.
    while (i <= text.size())
    {
        std::size_t end = text.find(',', i);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(i, end - i);
        char* stop = nullptr;
        errno = 0;
        const double v = std::strtod(word.c_str(), &stop);
        // A word counts only if strtod consumes all of it and the result is finite and in range.
        // Leading spaces pass, as in "1, 2", but "2 " with a trailing space or "abc" is skipped.
        if (!word.empty() && stop != word.c_str() && *stop == '\0' && errno != ERANGE &&
            std::isfinite(v))
        {
            out.push_back(v);
            // Only the last `limit` numbers stay: "1,2,3" with a limit of 2 gives {2, 3}.
            if (out.size() > limit)
                out.pop_front();
        }
        i = end + 1;
    }
    return out;
}

// An empty deque that outlives every call, so Samples can return a reference for a curve number
// out of range.
const std::deque<double> kNone;

} // namespace

// SAMPLES is clamped to 2 ... kMaxSamples. The minimum of 2 keeps the (limit - 1) divisor in
// DrawObject from being zero.
int CY4Chart::SampleLimit() const
{
    return static_cast<int>(
        std::clamp(GetProperties().Number("SAMPLES", 100.0), 2.0, double(kMaxSamples)));
}

// The count is one more than the highest curve index that has a VAR or DATA property, so gaps
// count too: only VAR3 gives 3 curves.
int CY4Chart::Curves() const
{
    int n = 0;
    for (int c = 0; c < kMaxSlots; ++c)
        if (GetProperties().Has(Key("VAR", c)) || GetProperties().Has(Key("DATA", c)) ||
            (c == 0 && GetProperties().Has("VAR")))
            n = c + 1;
    return n;
}

std::string CY4Chart::CurveName(int curve) const
{
    const CY4Properties& p = GetProperties();
    std::string name = p.Text(Key("LABEL", curve));
    if (name.empty())
        name = p.Text(Key("VAR", curve));
    if (name.empty() && curve == 0)
        name = p.Text("VAR");
    return name;
}

COLORREF CY4Chart::CurveColor(int curve) const
{
    return GetProperties().Color(Key("COLOR", curve), kPalette[curve]);
}

// Curve numbers are 1-based while m_data is 0-based.
const std::deque<double>& CY4Chart::Samples(int curve) const
{
    return curve >= 1 && curve <= kMaxSlots ? m_data[curve - 1] : kNone;
}

void CY4Chart::OnPropertiesChanged()
{
    // While live samples are being collected, a property change does not reload DATA, because that
    // would wipe the collected samples.
    if (m_sampling)
        return;
    const std::size_t limit = static_cast<std::size_t>(SampleLimit());
    for (int c = 0; c < kMaxSlots; ++c)
        m_data[c] = ParseSamples(GetProperties().Text(Key("DATA", c)), limit);
}

void CY4Chart::CollectBindings(std::vector<CY4Binding>& out)
{
    const CY4Properties& p = GetProperties();
    for (int c = 0; c < kMaxSlots; ++c)
    {
        std::string name = p.Text(Key("VAR", c));
        if (name.empty() && c == 0)
            name = p.Text("VAR");
        // A binding is made only for a name of at most 256 characters without spaces, tabs or line
        // ends. Its slot is the curve index plus one.
        if (!name.empty() && name.size() <= 256 &&
            name.find_first_of("\r\n\t ") == std::string::npos)
            out.push_back(CY4Binding{this, c + 1, name});
    }
}

void CY4Chart::SetLiveValue(int slot, const CY4LiveValue& value)
{
    // An out-of-range slot is clamped onto the first or last curve instead of being dropped.
    const int c = std::clamp(slot, 1, int(kMaxSlots)) - 1;
    const unsigned long long now = (m_clock != nullptr ? m_clock : &TickClock)();
    if (!m_sampling)
    {
        // The first value online: the offline samples go.
        for (auto& d : m_data)
            d.clear();
        m_sampling = true;
    }
    m_last[c] = value.number;
    m_known[c] = true;
    const double period = std::max(0.0, GetProperties().Number("PERIOD", 0.0));
    // A value that arrives less than PERIOD ms after the last appended sample overwrites the
    // newest sample instead of adding one. With PERIOD 500, values at 0 and 200 ms give one sample
    // and a value at 600 ms adds a second. m_lastSample moves only on appends.
    const bool replace = !m_data[c].empty() && period > 0 && double(now - m_lastSample) < period;
    const std::size_t limit = static_cast<std::size_t>(SampleLimit());
    // The slot's own curve is sampled even if no property lists it any more.
    const int curves = std::max(Curves(), c + 1);
    for (int k = 0; k < curves; ++k)
    {
        // A curve that has had no live value yet gets NaN, which DrawObject shows as a gap.
        const double v = m_known[k] ? m_last[k] : std::numeric_limits<double>::quiet_NaN();
        if (replace && !m_data[k].empty())
            m_data[k].back() = v;
        else
        {
            m_data[k].push_back(v);
            while (m_data[k].size() > limit)
                m_data[k].pop_front();
        }
    }
    if (!replace)
        m_lastSample = now;
    CY4Object::SetLiveValue(slot, value);
}

void CY4Chart::LeaveLive()
{
    m_sampling = false;
    for (int c = 0; c < kMaxSlots; ++c)
        m_known[c] = false;
    // m_sampling must be false before this call, or OnPropertiesChanged would return without
    // restoring the DATA samples.
    OnPropertiesChanged();
    CY4Object::LeaveLive();
}

void CY4Chart::DrawObject(CY4Paint& paint, const RECT& rect)
{
    const CY4Properties& p = GetProperties();
    const COLORREF back = p.Color("BACK", RGB(255, 255, 255));
    const COLORREF grid = p.Color("GRID", RGB(224, 224, 224));
    const COLORREF axis = RGB(0, 0, 0);
    paint.Fill(rect, back);
    paint.Frame(rect, RGB(64, 64, 64));

    const int text = TextHeight(rect, 0.1, 8, 12);
    const int curves = Curves();
    RECT plot = {rect.left + 4, rect.top + 4, rect.right - 6, rect.bottom - 4};
    const std::string title = Label();
    if (!title.empty())
    {
        paint.Text(RECT{plot.left, plot.top, plot.right, plot.top + text + 2}, title,
                   DT_CENTER | DT_SINGLELINE, axis, text);
        plot.top += text + 3;
    }
    // The legend: a coloured square and the name of each curve, in a row.
    if (curves > 0 && plot.bottom - plot.top > 4 * text)
    {
        const int y = plot.bottom - text - 1;
        // Each curve gets an equal share of the width for its square and name.
        const int slot = (plot.right - plot.left) / curves;
        for (int c = 0; c < curves; ++c)
        {
            const int x = plot.left + c * slot;
            paint.Fill(RECT{x + 2, y + text / 4, x + 2 + text / 2 + 2, y + text / 4 + text / 2 + 2},
                       CurveColor(c));
            paint.Text(RECT{x + text / 2 + 6, y, x + slot - 1, y + text + 1}, CurveName(c),
                       DT_LEFT | DT_SINGLELINE, axis, text);
        }
        plot.bottom = y - 3;
    }
    // The value axis: MAX at the top, MIN at the bottom.
    char range[2][32];
    std::snprintf(range[0], sizeof range[0], "%g", Minimum());
    std::snprintf(range[1], sizeof range[1], "%g", Maximum());
    // The value labels take a third of the plot width, but no more than three text heights.
    const int labels = std::min<int>((plot.right - plot.left) / 3, text * 3);
    plot.left += labels + 3;
    // If the plot is under 8 pixels in either direction, the chart stops after the title and
    // legend.
    if (plot.right - plot.left < 8 || plot.bottom - plot.top < 8)
        return;
    paint.Text(RECT{rect.left + 2, plot.top - 1, plot.left - 3, plot.top + text}, range[1],
               DT_RIGHT | DT_SINGLELINE, axis, text);
    paint.Text(RECT{rect.left + 2, plot.bottom - text, plot.left - 3, plot.bottom + 1}, range[0],
               DT_RIGHT | DT_SINGLELINE, axis, text);
    for (int i = 1; i < 4; ++i)
    {
        // Three grid lines at the quarter heights; the axes form the top and bottom edges.
        const int y = plot.top + (plot.bottom - plot.top) * i / 4;
        paint.Line(plot.left + 1, y, plot.right - 1, y, grid);
    }
    paint.Line(plot.left, plot.top, plot.left, plot.bottom, axis);
    paint.Line(plot.left, plot.bottom, plot.right, plot.bottom, axis);

    const double lo = Minimum();
    const double hi = Maximum();
    // When MAX is not above MIN, a span of 1 avoids a division by zero.
    const double span = hi > lo ? hi - lo : 1.0;
    const int limit = SampleLimit();
    // The x step spreads SampleLimit() samples over the inner width, so only a full buffer reaches
    // the left edge. An inner width of 198 with 100 samples gives a step of 2.
    const double dx = double(plot.right - 1 - (plot.left + 1)) / (limit - 1);
    const int height = plot.bottom - 1 - plot.top;
    // Newest sample at the right edge; a curve runs through its samples,
    // broken where one is unknown.
    for (int c = 0; c < curves; ++c)
    {
        const std::deque<double>& d = m_data[c];
        const int n = static_cast<int>(d.size());
        bool have = false;
        POINT last = {0, 0};
        for (int i = 0; i < n; ++i)
        {
            const double v = d[static_cast<std::size_t>(i)];
            if (std::isnan(v))
            {
                have = false;
                continue;
            }
            const double f = std::clamp((v - lo) / span, 0.0, 1.0);
            // The newest sample, i = n-1, lands on plot.right-1 and older ones step left. The
            // value is clamped so it stays inside the plot.
            const POINT pt = {plot.right - 1 - static_cast<LONG>(std::lround((n - 1 - i) * dx)),
                              plot.bottom - 1 - static_cast<LONG>(std::lround(f * height))};
            // A known point after another known point is joined to it by a line. A point that
            // starts a run is marked with a small square only if it is the only sample or the
            // newest one, so a lone older point is not drawn.
            if (have)
                paint.Line(last.x, last.y, pt.x, pt.y, CurveColor(c), n <= 200 ? 2 : 1);
            else if (n == 1 || i == n - 1)
                paint.Fill(RECT{pt.x - 1, pt.y - 1, pt.x + 1, pt.y + 1}, CurveColor(c));
            last = pt;
            have = true;
        }
    }
}
