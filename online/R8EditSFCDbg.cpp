/*
 * Keeps one subscription per step and transition of the open chart and writes the arriving values
 * into the chart's elements. SubscribeChart without arguments gathers the numbers from the
 * document; the two-list form compares them with current. Enter keeps an identifier that is still
 * subscribed by zeroing its current entry, and subscribes a new one. Afterwards, every nonzero
 * current entry is unsubscribed and its display cleared. The lists and indexes are then swapped,
 * so the old ones keep their room for the next pass. UpdateDisplay reads a value and sets a step's
 * activity or a transition's live value, repainting the cell only on change.
 */
#include "online/R8EditSFCDbg.h"

#include "chart/R8EditSFCDoc.h"
#include "chart/R8EditSFCDocView.h"

#include <cstdio>
#include <utility>

namespace
{

// The element that carries the number now: a number an element had before a
// renumbering must not receive another element's live value.
CR8EditSFCItem* Numbered(const CR8EditSFCDoc& doc, int code, int number)
{
    CR8EditSFCItem* item = doc.FindByNumber(code, number);
    return item != nullptr && item->GetNumber() == number ? item : nullptr;
}

bool IsStepElement(const CR8EditSFCItem& item)
{
    const int t = item.GetType();
    // Initial, begin and end steps and macros are all subscribed as steps.
    return t == SFC_STEP || t == SFC_INIT_STEP || t == SFC_BEGIN_STEP || t == SFC_END_STEP || t == SFC_MACRO;
}

} // namespace

void CR8EditSFCDbg::SubscribeChart()
{
    stepScratch.clear();
    transScratch.clear();
    if (doc != nullptr)
    {
        // A large chart's elements lie far outside the cache: the element a
        // little ahead is fetched while one is read, or every read would wait.
        constexpr std::size_t kAhead = 8;
        const auto& items = doc->GetItems();
        for (std::size_t i = 0; i < items.size(); ++i)
        {
            if (i + kAhead < items.size())
                __builtin_prefetch(items[i + kAhead].get());
            const CR8EditSFCItem& item = *items[i];
            if (IsStepElement(item))
                stepScratch.push_back(item.GetNumber());
            else if (item.GetType() == SFC_TRANS)
                transScratch.push_back(item.GetNumber());
        }
    }
    // The scratch vectors are members, so their room is reused on every pass.
    SubscribeChart(stepScratch, transScratch);
}

void CR8EditSFCDbg::Enter(DWORD id, const char* format, int number)
{
    // The same element twice subscribes once.
    if (!nextIndex.Insert(id, next.size()))
        return;
    const std::size_t found = currentIndex.Find(id);
    // Zeroing the entry marks it kept, so the unsubscribe loop in SubscribeChart skips it.
    if (found != CR8SubscriptionIndex::npos && current[found] != 0)
        current[found] = 0;
    else
    {
        char name[24];
        // E.g. format "GS%u" with 12 gives "GS12". A transition is subscribed as "GT12" while its
        // identifier is 12 + kTransitionBit.
        std::snprintf(name, sizeof name, format, static_cast<unsigned>(number));
        Subscribe(name, static_cast<LONG>(id), true);
        // A new subscription's element is updated at once, showing a value only if one can already
        // be read.
        UpdateDisplay(id, false);
    }
    next.push_back(id);
}

void CR8EditSFCDbg::SubscribeChart(const std::vector<int>& steps, const std::vector<int>& transitions)
{
    next.clear();
    next.reserve(steps.size() + transitions.size());
    nextIndex.Reset(steps.size() + transitions.size());
    for (int n : steps)
        Enter(static_cast<DWORD>(n), "GS%u", n);
    for (int n : transitions)
        Enter(static_cast<DWORD>(n) + kTransitionBit, "GT%u", n);
    // Entries still nonzero were not entered again, so they are unsubscribed and their elements
    // cleared.
    for (DWORD id : current)
        if (id != 0)
        {
            Unsubscribe(static_cast<LONG>(id));
            UpdateDisplay(id, true);
        }
    // After the swap, next holds the previous list, which the next pass clears.
    current.swap(next);
    std::swap(currentIndex, nextIndex);
}

void CR8EditSFCDbg::UpdateDisplay(DWORD id, bool clear)
{
    if (doc == nullptr)
        return;
    BYTE type = 0;
    DWORD length = 0;
    DWORD value = 0;
    // A value counts only when connected, when the read succeeds and when its length is nonzero;
    // clearing or any failure shows the element inactive or false.
    const bool known = !clear && IsConnected() && GetValue(static_cast<LONG>(id), type, length, value) == 0 && length != 0;
    // The low 16 bits give the element number, e.g. id 0x1000000C names transition 12.
    const int number = static_cast<int>(id & 0xFFFF);
    if (id & kTransitionBit)
    {
        CR8EditSFCItem* trans = Numbered(*doc, SFC_TRANS, number);
        if (trans == nullptr)
            return;
        // The live value only: breakpoints stay what the debugger set.
        const bool live = known && value != 0;
        if (trans->GetLiveValue() != live)
        {
            trans->SetLiveValue(live);
            if (view != nullptr)
                view->RepaintCell(trans->GetColumn(), trans->GetRow());
        }
        return;
    }
    CR8EditSFCItem* step = Numbered(*doc, SFC_STEP, number);
    if (step == nullptr)
        return;
    // Bit 0 of the type is the activity, and SetActivity's answer decides the repaint, so an
    // unchanged step is not redrawn.
    if (step->SetActivity(known ? (type & 1) : 0) && view != nullptr)
        view->RepaintCell(step->GetColumn(), step->GetRow());
}

CR8EditSFCItem* CR8EditSFCDbg::FirstActive() const
{
    if (doc == nullptr)
        return nullptr;
    // Walks every element in list order, of any type, and answers the first with nonzero activity.
    for (const auto& item : doc->GetItems())
        if (item->GetActivity() != 0)
            return item.get();
    return nullptr;
}
