#include "toolkit/base/VEXAMemoryManager.h"

#include "toolkit/base/ObjectPool.h"

#include <atomic>
#include <cstdlib>
#include <new>

#ifndef __has_feature
#define __has_feature(feature) 0
#endif

namespace {

constinit std::atomic<VEXAMemoryManager::Gate> installedGate{nullptr};

void passGate(std::size_t bytes)
{
    const VEXAMemoryManager::Gate gate = installedGate.load(std::memory_order_relaxed);
    if (gate && !gate(bytes))
        throw std::bad_alloc();
}

/// A pool would hide overruns, stale pointers and leaks from the address sanitizer.
constexpr bool isPooled([[maybe_unused]] std::size_t bytes)
{
#if defined(__SANITIZE_ADDRESS__) || __has_feature(address_sanitizer)
    return false;
#else
    return bytes > 0 && bytes <= vexa::pool::kLargestObject;
#endif
}

/// An object too large for the pool, or any while a gate is installed. Apart, so that the usual
/// case saves no registers for the calls made here.
[[gnu::noinline]] void* allocateLargeOrGated(std::size_t bytes)
{
    if (!isPooled(bytes))
        return VEXAMemoryManager::Allocate(bytes);
    passGate(bytes);
    return vexa::pool::allocate(bytes);
}

} // namespace

void* VEXAMemoryManager::Allocate(std::size_t bytes)
{
    passGate(bytes);
    void* memory = std::malloc(bytes ? bytes : 1);
    if (!memory)
        throw std::bad_alloc();
    return memory;
}

void VEXAMemoryManager::Free(void* memory) noexcept
{
    std::free(memory);
}

void* VEXAMemoryManager::AllocateObject(std::size_t bytes)
{
    if (isPooled(bytes) && installedGate.load(std::memory_order_relaxed) == nullptr) [[likely]]
        return vexa::pool::allocate(bytes);
    return allocateLargeOrGated(bytes);
}

void VEXAMemoryManager::FreeObject(void* memory, std::size_t bytes) noexcept
{
    if (memory && isPooled(bytes))
        vexa::pool::free(memory, bytes);
    else
        Free(memory);
}

void VEXAMemoryManager::SetGate(Gate gate)
{
    installedGate = gate;
}
