#include "toolkit/base/VEXAMemoryManager.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
constinit std::atomic<VEXAMemoryManager::Gate> installedGate{nullptr};
}

void* VEXAMemoryManager::Allocate(std::size_t bytes)
{
    const Gate gate = installedGate.load(std::memory_order_relaxed);
    void* memory = gate && !gate(bytes) ? nullptr : std::malloc(bytes ? bytes : 1);
    if (!memory)
        throw std::bad_alloc();
    return memory;
}

void VEXAMemoryManager::Free(void* memory) noexcept
{
    std::free(memory);
}

void VEXAMemoryManager::SetGate(Gate gate)
{
    installedGate = gate;
}
