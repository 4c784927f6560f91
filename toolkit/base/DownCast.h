#pragma once

#include <type_traits>
#include <typeinfo>

namespace vexa {

/// What dynamic_cast gives, without its search through the bases when the object is exactly a T.
/// For hot paths where it mostly is.
template <class T, class Base>
[[nodiscard]] T* downCast(Base* object) noexcept
{
    if constexpr (std::is_same_v<std::remove_cv_t<T>, std::remove_cv_t<Base>>)
        return object;
    else
        return object && &typeid(*object) == &typeid(T) ? static_cast<T*>(object) : dynamic_cast<T*>(object);
}

} // namespace vexa
