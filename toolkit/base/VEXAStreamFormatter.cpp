#include "toolkit/base/VEXAStreamFormatter.h"

#include <array>
#include <charconv>

VEXAStreamFormatter& VEXAStreamFormatter::operator=(const VEXAStreamFormatter& other)
{
    // Installing the same stream again would drop the lines that are not yet ended.
    if (this != &other)
        installOutputStream(other.outputStream());
    return *this;
}

void VEXAStreamFormatter::installOutputStream(VEXAOutputStream* stream)
{
    const VEXAMutex::LockGuard_t guard(mutex_);
    stream_ = stream;
    openLines_.clear();
}

VEXAOutputStream* VEXAStreamFormatter::outputStream() const
{
    const VEXAMutex::LockGuard_t guard(mutex_);
    return stream_;
}

VEXAStreamFormatter& VEXAStreamFormatter::operator<<(std::string_view text)
{
    const VEXAMutex::LockGuard_t guard(mutex_);
    if (stream_)
        openLines_[std::this_thread::get_id()] += text;
    return *this;
}

VEXAStreamFormatter& VEXAStreamFormatter::operator<<(double number)
{
    std::array<char, 32> digits{};
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
    return *this << std::string_view(digits.data(), end);
}

VEXAStreamFormatter& VEXAStreamFormatter::operator<<(EndOfLine)
{
    const VEXAMutex::LockGuard_t guard(mutex_);
    if (stream_) {
        auto line = openLines_.extract(std::this_thread::get_id());
        stream_->Write(line ? std::move(line.mapped()) + '\n' : "\n");
    }
    return *this;
}
