// Elements by number key, in one open-addressing array: loading a chart puts
// a key for most of its elements, and a node per key would cost an
// allocation each (and one more to free when the chart goes).
#pragma once

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

class CR8EditSFCItem;

class CR8EditSFCNumberIndex
{
public:
    CR8EditSFCItem* Find(std::uint64_t key) const;
    // Sets the key's element (item must not be null), replacing any other.
    void Put(std::uint64_t key, CR8EditSFCItem* item);
    // Put for each entry in order. The slots of the entries a little ahead
    // are fetched while one is put: a large chart's table is far larger than
    // the cache, and one put at a time would wait for memory each time.
    void PutAll(const std::vector<std::pair<std::uint64_t, CR8EditSFCItem*>>& entries);
    // The same for count entries that entry(i) answers as (key, element);
    // an entry with a null element is passed over.
    template <class Entry>
    void PutEach(std::size_t count, Entry&& entry);
    void Erase(std::uint64_t key);
    // Erases every key whose element the predicate names.
    template <class Pred>
    void EraseIf(Pred&& names);
    // Forgets every key; the room stays for a chart of about the same size.
    void Clear();
    // Room for count keys without growing; a table far larger is given back.
    void Reserve(std::size_t count);
    std::size_t Size() const { return m_size; }

private:
    struct Slot
    {
        std::uint64_t key;
        CR8EditSFCItem* item; // null: a free slot
    };
    std::size_t Home(std::uint64_t key) const;
    std::size_t Next(std::size_t i) const { return (i + 1) & (m_slots.size() - 1); }
    // The slot of key, or of the free slot where it would go.
    std::size_t Probe(std::uint64_t key) const;
    void EraseAt(std::size_t i);
    void Rehash(std::size_t slots);

    std::vector<Slot> m_slots;
    std::size_t m_size = 0;
};

template <class Pred>
void CR8EditSFCNumberIndex::EraseIf(Pred&& names)
{
    std::vector<Slot> kept;
    kept.reserve(m_size);
    for (const Slot& slot : m_slots)
    {
        if (slot.item && !names(slot.item))
            kept.push_back(slot);
    }
    if (kept.size() == m_size)
        return;
    Clear();
    for (const Slot& slot : kept)
        Put(slot.key, slot.item);
}

template <class Entry>
void CR8EditSFCNumberIndex::PutEach(std::size_t count, Entry&& entry)
{
    // Room first, so no rehash moves the table under the fetches.
    std::size_t slots = std::max<std::size_t>(16, m_slots.size());
    while (2 * (m_size + count) > slots)
        slots *= 2;
    if (slots != m_slots.size())
        Rehash(slots);
    constexpr std::size_t ahead = 16;
    for (std::size_t i = 0; i < count; ++i)
    {
        if (i + ahead < count)
        {
            const std::pair<std::uint64_t, CR8EditSFCItem*> later = entry(i + ahead);
            if (later.second)
                __builtin_prefetch(&m_slots[Home(later.first)], 1);
        }
        const std::pair<std::uint64_t, CR8EditSFCItem*> now = entry(i);
        if (now.second)
            Put(now.first, now.second);
    }
}
