#pragma once

#include <concepts>
#include <type_traits>
#include <typeinfo>

namespace vexa {

/// What dynamic_cast gives, without its search through the bases when the object is exactly a T.
/// For hot paths where it mostly is. A final T needs no search at all: the object is a T or none.
/// A class with many subclasses can answer for itself, through a static `castFrom(Base*)`.
template <class T, class Base>
[[nodiscard]] T* downCast(Base* object) noexcept
{
    if constexpr (std::is_same_v<std::remove_cv_t<T>, std::remove_cv_t<Base>>)
        return object;
    else if constexpr (requires {
                           {
                               T::castFrom(object)
                               } -> std::same_as<T*>;
                       })
        return T::castFrom(object);
    else if constexpr (std::is_abstract_v<T>)
        return dynamic_cast<T*>(object);
    else if constexpr (std::is_final_v<T>)
        return object && typeid(*object) == typeid(T) ? static_cast<T*>(object) : nullptr;
    else
        return object && &typeid(*object) == &typeid(T) ? static_cast<T*>(object) : dynamic_cast<T*>(object);
}

} // namespace vexa
