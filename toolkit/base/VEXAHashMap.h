#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace vexa {

/// The rules that the open-addressed indexes share.
namespace hashing {

inline constexpr std::size_t kFewestSlots = 16;
/// An index of up to so many slots keeps its memory when it is cleared; a larger one gives it back, so
/// that a small filling does not pay to clear it.
inline constexpr std::size_t kSmallSlots = 256;

/// The number of slots, a power of two and no fewer than `current`, in which `count` keys fill less
/// than half.
[[nodiscard]] inline std::size_t slotsFor(std::size_t count, std::size_t current)
{
    std::size_t slots = std::max(kFewestSlots, current);
    while (slots <= 2 * count)
        slots *= 2;
    return slots;
}

/// Where the search for a key of this hash starts among `slotCount` slots, a power of two. std::hash
/// leaves pointers and integers as they are, aligned and close together; the golden ratio spreads them.
[[nodiscard]] inline std::size_t firstSlot(std::uint64_t hash, std::size_t slotCount)
{
    return static_cast<std::size_t>((hash * 0x9e3779b97f4a7c15U) >> 32) & (slotCount - 1);
}

} // namespace hashing

/// Items in the order they came, with an open-addressed index over their keys. Iteration thus never
/// depends on addresses. Adding an item invalidates pointers to the others, as in a vector.
template <class Key, class Item, class KeyOf, class Hash>
class IndexedItems {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    [[nodiscard]] std::size_t size() const { return items_.size(); }
    [[nodiscard]] bool empty() const { return items_.empty(); }
    [[nodiscard]] bool contains(const Key& key) const { return indexOf(key) != npos; }
    /// The key's 0-based position in the order of insertion, or npos.
    [[nodiscard]] std::size_t indexOf(const Key& key) const
    {
        return slots_.empty() ? npos : std::size_t{slots_[slotOf(key)]} - 1;
    }
    [[nodiscard]] const std::vector<Item>& items() const { return items_; }
    [[nodiscard]] auto begin() const { return items_.begin(); }
    [[nodiscard]] auto end() const { return items_.end(); }
    void clear() { *this = {}; }
    /// The same, but keeps the memory of a small list, for one that is filled anew many times. A large
    /// one is freed, so that a small filling does not pay to clear its index.
    void clearKeepingSmallRoom()
    {
        if (slots_.size() > hashing::kSmallSlots)
            return clear();
        items_.clear();
        std::fill(slots_.begin(), slots_.end(), 0);
    }
    /// Makes room for `count` items, so that adding up to so many allocates and rehashes nothing.
    void reserve(std::size_t count)
    {
        items_.reserve(count);
        const std::size_t slots = hashing::slotsFor(count, slots_.size());
        if (slots > slots_.size())
            rehash(slots);
    }

protected:
    /// The key's item, built from the arguments if it is new; and whether it is.
    template <class... Arguments>
    std::pair<Item*, bool> findOrAdd(const Key& key, Arguments&&... arguments)
    {
        if (2 * items_.size() >= slots_.size())
            grow();
        std::uint32_t& slot = slots_[slotOf(key)];
        if (slot != 0)
            return {&items_[slot - 1], false};
        items_.emplace_back(std::forward<Arguments>(arguments)...);
        slot = static_cast<std::uint32_t>(items_.size());
        return {&items_.back(), true};
    }

    std::vector<Item> items_;

private:
    [[nodiscard]] std::size_t slotOf(const Key& key) const
    {
        const std::size_t mask = slots_.size() - 1;
        std::size_t slot = hashing::firstSlot(Hash()(key), slots_.size());
        while (slots_[slot] != 0 && !(KeyOf()(items_[slots_[slot] - 1]) == key))
            slot = (slot + 1) & mask;
        return slot;
    }

    void grow() { rehash(std::max(hashing::kFewestSlots, 2 * slots_.size())); }

    /// `count` is a power of two.
    void rehash(std::size_t count)
    {
        slots_ = std::vector<std::uint32_t>(count);
        for (std::size_t i = 0; i < items_.size(); ++i)
            slots_[slotOf(KeyOf()(items_[i]))] = static_cast<std::uint32_t>(i + 1);
    }

    std::vector<std::uint32_t> slots_; ///< 1-based positions in items_; 0 is free.
};

struct KeyIsItem {
    const auto& operator()(const auto& item) const { return item; }
};
struct KeyIsFirst {
    const auto& operator()(const auto& item) const { return item.first; }
};

} // namespace vexa

/// A list of distinct values, in the order they were first added.
template <class T, class Hash = std::hash<T>>
class VEXAHashList : public vexa::IndexedItems<T, T, vexa::KeyIsItem, Hash> {
public:
    /// False when the value was there already.
    bool insert(const T& value) { return this->findOrAdd(value, value).second; }
    const T& operator[](std::size_t index) const { return this->items_[index]; }
};

/// A map that iterates over its (key, value) pairs in the order they were first added.
template <class Key, class Value, class Hash = std::hash<Key>>
class VEXAHashMap : public vexa::IndexedItems<Key, std::pair<Key, Value>, vexa::KeyIsFirst, Hash> {
public:
    /// The key's value, or null.
    [[nodiscard]] const Value* find(const Key& key) const { return valueIn(*this, key); }
    [[nodiscard]] Value* find(const Key& key) { return valueIn(*this, key); }
    /// False, and no change, when the key was there already.
    bool insert(const Key& key, Value value) { return this->findOrAdd(key, key, std::move(value)).second; }
    Value& operator[](const Key& key)
    {
        return this->findOrAdd(key, std::piecewise_construct, std::tie(key), std::tuple<>()).first->second;
    }

private:
    static auto* valueIn(auto& map, const Key& key)
    {
        const std::size_t index = map.indexOf(key);
        return index == map.npos ? nullptr : &map.items_[index].second;
    }
};
