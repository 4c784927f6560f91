#pragma once

#include "file/iges_scan_info.h"
#include "file/verevMesg.h"
#include "toolkit/base/VEXCEventBus.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace host {

/// The started library, and what it has reported. There is one for each run of the command.
class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    /// Call after a read, with whether the library answered success. Throws a `Failure` that names
    /// the cause when it did not, or when the file was cut short.
    void checkRead(const std::string& path, bool succeeded) const;

    /// The numbered messages, in order.
    [[nodiscard]] const std::vector<verevMesg>& messages() const { return messages_; }
    /// How many entities of the first file read were passed over as unsupported, by their type.
    using Unsupported = std::map<int, std::size_t>;
    [[nodiscard]] Unsupported unsupported() const;
    /// One line for each piece of geometry lost, without repeats.
    [[nodiscard]] std::vector<std::string> losses() const;

    /// A warning of the library: its text, and the DE number of the item it is about, where it names one
    /// beside the text.
    struct Warning {
        std::string text;
        std::optional<int> entity;
        auto operator<=>(const Warning&) const = default;
    };
    /// Each distinct warning once, in the order in which it was first given.
    [[nodiscard]] std::vector<Warning> warnings() const;

private:
    void listen(const VEXCEvent& event);
    [[nodiscard]] std::string causeOfFailedRead(const std::string& path) const;

    static inline Session* current_ = nullptr;

    std::mutex mutex_;
    std::vector<verevMesg> messages_;
    std::vector<std::string> losses_;
    std::vector<Warning> warnings_; ///< As they came, from any thread.
    iges_scan_infoHandle scanList_; ///< Of the file itself; those of external references come later.
    bool isCutShort_ = false;
    VEXCEventBus::Subscription subscription_;
};

} // namespace host
