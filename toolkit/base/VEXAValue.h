#pragma once

#include "toolkit/base/VEXAResult.h"
#include "toolkit/base/VEXAString.h"

#include <type_traits>
#include <utility>
#include <variant>

/// A bool, an int, a real or a text; or nothing.
class VEXAValue {
public:
    VEXAValue() = default;
    VEXAValue(bool value) : value_(value) {}
    VEXAValue(int value) : value_(value) {}
    VEXAValue(double value) : value_(value) {}
    VEXAValue(VEXAString value) : value_(std::move(value)) {}
    VEXAValue(const char* value) : value_(VEXAString(value ? value : "")) {}
    /// By assignment: the copy constructor of this variant crashes in libstdc++ 12 when memory runs out.
    VEXAValue(const VEXAValue& other) { value_ = other.value_; }
    VEXAValue(VEXAValue&&) = default;
    VEXAValue& operator=(const VEXAValue&) = default;
    VEXAValue& operator=(VEXAValue&&) = default;

    [[nodiscard]] bool IsEmpty() const { return std::holds_alternative<std::monostate>(value_); }

    /// Fails and leaves `out` alone when the value is of another type. The one conversion made is
    /// from int to double, which loses nothing.
    template <class T>
    VEXAResult GetValue(T& out) const
    {
        if constexpr (std::is_same_v<T, VEXAValue>) {
            out = *this;
        } else if (const T* held = std::get_if<T>(&value_)) {
            out = *held;
        } else if constexpr (std::is_same_v<T, double>) {
            if (!std::holds_alternative<int>(value_))
                return VEXAResult::Failure;
            out = std::get<int>(value_);
        } else {
            return VEXAResult::Failure;
        }
        return VEXAResult::Success;
    }

    /// The value, or `fallback` when it is of another type.
    template <class T>
    [[nodiscard]] T ValueOr(T fallback) const
    {
        (void)GetValue(fallback);
        return fallback;
    }

    bool operator==(const VEXAValue&) const = default;

private:
    std::variant<std::monostate, bool, int, double, VEXAString> value_;
};
