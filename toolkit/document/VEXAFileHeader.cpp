#include "toolkit/document/VEXAFileHeader.h"

#include <algorithm>

void VEXAFileHeader::SetValue(std::string_view key, VEXAValue value)
{
    const auto entry = std::ranges::find(entries_, key, &Entry::key);
    if (entry == entries_.end())
        entries_.push_back({VEXAString(key), std::move(value)});
    else
        entry->value = std::move(value);
}

VEXAValue VEXAFileHeader::GetValue(std::string_view key) const
{
    const auto entry = std::ranges::find(entries_, key, &Entry::key);
    return entry == entries_.end() ? VEXAValue() : entry->value;
}
