#pragma once

#include "toolkit/base/Export.h"
#include "toolkit/base/VEXAValue.h"

#include <atomic>
#include <functional>
#include <map>
#include <string_view>

/// The changeable value behind one option name.
class VEXAOption {
public:
    /// Fails and leaves `out` alone when the option is of another type.
    template <class T>
    VEXAResult GetValue(T& out) const
    {
        return value_.GetValue(out);
    }

    [[nodiscard]] const VEXAValue& GetValue() const { return value_; }
    void SetValue(VEXAValue value) { value_ = std::move(value); }

private:
    VEXAValue value_;
};

/// Options by name. An option is never removed, so a pointer to it holds as long as the set lives.
/// Any number of threads may read a set that nobody is changing.
class VEXA_TOOLKIT_API VEXAOptions {
public:
    /// Adds the option, or gives the known one of that name the new value. Never null.
    VEXAOption* AddOption(std::string_view name, VEXAValue value);

    /// Null for an unknown name.
    [[nodiscard]] VEXAOption* GetOption(std::string_view name);
    [[nodiscard]] const VEXAOption* GetOption(std::string_view name) const;

    [[nodiscard]] int GetCount() const { return static_cast<int>(options_.size()); }

private:
    std::map<VEXAString, VEXAOption, std::less<>> options_;
};

/// The process-wide options in which translators keep their settings, under paths such as
/// "/<translator>/Import/Repair".
class VEXA_TOOLKIT_API VEXAInternalOptionManager {
public:
    /// Registers the option, or gives the known one the new value. The option lives as long as the
    /// process.
    static VEXAOption* AddOption(std::string_view name, VEXAValue value);

    /// Null for a name that is not registered.
    [[nodiscard]] static VEXAOption* GetOption(std::string_view name);
};

/// One registered option, looked up by its name until it is found and then kept: registered options are
/// never removed. For a setting read once for each of many items. Any thread may use it.
class VEXARegisteredOption {
public:
    /// `name` must outlive this.
    constexpr explicit VEXARegisteredOption(const char* name) : name_(name) {}

    /// Null while the name is not registered.
    [[nodiscard]] const VEXAOption* get() const
    {
        const VEXAOption* option = found_.load(std::memory_order_acquire);
        if (!option) [[unlikely]] {
            option = VEXAInternalOptionManager::GetOption(name_);
            found_.store(option, std::memory_order_release);
        }
        return option;
    }

private:
    const char* name_;
    mutable std::atomic<const VEXAOption*> found_ = nullptr;
};

/// An option's value; false, zero or the empty text for a null option or one of another type.
class VEXAOptionUtils {
public:
    [[nodiscard]] static bool GetBoolValue(const VEXAOption* option) { return valueOf<bool>(option); }
    [[nodiscard]] static int GetIntValue(const VEXAOption* option) { return valueOf<int>(option); }
    [[nodiscard]] static double GetDoubleValue(const VEXAOption* option) { return valueOf<double>(option); }
    [[nodiscard]] static VEXAString GetStringValue(const VEXAOption* option)
    {
        return valueOf<VEXAString>(option);
    }

private:
    template <class T>
    static T valueOf(const VEXAOption* option)
    {
        return option ? option->GetValue().ValueOr(T{}) : T{};
    }
};
