#pragma once

#include <cstddef>
#include <functional>
#include <vector>

class VEXARepresentation;

/// How a representation names one of its items to the outside. It owns nothing: it holds as long as
/// the item does, and only its owner knows what the native pointer points at.
class VEXAIdentifier {
public:
    VEXAIdentifier() = default;

    /// `type` is one of the representation's type constants, which are compared by address.
    VEXAIdentifier(void* native, const char* type, VEXARepresentation* owner, const char* className = nullptr)
        : native_(native), type_(type), owner_(owner), className_(className)
    {}

    [[nodiscard]] bool IsValid() const { return native_ != nullptr; }

    [[nodiscard]] void* GetNativePointer() const { return native_; }
    [[nodiscard]] const char* GetType() const { return type_; }
    [[nodiscard]] VEXARepresentation* GetRepresentation() const { return owner_; }
    [[nodiscard]] const char* GetClassName() const { return className_; }

    void SetNativePointer(void* native) { native_ = native; }
    void SetRepresentation(VEXARepresentation* owner) { owner_ = owner; }

    /// Equal when they name the same item, whatever type they give it.
    bool operator==(const VEXAIdentifier& other) const { return native_ == other.native_; }

private:
    void* native_ = nullptr;
    const char* type_ = nullptr;
    VEXARepresentation* owner_ = nullptr;
    const char* className_ = nullptr;
};

using VEXAIdentifiers = std::vector<VEXAIdentifier>;

template <>
struct std::hash<VEXAIdentifier> {
    std::size_t operator()(const VEXAIdentifier& identifier) const noexcept
    {
        return std::hash<void*>{}(identifier.GetNativePointer());
    }
};
