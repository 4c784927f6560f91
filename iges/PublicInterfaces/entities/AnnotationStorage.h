#pragma once

#include "file/Export.h"

#include <memory>
#include <vector>

// The members that annotation records are made of. Each copies deeply and is equal only to the
// same storage, so the records get their copy and equality rules without writing any.
namespace iges {

/// An owned array, null while it is empty.
template <class T>
class VEXAIGES_API OwnedArray {
public:
    OwnedArray() = default;
    OwnedArray(int size, const T* values)
    {
        if (values && size > 0) {
            values_.assign(values, values + size);
        }
    }

    const T* data() const { return values_.empty() ? nullptr : values_.data(); }
    bool has(int index) const { return index >= 0 && index < static_cast<int>(values_.size()); }
    bool operator==(const OwnedArray& other) const { return data() == other.data(); }

private:
    std::vector<T> values_;
};

/// An owned text of 16-bit characters that ends with 0, or no text at all.
class VEXAIGES_API WideText {
public:
    WideText() = default;
    /// Widens each byte. A null pointer gives no text.
    WideText(const char* text);
    /// As above, but an empty text also gives none.
    static WideText unless_empty(const char* text) { return text && *text ? text : nullptr; }

    const unsigned short* data() const { return characters_.empty() ? nullptr : characters_.data(); }
    int length() const { return characters_.empty() ? 0 : static_cast<int>(characters_.size()) - 1; }
    bool operator==(const WideText& other) const { return data() == other.data(); }

private:
    std::vector<unsigned short> characters_;
};

/// A part of a dimension: a note, leader or witness line, or null.
template <class T>
class VEXAIGES_API OwnedPart {
public:
    OwnedPart() = default;
    /// Takes ownership.
    OwnedPart(T* part) : part_(part) {}
    OwnedPart(const OwnedPart& other) : part_(other.part_ ? new T(*other.part_) : nullptr) {}
    OwnedPart(OwnedPart&&) noexcept = default;
    OwnedPart& operator=(OwnedPart other) noexcept
    {
        part_ = std::move(other.part_);
        return *this;
    }

    T* get() const { return part_.get(); }
    bool operator==(const OwnedPart&) const = default;

private:
    std::unique_ptr<T> part_;
};

/// A transformation or colour record. It stays with the record that it was given to: a copy
/// starts without one, and an assignment leaves the target's in place.
template <class T>
class VEXAIGES_API Attachment {
public:
    Attachment() = default;
    Attachment(const Attachment&) {}
    Attachment& operator=(const Attachment&) { return *this; }

    void reset(T* attached)
    {
        if (attached != get()) {
            attached_.reset(attached);
        }
    }
    T* get() const { return attached_.get(); }
    bool operator==(const Attachment&) const = default;

private:
    std::unique_ptr<T> attached_;
};

} // namespace iges
