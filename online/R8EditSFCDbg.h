// The chart's live display: one middleware subscription per step ("GSn"
// under n) and per transition ("GTn" under n + 0x10000000), the values
// written into the elements (a step's activity, a transition's live value,
// kept apart from its breakpoint) and the cells repainted.
#pragma once

#include "online/R8EditMW.h"
#include "online/R8SubscriptionIndex.h"

#include <vector>

class CR8EditSFCDoc;
class CR8EditSFCDocView;
class CR8EditSFCItem;

class CR8EditSFCDbg : public CR8EditMW
{
public:
    static constexpr DWORD kTransitionBit = 0x10000000;

    void SetDocument(CR8EditSFCDoc* document) { doc = document; }
    // Where changed cells are repainted.
    void SetView(CR8EditSFCDocView* cells) { view = cells; }

    // Subscribes every step and transition of the chart: unchanged ones keep
    // their subscription, new ones are subscribed, gone ones unsubscribed.
    void SubscribeChart();
    void SubscribeChart(const std::vector<int>& steps, const std::vector<int>& transitions);
    // Unsubscribes everything (clearing each display).
    void UnsubscribeAll() { SubscribeChart({}, {}); }
    // Writes the identifier's value (or none, when clearing) into its element.
    void UpdateDisplay(DWORD id, bool clear);
    // The first element of the document's list that is active, or null.
    CR8EditSFCItem* FirstActive() const;

    const std::vector<DWORD>& Subscribed() const { return current; }

private:
    void Enter(DWORD id, const char* format, int number);

    CR8EditSFCDoc* doc = nullptr;
    CR8EditSFCDocView* view = nullptr;
    std::vector<DWORD> current;
    CR8SubscriptionIndex currentIndex; // identifier -> entry
    // The list being built by a re-subscription; kept to reuse its room.
    std::vector<DWORD> next;
    CR8SubscriptionIndex nextIndex;
    std::vector<int> stepScratch;
    std::vector<int> transScratch;
};
