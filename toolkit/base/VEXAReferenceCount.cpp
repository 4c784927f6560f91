#include "toolkit/base/VEXAReferenceCount.h"

VEXAReferenceCount::~VEXAReferenceCount() = default;

void VEXAReferenceCount::destroy() const noexcept
{
    delete this;
}
