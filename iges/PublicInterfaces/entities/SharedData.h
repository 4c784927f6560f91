#pragma once

#include <concepts>
#include <memory>
#include <utility>

namespace iges {

/// The bulky part of an entity. Copies of the entity share it until one of them changes it, so a
/// copy costs nothing and letting go of it never takes it from another copy.
template <class Data>
class SharedData {
public:
    SharedData() : SharedData(Data{}) {}
    explicit SharedData(Data data) : data_(std::make_shared<Data>(std::move(data))) {}

    /// False once released.
    explicit operator bool() const { return data_ != nullptr; }

    /// Released data read as empty data.
    const Data& operator*() const { return data_ ? *data_ : empty(); }
    const Data* operator->() const { return &**this; }

    /// The data for changing, no longer shared with any copy. Null once released.
    Data* edit()
    {
        if (data_.use_count() > 1)
            data_ = std::make_shared<Data>(std::as_const(*data_));
        return data_.get();
    }

    /// A count or flag of the data; -1 once released.
    [[nodiscard]] int ifHeld(std::integral auto value) const { return data_ ? static_cast<int>(value) : -1; }

    /// Lowers the entity's count of instances, and lets go of the data with the last.
    void releaseInstance(int& instances)
    {
        if (--instances < 1)
            data_.reset();
    }

private:
    static const Data& empty()
    {
        static const Data nothing{};
        return nothing;
    }

    std::shared_ptr<Data> data_;
};

} // namespace iges
