#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

/// A kind of representation, known by its name. The name's text must outlive the object.
class VEXARepType {
public:
    constexpr explicit VEXARepType(std::string_view name) : name_(name) {}

    [[nodiscard]] constexpr std::string_view GetName() const { return name_; }
    constexpr bool operator==(const VEXARepType&) const = default;

    static const VEXARepType BRep, Geometry, Assembly, DocumentFeature, Header;

private:
    std::string_view name_;
};

inline constexpr VEXARepType VEXARepType::BRep{"BRep"};
inline constexpr VEXARepType VEXARepType::Geometry{"Geometry"};
inline constexpr VEXARepType VEXARepType::Assembly{"Assembly"};
inline constexpr VEXARepType VEXARepType::DocumentFeature{"DocumentFeature"};
inline constexpr VEXARepType VEXARepType::Header{"Header"};

/// Representation types in order of preference. A type may be listed twice.
class VEXARepTypes {
public:
    VEXARepTypes() = default;
    VEXARepTypes(std::initializer_list<VEXARepType> types) : types_(types) {}

    void Add(const VEXARepType& type) { types_.push_back(type); }

    [[nodiscard]] bool Contains(const VEXARepType& type) const
    {
        return std::find(begin(), end(), type) != end();
    }
    [[nodiscard]] bool IsEmpty() const { return types_.empty(); }
    [[nodiscard]] std::vector<VEXARepType>::const_iterator begin() const { return types_.begin(); }
    [[nodiscard]] std::vector<VEXARepType>::const_iterator end() const { return types_.end(); }

    bool operator==(const VEXARepTypes&) const = default;

private:
    std::vector<VEXARepType> types_;
};
