#include "online/R8SubscriptionIndex.h"

#include <algorithm>

namespace
{

std::size_t SlotsFor(std::size_t count)
{
    // At most half full, so a probe ends soon.
    std::size_t n = 16;
    while (n < count * 2)
        n *= 2;
    return n;
}

} // namespace

std::size_t CR8SubscriptionIndex::Home(std::uint32_t id) const
{
    // An identifier is an element's number with its kind in the top four
    // bits. Numbers are dense, so each kind gets a run of consecutive slots
    // (steps from the start, transitions from the middle) and a walk over
    // the chart in number order reads the table in order, not at random.
    const std::size_t kind = id >> 28;
    return (static_cast<std::size_t>(id) + kind * (slots.size() / 2)) & (slots.size() - 1);
}

std::size_t CR8SubscriptionIndex::Find(std::uint32_t id) const
{
    if (slots.empty())
        return npos;
    for (std::size_t i = Home(id);; i = (i + 1) & (slots.size() - 1))
    {
        const Slot& slot = slots[i];
        if (slot.entryPlusOne == 0)
            return npos;
        if (slot.id == id)
            return slot.entryPlusOne - 1;
    }
}

bool CR8SubscriptionIndex::Insert(std::uint32_t id, std::size_t entry)
{
    if ((size + 1) * 2 > slots.size())
        Grow();
    for (std::size_t i = Home(id);; i = (i + 1) & (slots.size() - 1))
    {
        Slot& slot = slots[i];
        if (slot.entryPlusOne == 0)
        {
            slot = Slot{id, static_cast<std::uint32_t>(entry + 1)};
            ++size;
            return true;
        }
        if (slot.id == id)
            return false;
    }
}

void CR8SubscriptionIndex::Reset(std::size_t count)
{
    const std::size_t wanted = SlotsFor(count);
    // A table far larger than needed is given back; otherwise it is reused.
    if (slots.size() < wanted || slots.size() > wanted * 4)
        slots.assign(wanted, Slot{0, 0});
    else
        std::fill(slots.begin(), slots.end(), Slot{0, 0});
    size = 0;
}

void CR8SubscriptionIndex::Grow()
{
    std::vector<Slot> old;
    old.swap(slots);
    slots.assign(SlotsFor(std::max<std::size_t>(size + 1, old.size())), Slot{0, 0});
    size = 0;
    for (const Slot& slot : old)
        if (slot.entryPlusOne != 0)
            Insert(slot.id, slot.entryPlusOne - 1);
}
