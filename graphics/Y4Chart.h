// A trend chart: the last samples of up to eight variables as curves over a
// common time axis, with a value axis at the left and a legend below.
//
// Properties: VAR1 ... VAR8 (VAR stands for VAR1), LABEL1 ... LABEL8 (the
// legend's names; the variable's name otherwise), COLOR1 ... COLOR8,
// DATA1 ... DATA8 (samples shown offline: numbers separated by commas),
// MIN (0), MAX (100), SAMPLES (100; 2 to 2000), PERIOD (0: a new sample for
// every value that arrives; n: values within n ms of the last sample
// replace it), LABEL (a title), BACK (#FFFFFF), GRID (#E0E0E0).
//
// Online each value that arrives adds a sample of every curve (the others
// keep their last value); offline the DATA samples are shown again.
#pragma once

#include "graphics/Y4Object.h"

#include <deque>

class CY4Chart : public CY4Object
{
public:
    static constexpr int kMaxSamples = 2000;

    CY4Chart() : CY4Object("Y4CHART") {}

    void CollectBindings(std::vector<CY4Binding>& out) override;
    void SetLiveValue(int slot, const CY4LiveValue& value) override;
    void LeaveLive() override;

    // The samples shown now for curve 1 ... 8 (empty for a curve without).
    const std::deque<double>& Samples(int curve) const;
    int SampleLimit() const;
    // Milliseconds since some start; the clock behind PERIOD.
    void SetClock(unsigned long long (*clock)()) { m_clock = clock; }

protected:
    void DrawObject(CY4Paint& paint, const RECT& rect) override;
    void OnPropertiesChanged() override;

private:
    int Curves() const;
    std::string CurveName(int curve) const;
    COLORREF CurveColor(int curve) const;

    std::deque<double> m_data[kMaxSlots];
    bool m_sampling = false;
    double m_last[kMaxSlots] = {};
    bool m_known[kMaxSlots] = {};
    unsigned long long m_lastSample = 0;
    unsigned long long (*m_clock)() = nullptr;
};
