// Subscription identifiers by their entry in the client's list, in one
// open-addressing array that is cleared and refilled on every
// re-subscription: a node per identifier would cost an allocation and a free
// each time, and the system heap under a large chart makes those slower than
// the walk itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CR8SubscriptionIndex
{
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // The entry of id, or npos.
    std::size_t Find(std::uint32_t id) const;
    // Records id at entry unless id is there already; answers whether it was new.
    bool Insert(std::uint32_t id, std::size_t entry);
    // Forgets every identifier and keeps room for about `count` of them.
    void Reset(std::size_t count);
    std::size_t Size() const { return size; }

private:
    struct Slot
    {
        std::uint32_t id;
        std::uint32_t entryPlusOne; // 0: a free slot
    };
    std::size_t Home(std::uint32_t id) const;
    void Grow();

    std::vector<Slot> slots;
    std::size_t size = 0;
};
