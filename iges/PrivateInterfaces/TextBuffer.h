#pragma once

#include <algorithm>
#include <memory>
#include <string_view>

namespace iges {

/// A growing text for the millions of short pieces that a file is made of. Unlike a string, it adds
/// them without a library call, and lets a number be formatted in place.
class TextBuffer {
public:
    [[nodiscard]] std::size_t size() const { return size_; }
    [[nodiscard]] std::string_view view() const { return {storage_.get(), size_}; }

    /// Adds `count` characters, for the caller to fill in before anything else is added.
    [[nodiscard]] char* extend(std::size_t count)
    {
        if (count > capacity_ - size_)
            makeRoomFor(count);
        size_ += count;
        return storage_.get() + (size_ - count);
    }
    void dropLast(std::size_t count) { size_ -= count; }
    void clear() { size_ = 0; }

    TextBuffer& operator+=(char character)
    {
        *extend(1) = character;
        return *this;
    }
    TextBuffer& operator+=(std::string_view text)
    {
        std::copy_n(text.data(), text.size(), extend(text.size()));
        return *this;
    }
    void addBlanks(std::size_t count) { std::fill_n(extend(count), count, ' '); }

private:
    /// Without filling the new room, which the caller writes over.
    [[gnu::noinline]] void makeRoomFor(std::size_t count)
    {
        capacity_ = 2 * size_ + count;
        auto larger = std::make_unique_for_overwrite<char[]>(capacity_);
        std::copy_n(storage_.get(), size_, larger.get());
        storage_ = std::move(larger);
    }

    std::unique_ptr<char[]> storage_;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
};

} // namespace iges
