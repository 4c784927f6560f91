#pragma once

#include <memory>

namespace iges {

/// Refers to an object without keeping it alive, and becomes null when the object dies. Assemblies
/// own downwards and refer upwards with these, so that they hold no cycle.
template <class T>
using BackReference = std::shared_ptr<T* const>;

template <class T>
[[nodiscard]] T* follow(const BackReference<T>& reference)
{
    return reference ? *reference : nullptr;
}

/// The member through which a T hands out back references to itself.
template <class T>
class Anchor {
public:
    explicit Anchor(T* owner) : cell_(std::make_shared<T*>(owner)) {}
    Anchor(const Anchor&) = delete;
    Anchor& operator=(const Anchor&) = delete;
    ~Anchor() { *cell_ = nullptr; }

    [[nodiscard]] BackReference<T> reference() const { return cell_; }

private:
    std::shared_ptr<T*> cell_;
};

} // namespace iges
