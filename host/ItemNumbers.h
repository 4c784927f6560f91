#pragma once

#include "toolkit/base/VEXAHashMap.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace host {

/// The numbers that a walk gives the items it meets, such as their indices in a list, found by the
/// native pointers of their identifiers. A slot holds the pointer beside its number, so that a look-up
/// reads one place in memory, where a map of identifiers to items reads a slot and then an item.
class ItemNumbers {
    /// The number is 1-based; 0 is free. With its padding named, a free slot is all zero bytes, so that
    /// clearing the slots is a plain fill of memory.
    struct Slot {
        const void* key = nullptr;
        std::uint32_t number = 0;
        std::uint32_t unused = 0;
    };

public:
    /// Where an item's number is, or would go. It holds until the next find.
    class Place {
    public:
        [[nodiscard]] bool known() const { return slot_->number != 0; }
        /// Only when known.
        [[nodiscard]] int number() const { return static_cast<int>(slot_->number - 1); }
        /// Gives a new item its number, from 0. Only when not known.
        void take(int number)
        {
            slot_->key = key_;
            slot_->number = static_cast<std::uint32_t>(number) + 1;
            ++owner_->size_;
        }

    private:
        friend class ItemNumbers;
        Slot* slot_ = nullptr;
        const void* key_ = nullptr;
        ItemNumbers* owner_ = nullptr;
    };

    [[nodiscard]] std::size_t size() const { return size_; }

    /// Room for `count` items, so that numbering so many rehashes nothing.
    void reserve(std::size_t count)
    {
        const std::size_t slots = vexa::hashing::slotsFor(count, slots_.size());
        if (slots > slots_.size())
            rehash(slots);
    }

    /// Forgets every number. The memory of a small index serves the next walk; that of a large one is
    /// given back, so that a small walk does not pay to clear it.
    void clearKeepingSmallRoom()
    {
        size_ = 0;
        if (slots_.size() > vexa::hashing::kSmallSlots)
            slots_ = {};
        else
            std::ranges::fill(slots_, Slot{});
    }

    /// True when the index has outgrown what the cache is likely to hold of it.
    [[nodiscard]] bool isLarge() const { return slots_.size() > vexa::hashing::kSmallSlots; }

    /// Asks for the line where the search for a key starts to be fetched into the cache, for a walk that
    /// knows a key a while before it looks it up. Only for a large index.
    void prefetch(const void* key) const
    {
        if (isLarge())
            __builtin_prefetch(&slots_[homeOf(key)]);
    }

    /// Makes room for one more item first, so that taking the place moves no slot.
    [[nodiscard]] Place find(const void* key)
    {
        if (2 * (size_ + 1) > slots_.size())
            rehash(std::max(vexa::hashing::kFewestSlots, 2 * slots_.size()));
        Place place;
        place.slot_ = &slots_[slotOf(key)];
        place.key_ = key;
        place.owner_ = this;
        return place;
    }

private:
    /// Where the search for a key starts.
    [[nodiscard]] std::size_t homeOf(const void* key) const
    {
        return vexa::hashing::firstSlot(std::bit_cast<std::uintptr_t>(key), slots_.size());
    }

    [[nodiscard]] std::size_t slotOf(const void* key) const
    {
        const std::size_t mask = slots_.size() - 1;
        std::size_t slot = homeOf(key);
        while (slots_[slot].number != 0 && slots_[slot].key != key)
            slot = (slot + 1) & mask;
        return slot;
    }

    /// `count` is a power of two.
    void rehash(std::size_t count)
    {
        std::vector<Slot> old(count);
        old.swap(slots_);
        for (const Slot& slot : old)
            if (slot.number != 0)
                slots_[slotOf(slot.key)] = slot;
    }

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
};

} // namespace host
