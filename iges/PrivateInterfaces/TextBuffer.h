#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace iges {

/// A growing text for the millions of short pieces that a file is made of. Unlike a string, it adds
/// them without a library call, and lets a number be formatted in place.
class TextBuffer {
public:
    [[nodiscard]] std::size_t size() const { return size_; }
    [[nodiscard]] std::string_view view() const { return {storage_.data(), size_}; }

    /// Adds `count` characters, for the caller to fill in before anything else is added.
    [[nodiscard]] char* extend(std::size_t count)
    {
        if (count > storage_.size() - size_)
            makeRoomFor(count);
        size_ += count;
        return storage_.data() + (size_ - count);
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
    [[gnu::noinline]] void makeRoomFor(std::size_t count) { storage_.resize(2 * size_ + count); }

    std::string storage_;
    std::size_t size_ = 0;
};

} // namespace iges
